// SPDX-License-Identifier: MIT
// The Linux backend's mapping from what udev, sysfs, the mount table and
// /proc/cpuinfo say to capability values, on made-up sources: the odd texts
// a machine can hold, and the tables.

#include "madeupsource.h"

#include <QtTest/QtTest>

#include <algorithm>

#include <sys/sysmacros.h>

using namespace Kaldo::Backends::Linux;
using KaldoTest::MadeUpSource;

// Texts of the test tables.
inline QString operator""_q(const char *text, std::size_t length)
{
    // The length comes from the literal operator itself, so nothing has to look for a terminating
    // zero. The cast is there because Qt 5's fromUtf8 takes an int.
    return QString::fromUtf8(text, int(length));
}

namespace
{
using Iface = Kaldo::DeviceInterface;
using Properties = QHash<QByteArray, QByteArray>;

// A partition as the source for tests that need exactly one volume and no drive. With no
// properties set it maps to a bare StorageVolume, so each test adds just the udev properties it is
// about and may pass the result through only().
MadeUpSource partition()
{
    MadeUpSource source;
    // Appended to the default disk's path instead of replacing it, because sysfs keeps a
    // partition's directory inside that of its disk.
    source.path += "/sda1";
    source.type = "partition";
    source.name = "sda1";
    source.node = "/dev/sda1";
    // 8:1 is the number Linux gives sda1. The tests' mounts and storage hints are keyed by this
    // number, and volume() expects it back as major 8 and minor 1.
    source.number = makedev(8, 1);
    return source;
}

// A power supply with no attribute but its type, so that each row shows what its own attributes
// add. Member functions of the test class have to call it as ::battery(), since the class has a
// slot of the same name that would be found first.
MadeUpSource battery()
{
    MadeUpSource source;
    source.path = "/sys/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0";
    source.subsystemName = "power_supply";
    // The default source describes a block device. Its type, node and number have to go, since a
    // power supply has no device node.
    source.type.clear();
    source.name = "BAT0";
    source.node.clear();
    source.number = 0;
    source.attributes.insert("type", "Battery");
    return source;
}

// A whole USB device, not one of its interfaces. It carries no properties, so by itself it is
// neither a camera nor a player; camera() and player() set those.
MadeUpSource usbDevice()
{
    MadeUpSource source;
    source.path = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3";
    source.subsystemName = "usb";
    source.type = "usb_device";
    source.name = "1-3";
    source.node = "/dev/bus/usb/001/005";
    // USB device nodes have major 189 and the minor (bus - 1) * 128 + (device - 1). For
    // /dev/bus/usb/001/005 that is 0 * 128 + 4 = 4, so the node and the number agree.
    source.number = makedev(189, 4);
    return source;
}

// The one device a source makes; a default one (with a failure) when it makes another number.
DeviceData only(const QVector<DeviceData> &devices)
{
    // Checked before first(), which must not be called on an empty vector.
    if (devices.size() != 1) {
        // qFail() records the failure but does not leave the test, and the QFAIL macro cannot be
        // used here because it returns without a value. The caller therefore goes on with a
        // default device, and its own comparisons may fail as well. The place reported is this
        // one, not the caller's.
        QTest::qFail(qPrintable(QStringLiteral("%1 devices made, not one").arg(devices.size())), __FILE__, __LINE__);
        return DeviceData();
    }
    return devices.first();
}

// The names come in the order of the enum's values, not in the order the mapping added the
// interfaces. The expected lists must follow that order, for example
// "Block,StorageAccess,StorageVolume".
QStringList typeNames(const DeviceData &device)
{
    QStringList names;
    // Tries each value from 1 to 31. An interface with a value of 32 or more would not show up
    // here, so the bound has to grow with the enum.
    for (int type = 1; type < 32; ++type) {
        if (device.offers(Iface::Type(type))) {
            names.append(Iface::typeToString(Iface::Type(type)));
        }
    }
    return names;
}

// The devices made of the source @p udi stands for: each UDI after @p udi,
// with its interfaces but the generic one (which every device has); "?"
// for a device of another UDI, or one whose volume hangs elsewhere.
QStringList described(const QVector<DeviceData> &devices, const QString &udi)
{
    QStringList described;
    for (const DeviceData &device : devices) {
        QStringList types = typeNames(device);
        // removeOne() does two jobs: it takes the generic interface out of the list, and it tells
        // whether it was there. A device that lacks it ends up as "?" instead of passing
        // unnoticed.
        const bool generic = types.removeOne(QStringLiteral("GenericInterface"));
        // Only a UDI ending in "/volume" has its parent checked, since such a device must hang
        // below the drive made from the same source. The device that stands for the source itself
        // has its parent elsewhere.
        const bool placed = device.udi.startsWith(udi) && (!device.udi.endsWith(QLatin1String("/volume")) || device.parentUdi == udi);
        // The UDI is cut down to what follows the source's own. A disk with one volume gives ":
        // Block,StorageDrive" and "/volume: Block,StorageVolume"; the first has nothing before the
        // colon because its UDI is the source's.
        described.append(generic && placed ? device.udi.mid(udi.size()) + QStringLiteral(": ") + types.join(QLatin1Char(',')) : QStringLiteral("?"));
    }
    return described;
}

// One line of the mount table, with its fields already decoded: a blank in the target is a real
// blank, not an escape. The root is the directory within the file system that is mounted, so
// anything but "/" stands for a bind mount or the like.
MountEntry mount(dev_t device, const char *root, const char *target, const char *fsType = "ext4", const char *source = "/dev/sda1")
{
    MountEntry entry;
    entry.device = device;
    entry.root = QString::fromUtf8(root);
    entry.target = QString::fromUtf8(target);
    entry.fsType = QString::fromUtf8(fsType);
    entry.source = QString::fromUtf8(source);
    return entry;
}
}

namespace
{
// A battery's values by name, with the device's product and vendor.
QVariantMap batteryFields(const DeviceData &device)
{
    // A map lets a table row name the one figure it is about, so a single test function serves all
    // the figures. Enums are turned into int because the rows hold them as int. A new battery
    // figure has to be added here before a row can name it.
    const BatteryData &battery = device.battery;
    return {
        {QStringLiteral("present"), battery.present},
        {QStringLiteral("type"), int(battery.type)},
        {QStringLiteral("chargePercent"), battery.chargePercent},
        {QStringLiteral("capacity"), battery.capacity},
        {QStringLiteral("rechargeable"), battery.rechargeable},
        {QStringLiteral("powerSupply"), battery.powerSupply},
        {QStringLiteral("chargeState"), int(battery.chargeState)},
        {QStringLiteral("timeToEmpty"), battery.timeToEmpty},
        {QStringLiteral("timeToFull"), battery.timeToFull},
        {QStringLiteral("technology"), int(battery.technology)},
        {QStringLiteral("energy"), battery.energy},
        {QStringLiteral("energyFull"), battery.energyFull},
        {QStringLiteral("energyFullDesign"), battery.energyFullDesign},
        {QStringLiteral("energyRate"), battery.energyRate},
        {QStringLiteral("voltage"), battery.voltage},
        {QStringLiteral("temperature"), battery.temperature},
        {QStringLiteral("serial"), battery.serial},
        {QStringLiteral("remainingTime"), battery.remainingTime},
        {QStringLiteral("product"), device.product},
        {QStringLiteral("vendor"), device.vendor},
    };
}
}

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test: it fills the table for the slot without that ending, which then runs once for each
// row. The class has no fields, and each test builds its own sources and Context, so a test can
// run alone or after any other.
class LinuxMappingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void devicesMade_data();
    void devicesMade();
    void loopDevices_data();
    void loopDevices();
    void bus_data();
    void bus();
    void driveType_data();
    void driveType();
    void vendorAndProduct();
    void volume_data();
    void volume();
    void sizes_data();
    void sizes();
    void labels_data();
    void labels();
    void encryptedContainer();
    void access();
    void disc_data();
    void disc();
    void battery_data();
    void battery();
    void deviceBatteryType_data();
    void deviceBatteryType();
    void upowerBattery_data();
    void upowerBattery();
    void upowerSources();
    void upowerKeepsTheKernelsType_data();
    void upowerKeepsTheKernelsType();
    void storageHints_data();
    void storageHints();
    void storageErrors_data();
    void storageErrors();
    void processor_data();
    void processor();
    void camera();
    void player_data();
    void player();
    void shares_data();
    void shares();
    void cpuInfo_data();
    void cpuInfo();
    void root();
};

// Each row is one block device as udev tells of it, with the full list of devices expected from
// it. The order within the list counts: a drive comes before the volume on it.
void LinuxMappingTest::devicesMade_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<Properties>("properties");
    QTest::addColumn<bool>("partitions");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<QStringList>("made"); // UDIs after the syspath's, each with its types

    // Where the path lies matters as well as the type. The rows on /sys/devices/virtual are of
    // type "disk" or "partition" too, yet none of them becomes a drive here.
    const QByteArray disk = "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
    const QByteArray loop = "/sys/devices/virtual/block/loop0";
    // With no partition table, file system or mount there is nothing to make a volume of, so the
    // drive stands alone.
    QTest::newRow("bare disk") << disk << QByteArray("disk") << Properties() << false << false << QStringList{": Block,StorageDrive"_q};
    QTest::newRow("partitioned disk") << disk << QByteArray("disk") << Properties() << true << false
                                      << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageVolume"_q};
    // The same result as for the row before, but with no partition seen below the disk: udev's
    // word about a partition table is enough for the volume. A table cannot be mounted, hence no
    // StorageAccess.
    QTest::newRow("partition table by udev") << disk << QByteArray("disk") << Properties{{"ID_PART_TABLE_TYPE", "dos"}} << false << false
                                             << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageVolume"_q};
    QTest::newRow("whole-disk file system") << disk << QByteArray("disk") << Properties{{"ID_FS_USAGE", "filesystem"}} << false << false
                                            << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageAccess,StorageVolume"_q};
    // With both properties present the volume gets StorageAccess, which a partition table alone
    // would not give it. Asking for the table first would hide the file system.
    QTest::newRow("a file system wins over a table") << disk << QByteArray("disk") << Properties{{"ID_FS_USAGE", "filesystem"}, {"ID_PART_TABLE_TYPE", "dos"}}
                                                     << false << false << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageAccess,StorageVolume"_q};
    // udev tells nothing here, but a mount of this device number proves that there is a file
    // system, so the mount alone brings both the volume and its StorageAccess.
    QTest::newRow("mounted whole disk") << disk << QByteArray("disk") << Properties() << false << true
                                        << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageAccess,StorageVolume"_q};
    // ID_CDROM tells of the drive and ID_CDROM_MEDIA of a disc in it. Without the second there is
    // no volume, only the drive.
    QTest::newRow("empty optical drive") << disk << QByteArray("disk") << Properties{{"ID_CDROM", "1"}} << false << false
                                         << QStringList{": Block,StorageDrive,OpticalDrive"_q};
    // A disc without a file system, such as an audio CD, still gets a volume, since OpticalDisc
    // has to sit on one. It has no StorageAccess because there is nothing to mount.
    QTest::newRow("disc") << disk << QByteArray("disk") << Properties{{"ID_CDROM", "1"}, {"ID_CDROM_MEDIA", "1"}} << false << false
                          << QStringList{": Block,StorageDrive,OpticalDrive"_q, "/volume: Block,StorageVolume,OpticalDisc"_q};
    QTest::newRow("disc with a file system") << disk << QByteArray("disk") << Properties{{"ID_CDROM", "1"}, {"ID_CDROM_MEDIA", "1"}, {"ID_FS_USAGE", "filesystem"}}
                                             << false << false
                                             << QStringList{": Block,StorageDrive,OpticalDrive"_q, "/volume: Block,StorageAccess,StorageVolume,OpticalDisc"_q};
    // A partition is itself the volume, so its UDI is that of its syspath with nothing after it,
    // and no drive is made for it.
    QTest::newRow("partition") << disk + "/sda1" << QByteArray("partition") << Properties() << false << false << QStringList{": Block,StorageVolume"_q};
    // Neither a file system nor a mount is enough for a loop device: no backing file is told of
    // here, so nothing is made. loopDevices() has the rows with one.
    QTest::newRow("loop device") << loop << QByteArray("disk") << Properties{{"ID_FS_USAGE", "filesystem"}} << false << true << QStringList();
    QTest::newRow("partition of a loop device") << loop + "/loop0p1" << QByteArray("partition") << Properties{{"ID_FS_USAGE", "filesystem"}} << false << false
                                                << QStringList();
    // The kernel gives device mapper nodes the type "disk", but there is no hardware behind them.
    // The node becomes a volume under its own UDI, with no drive above it.
    QTest::newRow("device mapper with a file system") << QByteArray("/sys/devices/virtual/block/dm-0") << QByteArray("disk")
                                                      << Properties{{"ID_FS_USAGE", "filesystem"}} << false << false
                                                      << QStringList{": Block,StorageAccess,StorageVolume"_q};
    // Without a file system or a mount a virtual block device is left out altogether, where a real
    // disk would still be shown as a drive.
    QTest::newRow("device mapper without") << QByteArray("/sys/devices/virtual/block/dm-1") << QByteArray("disk") << Properties() << false << false << QStringList();
    QTest::newRow("mounted RAID") << QByteArray("/sys/devices/virtual/block/md0") << QByteArray("disk") << Properties() << false << true
                                  << QStringList{": Block,StorageAccess,StorageVolume"_q};
    QTest::newRow("other block type") << disk << QByteArray() << Properties() << false << false << QStringList();
}

