// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_DEVICEDATA_H
#define KALDO_BACKENDS_LINUX_DEVICEDATA_H

// What the Linux backend answers for one device: every capability's values,
// worked out from the sources when the device is found and again when it
// changes. The interface objects answer from here.

#include <Kaldo/battery.h>
#include <Kaldo/deviceinterface.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/processor.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
struct BlockData {
    int major = 0;
    int minor = 0;
    QString device;
};

struct DriveData {
    Kaldo::StorageDrive::Bus bus = Kaldo::StorageDrive::Platform;
    Kaldo::StorageDrive::DriveType driveType = Kaldo::StorageDrive::HardDisk;
    bool removable = false;
    bool hotpluggable = false;
    qulonglong size = 0;
    Kaldo::OpticalDrive::MediumTypes supportedMedia;
};

struct VolumeData {
    bool ignored = false;
    Kaldo::StorageVolume::UsageType usage = Kaldo::StorageVolume::Unused;
    QString fsType;
    QString label;
    QString uuid;
    qulonglong size = 0;
    QString encryptedContainerUdi;
};

struct DiscData {
    Kaldo::OpticalDisc::ContentTypes availableContent;
    Kaldo::OpticalDisc::DiscType discType = Kaldo::OpticalDisc::UnknownDiscType;
    bool appendable = false;
    bool blank = false;
    bool rewritable = false;
    qulonglong capacity = 0;
};

struct AccessData {
    bool accessible = false;
    QString filePath;
    bool ignored = false;
    bool encrypted = false;
};

struct BatteryData {
    bool present = false;
    Kaldo::Battery::BatteryType type = Kaldo::Battery::UnknownBattery;
    int chargePercent = 0;
    int capacity = 100;
    bool rechargeable = false;
    bool powerSupply = true;
    Kaldo::Battery::ChargeState chargeState = Kaldo::Battery::NoCharge;
    qlonglong timeToEmpty = 0;
    qlonglong timeToFull = 0;
    Kaldo::Battery::Technology technology = Kaldo::Battery::UnknownTechnology;
    double energy = 0;
    double energyFull = 0;
    double energyFullDesign = 0;
    double energyRate = 0;
    double voltage = 0;
    double temperature = 0;
    QString serial;
    qlonglong remainingTime = -1;
};

struct ProcessorData {
    int number = 0;
    int maxSpeed = 0;
    bool canChangeFrequency = false;
    Kaldo::Processor::InstructionSets instructionSets;
};

/** A camera or a portable media player: the two have the same shape. */
struct MediaDeviceData {
    QStringList protocols;
    QStringList drivers;
    /** The driver that handle() is for; any other driver gets an invalid variant. */
    QString handleDriver;
    QVariant handle;
};

struct ShareData {
    Kaldo::NetworkShare::ShareType type = Kaldo::NetworkShare::Unknown;
    QUrl url;
};

struct DeviceData {
    QString udi;
    QString parentUdi;
    QString product;
    QString vendor;
    /** One bit per offered DeviceInterface::Type. */
    quint32 types = 0;
    /** The generic interface's properties: the source's own (udev's properties). */
    QMap<QString, QVariant> properties;

    BlockData block;
    DriveData drive;
    VolumeData volume;
    DiscData disc;
    AccessData access;
    BatteryData battery;
    ProcessorData processor;
    MediaDeviceData camera;
    MediaDeviceData player;
    ShareData share;

    bool offers(Kaldo::DeviceInterface::Type type) const
    {
        return type > 0 && type < 32 && (types & (1u << type));
    }
    void offer(Kaldo::DeviceInterface::Type type)
    {
        types |= 1u << type;
    }
};
}
}
}

#endif
