// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorage.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Answers the drive queries from the owning device through one key descriptor each, casting word
// values to the public enumerations and leaving the block queries to the base class.
FakeStorage::FakeStorage(FakeDevice *device)
    : FakeBlock(device)
{
}

FakeStorage::~FakeStorage()
{
}

Kaldo::StorageDrive::Bus FakeStorage::bus() const
{
    return Kaldo::StorageDrive::Bus(StorageDriveKeys::bus.readWord(owningDevice()));
}

Kaldo::StorageDrive::DriveType FakeStorage::driveType() const
{
    return Kaldo::StorageDrive::DriveType(StorageDriveKeys::driveType.readWord(owningDevice()));
}

bool FakeStorage::isRemovable() const
{
    return StorageDriveKeys::isRemovable.readBool(owningDevice());
}

bool FakeStorage::isHotpluggable() const
{
    return StorageDriveKeys::isHotpluggable.readBool(owningDevice());
}

qulonglong FakeStorage::size() const
{
    // Read as an unsigned 64-bit number, since a drive size above 4294967295 would fit neither int
    // nor unsigned int.
    return StorageDriveKeys::size.readULongLong(owningDevice());
}
}
}
}