void LinuxMappingTest::devicesMade()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, type);
    QFETCH(Properties, properties);
    QFETCH(bool, partitions);
    QFETCH(bool, mounted);
    QFETCH(QStringList, made);
    MadeUpSource source;
    source.path = path;
    // The kernel's name is the last part of the syspath. The two are kept in step because the
    // mapping goes by names too, as the rows for loop devices show.
    source.name = path.mid(path.lastIndexOf('/') + 1);
    source.type = type;
    source.props = properties;
    source.partitions = partitions;
    Context context;
    if (mounted) {
        // Mounts are looked up by device number, not by node or target, so the key must be the
        // source's own number.
        context.mounts.insert(source.number, mount(source.number, "/", "/mnt"));
    }
    // The UDI to compare with is worked out by udiOfSyspath() from the same path, so the table
    // needs to hold only the endings.
    QCOMPARE(described(mapDevice(source, context), udiOfSyspath(path)), made);
}

void LinuxMappingTest::loopDevices_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<Properties>("attributes");
    QTest::addColumn<Properties>("properties");
    QTest::addColumn<bool>("partitions");
    QTest::addColumn<QStringList>("made"); // UDIs after the syspath's, each with its types

    const QByteArray loop = "/sys/devices/virtual/block/loop0";
    const Properties iso{{"ID_FS_USAGE", "filesystem"}, {"ID_FS_TYPE", "iso9660"}, {"ID_FS_LABEL", "Debian_12"}};
    // The attribute ends in a newline, as sysfs files do. It has to be trimmed before use, both to
    // tell whether a file is set and to name the drive.
    QTest::newRow("an ISO") << loop << QByteArray("disk") << Properties{{"loop/backing_file", "/home/ada/Downloads/debian-12.iso\n"}} << iso << false
                            << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageAccess,StorageVolume"_q};
    QTest::newRow("a disk image with partitions") << loop << QByteArray("disk") << Properties{{"loop/backing_file", "/srv/images/disk.img\n"}}
                                                  << Properties{{"ID_PART_TABLE_TYPE", "gpt"}} << true
                                                  << QStringList{": Block,StorageDrive"_q, "/volume: Block,StorageVolume"_q};
    // The loop directory belongs to the whole device, so for loop0p1 the backing file is found one
    // level up. The attribute's name is exactly the path that the mapping asks for, starting at
    // the partition.
    QTest::newRow("a partition of a disk image") << loop + "/loop0p1" << QByteArray("partition") << Properties{{"../loop/backing_file", "/srv/images/disk.img\n"}}
                                                 << Properties{{"ID_FS_USAGE", "filesystem"}} << false << QStringList{": Block,StorageAccess,StorageVolume"_q};
    // The file system's properties are the same as in the first row, so the missing backing file
    // alone makes the difference.
    QTest::newRow("not set up") << loop << QByteArray("disk") << Properties() << iso << false << QStringList();
    // A lone newline is an empty name once trimmed, and counts as no file at all.
    QTest::newRow("set up on nothing") << loop << QByteArray("disk") << Properties{{"loop/backing_file", "\n"}} << iso << false << QStringList();
    QTest::newRow("a partition, not set up") << loop + "/loop0p1" << QByteArray("partition") << Properties() << Properties{{"ID_FS_USAGE", "filesystem"}} << false
                                             << QStringList();
    // The backing_dev attribute must not be taken for a loop device's backing file. As a swap area
    // without one, zram makes no device.
    QTest::newRow("zram") << QByteArray("/sys/devices/virtual/block/zram0") << QByteArray("disk") << Properties{{"backing_dev", "/dev/sdb2\n"}}
                          << Properties{{"ID_FS_USAGE", "other"}, {"ID_FS_TYPE", "swap"}} << false << QStringList();
    // The backing file counts only for a device whose name says loop. Here the attribute is there
    // and the file system too, yet ram0 makes nothing.
    QTest::newRow("a RAM disk named like a loop") << QByteArray("/sys/devices/virtual/block/ram0") << QByteArray("disk")
                                                  << Properties{{"loop/backing_file", "/x\n"}} << iso << false << QStringList();
    // "loop" must be followed by a number: "loopy" begins with the word but does not match.
    QTest::newRow("a loop without its number") << QByteArray("/sys/devices/virtual/block/loopy") << QByteArray("disk")
                                               << Properties{{"loop/backing_file", "/x\n"}} << iso << false << QStringList();
}

// A loop device set up on a file (a disk image, an ISO) is a drive with its
// volumes, as a disk is; one set up on nothing is no device, nor is zram.
void LinuxMappingTest::loopDevices()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, type);
    QFETCH(Properties, attributes);
    QFETCH(Properties, properties);
    QFETCH(bool, partitions);
    QFETCH(QStringList, made);
    MadeUpSource source;
    source.path = path;
    source.name = path.mid(path.lastIndexOf('/') + 1);
    source.node = "/dev/" + source.name;
    // Loop devices have major 7. The minor only has to keep the partition apart from the whole
    // device, so 0 and 1 do.
    source.number = makedev(7, type == "partition" ? 1 : 0);
    source.type = type;
    source.attributes = attributes;
    source.props = properties;
    source.partitions = partitions;
    const QVector<DeviceData> devices = mapDevice(source, Context());
    QCOMPARE(described(devices, udiOfSyspath(path)), made);
    // Rows that expect nothing, and the partition's row, have no drive to look at. isEmpty() is
    // asked first because first() needs an element.
    if (!devices.isEmpty() && devices.first().offers(Iface::StorageDrive)) {
        // A hard disk of the platform, named after its file.
        const DeviceData &drive = devices.first();
        QCOMPARE(drive.drive.driveType, Kaldo::StorageDrive::HardDisk);
        QCOMPARE(drive.drive.bus, Kaldo::StorageDrive::Platform);
        QVERIFY(!drive.drive.removable);
        QVERIFY(!drive.drive.hotpluggable);
        // Worked out from the row's own attribute: "/srv/images/disk.img\n" is trimmed and cut
        // after the last slash, which leaves "disk.img" as the product expected.
        const QByteArray file = attributes.value("loop/backing_file").trimmed();
        QCOMPARE(drive.product, QString::fromUtf8(file.mid(file.lastIndexOf('/') + 1)));
    }
}

// Which bus a drive is on, from udev's ID_BUS first and from the parents in sysfs only without it.
// In these rows a drive is hotpluggable exactly when its bus is USB or FireWire.
void LinuxMappingTest::bus_data()
{
    QTest::addColumn<QByteArray>("idBus");
    QTest::addColumn<QByteArray>("sata");
    QTest::addColumn<QByteArray>("ancestor");
    QTest::addColumn<int>("bus");
    QTest::addColumn<bool>("hotpluggable");

    QTest::newRow("sata") << QByteArray("ata") << QByteArray("1") << QByteArray() << int(Kaldo::StorageDrive::Sata) << false;
    // Both kinds of ATA have the ID_BUS "ata". Only ID_ATA_SATA tells them apart, and without it
    // the disk counts as parallel.
    QTest::newRow("parallel ata") << QByteArray("ata") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Ide) << false;
    QTest::newRow("usb") << QByteArray("usb") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Usb) << true;
    QTest::newRow("firewire") << QByteArray("ieee1394") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Ieee1394) << true;
    QTest::newRow("scsi") << QByteArray("scsi") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Scsi) << false;
    // A bus with no value of its own falls back to Platform, the same as when nothing is known.
    QTest::newRow("nvme") << QByteArray("nvme") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Platform) << false;
    // The word is compared as it stands: "USB" is not "usb", so the drive is neither on that bus
    // nor hotpluggable.
    QTest::newRow("upper case") << QByteArray("USB") << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Platform) << false;
    // A drive below a USB device that udev calls "scsi" stays Scsi and is not hotpluggable. The
    // parents are not even a second opinion once ID_BUS is there.
    QTest::newRow("udev's bus wins") << QByteArray("scsi") << QByteArray() << QByteArray("usb") << int(Kaldo::StorageDrive::Scsi) << false;
    QTest::newRow("usb parent without udev") << QByteArray() << QByteArray() << QByteArray("usb") << int(Kaldo::StorageDrive::Usb) << true;
    QTest::newRow("firewire parent without udev") << QByteArray() << QByteArray() << QByteArray("firewire") << int(Kaldo::StorageDrive::Ieee1394) << true;
    QTest::newRow("nothing known") << QByteArray() << QByteArray() << QByteArray() << int(Kaldo::StorageDrive::Platform) << false;
}

void LinuxMappingTest::bus()
{
    QFETCH(QByteArray, idBus);
    QFETCH(QByteArray, sata);
    QFETCH(QByteArray, ancestor);
    QFETCH(int, bus);
    QFETCH(bool, hotpluggable);
    MadeUpSource source;
    // An empty column means that the property is not there at all, which is not the same as a
    // property with an empty text. The other tables with such columns are read the same way.
    if (!idBus.isEmpty()) {
        source.props.insert("ID_BUS", idBus);
    }
    if (!sata.isEmpty()) {
        source.props.insert("ID_ATA_SATA", sata);
    }
    if (!ancestor.isEmpty()) {
        source.ancestors.append(ancestor);
    }
    const DeviceData drive = only(mapDevice(source, Context()));
    QCOMPARE(int(drive.drive.bus), bus);
    QCOMPARE(drive.drive.hotpluggable, hotpluggable);
}

