// SPDX-License-Identifier: MIT
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/ifaces/portablemediaplayer.h>

#include "portablemediaplayer_p.h"

namespace Kaldo
{
// Passes the protocol, driver and handle queries to the backend object through
// Ifaces::PortableMediaPlayer, handing the arguments on as they come.
PortableMediaPlayer::PortableMediaPlayer(QObject *backendObject)
    : DeviceInterface(*new PortableMediaPlayerPrivate, backendObject)
{
}

PortableMediaPlayer::~PortableMediaPlayer()
{
}

QStringList PortableMediaPlayer::supportedProtocols() const
{
    KALDO_FORWARD(Ifaces::PortableMediaPlayer, QStringList(), supportedProtocols());
}

QStringList PortableMediaPlayer::supportedDrivers(const QString &protocol) const
{
    // The supportedDrivers property reads this with the default, empty protocol, so it covers the
    // drivers for any protocol.
    KALDO_FORWARD(Ifaces::PortableMediaPlayer, QStringList(), supportedDrivers(protocol));
}

QVariant PortableMediaPlayer::driverHandle(const QString &driver) const
{
    // Without a backend the variant is invalid, so check isValid() before using the handle.
    KALDO_FORWARD(Ifaces::PortableMediaPlayer, QVariant(), driverHandle(driver));
}
}
