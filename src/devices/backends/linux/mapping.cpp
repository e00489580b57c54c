// SPDX-License-Identifier: MIT
#include "mapping.h"

#include <cstring>

#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

#include <sys/sysmacros.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
Source::~Source()
{
}

QString udiPrefix()
{
    return QStringLiteral("/org/zorv/kaldo/linux");
}

QString udiOfSyspath(const QByteArray &syspath)
{
    const QByteArray below = syspath.startsWith("/sys/") ? syspath.mid(4) : syspath;
    return udiPrefix() + QString::fromUtf8(below);
}

namespace
{
using Iface = Kaldo::DeviceInterface;
using Drive = Kaldo::StorageDrive;
using Volume = Kaldo::StorageVolume;
using Disc = Kaldo::OpticalDisc;
using Medium = Kaldo::OpticalDrive;
using Battery = Kaldo::Battery;
using Share = Kaldo::NetworkShare;

// A text of a table and the value it stands for; a table is searched in order.
struct Word {
    const char *text;
    int value;
};

// A udev property that, set to 1, stands for a value.
struct Flag {
    const char *property;
    int value;
};

template<std::size_t N>
int lookup(const Word (&table)[N], const QByteArray &text, int fallback)
{
    for (const Word &word : table) {
        if (text == word.text) {
            return word.value;
        }
    }
    return fallback;
}

template<std::size_t N>
int firstFlag(const Flag (&table)[N], const Source &source, int fallback)
{
    for (const Flag &flag : table) {
        if (source.property(flag.property) == "1") {
            return flag.value;
        }
    }
    return fallback;
}

template<std::size_t N>
int allFlags(const Flag (&table)[N], const Source &source)
{
    int flags = 0;
    for (const Flag &flag : table) {
        if (source.property(flag.property) == "1") {
            flags |= flag.value;
        }
    }
    return flags;
}

// ---- The tables, one per capability ----------------------------------------

// StorageDrive::bus from ID_BUS; "ata" is Sata when ID_ATA_SATA is 1.
const Word busWords[] = {
    {"ata", Drive::Ide},
    {"usb", Drive::Usb},
    {"ieee1394", Drive::Ieee1394},
    {"scsi", Drive::Scsi},
    // nvme, mmc, virtio and the rest: the Platform fall-back
};

// StorageDrive::driveType from the kind of media udev found the drive takes.
const Flag driveTypeFlags[] = {
    {"ID_CDROM", Drive::CdromDrive},
    {"ID_DRIVE_FLASH_SD", Drive::SdMmc},
    {"ID_DRIVE_FLASH_MMC", Drive::SdMmc},
    {"ID_DRIVE_FLASH_CF", Drive::CompactFlash},
    {"ID_DRIVE_FLASH_MS", Drive::MemoryStick},
    {"ID_DRIVE_FLASH_SM", Drive::SmartMedia},
    {"ID_DRIVE_FLASH_XD", Drive::Xd},
    {"ID_DRIVE_FLOPPY", Drive::Floppy},
};

// OpticalDrive::supportedMedia: every medium the drive can handle.
const Flag mediumFlags[] = {
    {"ID_CDROM_CD_R", Medium::Cdr},
    {"ID_CDROM_CD_RW", Medium::Cdrw},
    {"ID_CDROM_DVD", Medium::Dvd},
    {"ID_CDROM_DVD_R", Medium::Dvdr},
    {"ID_CDROM_DVD_RW", Medium::Dvdrw},
    {"ID_CDROM_DVD_RAM", Medium::Dvdram},
    {"ID_CDROM_DVD_PLUS_R", Medium::Dvdplusr},
    {"ID_CDROM_DVD_PLUS_RW", Medium::Dvdplusrw},
    {"ID_CDROM_DVD_PLUS_R_DL", Medium::Dvdplusdl},
    {"ID_CDROM_DVD_PLUS_RW_DL", Medium::Dvdplusdlrw},
    {"ID_CDROM_BD", Medium::Bd},
    {"ID_CDROM_BD_R", Medium::Bdr},
    {"ID_CDROM_BD_RE", Medium::Bdre},
    {"ID_CDROM_HDDVD", Medium::HdDvd},
    {"ID_CDROM_HDDVD_R", Medium::HdDvdr},
    {"ID_CDROM_HDDVD_RW", Medium::HdDvdrw},
};

// OpticalDisc::discType: the kind of the disc in the drive; the more
// particular kinds first, should udev name two.
const Flag discTypeFlags[] = {
    {"ID_CDROM_MEDIA_CD_RW", Disc::CdRewritable},
    {"ID_CDROM_MEDIA_CD_R", Disc::CdRecordable},
    {"ID_CDROM_MEDIA_CD", Disc::CdRom},
    {"ID_CDROM_MEDIA_DVD_PLUS_RW_DL", Disc::DvdPlusRewritableDuallayer},
    {"ID_CDROM_MEDIA_DVD_PLUS_R_DL", Disc::DvdPlusRecordableDuallayer},
    {"ID_CDROM_MEDIA_DVD_PLUS_RW", Disc::DvdPlusRewritable},
    {"ID_CDROM_MEDIA_DVD_PLUS_R", Disc::DvdPlusRecordable},
    {"ID_CDROM_MEDIA_DVD_RAM", Disc::DvdRam},
    {"ID_CDROM_MEDIA_DVD_RW", Disc::DvdRewritable},
    {"ID_CDROM_MEDIA_DVD_R", Disc::DvdRecordable},
    {"ID_CDROM_MEDIA_DVD", Disc::DvdRom},
    {"ID_CDROM_MEDIA_BD_RE", Disc::BluRayRewritable},
    {"ID_CDROM_MEDIA_BD_R", Disc::BluRayRecordable},
    {"ID_CDROM_MEDIA_BD", Disc::BluRayRom},
    {"ID_CDROM_MEDIA_HDDVD_RW", Disc::HdDvdRewritable},
    {"ID_CDROM_MEDIA_HDDVD_R", Disc::HdDvdRecordable},
    {"ID_CDROM_MEDIA_HDDVD", Disc::HdDvdRom},
};

// OpticalDisc::isRewritable: the kinds that can be written again.
const Disc::DiscType rewritableDiscs[] = {
    Disc::CdRewritable, Disc::DvdRewritable, Disc::DvdRam, Disc::DvdPlusRewritable,
    Disc::DvdPlusRewritableDuallayer, Disc::BluRayRewritable, Disc::HdDvdRewritable,
};

// StorageVolume::usage from ID_FS_USAGE; any other word is Other.
const Word usageWords[] = {
    {"filesystem", Volume::FileSystem},
    {"raid", Volume::Raid},
    {"crypto", Volume::Encrypted},
    {"other", Volume::Other},
};

// Battery::chargeState from the power supply's status; any other text is NoCharge.
const Word statusWords[] = {
    {"Charging", Battery::Charging},
    {"Discharging", Battery::Discharging},
    {"Full", Battery::FullyCharged},
    {"Not charging", Battery::NoCharge},
};

// Battery::technology from the kernel's chemistry names.
const Word technologyWords[] = {
    {"Li-ion", Battery::LithiumIon},
    {"Li-poly", Battery::LithiumPolymer},
    {"LiFe", Battery::LithiumIronPhosphate},
    {"NiCd", Battery::NickelCadmium},
    {"NiMH", Battery::NickelMetalHydride},
};

// Battery::type from the power supply's type; a battery of a device (a
// mouse, a keyboard: scope "Device") does not say which device it is.
const Word batteryTypeWords[] = {
    {"Battery", Battery::PrimaryBattery},
    {"UPS", Battery::UpsBattery},
};

// Battery::type of a device's battery from udev's flags of the input
// devices beside it (a keyboard that is a mouse too is told apart first).
const Flag inputBatteryFlags[] = {
    {"ID_INPUT_JOYSTICK", Battery::GamingInputBattery},
    {"ID_INPUT_TABLET", Battery::TabletBattery},
    {"ID_INPUT_KEYBOARD", Battery::KeyboardBattery},
    {"ID_INPUT_MOUSE", Battery::MouseBattery},
    {"ID_INPUT_TOUCHPAD", Battery::MouseBattery},
};

// Battery::chargePercent from the coarse level that batteries which tell
// no figure give instead (capacity_level).
const Word capacityLevelWords[] = {
    {"Critical", 5},
    {"Low", 15},
    {"Normal", 50},
    {"High", 80},
    {"Full", 100},
};

// A number of UPower's and the value it stands for.
struct Code {
    uint code;
    int value;
};

template<std::size_t N>
int lookup(const Code (&table)[N], uint code, int fallback)
{
    for (const Code &entry : table) {
        if (code == entry.code) {
            return entry.value;
        }
    }
    return fallback;
}

// Battery::type from UPower's device kind (Type); a battery (2) is the
// machine's own only when it supplies the machine.
const uint upowerLinePower = 1;
const uint upowerBattery = 2;
const Code upowerTypeCodes[] = {
    {3, Battery::UpsBattery},
    {4, Battery::MonitorBattery},
    {5, Battery::MouseBattery},
    {6, Battery::KeyboardBattery},
    {7, Battery::PdaBattery},
    {8, Battery::PhoneBattery},
    {10, Battery::TabletBattery},
    {12, Battery::GamingInputBattery},
    {25, Battery::CameraBattery},
    {28, Battery::BluetoothBattery},
};

// Battery::chargeState from UPower's State; empty, pending and unknown are NoCharge.
const Code upowerStateCodes[] = {
    {1, Battery::Charging},
    {2, Battery::Discharging},
    {4, Battery::FullyCharged},
};

// The outcome of a failed UDisks2 call from its error's name after
// "org.freedesktop.UDisks2.Error."; a name that ends with "*" stands for
// every name it begins. Any other error is OperationFailed.
const Word storageErrorWords[] = {
    {"NotAuthorized*", Kaldo::UnauthorizedOperation},
    {"DeviceBusy", Kaldo::DeviceBusy},
    {"Cancelled", Kaldo::UserCanceled},
    {"OptionNotPermitted", Kaldo::InvalidOption},
};

// NetworkShare::type from the file system type of the mount.
const Word shareWords[] = {
    {"nfs", Share::Nfs},
    {"nfs4", Share::Nfs},
    {"cifs", Share::Cifs},
    {"smb3", Share::Smb3},
};

// ---- Texts and numbers -------------------------------------------------------

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).trimmed();
}