// A drive's kind can come from a udev flag, from the kernel's name or from the SCSI type. The
// names in the flag rows (sdb, sdx) say nothing themselves, so that only the flag can give the
// answer.
void LinuxMappingTest::driveType_data()
{
    QTest::addColumn<Properties>("properties");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("scsiType");
    QTest::addColumn<int>("driveType");

    QTest::newRow("disk") << Properties() << QByteArray("sda") << QByteArray("0\n") << int(Kaldo::StorageDrive::HardDisk);
    QTest::newRow("cdrom by udev") << Properties{{"ID_CDROM", "1"}} << QByteArray("sdx") << QByteArray() << int(Kaldo::StorageDrive::CdromDrive);
    QTest::newRow("cdrom by name") << Properties() << QByteArray("sr1") << QByteArray() << int(Kaldo::StorageDrive::CdromDrive);
    // 5 is the SCSI device type of CD and DVD drives, and 0 that of disks, as in the first row.
    // The newline has to be tolerated.
    QTest::newRow("cdrom by scsi type") << Properties() << QByteArray("sdx") << QByteArray("5\n") << int(Kaldo::StorageDrive::CdromDrive);
    // "sr" counts only with a number after it, so "srx" falls through to the default, a hard disk.
    QTest::newRow("sr without a number") << Properties() << QByteArray("srx") << QByteArray() << int(Kaldo::StorageDrive::HardDisk);
    QTest::newRow("sd card") << Properties{{"ID_DRIVE_FLASH_SD", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::SdMmc);
    QTest::newRow("mmc by name") << Properties() << QByteArray("mmcblk0") << QByteArray() << int(Kaldo::StorageDrive::SdMmc);
    QTest::newRow("compact flash") << Properties{{"ID_DRIVE_FLASH_CF", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::CompactFlash);
    QTest::newRow("memory stick") << Properties{{"ID_DRIVE_FLASH_MS", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::MemoryStick);
    QTest::newRow("smart media") << Properties{{"ID_DRIVE_FLASH_SM", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::SmartMedia);
    QTest::newRow("xd") << Properties{{"ID_DRIVE_FLASH_XD", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::Xd);
    QTest::newRow("floppy by udev") << Properties{{"ID_DRIVE_FLOPPY", "1"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::Floppy);
    QTest::newRow("floppy by name") << Properties() << QByteArray("fd0") << QByteArray() << int(Kaldo::StorageDrive::Floppy);
    // A flag is set only by the text "1". Any other value is the same as none, so the drive is a
    // plain hard disk.
    QTest::newRow("flag not 1") << Properties{{"ID_DRIVE_FLASH_SD", "yes"}} << QByteArray("sdb") << QByteArray() << int(Kaldo::StorageDrive::HardDisk);
}

void LinuxMappingTest::driveType()
{
    QFETCH(Properties, properties);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, scsiType);
    QFETCH(int, driveType);
    MadeUpSource source;
    source.name = name;
    source.props = properties;
    if (!scsiType.isEmpty()) {
        source.attributes.insert("device/type", scsiType);
    }
    const DeviceData drive = only(mapDevice(source, Context()));
    QCOMPARE(int(drive.drive.driveType), driveType);
    // Checked for every row and in both directions: a CdromDrive without the OpticalDrive
    // interface is as much a failure as another kind of drive that has it.
    QCOMPARE(drive.offers(Iface::OpticalDrive), driveType == Kaldo::StorageDrive::CdromDrive);
}

void LinuxMappingTest::vendorAndProduct()
{
    MadeUpSource source;
    // SCSI pads its names with blanks to a fixed width, and sysfs adds the newline. Both must be
    // gone from the product.
    source.attributes.insert("device/model", "Duneway SSD 512G    \n");
    source.attributes.insert("device/vendor", "ATA     \n");
    DeviceData drive = only(mapDevice(source, Context()));
    QCOMPARE(drive.product, QStringLiteral("Duneway SSD 512G"));
    QCOMPARE(drive.vendor, QString()); // every SATA disk says ATA
    // The escapes are udev's own: \x20 is a blank, so the text decodes to "Flash Stick" with two
    // blanks at its end, which are trimmed. The attributes set before are still there, so this
    // also shows that udev's name wins over sysfs.
    source.props.insert("ID_MODEL_ENC", "Flash\\x20Stick\\x20\\x20");
    // udev writes underscores for blanks in the plain property. The encoded one has to be
    // preferred, or the product would read "Flash_Stick".
    source.props.insert("ID_MODEL", "Flash_Stick");
    source.props.insert("ID_VENDOR", "0x0781");
    drive = only(mapDevice(source, Context()));
    QCOMPARE(drive.product, QStringLiteral("Flash Stick"));
    QCOMPARE(drive.vendor, QString()); // a number is no maker either
    source.props.clear();
    // The properties and the attributes both have to go, since either one would still supply a
    // model. What is left to name the drive is the kernel's name.
    source.attributes.clear();
    drive = only(mapDevice(source, Context()));
    QCOMPARE(drive.product, QStringLiteral("sda")); // the kernel's name at least
}

void LinuxMappingTest::volume_data()
{
    QTest::addColumn<QByteArray>("usage");
    QTest::addColumn<QByteArray>("fsType");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<bool>("access");

    QTest::newRow("file system") << QByteArray("filesystem") << QByteArray("ext4") << false << int(Kaldo::StorageVolume::FileSystem) << "ext4"_q << true;
    // The fourth value is a plain literal without _q. QtTest stores a const char * as a QString,
    // so it still fits the column.
    QTest::newRow("raid member") << QByteArray("raid") << QByteArray("linux_raid_member") << false << int(Kaldo::StorageVolume::Raid) << "linux_raid_member"
                                 << false;
    // An encrypted volume offers StorageAccess although it holds no file system that could be
    // mounted directly: setting it up means unlocking it first. The RAID member above has nothing
    // of the kind.
    QTest::newRow("encrypted") << QByteArray("crypto") << QByteArray("crypto_LUKS") << false << int(Kaldo::StorageVolume::Encrypted) << "crypto_LUKS"_q << true;
    QTest::newRow("swap") << QByteArray("other") << QByteArray("swap") << false << int(Kaldo::StorageVolume::Other) << "swap"_q << false;
    // A word that the table does not know gives Other, not Unused: something is on the volume,
    // even if nobody here can say what. Unused is kept for no word at all.
    QTest::newRow("unknown word") << QByteArray("disklabel") << QByteArray() << false << int(Kaldo::StorageVolume::Other) << ""_q << false;
    // Two rules at once: the word is compared with its case, and a word that is present counts
    // even if it is not known. The mount is not used to mend it, so there is neither an "xfs" type
    // nor StorageAccess.
    QTest::newRow("word in capitals") << QByteArray("FILESYSTEM") << QByteArray() << true << int(Kaldo::StorageVolume::Other) << ""_q << false;
    QTest::newRow("nothing known") << QByteArray() << QByteArray() << false << int(Kaldo::StorageVolume::Unused) << ""_q << false;
    // A mount stands in for the probe when udev has no usage: the volume is a FileSystem, and its
    // type is the mount table's.
    QTest::newRow("mounted, not probed") << QByteArray() << QByteArray() << true << int(Kaldo::StorageVolume::FileSystem) << "xfs"_q << true;
    // The test mounts everything as xfs, so getting btrfs here shows that the probed type is
    // preferred to the mount table's.
    QTest::newRow("probed type wins") << QByteArray("filesystem") << QByteArray("btrfs") << true << int(Kaldo::StorageVolume::FileSystem) << "btrfs"_q << true;
}

void LinuxMappingTest::volume()
{
    QFETCH(QByteArray, usage);
    QFETCH(QByteArray, fsType);
    QFETCH(bool, mounted);
    QFETCH(int, expected);
    QFETCH(QString, expectedType);
    QFETCH(bool, access);
    MadeUpSource source = partition();
    if (!usage.isEmpty()) {
        source.props.insert("ID_FS_USAGE", usage);
    }
    if (!fsType.isEmpty()) {
        source.props.insert("ID_FS_TYPE", fsType);
    }
    Context context;
    if (mounted) {
        // The type "xfs" differs from every probed type in the table, so the result tells which of
        // the two sources it came from.
        context.mounts.insert(source.number, mount(source.number, "/", "/data", "xfs"));
    }
    const DeviceData volume = only(mapDevice(source, context));
    QCOMPARE(int(volume.volume.usage), expected);
    QCOMPARE(volume.volume.fsType, expectedType);
    QCOMPARE(volume.offers(Iface::StorageAccess), access);
    // The flag must follow the usage in both directions, so it is checked for the rows without
    // encryption too.
    QCOMPARE(volume.access.encrypted, expected == Kaldo::StorageVolume::Encrypted);
    QCOMPARE(volume.block.major, 8);
    QCOMPARE(volume.block.minor, 1);
    QCOMPARE(volume.block.device, QStringLiteral("/dev/sda1"));
}

// Texts of numbers as sysfs may hold them; what does not make a size reads as 0.
void LinuxMappingTest::sizes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qulonglong>("bytes");

    // sysfs gives sizes in units of 512 bytes, whatever the device's own sector size: 1048576 *
    // 512 = 536870912 bytes, or 512 MiB.
    QTest::newRow("sectors") << QByteArray("1048576\n") << qulonglong(536870912);
    QTest::newRow("blanks around") << QByteArray("  2 \n") << qulonglong(1024);
    QTest::newRow("zero") << QByteArray("0") << qulonglong(0);
    QTest::newRow("empty") << QByteArray() << qulonglong(0);
    QTest::newRow("not a number") << QByteArray("lots") << qulonglong(0);
    // Must not be read as a signed number and then turned into an unsigned one, which would give
    // an enormous size.
    QTest::newRow("negative") << QByteArray("-8") << qulonglong(0);
    QTest::newRow("fraction") << QByteArray("1.5") << qulonglong(0);
    // This is 2^55 - 1 sectors. Times 512 it makes 2^64 - 512 = 18446744073709551104, the largest
    // multiple of 512 that 64 bits can hold.
    QTest::newRow("largest that fits") << QByteArray("36028797018963967") << qulonglong(18446744073709551104ULL);
    // One sector more is 2^55 * 512 = 2^64, which no longer fits. The number itself can still be
    // read, so it is the multiplication that has to be guarded, unlike in the next row, where the
    // text is too large already.
    QTest::newRow("beyond 64 bits in bytes") << QByteArray("36028797018963968") << qulonglong(0);
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999999") << qulonglong(0);
}

void LinuxMappingTest::sizes()
{
    QFETCH(QByteArray, text);
    QFETCH(qulonglong, bytes);
    MadeUpSource source = partition();
    source.attributes.insert("size", text);
    QCOMPARE(only(mapDevice(source, Context())).volume.size, bytes);
    // The same text goes through a whole disk as well, since a drive and a volume each have a size
    // of their own. This default disk has no volume, so only() can be used.
    MadeUpSource disk;
    disk.attributes.insert("size", text);
    QCOMPARE(only(mapDevice(disk, Context())).drive.size, bytes);
}

void LinuxMappingTest::labels_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("label");

    QTest::newRow("plain") << QByteArray("EFI") << QByteArray("EFI") << "EFI"_q;
    // The two properties disagree on purpose: the encoded one keeps the blank that the plain one
    // has lost, and has to win.
    QTest::newRow("blank") << QByteArray("home\\x20disk") << QByteArray("home_disk") << "home disk"_q;
    // In the C++ source the double backslashes make eight plain characters, \xc3\xa4. The escapes
    // have to be turned into bytes first and the whole read as UTF-8 afterwards; decoding each
    // escape as a character of its own would give two wrong letters.
    QTest::newRow("utf-8 bytes") << QByteArray("Fotos\\x20\\xc3\\xa4") << QByteArray() << QString::fromUtf8("Fotos \xc3\xa4");
    QTest::newRow("slash") << QByteArray("a\\x2fb") << QByteArray() << "a/b"_q;
    // An escape needs two hex digits. One that is cut short is kept as it was written, and nothing
    // may be read beyond the end of the text.
    QTest::newRow("escape cut short") << QByteArray("end\\x2") << QByteArray() << "end\\x2"_q;
    QTest::newRow("not hex") << QByteArray("x\\xzz") << QByteArray() << "x\\xzz"_q;
    QTest::newRow("backslash alone") << QByteArray("a\\b") << QByteArray() << "a\\b"_q;
    QTest::newRow("only the plain one") << QByteArray() << QByteArray("STICK") << "STICK"_q;
    QTest::newRow("none") << QByteArray() << QByteArray() << ""_q;
}

void LinuxMappingTest::labels()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QByteArray, plain);
    QFETCH(QString, label);
    MadeUpSource source = partition();
    source.props.insert("ID_FS_USAGE", "filesystem");
    if (!encoded.isEmpty()) {
        source.props.insert("ID_FS_LABEL_ENC", encoded);
    }
    if (!plain.isEmpty()) {
        source.props.insert("ID_FS_LABEL", plain);
    }
    const DeviceData volume = only(mapDevice(source, Context()));
    QCOMPARE(volume.volume.label, label);
    // The label doubles as the product's name. Without one the kernel's name is used, so a volume
    // has some name to show.
    QCOMPARE(volume.product, label.isEmpty() ? QStringLiteral("sda1") : label);
}

// A volume opened from an encrypted one is a device mapper node. Its container is found from two
// things together: the DM_UUID says that it is encryption, and the list of slaves says which
// device lies below.
void LinuxMappingTest::encryptedContainer()
{
    MadeUpSource source;
    source.path = "/sys/devices/virtual/block/dm-0";
    source.name = "dm-0";
    source.props = {{"ID_FS_USAGE", "filesystem"}, {"DM_UUID", "CRYPT-LUKS2-0f6e2d1c-luks-0f6e2d1c"}};
    // The slave is a syspath, and the result is expected as a UDI: "/sys" is replaced by
    // "/org/zorv/kaldo/linux" and the rest stays, so it matches the UDI of the partition's own
    // device.
    source.slaveList = {"/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda3"};
    QCOMPARE(only(mapDevice(source, Context())).volume.encryptedContainerUdi,
             QStringLiteral("/org/zorv/kaldo/linux/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda3"));
    // Logical volumes are no containers.
    source.props.insert("DM_UUID", "LVM-Kx9");
    // The slave is still listed and only the DM_UUID has changed. A slave alone is therefore not
    // enough, or every logical volume would look like an opened container.
    QCOMPARE(only(mapDevice(source, Context())).volume.encryptedContainerUdi, QString());
}

void LinuxMappingTest::access()
{
    MadeUpSource source = partition();
    source.props.insert("ID_FS_USAGE", "filesystem");
    // This one property has to reach both parts of the device, volume.ignored and access.ignored,
    // which are checked separately below.
    source.props.insert("UDISKS_IGNORE", "1");
    // The order is what is tested. The bind mount comes first, so taking the first entry for 8:1
    // would give "/mnt/bind", and taking the last would give "/mnt/again". The other device and
    // the proc mount, whose number is 0, must not get in the way.
    const MountTable table = {
        mount(makedev(8, 1), "/srv", "/mnt/bind"),
        mount(makedev(8, 1), "/", "/mnt/my disk"),
        mount(makedev(8, 1), "/", "/mnt/again"),
        mount(makedev(8, 2), "/", "/other"),
        mount(0, "/", "/proc", "proc", "proc"),
    };
    Context context;
    // mountsByDevice() boils the table down to the one entry that counts for each device, so a
    // Context holds a choice already made and mapDevice() has only to look it up.
    context.mounts = mountsByDevice(table);
    DeviceData volume = only(mapDevice(source, context));
    QVERIFY(volume.access.accessible);
    // The first mount of the whole file system; a bind mount of a directory of it loses.
    QCOMPARE(volume.access.filePath, QStringLiteral("/mnt/my disk"));
    QVERIFY(volume.access.ignored);
    QVERIFY(volume.volume.ignored);

    // Only a bind mount: mounted there all the same.
    context.mounts = mountsByDevice({mount(makedev(8, 1), "/srv", "/mnt/bind")});
    volume = only(mapDevice(source, context));
    QCOMPARE(volume.access.filePath, QStringLiteral("/mnt/bind"));
    context.mounts.clear();
    volume = only(mapDevice(source, context));
    // The volume keeps its StorageAccess, since udev still reports a file system, but it is no
    // longer accessible and has no path.
    QVERIFY(!volume.access.accessible);
    QCOMPARE(volume.access.filePath, QString());
}

void LinuxMappingTest::disc_data()
{
    QTest::addColumn<Properties>("properties");
    QTest::addColumn<int>("discType");
    QTest::addColumn<bool>("rewritable");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("appendable");
    QTest::addColumn<int>("content");

    using Disc = Kaldo::OpticalDisc;
    QTest::newRow("audio cd") << Properties{{"ID_CDROM_MEDIA_CD", "1"}, {"ID_CDROM_MEDIA_TRACK_COUNT_AUDIO", "12"}} << int(Disc::CdRom) << false << false << false
                              << int(Disc::Audio);
    // The kinds of content are flags that add up. A single audio track and a single data track
    // would be enough, since only a count above zero matters.
    QTest::newRow("mixed cd") << Properties{{"ID_CDROM_MEDIA_CD", "1"}, {"ID_CDROM_MEDIA_TRACK_COUNT_AUDIO", "3"}, {"ID_CDROM_MEDIA_TRACK_COUNT_DATA", "1"}}
                              << int(Disc::CdRom) << false << false << false << int(Disc::Audio | Disc::Data);
    // Whether a disc is blank or appendable comes from the state property, not from its kind, so a
    // recordable disc without that property is neither. The two exclude each other here.
    QTest::newRow("blank cd-r") << Properties{{"ID_CDROM_MEDIA_CD_R", "1"}, {"ID_CDROM_MEDIA_STATE", "blank"}} << int(Disc::CdRecordable) << false << true << false
                                << int(Disc::NoContent);
    QTest::newRow("appendable cd-rw") << Properties{{"ID_CDROM_MEDIA_CD_RW", "1"}, {"ID_CDROM_MEDIA_STATE", "appendable"}, {"ID_CDROM_MEDIA_TRACK_COUNT_DATA", "2"}}
                                      << int(Disc::CdRewritable) << true << false << true << int(Disc::Data);
    // There is no property for rewritable: it follows from the kind of disc. In this table it
    // holds for the CD-RW, the DVD-RAM, the dual-layer DVD+RW and the BD-RE.
    QTest::newRow("dvd-ram") << Properties{{"ID_CDROM_MEDIA_DVD_RAM", "1"}} << int(Disc::DvdRam) << true << false << false << int(Disc::NoContent);
    QTest::newRow("dvd+r dl") << Properties{{"ID_CDROM_MEDIA_DVD_PLUS_R_DL", "1"}} << int(Disc::DvdPlusRecordableDuallayer) << false << false << false
                              << int(Disc::NoContent);
    QTest::newRow("dvd+rw dl") << Properties{{"ID_CDROM_MEDIA_DVD_PLUS_RW_DL", "1"}} << int(Disc::DvdPlusRewritableDuallayer) << true << false << false
                               << int(Disc::NoContent);
    QTest::newRow("bd-re") << Properties{{"ID_CDROM_MEDIA_BD_RE", "1"}} << int(Disc::BluRayRewritable) << true << false << false << int(Disc::NoContent);
    QTest::newRow("hd dvd") << Properties{{"ID_CDROM_MEDIA_HDDVD", "1"}} << int(Disc::HdDvdRom) << false << false << false << int(Disc::NoContent);
    // A kind without a value of its own still gives a disc, only one of unknown type. The device
    // is not dropped.
    QTest::newRow("kind unknown") << Properties{{"ID_CDROM_MEDIA_MO", "1"}} << int(Disc::UnknownDiscType) << false << false << false << int(Disc::NoContent);
    // A negative count and one that is no number both read as no tracks, so neither sets its flag.
    QTest::newRow("odd track counts") << Properties{{"ID_CDROM_MEDIA_CD", "1"}, {"ID_CDROM_MEDIA_TRACK_COUNT_AUDIO", "-1"}, {"ID_CDROM_MEDIA_TRACK_COUNT_DATA", "x"}}
                                      << int(Disc::CdRom) << false << false << false << int(Disc::NoContent);
}

void LinuxMappingTest::disc()
{
    QFETCH(Properties, properties);
    QFETCH(int, discType);
    QFETCH(bool, rewritable);
    QFETCH(bool, blank);
    QFETCH(bool, appendable);
    QFETCH(int, content);
    MadeUpSource source;
    source.name = "sr0";
    source.props = properties;
    source.props.insert("ID_CDROM", "1");
    // Without this the drive would count as empty and no second device would be made. The two
    // marks are added here so that the rows can hold only what tells the discs apart.
    source.props.insert("ID_CDROM_MEDIA", "1");
    source.attributes.insert("size", "1000");
    const QVector<DeviceData> devices = mapDevice(source, Context());
    // QCOMPARE returns when it fails, so at(1) below is reached only if there is a second device.
    // The drive comes first and the volume with the disc second.
    QCOMPARE(devices.size(), 2);
    const DiscData &disc = devices.at(1).disc;
    QCOMPARE(int(disc.discType), discType);
    QCOMPARE(disc.rewritable, rewritable);
    QCOMPARE(disc.blank, blank);
    QCOMPARE(disc.appendable, appendable);
    QCOMPARE(int(disc.availableContent), content);
    // The disc's capacity is the block device's size: 1000 sectors of 512 bytes are 512000.
    QCOMPARE(disc.capacity, qulonglong(512000));
}

// sysfs figures of power supplies and the battery values they give. Each
// row sets some attributes over a battery that has only its type.
void LinuxMappingTest::battery_data()
{
    QTest::addColumn<Properties>("attributes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    using B = Kaldo::Battery;
    // Takes the field's name as a plain literal and lets the value convert to a QVariant by
    // itself. The type of that literal matters later: battery() compares doubles loosely and
    // everything else exactly, so a figure in fractions has to be written as 50.0, not 50.
    auto row = [](const char *name, const Properties &attributes, const char *field, const QVariant &value) {
        QTest::newRow(name) << attributes << QString::fromLatin1(field) << value;
    };
    row("present", {{"present", "1"}}, "present", true);
    row("taken out", {{"present", "0"}}, "present", false);
    // Not every driver has the attribute, so a battery counts as present unless it is said to be
    // taken out.
    row("presence not told", {}, "present", true);
    row("system battery", {}, "type", int(B::PrimaryBattery));
    row("ups", {{"type", "UPS"}}, "type", int(B::UpsBattery));
    // The scope "Device" means the battery of a peripheral, so it is not the primary one. What it
    // belongs to cannot be told without input devices beside it, which deviceBatteryType() covers.
    row("battery of a device", {{"scope", "Device"}}, "type", int(B::UnknownBattery));
    row("device battery supplies nothing", {{"scope", "Device"}}, "powerSupply", false);
    row("system battery supplies", {{"scope", "System"}}, "powerSupply", true);
    // The driver's own percentage wins over one worked out from the energies, which would be 1 / 2
    // = 50 here.
    row("charge from capacity", {{"capacity", "67"}, {"energy_now", "1"}, {"energy_full", "2"}}, "chargePercent", 67);
    row("charge above 100", {{"capacity", "104"}}, "chargePercent", 100);
    row("charge below 0", {{"capacity", "-3"}}, "chargePercent", 0);
    row("charge from energy", {{"energy_now", "25000000"}, {"energy_full", "50000000"}}, "chargePercent", 50);
    // Charge in microampere-hours does as well as energy in microwatt-hours, since the unit
    // cancels out: 1500000 / 2000000 = 75 %.
    row("charge from charge", {{"charge_now", "1500000"}, {"charge_full", "2000000"}}, "chargePercent", 75);
    // A level nobody knows is never 0 %, which would set off low-battery actions.
    row("charge not a number", {{"capacity", "full"}}, "chargePercent", 100);
    row("charge without full", {{"energy_now", "25000000"}}, "chargePercent", 100);
    row("charge unknown", {}, "chargePercent", 100);
    // The only case here in which an unknown level is 0: the battery is known to be gone. For one
    // that is present, the fallback is 100.
    row("charge of a battery taken out", {{"present", "0"}}, "chargePercent", 0);
    row("charge from the coarse level", {{"capacity_level", "Low\n"}}, "chargePercent", 15);
    row("coarse level unknown", {{"capacity_level", "Unknown"}}, "chargePercent", 100);
    row("coarse level full", {{"capacity_level", "Full"}}, "chargePercent", 100);
    // Energy now against a full charge, with the voltage.
    row("charge from energy and full charge", {{"energy_now", "20000000"}, {"charge_full", "4000000"}, {"voltage_now", "12500000"}}, "chargePercent", 40);
    // The micro units have to be put right on the way: 4 Ah * 12.5 V = 50 Wh. With 20 Wh left, the
    // charge is 20 / 50 = 40 %.
    row("full energy from full charge", {{"energy_now", "20000000"}, {"charge_full", "4000000"}, {"voltage_now", "12500000"}}, "energyFull", 50.0);
    // Without the full capacity of now, the design's.
    row("charge from energy and design", {{"energy_now", "20000000"}, {"energy_full_design", "50000000"}}, "chargePercent", 40);
    // The design energy stands in for the full one that is not told, so the charge, the times and
    // this figure all rest on the same 50 Wh.
    row("full energy from design", {{"energy_now", "20000000"}, {"energy_full_design", "50000000"}}, "energyFull", 50.0);
    // 20 Wh at 5 W last 4 hours, or 14400 seconds.
    row("time to empty against the design",
        {{"status", "Discharging"}, {"energy_now", "20000000"}, {"energy_full_design", "50000000"}, {"power_now", "5000000"}}, "timeToEmpty", qlonglong(14400));
    row("charge from charge and design", {{"charge_now", "1000000"}, {"charge_full_design", "2000000"}}, "chargePercent", 50);
    // Only the level and the full charge: the energy from both.
    row("energy from the level", {{"capacity", "60"}, {"charge_full", "4000000"}, {"voltage_min_design", "11100000"}}, "energy", 26.64);
    // 4 Ah * 11.1 V = 44.4 Wh when full, and 60 % of that is the 26.64 Wh of the row before. The
    // level has to be used for the energy now because neither energy_now nor charge_now is there.
    row("full energy with the level", {{"capacity", "60"}, {"charge_full", "4000000"}, {"voltage_min_design", "11100000"}}, "energyFull", 44.4);
    // With no voltage_min_design told, voltage_max_design serves for the conversion: 4 Ah * 12.6 V
    // = 50.4 Wh.
    row("design energy from design charge", {{"charge_now", "1"}, {"charge_full_design", "4000000"}, {"voltage_max_design", "12600000"}}, "energyFullDesign", 50.4);
    // The capacity field is the battery's health, not its level: what it holds when full against
    // what it was built for, 45 / 50 = 90 %. The sysfs attribute called "capacity" is the level
    // and ends up in chargePercent.
    row("health", {{"energy_full", "45000000"}, {"energy_full_design", "50000000"}, {"energy_now", "1"}}, "capacity", 90);
    // A new battery may hold more than its design says, so the 104 % is cut to 100.
    row("health above design", {{"energy_full", "52000000"}, {"energy_full_design", "50000000"}, {"energy_now", "1"}}, "capacity", 100);
    row("health unknown", {}, "capacity", 100);
    // A design of 0 must not be divided by; the health is then simply unknown, which reads as 100.
    row("health with design 0", {{"energy_full", "45000000"}, {"energy_full_design", "0"}, {"energy_now", "1"}}, "capacity", 100);
    row("charging", {{"status", "Charging"}}, "chargeState", int(B::Charging));
    row("discharging", {{"status", "Discharging\n"}}, "chargeState", int(B::Discharging));
    row("full", {{"status", "Full"}}, "chargeState", int(B::FullyCharged));
    row("not charging", {{"status", "Not charging"}}, "chargeState", int(B::NoCharge));
    row("status unknown", {{"status", "Unknown"}}, "chargeState", int(B::NoCharge));
    // The words are compared with their case. One that is not known gives NoCharge, as "Unknown"
    // does.
    row("status in capitals", {{"status", "CHARGING"}}, "chargeState", int(B::NoCharge));
    row("li-ion", {{"technology", "Li-ion"}}, "technology", int(B::LithiumIon));
    row("li-poly", {{"technology", "Li-poly"}}, "technology", int(B::LithiumPolymer));
    row("life", {{"technology", "LiFe"}}, "technology", int(B::LithiumIronPhosphate));
    row("nicd", {{"technology", "NiCd"}}, "technology", int(B::NickelCadmium));
    row("nimh", {{"technology", "NiMH"}}, "technology", int(B::NickelMetalHydride));
    // LiMn is a chemistry the kernel can name but that gets UnknownTechnology here.
    row("limn", {{"technology", "LiMn"}}, "technology", int(B::UnknownTechnology));
    row("known chemistry is rechargeable", {{"technology", "Li-ion"}}, "rechargeable", true);
    row("a battery of unknown chemistry is rechargeable", {{"technology", "Unknown"}}, "rechargeable", true);
    row("a battery without chemistry is rechargeable", {}, "rechargeable", true);
    // What to assume about an unknown chemistry depends on the kind of supply: a battery counts as
    // rechargeable, a UPS does not until a known chemistry says so.
    row("a UPS of unknown chemistry", {{"type", "UPS"}}, "rechargeable", false);
    row("a UPS of known chemistry", {{"type", "UPS"}, {"technology", "Li-ion"}}, "rechargeable", true);
    row("energy", {{"energy_now", "41200000"}}, "energy", 41.2);
    // The design voltage is preferred to the present one, which moves with the load: 2 Ah * 11.1 V
    // = 22.2 Wh, where 12 V would give the 24 Wh of the next row.
    row("energy from charge and design voltage", {{"charge_now", "2000000"}, {"voltage_min_design", "11100000"}, {"voltage_now", "12000000"}}, "energy", 22.2);
    row("energy from charge and voltage", {{"charge_now", "2000000"}, {"voltage_now", "12000000"}}, "energy", 24.0);
    row("rate", {{"energy_now", "1"}, {"power_now", "11800000"}}, "energyRate", 11.8);
    // Some drivers give the rate a sign for its direction. The direction is told by the charge
    // state, so the rate itself is kept positive.
    row("negative rate", {{"energy_now", "1"}, {"power_now", "-11800000"}}, "energyRate", 11.8);
    // Without power_now the rate is current times voltage: 1 A * 12 V = 12 W.
    row("rate from current", {{"charge_now", "1"}, {"current_now", "1000000"}, {"voltage_now", "12000000"}}, "energyRate", 12.0);
    row("voltage", {{"voltage_now", "11900000"}}, "voltage", 11.9);
    // sysfs gives temperatures in tenths of a degree Celsius, so 298 is 29.8.
    row("temperature", {{"temp", "298"}}, "temperature", 29.8);
    row("temperature not a number", {{"temp", "hot"}}, "temperature", 0.0);
    // "inf" and "nan" can be read as floating-point numbers without an error, so a check that the
    // text is a number does not catch them. They must not reach the application.
    row("temperature infinite", {{"temp", "inf"}}, "temperature", 0.0);
    row("energy not a number", {{"energy_now", "nan"}}, "energy", 0.0);
    row("time to empty told", {{"time_to_empty_now", "3600"}}, "timeToEmpty", qlonglong(3600));
    // 20 Wh at 10 W last 2 hours, or 7200 seconds.
    row("time to empty worked out",
        {{"status", "Discharging"}, {"energy_now", "20000000"}, {"power_now", "10000000"}}, "timeToEmpty", qlonglong(7200));
    // A rate of 0 would mean a division by zero. The time stays 0, which stands for unknown.
    row("no time to empty without a rate", {{"status", "Discharging"}, {"energy_now", "20000000"}, {"power_now", "0"}}, "timeToEmpty", qlonglong(0));
    // What counts is the energy still to be put in: (50 - 20) Wh at 15 W take 2 hours, or 7200
    // seconds.
    row("time to full worked out",
        {{"status", "Charging"}, {"energy_now", "20000000"}, {"energy_full", "50000000"}, {"power_now", "15000000"}}, "timeToFull", qlonglong(7200));
    // The text is a valid 64-bit number, so reading it succeeds. It is dropped for its size, as
    // the negative time in the next row is for its sign.
    row("time beyond reason", {{"time_to_empty_now", "99999999999999999"}}, "timeToEmpty", qlonglong(0));
    row("negative time", {{"time_to_full_now", "-5"}}, "timeToFull", qlonglong(0));
    // The remaining time is picked by the charge state. Both times are given here and in the next
    // row, so that taking the wrong one shows: 600 when discharging, 900 when charging.
    row("remaining while discharging", {{"status", "Discharging"}, {"time_to_empty_now", "600"}, {"time_to_full_now", "900"}}, "remainingTime", qlonglong(600));
    row("remaining while charging", {{"status", "Charging"}, {"time_to_empty_now", "600"}, {"time_to_full_now", "900"}}, "remainingTime", qlonglong(900));
    // -1 stands for no remaining time, either because the battery is neither charging nor
    // discharging or, as in the next row, because the time is not known. A plain 0 would read as
    // already empty.
    row("remaining when full", {{"status", "Full"}, {"time_to_empty_now", "600"}}, "remainingTime", qlonglong(-1));
    row("remaining unknown", {{"status", "Discharging"}}, "remainingTime", qlonglong(-1));
    row("serial", {{"serial_number", " NC-4410 \n"}}, "serial", QStringLiteral("NC-4410"));
}

void LinuxMappingTest::battery()
{
    QFETCH(Properties, attributes);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    // The leading :: is needed: without it the name would mean this very slot, which returns
    // nothing.
    MadeUpSource source = ::battery();
    // insert() replaces a value with the same key, so the UPS rows turn the battery's "type" into
    // their own instead of adding a second one.
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        source.attributes.insert(it.key(), it.value());
    }
    const QVariantMap fields = batteryFields(only(mapDevice(source, Context())));
    // Without this a misspelt field in the table would be compared as an invalid value, and the
    // failure would say nothing about the name.
    QVERIFY2(fields.contains(field), qPrintable(field));
    // The row's value decides how to compare. Figures worked out by multiplying and dividing are
    // seldom exact, and qFuzzyCompare() does not work near 0, so 1 is added to both sides; several
    // rows do expect 0.0.
    if (value.userType() == QMetaType::Double) {
        QVERIFY2(qFuzzyCompare(1 + fields.value(field).toDouble(), 1 + value.toDouble()), qPrintable(fields.value(field).toString()));
    } else {
        QCOMPARE(fields.value(field), value);
    }
}

void LinuxMappingTest::deviceBatteryType_data()
{
    QTest::addColumn<QVector<Properties>>("inputs");
    QTest::addColumn<int>("type");

    using B = Kaldo::Battery;
    // Each inner list is one input device with its properties. One peripheral often shows up as
    // several of them, so all have to be looked at before the kind is settled.
    QTest::newRow("a mouse") << QVector<Properties>{{{"ID_INPUT", "1"}, {"ID_INPUT_MOUSE", "1"}}, {{"ID_INPUT_MOUSE", "1"}}} << int(B::MouseBattery);
    QTest::newRow("a keyboard") << QVector<Properties>{{{"ID_INPUT_KEY", "1"}, {"ID_INPUT_KEYBOARD", "1"}}} << int(B::KeyboardBattery);
    // The keyboard and the pointer are on different input devices, and the result joins them.
    // Stopping at the first would make it a plain keyboard.
    QTest::newRow("a keyboard with a pointer") << QVector<Properties>{{{"ID_INPUT_KEYBOARD", "1"}}, {{"ID_INPUT_MOUSE", "1"}}} << int(B::KeyboardMouseBattery);
    QTest::newRow("a touchpad") << QVector<Properties>{{{"ID_INPUT_TOUCHPAD", "1"}}} << int(B::MouseBattery);
    QTest::newRow("a game pad") << QVector<Properties>{{{"ID_INPUT_JOYSTICK", "1"}, {"ID_INPUT_KEY", "1"}}} << int(B::GamingInputBattery);
    QTest::newRow("a drawing tablet") << QVector<Properties>{{{"ID_INPUT_TABLET", "1"}}} << int(B::TabletBattery);
    QTest::newRow("a flag not 1") << QVector<Properties>{{{"ID_INPUT_MOUSE", "0"}}} << int(B::UnknownBattery);
    QTest::newRow("no input device") << QVector<Properties>() << int(B::UnknownBattery);
}

// A battery of a device gets the kind of device its input devices tell.
void LinuxMappingTest::deviceBatteryType()
{
    QFETCH(QVector<Properties>, inputs);
    QFETCH(int, type);
    MadeUpSource source = ::battery();
    source.attributes.insert("scope", "Device\n");
    // Siblings are filed by their subsystem's name, so the mapping asks for those in "input" only.
    source.siblingList.insert("input", inputs);
    QCOMPARE(int(only(mapDevice(source, Context())).battery.type), type);
    // The machine's own battery is the primary one, whatever lies beside it.
    source.attributes.remove("scope");
    // The same input devices are still there and only the scope is gone, so it is the scope that
    // decides whether they are looked at.
    QCOMPARE(only(mapDevice(source, Context())).battery.type, Kaldo::Battery::PrimaryBattery);
}

using UPowerProperties = QVariantMap;

// A battery of UPower's: each figure from its property, the tables of
// kinds and states, and what it gives for values it should not send.
void LinuxMappingTest::upowerBattery_data()
{
    QTest::addColumn<UPowerProperties>("properties");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    auto row = [](const char *name, const UPowerProperties &properties, const char *field, const QVariant &value) {
        QTest::newRow(name) << properties << QString::fromLatin1(field) << value;
    };
    const QString type = QStringLiteral("Type");
    const QString supply = QStringLiteral("PowerSupply");
    // UPower's type 2 is just "battery". PowerSupply is what makes it the machine's own; without
    // it, as in the next row, nothing tells whose it is.
    row("the machine's battery", {{type, 2u}, {supply, true}}, "type", int(Kaldo::Battery::PrimaryBattery));
    row("a battery of something else", {{type, 2u}, {supply, false}}, "type", int(Kaldo::Battery::UnknownBattery));
    row("ups", {{type, 3u}}, "type", int(Kaldo::Battery::UpsBattery));
    row("monitor", {{type, 4u}}, "type", int(Kaldo::Battery::MonitorBattery));
    row("mouse", {{type, 5u}}, "type", int(Kaldo::Battery::MouseBattery));
    row("keyboard", {{type, 6u}}, "type", int(Kaldo::Battery::KeyboardBattery));
    row("pda", {{type, 7u}}, "type", int(Kaldo::Battery::PdaBattery));
    row("phone", {{type, 8u}}, "type", int(Kaldo::Battery::PhoneBattery));
    // A kind of UPower's without a match in this table gives UnknownBattery but is still a
    // battery. Numbers out of the known range, in the rows for 40 and -2, are treated the same and
    // must not be used as an index unchecked.
    row("media player", {{type, 9u}}, "type", int(Kaldo::Battery::UnknownBattery));
    row("tablet", {{type, 10u}}, "type", int(Kaldo::Battery::TabletBattery));
    row("gaming input", {{type, 12u}}, "type", int(Kaldo::Battery::GamingInputBattery));
    row("camera", {{type, 25u}}, "type", int(Kaldo::Battery::CameraBattery));
    row("bluetooth", {{type, 28u}}, "type", int(Kaldo::Battery::BluetoothBattery));
    row("kind of a later UPower", {{type, 40u}}, "type", int(Kaldo::Battery::UnknownBattery));
    row("kind as a negative number", {{type, -2}}, "type", int(Kaldo::Battery::UnknownBattery));
    row("charging", {{QStringLiteral("State"), 1u}}, "chargeState", int(Kaldo::Battery::Charging));
    row("discharging", {{QStringLiteral("State"), 2u}}, "chargeState", int(Kaldo::Battery::Discharging));
    row("empty", {{QStringLiteral("State"), 3u}}, "chargeState", int(Kaldo::Battery::NoCharge));
    row("fully charged", {{QStringLiteral("State"), 4u}}, "chargeState", int(Kaldo::Battery::FullyCharged));
    row("pending charge", {{QStringLiteral("State"), 5u}}, "chargeState", int(Kaldo::Battery::NoCharge));
    // Halves round up, so 64.5 becomes 65 and is not cut to 64.
    row("percentage rounded", {{QStringLiteral("Percentage"), 64.5}}, "chargePercent", 65);
    row("percentage beyond 100", {{QStringLiteral("Percentage"), 130.0}}, "chargePercent", 100);
    // Not a number reads as 0 here, unlike the unreadable level from sysfs, which gives 100.
    // Converting a NaN to an int is undefined, so it has to be caught before that.
    row("percentage not a number", {{QStringLiteral("Percentage"), qQNaN()}}, "chargePercent", 0);
    row("percentage as text", {{QStringLiteral("Percentage"), QStringLiteral("55")}}, "chargePercent", 55);
    row("capacity rounded", {{QStringLiteral("Capacity"), 91.9643}}, "capacity", 92);
    // 0 is how an unknown health is sent, so it becomes 100 as if the property were not there.
    row("capacity unknown", {{QStringLiteral("Capacity"), 0.0}}, "capacity", 100);
    row("capacity not given", {}, "capacity", 100);
    row("time to empty", {{QStringLiteral("TimeToEmpty"), qlonglong(12569)}}, "timeToEmpty", qlonglong(12569));
    row("negative time", {{QStringLiteral("TimeToEmpty"), qlonglong(-60)}}, "timeToEmpty", qlonglong(0));
    row("time left charging", {{QStringLiteral("State"), 1u}, {QStringLiteral("TimeToFull"), qlonglong(600)}, {QStringLiteral("TimeToEmpty"), qlonglong(90)}},
        "remainingTime", qlonglong(600));
    row("time left discharging", {{QStringLiteral("State"), 2u}, {QStringLiteral("TimeToFull"), qlonglong(600)}, {QStringLiteral("TimeToEmpty"), qlonglong(90)}},
        "remainingTime", qlonglong(90));
    // A time of 0 means that UPower does not know it. It turns into -1, just as with figures from
    // sysfs.
    row("time left unknown", {{QStringLiteral("State"), 2u}, {QStringLiteral("TimeToEmpty"), qlonglong(0)}}, "remainingTime", qlonglong(-1));
    row("lithium iron phosphate", {{QStringLiteral("Technology"), 3u}}, "technology", int(Kaldo::Battery::LithiumIronPhosphate));
    row("nickel metal hydride", {{QStringLiteral("Technology"), 6u}}, "technology", int(Kaldo::Battery::NickelMetalHydride));
    row("technology of a later UPower", {{QStringLiteral("Technology"), 7u}}, "technology", int(Kaldo::Battery::UnknownTechnology));
    row("energy", {{QStringLiteral("Energy"), 41.2}}, "energy", 41.2);
    row("energy rate", {{QStringLiteral("EnergyRate"), 11.8}}, "energyRate", 11.8);
    row("voltage", {{QStringLiteral("Voltage"), 11.9}}, "voltage", 11.9);
    row("temperature", {{QStringLiteral("Temperature"), 29.8}}, "temperature", 29.8);
    row("energy as a word", {{QStringLiteral("Energy"), QStringLiteral("lots")}}, "energy", 0.0);
    row("present", {{QStringLiteral("IsPresent"), true}}, "present", true);
    // A battery of UPower's is present only if it says so, whereas one from sysfs is present
    // unless it says otherwise.
    row("presence not given", {}, "present", false);
    row("rechargeable", {{QStringLiteral("IsRechargeable"), true}}, "rechargeable", true);
    row("serial", {{QStringLiteral("Serial"), QStringLiteral(" NC-4410 ")}}, "serial", QStringLiteral("NC-4410"));
    // Only a real text is taken as a serial. The number 4410 would convert to one without
    // complaint, but is left out.
    row("serial not a text", {{QStringLiteral("Serial"), 4410}}, "serial", QString());
    row("product from the model", {{QStringLiteral("Model"), QStringLiteral("Main battery")}, {QStringLiteral("NativePath"), QStringLiteral("BAT0")}}, "product",
        QStringLiteral("Main battery"));
    row("product from the native path", {{QStringLiteral("NativePath"), QStringLiteral("BAT0")}}, "product", QStringLiteral("BAT0"));
    row("vendor", {{QStringLiteral("Vendor"), QStringLiteral("Northcell")}}, "vendor", QStringLiteral("Northcell"));
}

void LinuxMappingTest::upowerBattery()
{
    QFETCH(UPowerProperties, properties);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    DeviceData device;
    // The result tells whether the properties make a battery at all. The rows without a Type pass
    // too, so a missing type does not turn a device down.
    QVERIFY(mapUPowerBattery(device, properties));
    QCOMPARE(typeNames(device), (QStringList{"GenericInterface"_q, "Battery"_q}));
    // The raw properties are handed on unchanged beside the figures drawn from them, odd values
    // included.
    QCOMPARE(device.properties, properties);
    const QVariantMap fields = batteryFields(device);
    QVERIFY2(fields.contains(field), qPrintable(field));
    // Compared exactly even for doubles, which works because these figures are passed through
    // without arithmetic, unlike those from sysfs.
    QCOMPARE(fields.value(field), value);
}

// Which devices stand for UPower's: a power supply only as UPower tells of
// it, under its own UDI; the others under their objects' names; line power
// never.
void LinuxMappingTest::upowerSources()
{
    MadeUpSource supply = ::battery();
    supply.attributes.insert("capacity", "80");
    Context context;
    // With no UPower about, the figures come from sysfs. This is also what shows that the source
    // is good for a battery, so that the empty result below has to come from UPower's side.
    QCOMPARE(only(mapDevice(supply, context)).battery.chargePercent, 80);

    // Once UPower is there, a supply that it does not list makes no device, although sysfs still
    // has its 80 %.
    context.upower = true;
    QCOMPARE(mapDevice(supply, context).size(), 0);
    // The supplies are keyed by syspath, which is how a device of udev's finds its UPower
    // properties. The 41 differs from the 80 in sysfs to show which of the two is used.
    context.upowerSupplies.insert(supply.path, {{QStringLiteral("Type"), 2u}, {QStringLiteral("PowerSupply"), true}, {QStringLiteral("Percentage"), 41.0}});
    const DeviceData battery = only(mapDevice(supply, context));
    // The UDI is the same as without UPower, so an application that remembers it finds the same
    // battery when the service comes or goes.
    QCOMPARE(battery.udi, udiOfSyspath(supply.path));
    QCOMPARE(battery.battery.chargePercent, 41);
    QCOMPARE(battery.battery.type, Kaldo::Battery::PrimaryBattery);
    // Replaces the entry for the same path. Type 1 is line power, which gives no device even where
    // the supply in sysfs calls itself a battery.
    context.upowerSupplies.insert(supply.path, {{QStringLiteral("Type"), 1u}});
    QCOMPARE(mapDevice(supply, context).size(), 0);

    const QVector<DeviceData> others = mapUPowerDevices({
        {QStringLiteral("/org/freedesktop/UPower/devices/mouse_dev_00_1A"), {{QStringLiteral("Type"), 5u}}},
        {QStringLiteral("/org/freedesktop/UPower/devices/line_power_AC"), {{QStringLiteral("Type"), 1u}}},
        {QStringLiteral("/org/freedesktop/UPower/devices/keyboard_dev_00_1B"), {{QStringLiteral("Type"), 6u}}},
    });
    // Three objects go in and two devices come out, since line power is dropped.
    QCOMPARE(others.size(), 2);
    // The keyboard comes out first although the mouse was written first, so the checks go by
    // position in the sorted order. The UDI takes only the last part of the object's path.
    QCOMPARE(others.at(0).udi, "/org/zorv/kaldo/linux/upower/keyboard_dev_00_1B"_q);
    QCOMPARE(others.at(0).battery.type, Kaldo::Battery::KeyboardBattery);
    QCOMPARE(others.at(1).udi, "/org/zorv/kaldo/linux/upower/mouse_dev_00_1A"_q);
    // These devices have no place in the sysfs tree, so they hang directly below the root.
    QCOMPARE(others.at(1).parentUdi, udiPrefix());
}

void LinuxMappingTest::upowerKeepsTheKernelsType_data()
{
    QTest::addColumn<Properties>("attributes");
    QTest::addColumn<QVector<Properties>>("inputs");
    QTest::addColumn<uint>("upowerType");
    QTest::addColumn<bool>("powerSupply");
    QTest::addColumn<int>("type");

    using B = Kaldo::Battery;
    // The kernel says "UPS" and UPower only the general "battery", so the kernel's more particular
    // word stays.
    QTest::newRow("a UPS that UPower calls a battery") << Properties{{"type", "UPS"}} << QVector<Properties>() << 2u << true << int(B::UpsBattery);
    QTest::newRow("a UPS that UPower calls a UPS") << Properties{{"type", "UPS"}} << QVector<Properties>() << 3u << true << int(B::UpsBattery);
    QTest::newRow("the machine's battery") << Properties() << QVector<Properties>() << 2u << true << int(B::PrimaryBattery);
    // Here the particular word comes from the input devices beside the supply, and it too holds
    // against a plain "battery".
    QTest::newRow("a mouse's battery that UPower calls a battery") << Properties{{"scope", "Device"}} << QVector<Properties>{{{"ID_INPUT_MOUSE", "1"}}} << 2u
                                                                  << false << int(B::MouseBattery);
    QTest::newRow("a device's battery that nothing names") << Properties{{"scope", "Device"}} << QVector<Properties>() << 2u << false << int(B::UnknownBattery);
    // 6 is a keyboard to UPower and more particular than "battery", so it wins over the mouse that
    // the input devices suggest.
    QTest::newRow("UPower's more particular word") << Properties{{"scope", "Device"}} << QVector<Properties>{{{"ID_INPUT_MOUSE", "1"}}} << 6u << false
                                                   << int(B::KeyboardBattery);
}

// A power supply keeps the kind the kernel gives it when UPower comes and
// says only "battery": its type does not change under the application.
void LinuxMappingTest::upowerKeepsTheKernelsType()
{
    QFETCH(Properties, attributes);
    QFETCH(QVector<Properties>, inputs);
    QFETCH(uint, upowerType);
    QFETCH(bool, powerSupply);
    QFETCH(int, type);
    MadeUpSource supply = ::battery();
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        supply.attributes.insert(it.key(), it.value());
    }
    supply.siblingList.insert("input", inputs);
    Context context;
    context.upower = true;
    // The type goes in as a uint, the way UPower sends it over the bus.
    context.upowerSupplies.insert(supply.path, {{QStringLiteral("Type"), upowerType}, {QStringLiteral("PowerSupply"), powerSupply}});
    QCOMPARE(int(only(mapDevice(supply, context)).battery.type), type);
    // For a plain "battery" the type must be the same with and without UPower, so the second
    // mapping uses an empty Context, in which there is none. The row with type 6 is left out
    // because there UPower is meant to change the answer.
    if (upowerType == 2) {
        QCOMPARE(int(only(mapDevice(supply, Context())).battery.type), type);
    }
}

