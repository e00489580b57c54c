// SPDX-License-Identifier: MIT
#include "linuxportablemediaplayer.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Answers which protocols and drivers a player has, and with which handle a driver opens it, from
// the player part that mapUsbDevice() filled.
LinuxPortableMediaPlayer::LinuxPortableMediaPlayer(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
}

LinuxPortableMediaPlayer::~LinuxPortableMediaPlayer()
{
}

QStringList LinuxPortableMediaPlayer::supportedProtocols() const
{
    return data().player.protocols;
}

// A driver is named after the one protocol it speaks (mtp).
QStringList LinuxPortableMediaPlayer::supportedDrivers(QString protocol) const
{
    const MediaDeviceData &player = data().player;
    if (protocol.isEmpty()) {
        return player.drivers;
    }
    return player.drivers.contains(protocol) ? QStringList(protocol) : QStringList();
}

QVariant LinuxPortableMediaPlayer::driverHandle(const QString &driver) const
{
    const MediaDeviceData &player = data().player;
    // For mtp the handle is the device's serial; without a serial it stays an invalid QVariant,
    // the same answer as for a driver that does not match.
    return driver == player.handleDriver ? player.handle : QVariant();
}
}
}
}
