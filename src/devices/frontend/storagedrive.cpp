#include <Kaldo/ifaces/storagedrive.h>
#include <Kaldo/storagedrive.h>

#include "storagedrive_p.h"

namespace Kaldo
{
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
    return false;
}

qulonglong StorageDrive::size() const
{
    KALDO_FORWARD(Ifaces::StorageDrive, 0, size());
}
}