void LinuxMappingTest::storageHints_data()
{
    QTest::addColumn<bool>("udevIgnore");
    QTest::addColumn<bool>("hintIgnore");
    QTest::addColumn<bool>("hintSystem");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<bool>("ignored");

    QTest::newRow("no hint") << false << false << false << false << false;
    QTest::newRow("udev's") << true << false << false << false << true;
    QTest::newRow("HintIgnore") << false << true << false << false << true;
    // HintIgnore holds whether the volume is mounted or not. The hint about the system, in the
    // last two rows, hides a volume only while it is not mounted: one in use at /home should be
    // seen.
    QTest::newRow("HintIgnore, mounted") << false << true << false << true << true;
    QTest::newRow("the system's") << false << false << true << false << true;
    QTest::newRow("the system's, mounted") << false << false << true << true << false;
}

void LinuxMappingTest::storageHints()
{
    QFETCH(bool, udevIgnore);
    QFETCH(bool, hintIgnore);
    QFETCH(bool, hintSystem);
    QFETCH(bool, mounted);
    QFETCH(bool, ignored);
    MadeUpSource source = partition();
    source.props.insert("ID_FS_USAGE", "filesystem");
    if (udevIgnore) {
        source.props.insert("UDISKS_IGNORE", "1");
    }
    Context context;
    StorageHints hints;
    hints.ignore = hintIgnore;
    hints.system = hintSystem;
    // Entered even in the rows without a hint, so an entry with both flags false has to count as
    // no hint.
    context.storageHints.insert(source.number, hints);
    // Another device's hints are none of this one's.
    context.storageHints.insert(makedev(8, 9), StorageHints{true, true});
    // Mounted under the same number that the hints are keyed by, since the two are weighed
    // together for one device.
    if (mounted) {
        context.mounts = mountsByDevice({mount(source.number, "/", "/home")});
    }
    const DeviceData volume = only(mapDevice(source, context));
    QCOMPARE(volume.volume.ignored, ignored);
    QCOMPARE(volume.access.ignored, ignored);
}

