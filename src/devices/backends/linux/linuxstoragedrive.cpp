// SPDX-License-Identifier: MIT
#include "linuxstoragedrive.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Hands out a drive's values from the drive part that mapDrive() filled, for disks and, as a base
// class, for optical drives.
LinuxStorageDrive::LinuxStorageDrive(DeviceState *state, QObject *device)
    : LinuxBlock(state, device)
{
}

LinuxStorageDrive::~LinuxStorageDrive()
{
}

Kaldo::StorageDrive::Bus LinuxStorageDrive::bus() const
{
    return data().drive.bus;
}

Kaldo::StorageDrive::DriveType LinuxStorageDrive::driveType() const
{
    return data().drive.driveType;
}

bool LinuxStorageDrive::isRemovable() const
{
    return data().drive.removable;
}

bool LinuxStorageDrive::isHotpluggable() const
{
    // Follows from the bus alone: true for USB and IEEE 1394, whatever isRemovable() says.
    return data().drive.hotpluggable;
}

qulonglong LinuxStorageDrive::size() const
{
    return data().drive.size;
}
}
}
}
