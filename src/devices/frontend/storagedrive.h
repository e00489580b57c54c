// SPDX-License-Identifier: MIT
#ifndef KALDO_STORAGEDRIVE_H
#define KALDO_STORAGEDRIVE_H

#include <Kaldo/deviceinterface.h>

namespace Kaldo
{
class StorageDrivePrivate;

/**
 * A physical drive that holds media or volumes: its bus, its kind, whether
 * it is removable or hot-pluggable, its size and whether any volume on it
 * is mounted. Without a backend the bus reads Platform, the kind HardDisk,
 * the flags false and the size 0.
 */
class KALDOCORE_EXPORT StorageDrive : public DeviceInterface
{
    Q_OBJECT
    Q_PROPERTY(Bus bus READ bus)
    Q_PROPERTY(DriveType driveType READ driveType)
    Q_PROPERTY(bool removable READ isRemovable)
    Q_PROPERTY(bool hotpluggable READ isHotpluggable)
    Q_PROPERTY(bool inUse READ isInUse)
    Q_PROPERTY(qulonglong size READ size)
    Q_DECLARE_PRIVATE(StorageDrive)

public:
    enum Bus {
        Ide = 0,
        Usb = 1,
        Ieee1394 = 2,
        Scsi = 3,
        Sata = 4,
        Platform = 5,
    };
    Q_ENUM(Bus)

    enum DriveType {
        HardDisk = 0,
        CdromDrive = 1,
        Floppy = 2,
        Tape = 3,
        CompactFlash = 4,
        MemoryStick = 5,
        SmartMedia = 6,
        SdMmc = 7,
        Xd = 8,
    };
    Q_ENUM(DriveType)

    ~StorageDrive() override;

    static Type interfaceType()
    {
        return DeviceInterface::StorageDrive;
    }

    Bus bus() const;
    DriveType driveType() const;
    bool isRemovable() const;
    bool isHotpluggable() const;
    /**
     * Whether a storage access directly below this drive is accessible
     * (mounted). Worked out anew on each call from the drive's child devices,
     * not asked of the backend.
     */
    bool isInUse() const;
    /** The size in bytes. */
    qulonglong size() const;

protected:
    /** For subclasses, whose private record derives from StorageDrivePrivate. */
    StorageDrive(StorageDrivePrivate &dd, QObject *backendObject);

private:
    explicit StorageDrive(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