void LinuxMappingTest::storageErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");

    // The three names that begin with NotAuthorized mean one error to the application. Each is
    // listed by its full name, as the row for a longer name shows that a matching beginning is not
    // enough.
    QTest::newRow("NotAuthorized") << "org.freedesktop.UDisks2.Error.NotAuthorized"_q << int(Kaldo::UnauthorizedOperation);
    QTest::newRow("NotAuthorizedCanObtain") << "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain"_q << int(Kaldo::UnauthorizedOperation);
    QTest::newRow("NotAuthorizedDismissed") << "org.freedesktop.UDisks2.Error.NotAuthorizedDismissed"_q << int(Kaldo::UnauthorizedOperation);
    QTest::newRow("DeviceBusy") << "org.freedesktop.UDisks2.Error.DeviceBusy"_q << int(Kaldo::DeviceBusy);
    QTest::newRow("Cancelled") << "org.freedesktop.UDisks2.Error.Cancelled"_q << int(Kaldo::UserCanceled);
    QTest::newRow("OptionNotPermitted") << "org.freedesktop.UDisks2.Error.OptionNotPermitted"_q << int(Kaldo::InvalidOption);
    QTest::newRow("Failed") << "org.freedesktop.UDisks2.Error.Failed"_q << int(Kaldo::OperationFailed);
    // Names have to match whole: this one starts with the name for a busy device and still gives
    // the general error.
    QTest::newRow("a longer name") << "org.freedesktop.UDisks2.Error.DeviceBusyElsewhere"_q << int(Kaldo::OperationFailed);
    // The last part is one that UDisks uses too, but the error belongs to another service, so it
    // does not count as the user's cancelling.
    QTest::newRow("another service's") << "org.example.Error.Cancelled"_q << int(Kaldo::OperationFailed);
    QTest::newRow("the bus's") << "org.freedesktop.DBus.Error.NoReply"_q << int(Kaldo::OperationFailed);
    QTest::newRow("none") << QString() << int(Kaldo::OperationFailed);
}

