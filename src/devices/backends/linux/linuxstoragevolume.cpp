// SPDX-License-Identifier: MIT
#include "linuxstoragevolume.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Hands out a volume's values from the volume part that mapVolume() filled.
LinuxStorageVolume::LinuxStorageVolume(DeviceState *state, QObject *device)
    : LinuxBlock(state, device)
{
}

LinuxStorageVolume::~LinuxStorageVolume()
{
}

bool LinuxStorageVolume::isIgnored() const
{
    // Set by udev's UDISKS_IGNORE or UDisks2's ignore hint; its system hint counts only while the
    // volume is not mounted.
    return data().volume.ignored;
}

Kaldo::StorageVolume::UsageType LinuxStorageVolume::usage() const
{
    return data().volume.usage;
}

QString LinuxStorageVolume::fsType() const
{
    return data().volume.fsType;
}

QString LinuxStorageVolume::label() const
{
    return data().volume.label;
}

QString LinuxStorageVolume::uuid() const
{
    return data().volume.uuid;
}

qulonglong LinuxStorageVolume::size() const
{
    return data().volume.size;
}

QString LinuxStorageVolume::encryptedContainerUdi() const
{
    // Set when DM_UUID starts with "CRYPT-": the UDI of the device's first slave.
    return data().volume.encryptedContainerUdi;
}
}
}
}