// udev's *_ENC properties write unsafe bytes as \xNN.
QString decoded(const QByteArray &encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (int i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i) == '\\' && i + 3 < encoded.size() && encoded.at(i + 1) == 'x') {
            bool ok = false;
            const int code = encoded.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes.append(char(code));
                i += 3;
                continue;
            }
        }
        bytes.append(encoded.at(i));
    }
    return text(bytes);
}

// The first of an encoded property, the plain property and an attribute that is not empty.
QString firstText(const Source &source, const char *encodedKey, const char *key, const char *attribute)
{
    QString value = decoded(source.property(encodedKey));
    if (value.isEmpty()) {
        value = text(source.property(key));
    }
    if (value.isEmpty() && attribute) {
        value = text(source.attribute(attribute));
    }
    return value;
}

bool integer(const QByteArray &bytes, qlonglong *value)
{
    bool ok = false;
    *value = bytes.trimmed().toLongLong(&ok);
    return ok;
}

bool real(const QByteArray &bytes, double *value)
{
    bool ok = false;
    *value = bytes.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}

// A size in 512-byte sectors, in bytes; 0 when unknown or too large.
qulonglong sectors(const QByteArray &bytes)
{
    bool ok = false;
    const qulonglong count = bytes.trimmed().toULongLong(&ok);
    return ok && count <= std::numeric_limits<qulonglong>::max() / 512 ? count * 512 : 0;
}

