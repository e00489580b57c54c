// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXPORTABLEMEDIAPLAYER_H
#define KALDO_BACKENDS_LINUX_LINUXPORTABLEMEDIAPLAYER_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/portablemediaplayer.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A media player or phone that speaks MTP, or that media-player-info knows. */
class LinuxPortableMediaPlayer : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::PortableMediaPlayer
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::PortableMediaPlayer)

public:
    LinuxPortableMediaPlayer(DeviceState *state, QObject *device);
    ~LinuxPortableMediaPlayer() override;

    // Starts with mtp when udev marks the device as MTP, then come media-player-info's protocols,
    // without empty ones or duplicates.
    QStringList supportedProtocols() const override;
    // An empty protocol asks for all drivers. The mapping adds a driver only for mtp, so a player
    // with other protocols alone has none.
    QStringList supportedDrivers(QString protocol) const override;
    QVariant driverHandle(const QString &driver) const override;
};
}
}
}

#endif