void LinuxMappingTest::storageErrors()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    QCOMPARE(int(storageError(name)), error);
}

void LinuxMappingTest::processor_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("maximum");
    QTest::addColumn<QByteArray>("minimum");
    QTest::addColumn<QString>("megahertz");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("maxSpeed");
    QTest::addColumn<bool>("canChange");

    // cpufreq speaks in kHz: 3100000 / 1000 = 3100 MHz. It is the maximum and wins over the 2400
    // that /proc/cpuinfo gives for the moment. The frequency can change because the minimum is
    // lower.
    QTest::newRow("cpufreq") << QByteArray("cpu3") << QByteArray("3100000\n") << QByteArray("800000\n") << "2400.0"_q << 3 << 3100 << true;
    // cpufreq is there, but with equal bounds there is nothing to change.
    QTest::newRow("fixed frequency") << QByteArray("cpu0") << QByteArray("2000000") << QByteArray("2000000") << ""_q << 0 << 2000 << false;
    // The fraction is dropped, so 2400.496 becomes 2400.
    QTest::newRow("cpuinfo only") << QByteArray("cpu1") << QByteArray() << QByteArray() << "2400.496"_q << 1 << 2400 << false;
    QTest::newRow("nothing known") << QByteArray("cpu12") << QByteArray() << QByteArray() << ""_q << 12 << 0 << false;
    // Bounds that are no numbers count as not there, so the speed comes from /proc/cpuinfo and the
    // frequency cannot be said to change.
    QTest::newRow("odd cpufreq") << QByteArray("cpu0") << QByteArray("fast") << QByteArray("slow") << "1800"_q << 0 << 1800 << false;
    // The two answers are independent: the maximum is too large for an int even in MHz and reads
    // as 0, yet it can be read and lies above the minimum, so the frequency can change.
    QTest::newRow("cpufreq beyond int") << QByteArray("cpu0") << QByteArray("9999999999999999") << QByteArray("1") << ""_q << 0 << 0 << true;
    QTest::newRow("odd cpuinfo") << QByteArray("cpu0") << QByteArray() << QByteArray() << "n/a"_q << 0 << 0 << false;
}

