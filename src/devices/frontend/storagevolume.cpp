// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storagevolume.h>
#include <Kaldo/storagevolume.h>

#include "storagevolume_p.h"

namespace Kaldo
{
// Forwards each question about a volume to the backend object, with a fallback when there is none.
// Two answers are reshaped on the way: the UUID is lower-cased and the container's UDI becomes a
// Device.
StorageVolume::StorageVolume(QObject *backendObject)
    : DeviceInterface(*new StorageVolumePrivate, backendObject)
{
}

StorageVolume::StorageVolume(StorageVolumePrivate &dd, QObject *backendObject)
    : DeviceInterface(dd, backendObject)
{
}

StorageVolume::~StorageVolume()
{
}

bool StorageVolume::isIgnored() const
{
    KALDO_FORWARD(Ifaces::StorageVolume, true, isIgnored());
}

StorageVolume::UsageType StorageVolume::usage() const
{
    KALDO_FORWARD(Ifaces::StorageVolume, Unused, usage());
}

QString StorageVolume::fsType() const
{
    KALDO_FORWARD(Ifaces::StorageVolume, QString(), fsType());
}

QString StorageVolume::label() const
{
    KALDO_FORWARD(Ifaces::StorageVolume, QString(), label());
}

QString StorageVolume::uuid() const
{
    // Lower-casing applies to the backend's answer only, so UUIDs that differ just in case compare
    // equal.
    KALDO_FORWARD(Ifaces::StorageVolume, QString(), uuid().toLower());
}

qulonglong StorageVolume::size() const
{
    KALDO_FORWARD(Ifaces::StorageVolume, 0, size());
}

Device StorageVolume::encryptedContainer() const
{
    // The backend knows the container only by UDI, so the lambda fetches that text and the Device
    // is built afterwards, from an empty UDI when no backend answers.
    const QString udi = forwardToBackend<Ifaces::StorageVolume>(d_ptr, QString(), [](Ifaces::StorageVolume *iface) {
        return iface->encryptedContainerUdi();
    });
    return Device(udi);
}
}