int toInt(double value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? int(std::lround(value)) : 0;
}

// Seconds, rounded; 0 for what no battery could mean (negative, or beyond a thousand years).
qlonglong seconds(double value)
{
    return value >= 0 && value < 3.2e10 ? qlonglong(std::llround(value)) : 0;
}

// A D-Bus property as a number: D-Bus gives each its type, but a number of
// any type (or a text of one) is taken; @p ok is false for anything else.
double number(const QVariant &value, bool *ok)
{
    const double result = value.toDouble(ok);
    *ok = *ok && std::isfinite(result);
    return *ok ? result : 0;
}

double number(const QVariantMap &properties, const char *key)
{
    bool ok = false;
    return number(properties.value(QLatin1String(key)), &ok);
}

uint code(const QVariantMap &properties, const char *key)
{
    bool ok = false;
    const double value = number(properties.value(QLatin1String(key)), &ok);
    return ok && value >= 0 && value <= std::numeric_limits<uint>::max() ? uint(value) : 0;
}

bool flag(const QVariantMap &properties, const char *key)
{
    const QVariant value = properties.value(QLatin1String(key));
    return value.userType() == QMetaType::Bool ? value.toBool() : number(properties, key) != 0;
}

QString words(const QVariantMap &properties, const char *key)
{
    const QVariant value = properties.value(QLatin1String(key));
    return value.userType() == QMetaType::QString ? value.toString().trimmed() : QString();
}

bool startsWithNumbered(const QByteArray &name, const char *stem)
{
    const int length = int(qstrlen(stem));
    if (name.size() <= length || !name.startsWith(stem)) {
        return false;
    }
    for (int i = length; i < name.size(); ++i) {
        if (name.at(i) < '0' || name.at(i) > '9') {
            return false;
        }
    }
    return true;
}

// The properties of the device; those of the event that told of it (its
// action and number) are none of the device's.
QMap<QString, QVariant> genericProperties(const Source &source)
{
    static const QByteArray ofTheEvent[] = {"ACTION", "SEQNUM", "DEVPATH_OLD", "SYNTH_UUID"};
    QMap<QString, QVariant> properties;
    const QHash<QByteArray, QByteArray> all = source.properties();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (std::find(std::begin(ofTheEvent), std::end(ofTheEvent), it.key()) == std::end(ofTheEvent)) {
            properties.insert(QString::fromUtf8(it.key()), QString::fromUtf8(it.value()));
        }
    }
    return properties;
}

// ---- The capabilities ----------------------------------------------------

void mapBlock(DeviceData &device, const Source &source)
{
    device.offer(Iface::Block);
    const dev_t number = source.devnum();
    device.block.major = int(major(number));
    device.block.minor = int(minor(number));
    device.block.device = QString::fromUtf8(source.devnode());
}

bool isOptical(const Source &source)
{
    return source.property("ID_CDROM") == "1" || startsWithNumbered(source.sysname(), "sr") || source.attribute("device/type").trimmed() == "5";
}

void mapDrive(DeviceData &device, const Source &source)
{
    mapBlock(device, source);
    device.offer(Iface::StorageDrive);
    DriveData &drive = device.drive;
    const QByteArray bus = source.property("ID_BUS");
    if (bus == "ata") {
        drive.bus = source.property("ID_ATA_SATA") == "1" ? Drive::Sata : Drive::Ide;
    } else if (!bus.isEmpty()) {
        drive.bus = Drive::Bus(lookup(busWords, bus, Drive::Platform));
    } else if (source.hasAncestor("usb")) {
        // Without udev's probing the bus is still told by the device's parents.
        drive.bus = Drive::Usb;
    } else if (source.hasAncestor("firewire")) {
        drive.bus = Drive::Ieee1394;
    }
    const bool optical = isOptical(source);
    if (optical) {
        drive.driveType = Drive::CdromDrive;
        device.offer(Iface::OpticalDrive);
        drive.supportedMedia = Medium::MediumTypes(allFlags(mediumFlags, source));
    } else {
        // Else the kernel's names of card readers and floppy drives tell.
        const QByteArray name = source.sysname();
        const int byName = name.startsWith("mmcblk") ? Drive::SdMmc : startsWithNumbered(name, "fd") ? Drive::Floppy : Drive::HardDisk;
        drive.driveType = Drive::DriveType(firstFlag(driveTypeFlags, source, byName));
    }
    drive.removable = source.attribute("removable").trimmed() == "1";
    drive.hotpluggable = drive.bus == Drive::Usb || drive.bus == Drive::Ieee1394;
    drive.size = sectors(source.attribute("size"));

    device.product = firstText(source, "ID_MODEL_ENC", "ID_MODEL", "device/model");
    if (device.product.isEmpty()) {
        device.product = QString::fromUtf8(source.sysname());
    }
    const QString vendor = firstText(source, "ID_VENDOR_ENC", "ID_VENDOR", "device/vendor");
    // Every SATA disk says "ATA", and some buses give a number: neither is the maker.
    if (vendor != QLatin1String("ATA") && !vendor.startsWith(QLatin1String("0x"))) {
        device.vendor = vendor;
    }
}