void LinuxMappingTest::processor()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, maximum);
    QFETCH(QByteArray, minimum);
    QFETCH(QString, megahertz);
    QFETCH(int, number);
    QFETCH(int, maxSpeed);
    QFETCH(bool, canChange);
    MadeUpSource source;
    source.path = "/sys/devices/system/cpu/" + name;
    source.subsystemName = "cpu";
    source.type.clear();
    source.name = name;
    source.node.clear();
    // The two bounds go in together or not at all, since a processor without cpufreq has neither.
    if (!maximum.isEmpty()) {
        source.attributes.insert("cpufreq/cpuinfo_max_freq", maximum);
        source.attributes.insert("cpufreq/cpuinfo_min_freq", minimum);
    }
    Context context;
    context.instructionSets = Kaldo::Processor::IntelMmx | Kaldo::Processor::IntelSse42;
    // The entry is keyed by the processor's number, which the mapping has to read from the name:
    // "cpu12" finds entry 12. A wrong number would show in the product as well, since the model's
    // name comes from here.
    context.cpus.insert(number, {{QStringLiteral("cpu MHz"), megahertz}, {QStringLiteral("model name"), QStringLiteral("Example Core")}});
    const DeviceData device = only(mapDevice(source, context));
    QCOMPARE(device.processor.number, number);
    QCOMPARE(device.processor.maxSpeed, maxSpeed);
    QCOMPARE(device.processor.canChangeFrequency, canChange);
    QCOMPARE(device.processor.instructionSets, context.instructionSets);
    QCOMPARE(device.product, QStringLiteral("Example Core"));

    // cpufreq's directories are no processors.
    source.name = "cpufreq";
    // Only the name has changed, and the subsystem is still "cpu". So "cpu" has to be followed by
    // a number, not just by anything.
    QCOMPARE(mapDevice(source, context).size(), 0);
}

