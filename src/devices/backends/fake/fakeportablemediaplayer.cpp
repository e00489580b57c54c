// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeportablemediaplayer.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Answers the player queries from two list keys of the owning device and keeps no state; neither
// the protocol nor the driver argument affects an answer.
FakePortableMediaPlayer::FakePortableMediaPlayer(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakePortableMediaPlayer::~FakePortableMediaPlayer()
{
}

QStringList FakePortableMediaPlayer::supportedProtocols() const
{
    // A blank after a comma stays in its part: "mtp, usb" gives "mtp" and " usb", so an exact
    // comparison with "usb" fails.
    return PortableMediaPlayerKeys::supportedProtocols.readList(owningDevice());
}

QStringList FakePortableMediaPlayer::supportedDrivers(QString protocol) const
{
    Q_UNUSED(protocol)
    return PortableMediaPlayerKeys::supportedDrivers.readList(owningDevice());
}

QVariant FakePortableMediaPlayer::driverHandle(const QString &driver) const
{
    Q_UNUSED(driver)
    return QVariant();
}
}
}
}