// The volume's own values; usage and access follow from the file system
// udev found, else from the mount table.
void mapVolume(DeviceData &device, const Source &source, const Context &context, bool holdsPartitionTable)
{
    mapBlock(device, source);
    device.offer(Iface::StorageVolume);
    VolumeData &volume = device.volume;
    const auto mount = context.mounts.constFind(source.devnum());
    const bool inTable = mount != context.mounts.constEnd();
    // Mounted where UDisks2 said, while the mount table does not show it.
    const auto announced = context.announcedMounts.constFind(source.devnum());
    const bool mounted = inTable || announced != context.announcedMounts.constEnd();
    const QByteArray usage = source.property("ID_FS_USAGE");
    if (!usage.isEmpty()) {
        volume.usage = Volume::UsageType(lookup(usageWords, usage, Volume::Other));
    } else if (holdsPartitionTable) {
        volume.usage = Volume::PartitionTable;
    } else if (mounted) {
        volume.usage = Volume::FileSystem;
    }
    if (volume.usage != Volume::PartitionTable) {
        volume.fsType = text(source.property("ID_FS_TYPE"));
        if (volume.fsType.isEmpty() && inTable && volume.usage == Volume::FileSystem) {
            volume.fsType = mount->fsType;
        }
        volume.label = firstText(source, "ID_FS_LABEL_ENC", "ID_FS_LABEL", nullptr);
        volume.uuid = text(source.property("ID_FS_UUID"));
    }
    volume.size = sectors(source.attribute("size"));
    // UDisks2's hints: a device to hide, and one of the system's, which
    // users are not meant to handle unless it is in use already.
    const StorageHints hints = context.storageHints.value(source.devnum());
    volume.ignored = source.property("UDISKS_IGNORE") == "1" || hints.ignore || (hints.system && !mounted);
    if (source.property("DM_UUID").startsWith("CRYPT-")) {
        const QVector<QByteArray> slaves = source.slaves();
        if (!slaves.isEmpty()) {
            volume.encryptedContainerUdi = udiOfSyspath(slaves.first());
        }
    }

    if (volume.usage == Volume::FileSystem || volume.usage == Volume::Encrypted) {
        device.offer(Iface::StorageAccess);
        AccessData &access = device.access;
        // Mounted on a directory that was deleted: not at that path.
        access.accessible = mounted && !(inTable && mount->deleted);
        access.filePath = inTable ? mount->target : mounted ? *announced : QString();
        access.ignored = volume.ignored;
        access.encrypted = volume.usage == Volume::Encrypted;
    }
    device.product = volume.label.isEmpty() ? QString::fromUtf8(source.sysname()) : volume.label;
}

void mapDisc(DeviceData &device, const Source &source, const Context &context)
{
    mapVolume(device, source, context, false);
    device.offer(Iface::OpticalDisc);
    DiscData &disc = device.disc;
    disc.discType = Disc::DiscType(firstFlag(discTypeFlags, source, Disc::UnknownDiscType));
    const QByteArray state = source.property("ID_CDROM_MEDIA_STATE");
    disc.blank = state == "blank";
    disc.appendable = state == "appendable";
    for (Disc::DiscType kind : rewritableDiscs) {
        disc.rewritable = disc.rewritable || disc.discType == kind;
    }
    disc.capacity = device.volume.size;
    qlonglong tracks = 0;
    if (integer(source.property("ID_CDROM_MEDIA_TRACK_COUNT_AUDIO"), &tracks) && tracks > 0) {
        disc.availableContent |= Disc::Audio;
    }
    if (integer(source.property("ID_CDROM_MEDIA_TRACK_COUNT_DATA"), &tracks) && tracks > 0) {
        disc.availableContent |= Disc::Data;
    }
    // What a video disc holds shows only in its file system, once it is mounted.
    if (device.access.accessible && context.isDirectory) {
        if (context.isDirectory(device.access.filePath + QStringLiteral("/VIDEO_TS"))) {
            disc.availableContent |= Disc::VideoDvd;
        }
        if (context.isDirectory(device.access.filePath + QStringLiteral("/BDMV"))) {
            disc.availableContent |= Disc::VideoBluRay;
        }
    }
}

// The file that a loop device (a disk, or a partition of one) is set up on:
// a disk image or an ISO. Empty for a loop device that is not set up, and
// for every other device.
QByteArray loopBackingFile(const Source &source, bool partition)
{
    const QByteArray name = source.sysname();
    if (partition) {
        // loopNpM, below its disk loopN.
        const int p = name.lastIndexOf('p');
        if (p < 0 || !startsWithNumbered(name.left(p), "loop") || !startsWithNumbered(name.mid(p), "p")) {
            return QByteArray();
        }
        return source.attribute("../loop/backing_file").trimmed();
    }
    return startsWithNumbered(name, "loop") ? source.attribute("loop/backing_file").trimmed() : QByteArray();
}

void mapBlockDevice(QVector<DeviceData> &devices, const Source &source, const Context &context)
{
    const QByteArray syspath = source.syspath();
    const QByteArray devtype = source.devtype();
    const bool mounted = context.mounts.contains(source.devnum());
    const bool partition = devtype == "partition";
    // A loop device set up on a file is a drive like the others; the other
    // virtual disks (RAM disks, zram, loop devices that are not set up) are not.
    const QByteArray backingFile = loopBackingFile(source, partition);
    const bool isVirtual = syspath.startsWith("/sys/devices/virtual/") && backingFile.isEmpty();
    DeviceData own;
    own.udi = udiOfSyspath(syspath);
    own.properties = genericProperties(source);

    if (partition) {
        // Partitions of RAM disks are no more a drive's than their disks.
        if (!isVirtual) {
            mapVolume(own, source, context, false);
            devices.append(own);
        }
        return;
    }
    if (devtype != "disk") {
        return;
    }
    if (isVirtual) {
        // Of the virtual disks only a device mapper's or a RAID's volume, when it holds something.
        const QByteArray name = source.sysname();
        if ((name.startsWith("dm-") || name.startsWith("md")) && (!source.property("ID_FS_USAGE").isEmpty() || mounted)) {
            mapVolume(own, source, context, false);
            devices.append(own);
        }
        return;
    }

    DeviceData drive = own;
    mapDrive(drive, source);
    if (!backingFile.isEmpty()) {
        // A hard disk of the platform, named after its file.
        drive.product = QString::fromUtf8(backingFile.mid(backingFile.lastIndexOf('/') + 1));
    }
    devices.append(drive);

    // What the whole block node holds, as a volume of its own below the drive.
    DeviceData volume = own;
    volume.udi = drive.udi + QStringLiteral("/volume");
    volume.parentUdi = drive.udi;
    if (drive.offers(Iface::OpticalDrive)) {
        if (source.property("ID_CDROM_MEDIA") == "1") {
            mapDisc(volume, source, context);
            devices.append(volume);
        }
    } else if (!source.property("ID_FS_USAGE").isEmpty()) {
        mapVolume(volume, source, context, false);
        devices.append(volume);
    } else if (!source.property("ID_PART_TABLE_TYPE").isEmpty() || source.hasPartitions()) {
        mapVolume(volume, source, context, true);
        devices.append(volume);
    } else if (mounted || !source.property("ID_FS_TYPE").isEmpty()) {
        mapVolume(volume, source, context, false);
        devices.append(volume);
    }
}

