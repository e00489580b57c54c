// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakevolume.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Answers the volume queries from the owning device through one key descriptor each and keeps no
// state; only the container query has a fixed answer.
FakeVolume::FakeVolume(FakeDevice *device)
    : FakeBlock(device)
{
}

FakeVolume::~FakeVolume()
{
}

bool FakeVolume::isIgnored() const
{
    // FakeStorageAccess reads a key with the same text, so one "isIgnored" property answers for
    // both interfaces of a device.
    return StorageVolumeKeys::isIgnored.readBool(owningDevice());
}

Kaldo::StorageVolume::UsageType FakeVolume::usage() const
{
    return Kaldo::StorageVolume::UsageType(StorageVolumeKeys::usage.readWord(owningDevice()));
}

QString FakeVolume::fsType() const
{
    return StorageVolumeKeys::fsType.readString(owningDevice());
}

QString FakeVolume::label() const
{
    return StorageVolumeKeys::label.readString(owningDevice());
}

QString FakeVolume::uuid() const
{
    return StorageVolumeKeys::uuid.readString(owningDevice());
}

qulonglong FakeVolume::size() const
{
    // The text "size" is also the storage drive's key.
    return StorageVolumeKeys::size.readULongLong(owningDevice());
}

QString FakeVolume::encryptedContainerUdi() const
{
    return QString();
}
}
}
}
