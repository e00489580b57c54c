// SPDX-License-Identifier: MIT
#ifndef KALDO_STORAGEVOLUME_H
#define KALDO_STORAGEVOLUME_H

#include <Kaldo/device.h>
#include <Kaldo/deviceinterface.h>

#include <QtCore/QString>

namespace Kaldo
{
class StorageVolumePrivate;

/**
 * A volume on a storage drive: a partition, a whole medium, a RAID member or
 * an encrypted container. Mounting is not part of it; a volume that can be
 * mounted offers StorageAccess as well. Without a backend a volume counts as
 * ignored and Unused, its texts are empty and its size is 0.
 */
class KALDOCORE_EXPORT StorageVolume : public DeviceInterface
{
    Q_OBJECT
    Q_PROPERTY(bool ignored READ isIgnored)
    Q_PROPERTY(UsageType usage READ usage)
    Q_PROPERTY(QString fsType READ fsType)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString uuid READ uuid)
    Q_PROPERTY(qulonglong size READ size)
    Q_DECLARE_PRIVATE(StorageVolume)

public:
    enum UsageType {
        Other = 0,
        Unused = 1,
        FileSystem = 2,
        PartitionTable = 3,
        Raid = 4,
        Encrypted = 5,
    };
    Q_ENUM(UsageType)

    ~StorageVolume() override;

    static Type interfaceType()
    {
        return DeviceInterface::StorageVolume;
    }

    /** Whether the system should leave the volume alone; true without a backend. */
    bool isIgnored() const;
    /** What the volume holds; Unused without a backend. */
    UsageType usage() const;
    QString fsType() const;
    QString label() const;
    /** The backend's UUID in lower case. */
    QString uuid() const;
    /** The size in bytes. */
    qulonglong size() const;
    /** The encrypted container this volume was unlocked from; an invalid device when there is none. */
    Device encryptedContainer() const;

protected:
    /** For subclasses, whose private record derives from StorageVolumePrivate. */
    StorageVolume(StorageVolumePrivate &dd, QObject *backendObject);

private:
    explicit StorageVolume(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