// The battery type of a power supply as the kernel tells (its type, and for
// a device's battery the input devices beside it); -1 for a supply that
// holds no charge (mains adapters, USB ports).
int supplyBatteryType(const Source &source)
{
    const int type = lookup(batteryTypeWords, source.attribute("type").trimmed(), -1);
    if (type < 0 || source.attribute("scope").trimmed() != "Device") {
        return type;
    }
    QHash<QByteArray, QByteArray> flags;
    for (const QHash<QByteArray, QByteArray> &input : source.siblings("input")) {
        for (auto it = input.constBegin(); it != input.constEnd(); ++it) {
            if (it.value() == "1") {
                flags.insert(it.key(), it.value());
            }
        }
    }
    if (flags.contains("ID_INPUT_KEYBOARD") && flags.contains("ID_INPUT_MOUSE")) {
        return Battery::KeyboardMouseBattery;
    }
    for (const Flag &flag : inputBatteryFlags) {
        if (flags.contains(flag.property)) {
            return flag.value;
        }
    }
    return Battery::UnknownBattery;
}

void mapBattery(QVector<DeviceData> &devices, const Source &source)
{
    const int type = supplyBatteryType(source);
    if (type < 0) {
        return;
    }
    DeviceData device;
    device.udi = udiOfSyspath(source.syspath());
    device.properties = genericProperties(source);
    device.offer(Iface::Battery);
    BatteryData &battery = device.battery;
    const QByteArray kernelType = source.attribute("type").trimmed();
    battery.type = Battery::BatteryType(type);
    battery.powerSupply = source.attribute("scope").trimmed() != "Device";
    // The kernel gives "present" only for batteries that can be taken out.
    battery.present = source.attribute("present").trimmed() != "0";
    battery.chargeState = Battery::ChargeState(lookup(statusWords, source.attribute("status").trimmed(), Battery::NoCharge));
    const QByteArray technology = source.attribute("technology").trimmed();
    battery.technology = Battery::Technology(lookup(technologyWords, technology, Battery::UnknownTechnology));
    // Every battery can be charged again, as UPower holds too; a UPS says by its chemistry.
    battery.rechargeable = kernelType == "Battery" || battery.technology != Battery::UnknownTechnology;

    double value = 0;
    if (real(source.attribute("voltage_now"), &value)) {
        battery.voltage = value / 1e6; // µV
    }
    // Energy in µWh, or charge in µAh turned into energy with the design
    // voltage (else the present one); a figure of neither kind is unknown (-1).
    double voltage = 0;
    for (const char *name : {"voltage_min_design", "voltage_max_design", "voltage_now"}) {
        double candidate = 0;
        if (real(source.attribute(name), &candidate) && candidate > 0) {
            voltage = candidate;
            break;
        }
    }
    const auto figure = [&source](const char *name) {
        double value = 0;
        return real(source.attribute(name), &value) && value >= 0 ? value : -1.0;
    };
    const auto wattHours = [&figure, voltage](const char *energy, const char *charge) {
        if (figure(energy) >= 0) {
            return figure(energy) / 1e6;
        }
        return voltage > 0 && figure(charge) >= 0 ? figure(charge) / 1e6 * voltage / 1e6 : -1.0;
    };
    double now = wattHours("energy_now", "charge_now");
    const double design = wattHours("energy_full_design", "charge_full_design");
    // Without the full capacity of now, that of its design.
    double full = wattHours("energy_full", "charge_full");
    if (full <= 0) {
        full = design;
    }
    // Charges make a level without a voltage too.
    const double chargeNow = figure("charge_now");
    const double chargeFull = figure("charge_full") > 0 ? figure("charge_full") : figure("charge_full_design");

    qlonglong percent = 0;
    bool levelKnown = true;
    if (integer(source.attribute("capacity"), &percent)) {
        battery.chargePercent = int(qBound(qlonglong(0), percent, qlonglong(100)));
    } else if (now >= 0 && full > 0) {
        battery.chargePercent = qBound(0, toInt(now / full * 100), 100);
    } else if (chargeNow >= 0 && chargeFull > 0) {
        battery.chargePercent = qBound(0, toInt(chargeNow / chargeFull * 100), 100);
    } else {
        const int level = lookup(capacityLevelWords, source.attribute("capacity_level").trimmed(), -1);
        levelKnown = level >= 0;
        // A level nobody knows is no empty battery (which would set off
        // low-battery actions); one taken out holds nothing.
        battery.chargePercent = levelKnown ? level : battery.present ? 100 : 0;
    }
    // The energy left from the level, when only the level is told.
    if (now < 0 && full > 0 && levelKnown) {
        now = full * battery.chargePercent / 100;
    }
    battery.energy = std::max(now, 0.0);
    battery.energyFull = std::max(full, 0.0);
    battery.energyFullDesign = std::max(design, 0.0);
    if (design > 0 && full > 0) {
        battery.capacity = qBound(0, toInt(full / design * 100), 100);
    }
    if (real(source.attribute("power_now"), &value)) {
        battery.energyRate = std::fabs(value) / 1e6;
    } else if (real(source.attribute("current_now"), &value)) {
        battery.energyRate = std::fabs(value) / 1e6 * battery.voltage;
    }

    if (real(source.attribute("time_to_empty_now"), &value)) {
        battery.timeToEmpty = seconds(value);
    } else if (battery.chargeState == Battery::Discharging && battery.energyRate > 0) {
        battery.timeToEmpty = seconds(battery.energy / battery.energyRate * 3600);
    }
    if (real(source.attribute("time_to_full_now"), &value)) {
        battery.timeToFull = seconds(value);
    } else if (battery.chargeState == Battery::Charging && battery.energyRate > 0 && battery.energyFull > battery.energy) {
        battery.timeToFull = seconds((battery.energyFull - battery.energy) / battery.energyRate * 3600);
    }
    const qlonglong remaining = battery.chargeState == Battery::Charging ? battery.timeToFull
        : battery.chargeState == Battery::Discharging                    ? battery.timeToEmpty
                                                                         : 0;
    battery.remainingTime = remaining > 0 ? remaining : -1;
    if (real(source.attribute("temp"), &value)) {
        battery.temperature = value / 10; // tenths of a degree Celsius
    }
    battery.serial = text(source.attribute("serial_number"));

    device.product = text(source.attribute("model_name"));
    if (device.product.isEmpty()) {
        device.product = QString::fromUtf8(source.sysname());
    }
    device.vendor = text(source.attribute("manufacturer"));
    devices.append(device);
}

