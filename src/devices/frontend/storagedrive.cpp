// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/ifaces/storagedrive.h>
#include <Kaldo/predicate.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>

#include "device_p.h"
#include "storagedrive_p.h"

namespace Kaldo
{
// Answers questions about a drive by forwarding them to the backend object, each with a fallback
// value for when there is none. Use is the exception: it is worked out here from the drive's child
// devices. The public constructor path allocates the private record, while subclasses hand in
// their own through the second constructor.
StorageDrive::StorageDrive(QObject *backendObject)
    : DeviceInterface(*new StorageDrivePrivate, backendObject)
{
}

StorageDrive::StorageDrive(StorageDrivePrivate &dd, QObject *backendObject)
    : DeviceInterface(dd, backendObject)
{
}

StorageDrive::~StorageDrive()
{
}

StorageDrive::Bus StorageDrive::bus() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, Platform, bus());
}

StorageDrive::DriveType StorageDrive::driveType() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, HardDisk, driveType());
}

bool StorageDrive::isRemovable() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, false, isRemovable());
}

bool StorageDrive::isHotpluggable() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, false, isHotpluggable());
}

bool StorageDrive::isInUse() const
{
    const DevicePrivate *record = d_ptr->deviceRecord();
    // Without a record there is no UDI to serve as the parent in the query below, so the drive
    // counts as not in use.
    if (!record) {
        return false;
    }
    // Only the drive's direct children count, and every one of them is asked.
    bool inUse = false;
    const QList<Device> children = Device::listFromQuery(Predicate(DeviceInterface::StorageAccess), record->udi());
    for (const Device &child : children) {
        if (!child.isDeviceInterface(DeviceInterface::StorageAccess)) {
            continue;
        }
        if (const Kaldo::StorageAccess *access = child.asInterface<Kaldo::StorageAccess>()) {
            // The call stands left of the ||, so short-circuiting cannot skip it: after a mounted
            // child, an unmounted one is still asked and inUse stays true.
            inUse = access->isAccessible() || inUse;
        }
    }
    return inUse;
}

qulonglong StorageDrive::size() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, 0, size());
}
}