void LinuxMappingTest::camera()
{
    MadeUpSource source = usbDevice();
    // Interface class 06 is USB's still-image class, which is what makes the protocol "ptp".
    // ID_GPHOTO2 is what makes the device a camera in the first place.
    source.props = {{"ID_GPHOTO2", "1"}, {"ID_USB_INTERFACES", ":060101:"}, {"ID_MODEL_ENC", "Pocket\\x20Zoom"}, {"ID_VENDOR", "Optiva"}};
    source.attributes = {{"busnum", "1\n"}, {"devnum", "5\n"}};
    DeviceData device = only(mapDevice(source, Context()));
    QVERIFY(device.offers(Iface::Camera));
    QVERIFY(!device.offers(Iface::PortableMediaPlayer));
    QCOMPARE(device.camera.protocols, QStringList{QStringLiteral("ptp")});
    QCOMPARE(device.camera.drivers, QStringList{QStringLiteral("gphoto")});
    // The handle is how a program finds the camera on the bus: "usb", then the bus and device
    // numbers. They are ints here, so "1\n" and "5\n" have to be trimmed and converted.
    QCOMPARE(device.camera.handle, QVariant(QVariantList{QStringLiteral("usb"), 1, 5}));
    QCOMPARE(device.product, QStringLiteral("Pocket Zoom"));
    // Not the still-image class: plain USB.
    source.props.insert("ID_USB_INTERFACES", ":ff0000:");
    // Half an address is of no use: with the bus number but no device number the handle is left
    // invalid.
    source.attributes.remove("devnum");
    device = only(mapDevice(source, Context()));
    QCOMPARE(device.camera.protocols, QStringList{QStringLiteral("usb")});
    QVERIFY(!device.camera.handle.isValid());
    // Marked as no camera; a USB interface is no device.
    source.props.insert("ID_GPHOTO2", "0");
    QCOMPARE(mapDevice(source, Context()).size(), 0);
    source.props.insert("ID_GPHOTO2", "1");
    // With ID_GPHOTO2 back at "1" only the type differs. The interfaces of a camera inherit
    // nothing that should make a second camera of it.
    source.type = "usb_interface";
    QCOMPARE(mapDevice(source, Context()).size(), 0);
}

void LinuxMappingTest::player_data()
{
    QTest::addColumn<Properties>("properties");
    QTest::addColumn<QStringList>("protocols");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QVariant>("handle");
    QTest::addColumn<QString>("asked");

    // The handle of an MTP player is its serial number. ID_MEDIA_PLAYER is not set, so nothing is
    // looked up and the name asked for stays empty.
    QTest::newRow("mtp") << Properties{{"ID_MTP_DEVICE", "1"}, {"ID_SERIAL_SHORT", "TB8-0042"}} << QStringList{"mtp"_q} << QStringList{"mtp"_q}
                         << QVariant(QStringLiteral("TB8-0042")) << ""_q;
    // The lookup gives "storage", an empty text and "mtp"; the empty one is dropped and the order
    // kept. Only mtp brings a driver, since plain storage needs none.
    QTest::newRow("media-player-info") << Properties{{"ID_MEDIA_PLAYER", "songline_tunebox"}} << QStringList{"storage"_q, "mtp"_q} << QStringList{"mtp"_q} << QVariant()
                                       << "songline_tunebox"_q;
    // udev's own mark puts mtp first, and the lookup then adds only what is not there yet, so mtp
    // is not listed twice. Without ID_SERIAL_SHORT there is no handle.
    QTest::newRow("both") << Properties{{"ID_MTP_DEVICE", "1"}, {"ID_MEDIA_PLAYER", "songline_tunebox"}} << QStringList{"mtp"_q, "storage"_q} << QStringList{"mtp"_q}
                          << QVariant() << "songline_tunebox"_q;
    // The name would be used to find a file, so one with slashes is not looked up at all. The
    // device still counts as a player, just without protocols.
    QTest::newRow("a path is no name") << Properties{{"ID_MEDIA_PLAYER", "../../etc/passwd"}} << QStringList() << QStringList() << QVariant() << ""_q;
    QTest::newRow("storage only") << Properties{{"ID_MEDIA_PLAYER", "sansa"}} << QStringList{"storage"_q} << QStringList() << QVariant() << "sansa"_q;
}

void LinuxMappingTest::player()
{
    QFETCH(Properties, properties);
    QFETCH(QStringList, protocols);
    QFETCH(QStringList, drivers);
    QFETCH(QVariant, handle);
    QFETCH(QString, asked);
    MadeUpSource source = usbDevice();
    source.props = properties;
    QString askedFor;
    Context context;
    // Stands in for the lookup of a player's protocols by name. It notes the name it was asked for
    // in askedFor, which stays empty if it is not called, and that is how the row with a path
    // shows that no lookup took place.
    context.playerProtocols = [&askedFor](const QString &name) {
        askedFor = name;
        return name == QLatin1String("sansa") ? QStringList{QStringLiteral("storage")} : QStringList{QStringLiteral("storage"), QString(), QStringLiteral("mtp")};
    };
    const DeviceData device = only(mapDevice(source, context));
    QVERIFY(device.offers(Iface::PortableMediaPlayer));
    QCOMPARE(device.player.protocols, protocols);
    QCOMPARE(device.player.drivers, drivers);
    QCOMPARE(device.player.handle, handle);
    QCOMPARE(askedFor, asked);
}

void LinuxMappingTest::shares_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");

    using Share = Kaldo::NetworkShare;
    QTest::newRow("nfs") << "nfs"_q << "server:/export/home" << int(Share::Nfs) << "nfs://server/export/home"_q;
    QTest::newRow("nfs4") << "nfs4"_q << "files.example.net:/" << int(Share::Nfs) << "nfs://files.example.net/"_q;
    // The address has colons of its own, so cutting the source at its first colon would break it.
    // The host ends after the bracket, at the colon before the path.
    QTest::newRow("nfs over IPv6") << "nfs4"_q << "[fd00::1]:/srv" << int(Share::Nfs) << "nfs://[fd00::1]/srv"_q;
    // Still a share, as the kernel has it mounted, but without a path no URL can be made and it
    // stays empty.
    QTest::newRow("nfs without a path") << "nfs"_q << "server" << int(Share::Nfs) << ""_q;
    QTest::newRow("cifs") << "cifs"_q << "//nas/media" << int(Share::Cifs) << "smb://nas/media"_q;
    // The type tells SMB3 apart from CIFS, but the URL's scheme is "smb" for both.
    QTest::newRow("smb3") << "smb3"_q << "//nas/backup" << int(Share::Smb3) << "smb://nas/backup"_q;
    QTest::newRow("cifs without slashes") << "cifs"_q << "nas:media" << int(Share::Cifs) << ""_q;
    // Unknown in this column means that no device is expected at all. The test leaves early for
    // it.
    QTest::newRow("local file system") << "ext4"_q << "/dev/sda1" << int(Share::Unknown) << ""_q;
    QTest::newRow("sshfs") << "fuse.sshfs"_q << "me@host:/" << int(Share::Unknown) << ""_q;
}

void LinuxMappingTest::shares()
{
    QFETCH(QString, fsType);
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QString, url);
    // The type and source are given as empty literals only to fill the arguments. The row's values
    // are QStrings and are set on the entry directly afterwards.
    MountEntry entry = mount(makedev(0, 40), "/", "/net/my share", "", "");
    entry.fsType = fsType;
    entry.source = source;
    const QVector<DeviceData> shares = mapShares({entry});
    if (type == Kaldo::NetworkShare::Unknown) {
        QCOMPARE(shares.size(), 0);
        return;
    }
    QCOMPARE(shares.size(), 1);
    const DeviceData &share = shares.first();
    // The mount point becomes a single part of the UDI, so its slashes are escaped along with the
    // blank: "/net/my share" turns into "%2Fnet%2Fmy%20share". Unescaped slashes would look like
    // levels of the device tree.
    QCOMPARE(share.udi, QStringLiteral("/org/zorv/kaldo/linux/mount/%2Fnet%2Fmy%20share"));
    QCOMPARE(share.parentUdi, QStringLiteral("/org/zorv/kaldo/linux"));
    QCOMPARE(int(share.share.type), type);
    QCOMPARE(share.share.url.toString(), url);
    QVERIFY(share.access.accessible);
    QCOMPARE(share.access.filePath, QStringLiteral("/net/my share"));
    // The product is the source exactly as mounted, even where no URL could be made of it.
    QCOMPARE(share.product, source);
}

void LinuxMappingTest::cpuInfo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("firstModel");

    QTest::newRow("two processors") << QByteArray("processor\t: 0\nmodel name\t: Example Core\n\nprocessor\t: 1\nmodel name\t: Example Core\n")
                                    << QList<int>{0, 1} << "Example Core"_q;
    // Any number of blank lines parts two processors, at the start as well, and none of them makes
    // an empty entry.
    QTest::newRow("blank lines between") << QByteArray("\n\nprocessor : 0\nmodel name : A\n\n\n\nprocessor : 1\n") << QList<int>{0, 1} << "A"_q;
    // A block without a processor number has nothing to be filed under and is dropped, such as the
    // line on the hardware that ARM machines add.
    QTest::newRow("no processor line") << QByteArray("model name : A\n\nHardware : B\n") << QList<int>() << ""_q;
    // The first block with a number is kept, and a later one does not overwrite it.
    QTest::newRow("repeated number") << QByteArray("processor : 0\nmodel name : first\n\nprocessor : 0\nmodel name : second\n") << QList<int>{0} << "first"_q;
    QTest::newRow("negative number") << QByteArray("processor : -1\nmodel name : A\n") << QList<int>() << ""_q;
    // A line is cut at its first colon only, so the value keeps the second one. The line without a
    // colon is skipped and does not end the block.
    QTest::newRow("line without colon") << QByteArray("processor : 0\ngarbage\nmodel name : A : B\n") << QList<int>{0} << "A : B"_q;
    QTest::newRow("empty") << QByteArray() << QList<int>() << ""_q;
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end. The parser has to get through it without finding a processor.
    QTest::newRow("binary") << QByteArray("\0\xff\xfe:\n\n", 6) << QList<int>() << ""_q;
}

void LinuxMappingTest::cpuInfo()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, firstModel);
    const CpuInfo info = parseCpuInfo(text);
    QList<int> found = info.keys();
    // Sorted because the order in which keys() gives the numbers is not to be relied on, while the
    // rows list them in ascending order.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, numbers);
    // Looks up the first expected processor. For a row that expects none the number is -1, which
    // is not in the table, so the result is an empty text, as the row says.
    QCOMPARE(info.value(numbers.value(0, -1)).value(QStringLiteral("model name")), firstModel);
}

void LinuxMappingTest::root()
{
    MadeUpSource dmi;
    dmi.subsystemName = "dmi";
    dmi.attributes = {{"product_name", "Voyager 14\n"}, {"sys_vendor", "Larkspur Computing\n"}};
    // The second argument is a device tree model, which ends in a zero byte: the length 6 is five
    // letters and that byte. With DMI present it must lose to the product name there.
    DeviceData root = mapRoot(&dmi, QByteArray("Board\0", 6));
    QCOMPARE(root.udi, QStringLiteral("/org/zorv/kaldo/linux"));
    QCOMPARE(root.product, QStringLiteral("Voyager 14"));
    QCOMPARE(root.vendor, QStringLiteral("Larkspur Computing"));
    QVERIFY(root.parentUdi.isEmpty());
    QCOMPARE(typeNames(root), QStringList{QStringLiteral("GenericInterface")});
    // Without DMI, as on many ARM boards, the device tree's model names the machine. It is 30
    // characters and the closing zero byte, which must not end up in the product. There is no
    // vendor to be had from it.
    root = mapRoot(nullptr, QByteArray("Raspberry Pi 4 Model B Rev 1.4\0", 31));
    QCOMPARE(root.product, QStringLiteral("Raspberry Pi 4 Model B Rev 1.4"));
    QCOMPARE(root.vendor, QString());
    // With neither source the root is still made, only without a name.
    QCOMPARE(mapRoot(nullptr, QByteArray()).product, QString());
}

// Runs the tests with a QCoreApplication, so they need no display. The moc output has to be
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(LinuxMappingTest)

#include "tst_linuxmapping.moc"