void mapProcessor(QVector<DeviceData> &devices, const Source &source, const Context &context)
{
    const QByteArray name = source.sysname();
    if (!startsWithNumbered(name, "cpu")) {
        return;
    }
    DeviceData device;
    device.udi = udiOfSyspath(source.syspath());
    device.properties = genericProperties(source);
    device.offer(Iface::Processor);
    ProcessorData &processor = device.processor;
    processor.number = name.mid(3).toInt();
    const QHash<QString, QString> info = context.cpus.value(processor.number);

    // cpufreq counts in kHz, cpuinfo in MHz.
    qlonglong maximum = 0;
    qlonglong minimum = 0;
    const bool hasMaximum = integer(source.attribute("cpufreq/cpuinfo_max_freq"), &maximum) && maximum > 0;
    if (hasMaximum) {
        processor.maxSpeed = toInt(double(maximum) / 1000);
    } else {
        double megahertz = 0;
        if (real(info.value(QStringLiteral("cpu MHz")).toUtf8(), &megahertz) && megahertz > 0) {
            processor.maxSpeed = toInt(megahertz);
        }
    }
    processor.canChangeFrequency = hasMaximum && integer(source.attribute("cpufreq/cpuinfo_min_freq"), &minimum) && minimum < maximum;
    processor.instructionSets = context.instructionSets;

    device.product = info.value(QStringLiteral("model name"));
    if (device.product.isEmpty()) {
        device.product = QString::fromUtf8(name);
    }
    device.vendor = info.value(QStringLiteral("vendor_id"));
    devices.append(device);
}

void mapUsbDevice(QVector<DeviceData> &devices, const Source &source, const Context &context)
{
    const QByteArray gphoto = source.property("ID_GPHOTO2");
    const bool camera = !gphoto.isEmpty() && gphoto != "0";
    const QByteArray playerName = source.property("ID_MEDIA_PLAYER");
    const bool mtp = source.property("ID_MTP_DEVICE") == "1";
    const bool player = mtp || (!playerName.isEmpty() && playerName != "0");
    if (source.devtype() != "usb_device" || (!camera && !player)) {
        return;
    }
    DeviceData device;
    device.udi = udiOfSyspath(source.syspath());
    device.properties = genericProperties(source);
    if (camera) {
        device.offer(Iface::Camera);
        // Interface class 06 is the still-image class, which speaks PTP.
        device.camera.protocols = QStringList(source.property("ID_USB_INTERFACES").contains(":06") ? QStringLiteral("ptp") : QStringLiteral("usb"));
        device.camera.drivers = QStringList(QStringLiteral("gphoto"));
        device.camera.handleDriver = QStringLiteral("gphoto");
        qlonglong bus = 0;
        qlonglong number = 0;
        if (integer(source.attribute("busnum"), &bus) && integer(source.attribute("devnum"), &number)) {
            device.camera.handle = QVariantList{QStringLiteral("usb"), int(bus), int(number)};
        }
    }
    if (player) {
        device.offer(Iface::PortableMediaPlayer);
        MediaDeviceData &media = device.player;
        if (mtp) {
            media.protocols.append(QStringLiteral("mtp"));
        }
        // The name is a file name of media-player-info's: never a path.
        if (!playerName.isEmpty() && !playerName.contains('/') && context.playerProtocols) {
            for (const QString &protocol : context.playerProtocols(QString::fromUtf8(playerName))) {
                if (!protocol.isEmpty() && !media.protocols.contains(protocol)) {
                    media.protocols.append(protocol);
                }
            }
        }
        if (media.protocols.contains(QLatin1String("mtp"))) {
            media.drivers.append(QStringLiteral("mtp"));
            media.handleDriver = QStringLiteral("mtp");
            const QString serial = firstText(source, "ID_SERIAL_SHORT", "ID_SERIAL_SHORT", "serial");
            if (!serial.isEmpty()) {
                media.handle = serial;
            }
        }
    }
    device.product = firstText(source, "ID_MODEL_ENC", "ID_MODEL", "product");
    device.vendor = firstText(source, "ID_VENDOR_ENC", "ID_VENDOR", "manufacturer");
    devices.append(device);
}

// The URL of a share from its mount source: "server:/path" for NFS, "//server/share" for SMB.
QUrl shareUrl(Share::ShareType type, const QString &source)
{
    if (type == Share::Nfs) {
        const int colon = source.indexOf(QStringLiteral(":/"));
        if (colon > 0) {
            return QUrl(QStringLiteral("nfs://") + source.left(colon) + source.mid(colon + 1), QUrl::TolerantMode);
        }
        return QUrl();
    }
    return source.startsWith(QLatin1String("//")) ? QUrl(QStringLiteral("smb:") + source, QUrl::TolerantMode) : QUrl();
}
}

CpuInfo parseCpuInfo(const QByteArray &text)
{
    CpuInfo processors;
    QHash<QString, QString> block;
    auto finish = [&]() {
        bool ok = false;
        const int number = block.value(QStringLiteral("processor")).toInt(&ok);
        if (ok && number >= 0 && !processors.contains(number)) {
            processors.insert(number, block);
        }
        block.clear();
    };
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon > 0) {
            block.insert(QString::fromUtf8(line.left(colon)).trimmed(), QString::fromUtf8(line.mid(colon + 1)).trimmed());
        }
    }
    finish();
    return processors;
}

bool operator==(const MountEntry &a, const MountEntry &b)
{
    return a.device == b.device && a.root == b.root && a.target == b.target && a.fsType == b.fsType && a.source == b.source && a.deleted == b.deleted;
}

bool operator==(const StorageHints &a, const StorageHints &b)
{
    return a.ignore == b.ignore && a.system == b.system;
}

bool mapsAlike(const Context &a, const Context &b)
{
    return a.mounts == b.mounts && a.cpus == b.cpus && a.instructionSets == b.instructionSets && a.storageHints == b.storageHints
        && a.announcedMounts == b.announcedMounts && a.upower == b.upower && a.upowerSupplies == b.upowerSupplies;
}

void takeDeletedMark(MountEntry &entry)
{
    static const QLatin1String mark("//deleted");
    if (entry.target.endsWith(mark)) {
        entry.target.chop(mark.size());
        entry.deleted = true;
    }
}

QHash<dev_t, MountEntry> mountsByDevice(const MountTable &mounts)
{
    QHash<dev_t, MountEntry> byDevice;
    for (const MountEntry &entry : mounts) {
        if (entry.device == 0) {
            continue;
        }
        const auto known = byDevice.constFind(entry.device);
        const bool whole = entry.root == QLatin1String("/");
        if (known == byDevice.constEnd() || (known->deleted && !entry.deleted)
            || (known->deleted == entry.deleted && whole && known->root != QLatin1String("/"))) {
            byDevice.insert(entry.device, entry);
        }
    }
    return byDevice;
}

int mountHolding(const MountTable &mounts, const QString &path)
{
    int holder = -1;
    int holderLength = -1;
    for (int i = 0; i < mounts.size(); ++i) {
        if (mounts.at(i).deleted) {
            continue;
        }
        const QString &target = mounts.at(i).target;
        // The directory itself, or one below it: whole components only.
        const bool contains = target == QLatin1String("/")
            || (path.startsWith(target) && (path.size() == target.size() || path.at(target.size()) == QLatin1Char('/')));
        if (!target.startsWith(QLatin1Char('/')) || !contains || target.size() < holderLength) {
            continue;
        }
        holder = i;
        holderLength = target.size();
    }
    return holder;
}

namespace
{
/**
 * A source whose udev properties are read once, for one mapping: udev's
 * library looks for the device's entry in udev's database for every
 * property it is asked for, and where there is none (a device udev has not
 * processed, a test bed) looks again each time, a few system calls each.
 */
class PropertiesReadOnce : public Source
{
public:
    explicit PropertiesReadOnce(const Source &source)
        : m_source(source)
        , m_properties(source.properties())
    {
    }

    QByteArray syspath() const override
    {
        return m_source.syspath();
    }
    QByteArray subsystem() const override
    {
        return m_source.subsystem();
    }
    QByteArray devtype() const override
    {
        return m_source.devtype();
    }
    QByteArray sysname() const override
    {
        return m_source.sysname();
    }
    QByteArray devnode() const override
    {
        return m_source.devnode();
    }
    dev_t devnum() const override
    {
        return m_source.devnum();
    }
    QByteArray property(const char *key) const override
    {
        return m_properties.value(QByteArray::fromRawData(key, int(std::strlen(key))));
    }
    QHash<QByteArray, QByteArray> properties() const override
    {
        return m_properties;
    }
    QByteArray attribute(const char *name) const override
    {
        return m_source.attribute(name);
    }
    bool hasAncestor(const char *subsystem) const override
    {
        return m_source.hasAncestor(subsystem);
    }
    bool hasPartitions() const override
    {
        return m_source.hasPartitions();
    }
    QVector<QByteArray> slaves() const override
    {
        return m_source.slaves();
    }
    QVector<QHash<QByteArray, QByteArray>> siblings(const char *subsystem) const override
    {
        return m_source.siblings(subsystem);
    }

private:
    const Source &m_source;
    const QHash<QByteArray, QByteArray> m_properties;
};
}

QVector<DeviceData> mapDevice(const Source &udevSource, const Context &context)
{
    const PropertiesReadOnce source(udevSource);
    QVector<DeviceData> devices;
    const QByteArray subsystem = source.subsystem();
    if (subsystem == "block") {
        mapBlockDevice(devices, source, context);
    } else if (subsystem == "power_supply") {
        if (!context.upower) {
            mapBattery(devices, source);
        } else {
            // UPower's word alone, under the supply's own UDI.
            const auto upower = context.upowerSupplies.constFind(source.syspath());
            DeviceData device;
            if (upower != context.upowerSupplies.constEnd() && mapUPowerBattery(device, *upower)) {
                device.udi = udiOfSyspath(source.syspath());
                // Where UPower says only "battery", the kind the kernel tells
                // (a UPS, a mouse's battery) stays, as without UPower.
                const int kernelType = supplyBatteryType(source);
                if (code(*upower, "Type") == upowerBattery && kernelType > Battery::UnknownBattery) {
                    device.battery.type = Battery::BatteryType(kernelType);
                }
                devices.append(device);
            }
        }
    } else if (subsystem == "cpu") {
        mapProcessor(devices, source, context);
    } else if (subsystem == "usb") {
        mapUsbDevice(devices, source, context);
    }
    for (DeviceData &device : devices) {
        device.offer(Iface::GenericInterface);
    }
    return devices;
}

bool mapUPowerBattery(DeviceData &device, const QVariantMap &properties)
{
    const uint type = code(properties, "Type");
    if (type == upowerLinePower) {
        return false;
    }
    DeviceData made;
    made.offer(Iface::GenericInterface);
    made.offer(Iface::Battery);
    made.properties = properties;
    BatteryData &battery = made.battery;
    battery.present = flag(properties, "IsPresent");
    battery.powerSupply = flag(properties, "PowerSupply");
    battery.type = type == upowerBattery ? (battery.powerSupply ? Battery::PrimaryBattery : Battery::UnknownBattery)
                                         : Battery::BatteryType(lookup(upowerTypeCodes, type, Battery::UnknownBattery));
    battery.chargePercent = qBound(0, toInt(number(properties, "Percentage")), 100);
    // UPower gives 0 for a capacity it does not know.
    const int capacity = qBound(0, toInt(number(properties, "Capacity")), 100);
    battery.capacity = capacity > 0 ? capacity : 100;
    battery.rechargeable = flag(properties, "IsRechargeable");
    battery.chargeState = Battery::ChargeState(lookup(upowerStateCodes, code(properties, "State"), Battery::NoCharge));
    battery.timeToEmpty = seconds(number(properties, "TimeToEmpty"));
    battery.timeToFull = seconds(number(properties, "TimeToFull"));
    // The same numbering as UPower's, from 0 (unknown) to 6.
    const uint technology = code(properties, "Technology");
    battery.technology = technology <= Battery::NickelMetalHydride ? Battery::Technology(technology) : Battery::UnknownTechnology;
    battery.energy = number(properties, "Energy");
    battery.energyFull = number(properties, "EnergyFull");
    battery.energyFullDesign = number(properties, "EnergyFullDesign");
    battery.energyRate = number(properties, "EnergyRate");
    battery.voltage = number(properties, "Voltage");
    battery.temperature = number(properties, "Temperature");
    battery.serial = words(properties, "Serial");
    const qlonglong remaining = battery.chargeState == Battery::Charging ? battery.timeToFull : battery.timeToEmpty;
    battery.remainingTime = remaining > 0 ? remaining : -1;
    made.product = words(properties, "Model");
    if (made.product.isEmpty()) {
        made.product = words(properties, "NativePath");
    }
    made.vendor = words(properties, "Vendor");
    device = made;
    return true;
}

QString udiOfUPowerObject(const QString &objectPath)
{
    // Appended step by step: GCC's overflow check misreads the string
    // builder's joining of the three in a release build.
    QString udi = udiPrefix();
    udi += QLatin1String("/upower/");
    udi += objectPath.mid(objectPath.lastIndexOf(QLatin1Char('/')) + 1);
    return udi;
}

QVector<DeviceData> mapUPowerDevices(const QMap<QString, QVariantMap> &devices)
{
    // In UDI order, as every listing is.
    QMap<QString, DeviceData> batteries;
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        DeviceData device;
        if (mapUPowerBattery(device, it.value())) {
            device.udi = udiOfUPowerObject(it.key());
            device.parentUdi = udiPrefix();
            batteries.insert(device.udi, device);
        }
    }
    return batteries.values().toVector();
}

Kaldo::ErrorType storageError(const QString &errorName)
{
    static const QLatin1String prefix("org.freedesktop.UDisks2.Error.");
    if (errorName.startsWith(prefix)) {
        const QByteArray name = errorName.mid(prefix.size()).toLatin1();
        for (const Word &word : storageErrorWords) {
            const QByteArray text(word.text);
            if (text.endsWith('*') ? name.startsWith(text.left(text.size() - 1)) : name == text) {
                return Kaldo::ErrorType(word.value);
            }
        }
    }
    return Kaldo::OperationFailed;
}

QVector<DeviceData> mapShares(const MountTable &mounts)
{
    // A later mount on the same directory hides the earlier one.
    QMap<QString, DeviceData> shares;
    for (const MountEntry &entry : mounts) {
        const int type = lookup(shareWords, entry.fsType.toUtf8(), Share::Unknown);
        if (type == Share::Unknown || entry.target.isEmpty()) {
            continue;
        }
        DeviceData device;
        device.udi = udiPrefix() + QStringLiteral("/mount/") + QString::fromLatin1(QUrl::toPercentEncoding(entry.target));
        device.parentUdi = udiPrefix();
        device.product = entry.source;
        device.offer(Iface::GenericInterface);
        device.offer(Iface::NetworkShare);
        device.offer(Iface::StorageAccess);
        device.share.type = Share::ShareType(type);
        device.share.url = shareUrl(device.share.type, entry.source);
        device.access.accessible = !entry.deleted;
        device.access.filePath = entry.target;
        device.properties.insert(QStringLiteral("SOURCE"), entry.source);
        device.properties.insert(QStringLiteral("TARGET"), entry.target);
        device.properties.insert(QStringLiteral("FSTYPE"), entry.fsType);
        shares.insert(device.udi, device);
    }
    return shares.values().toVector();
}

DeviceData mapRoot(const Source *dmi, const QByteArray &deviceTreeModel)
{
    DeviceData root;
    root.udi = udiPrefix();
    root.offer(Iface::GenericInterface);
    if (dmi) {
        root.properties = genericProperties(*dmi);
        root.product = text(dmi->attribute("product_name"));
        root.vendor = text(dmi->attribute("sys_vendor"));
    }
    if (root.product.isEmpty()) {
        QByteArray model = deviceTreeModel;
        // Device-tree strings end with a NUL.
        model.replace('\0', ' ');
        root.product = text(model);
    }
    return root;
}
}
}
}
