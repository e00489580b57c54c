// SPDX-License-Identifier: MIT
// The Linux backend on umockdev test beds: what it lists, what each
// capability answers, and how hot-plugging, mount changes and threads reach
// the applications.

#include <Kaldo/backendtest.h>
#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include "kaldotest.h"
#include "linuxtestbed.h"

#include <QtCore/QDir>
#include <QtCore/QMetaProperty>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtTest/QtTest>

#include <memory>
#include <thread>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using KaldoTest::inThread;
using KaldoTest::udis;

using ChangeMap = QMap<QString, int>;

// Texts of the test tables.
inline QString operator""_q(const char *text, std::size_t length)
{
    // The length of a literal is in bytes, without the closing null, which is what fromUtf8()
    // takes; it is not a count of characters.
    return QString::fromUtf8(text, int(length));
}

namespace
{
// Every UDI in these tests starts with this text, and by itself it is the UDI of the root device,
// the machine.
const QString prefix = QStringLiteral("/org/zorv/kaldo/linux");
// The paths keep their leading "/sys", as the test bed's calls take them; udiOf() turns them into
// UDIs.
const QString sda = QStringLiteral("/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString sdb = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb");
const QString sr0 = QStringLiteral("/sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
const QString bat0 = QStringLiteral("/sys/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0");

// Drops the four characters "/sys" and puts the backend's prefix in front:
// "/sys/devices/system/cpu/cpu0" becomes "/org/zorv/kaldo/linux/devices/system/cpu/cpu0". A path
// without "/sys" would lose four characters it needs.
QString udiOf(const QString &syspath)
{
    return prefix + syspath.mid(4);
}

// What a property of an interface of a device reads, in a thread of its own.
void checkProperty(const QString &udi, const QString &type, const QString &property, const QString &value)
{
    // The arguments are captured by reference, so this relies on inThread() returning only after
    // the body has run. A failing check returns from the lambda, not from the calling test.
    inThread([&] {
        Device device(udi);
        QVERIFY2(device.isValid(), qPrintable(udi));
        const DeviceInterface::Type interfaceType = DeviceInterface::stringToType(type);
        QVERIFY(device.isDeviceInterface(interfaceType));
        const DeviceInterface *iface = device.asDeviceInterface(interfaceType);
        QVERIFY(iface);
        // The value is compared as text, so one table can hold numbers, enumerators by name
        // ("Sata") and flags joined by a bar ("Cdr|Cdrw|Dvd|Dvdplusdl").
        QCOMPARE(KaldoTest::propertyText(iface, property.toLatin1().constData()), value);
    });
}

// The mount table of the fixture: sda2 at / (and a bind mount of a
// directory of it), sda1 at /boot/efi, an NFS and a CIFS share.
const QByteArray mounts = KaldoTest::linuxFixture("mountinfo");
}

// The tests share one test bed, which init() replaces before each test and each table row. They
// use the library in threads of their own, because the device manager and the notifier belong to
// the calling thread: a new thread starts with a new manager that reads the test bed as it is
// then.
class LinuxBackendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void listing();
    void tree_data();
    void tree();
    void capabilities_data();
    void capabilities();
    void withoutUdevDaemon_data();
    void withoutUdevDaemon();
    void oddFilesReadAsDefaults();
    void queries();
    void instructionSets();
    void platformNamesThisBackend();

    void plugAndUnplug();
    void keepsTheBackendContract();
    void secondAddIsAChange();
    void propertyChanges();
    void diskGoesWithItsChildren();
    void loopDevices();
    void mountChanges();
    void storageAccessFromPath_data();
    void storageAccessFromPath();
    void deletedMountPoints();
    void discComesAndGoes();
    void listingsByTypeFollowEveryChange();
    void ejectButton();
    void batteryFigures();
    void batteryOfAMouse();
    void batteriesArePolled();
    void threadsSeeEventsOnTheirOwn();
    void laterThreadsSeeTheMachineAsItIsNow();
    void threadWithoutEventLoop();

private:
    // Owned here and used by the threads of a test, which must have ended before init() replaces
    // it.
    std::unique_ptr<KaldoTest::LinuxTestbed> m_testbed;
};

void LinuxBackendTest::initTestCase()
{
    // As an application opts in, before its first use of the library.
    qputenv("KALDO_BACKENDS", "linux");
    // The name must be the type as the propertyChanged signal spells it. With it QSignalSpy can
    // store the argument, and the tests can take it out again as a ChangeMap.
    qRegisterMetaType<ChangeMap>("QMap<QString,int>");
}

// Every test gets the fixture machine afresh, seen by the managers of the threads it starts.
void LinuxBackendTest::init()
{
    // The old test bed is destroyed before the new one is made. With the second line alone the new
    // one would be constructed while the old one still existed.
    m_testbed.reset();
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QVERIFY(m_testbed->loadFixtureMachine());
}

// The whole list is compared, so a device too many fails as well as one missing. The order is that
// of the UDIs. A disk or a drive with contents appears twice: as itself, and as a child ending in
// "/volume" for the partition table, file system or disc on it.
void LinuxBackendTest::listing()
{
    inThread([] {
        const QStringList expected = {
            prefix,
            udiOf(QStringLiteral("/sys/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0")),
            udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb")),
            udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb")) + QStringLiteral("/volume"),
            udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/0003:046D:4051.0004/power_supply/hidpp_battery_0")),
            udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3")),
            udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4")),
            udiOf(sda),
            udiOf(sda + QStringLiteral("/sda1")),
            udiOf(sda + QStringLiteral("/sda2")),
            udiOf(sda + QStringLiteral("/sda3")),
            udiOf(sda) + QStringLiteral("/volume"),
            udiOf(sr0),
            udiOf(sr0) + QStringLiteral("/volume"),
            udiOf(QStringLiteral("/sys/devices/system/cpu/cpu0")),
            udiOf(QStringLiteral("/sys/devices/system/cpu/cpu1")),
            prefix + QStringLiteral("/mount/%2Fmnt%2Fmy%20media"),
            prefix + QStringLiteral("/mount/%2Fnet%2Fprojects"),
        };
        QCOMPARE(udis(Device::allDevices()), expected);
        for (const QString &udi : expected) {
            QVERIFY2(Device(udi).isValid(), qPrintable(udi));
        }
        // The loop device, the mains adapter and the USB hub are no devices.
        QVERIFY(!Device(udiOf(QStringLiteral("/sys/devices/virtual/block/loop0"))).isValid());
        QVERIFY(!Device(udiOf(QStringLiteral("/sys/devices/LNXSYSTM:00/LNXSYBUS:00/ACPI0003:00/power_supply/AC"))).isValid());
        QVERIFY(!Device(udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1"))).isValid());
    });
}

void LinuxBackendTest::tree_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("emblems");

    // The root is the one row with an empty parent; the drives, processors, batteries, players and
    // shares below hang directly under it.
    QTest::newRow("root") << prefix << QString() << "Voyager 14"_q << "Larkspur Computing"_q << "system"_q << QStringList();
    QTest::newRow("disk") << udiOf(sda) << prefix << "Duneway SSD 512G"_q << QString() << "hdd-unmount"_q << QStringList();
    // The table on a disk has no label, so it goes by the kernel's name, "sda", while the disk
    // above it shows its model.
    QTest::newRow("partition table") << udiOf(sda) + "/volume"_q << udiOf(sda) << "sda"_q << QString() << "blockdevice"_q << QStringList();
    QTest::newRow("mounted partition") << udiOf(sda + "/sda2"_q) << udiOf(sda) << "home disk"_q << QString() << "blockdevice"_q << QStringList{"emblem-mounted"_q};
    // Swap space cannot be mounted and offers no StorageAccess, so it has no emblem at all. The
    // stick's file system, which could be mounted but is not, has "emblem-unmounted".
    QTest::newRow("swap") << udiOf(sda + "/sda3"_q) << udiOf(sda) << "sda3"_q << QString() << "blockdevice"_q << QStringList();
    // The USB hub and port in the stick's path are no devices of the backend, so its parent is the
    // root.
    QTest::newRow("stick") << udiOf(sdb) << prefix << "Flash Stick"_q << "Stickco"_q << "hdd-unmount"_q << QStringList();
    QTest::newRow("stick file system") << udiOf(sdb) + "/volume"_q << udiOf(sdb) << "STICK"_q << QString() << "blockdevice"_q << QStringList{"emblem-unmounted"_q};
    QTest::newRow("optical drive") << udiOf(sr0) << prefix << "DVD+-RW GH24NSD1"_q << "HL-DT-ST"_q << "cdrom-unmount"_q << QStringList();
    QTest::newRow("disc") << udiOf(sr0) + "/volume"_q << udiOf(sr0) << "HOLIDAY_2026"_q << QString() << "blockdevice"_q << QStringList{"emblem-unmounted"_q};
    QTest::newRow("processor") << udiOf("/sys/devices/system/cpu/cpu1"_q) << prefix << "Example Core 2.4 GHz"_q << "GenuineExample"_q << "cpu"_q << QStringList();
    QTest::newRow("battery") << udiOf(bat0) << prefix << "Main battery"_q << "Northcell"_q << "hwinfo"_q << QStringList();
    QTest::newRow("camera") << udiOf("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3"_q) << prefix << "Pocket Zoom 20"_q << "Optiva"_q << "camera-unmount"_q << QStringList();
    QTest::newRow("player") << udiOf("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4"_q) << prefix << "Tunebox 8"_q << "Songline"_q << "ipod-unmount"_q << QStringList();
    QTest::newRow("share") << prefix + "/mount/%2Fnet%2Fprojects"_q << prefix << "fileserver.example.net:/export/projects"_q << QString() << "hwinfo"_q << QStringList{"emblem-mounted"_q};
}

// Compares what Device itself tells with the row. In this machine the description is the same text
// as the product, and each device offers GenericInterface besides its own types.
void LinuxBackendTest::tree()
{
    QFETCH(QString, udi);
    QFETCH(QString, parent);
    QFETCH(QString, product);
    QFETCH(QString, vendor);
    QFETCH(QString, icon);
    QFETCH(QStringList, emblems);
    inThread([&] {
        const Device device(udi);
        QVERIFY(device.isValid());
        QCOMPARE(device.parentUdi(), parent);
        QCOMPARE(device.product(), product);
        QCOMPARE(device.description(), product);
        QCOMPARE(device.vendor(), vendor);
        QCOMPARE(device.icon(), icon);
        QCOMPARE(device.emblems(), emblems);
        QVERIFY(device.isDeviceInterface(DeviceInterface::GenericInterface));
    });
}

void LinuxBackendTest::capabilities_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    // Shortens the rows: the arguments come in the order of the columns. The value is decoded as
    // UTF-8, the type and property names as Latin-1.
    auto row = [](const char *name, const QString &udi, const char *type, const char *property, const char *value) {
        QTest::newRow(name) << udi << QString::fromLatin1(type) << QString::fromLatin1(property) << QString::fromUtf8(value);
    };
    const QString disk = udiOf(sda);
    row("disk major", disk, "Block", "major", "8");
    row("disk minor", disk, "Block", "minor", "0");
    row("disk node", disk, "Block", "device", "/dev/sda");
    row("disk bus", disk, "StorageDrive", "bus", "Sata");
    row("disk type", disk, "StorageDrive", "driveType", "HardDisk");
    row("disk removable", disk, "StorageDrive", "removable", "false");
    row("disk hotpluggable", disk, "StorageDrive", "hotpluggable", "false");
    // Bytes, while sysfs gives the size of a block device in sectors of 512 bytes: 1000215216 *
    // 512 = 512110190592.
    row("disk size", disk, "StorageDrive", "size", "512110190592");
    row("disk in use", disk, "StorageDrive", "inUse", "true");
    // The same disk seen through its child: the table's volume has the size and the device node of
    // the whole disk.
    row("table usage", disk + "/volume"_q, "StorageVolume", "usage", "PartitionTable");
    row("table size", disk + "/volume"_q, "StorageVolume", "size", "512110190592");
    row("table node", disk + "/volume"_q, "Block", "device", "/dev/sda");
    const QString efi = udiOf(sda + "/sda1"_q);
    row("efi usage", efi, "StorageVolume", "usage", "FileSystem");
    row("efi type", efi, "StorageVolume", "fsType", "vfat");
    row("efi label", efi, "StorageVolume", "label", "EFI");
    // Lower case, as the public StorageVolume class gives the UUIDs of any backend.
    row("efi uuid", efi, "StorageVolume", "uuid", "4c1d-77af");
    row("efi size", efi, "StorageVolume", "size", "536870912");
    row("efi ignored", efi, "StorageVolume", "ignored", "false");
    row("efi minor", efi, "Block", "minor", "1");
    row("efi accessible", efi, "StorageAccess", "accessible", "true");
    row("efi mount point", efi, "StorageAccess", "filePath", "/boot/efi");
    row("efi encrypted", efi, "StorageAccess", "encrypted", "false");
    const QString home = udiOf(sda + "/sda2"_q);
    row("label with a blank", home, "StorageVolume", "label", "home disk");
    // sda2 is in the mount table twice: whole at "/", and one directory of it bind-mounted
    // elsewhere. The path is that of the mount that shows the whole file system.
    row("whole file system wins over a bind mount", home, "StorageAccess", "filePath", "/");
    // udev does know what this partition holds, so it is Other. Without udev's probing the same
    // partition reads as Unused, as withoutUdevDaemon() checks.
    row("swap usage", udiOf(sda + "/sda3"_q), "StorageVolume", "usage", "Other");
    row("swap type", udiOf(sda + "/sda3"_q), "StorageVolume", "fsType", "swap");
    row("stick bus", udiOf(sdb), "StorageDrive", "bus", "Usb");
    row("stick removable", udiOf(sdb), "StorageDrive", "removable", "true");
    row("stick hotpluggable", udiOf(sdb), "StorageDrive", "hotpluggable", "true");
    row("stick in use", udiOf(sdb), "StorageDrive", "inUse", "false");
    row("stick file system", udiOf(sdb) + "/volume"_q, "StorageVolume", "usage", "FileSystem");
    row("stick not mounted", udiOf(sdb) + "/volume"_q, "StorageAccess", "accessible", "false");
    // Without a mount the path is an empty text.
    row("stick no mount point", udiOf(sdb) + "/volume"_q, "StorageAccess", "filePath", "");
    const QString optical = udiOf(sr0);
    row("optical type", optical, "StorageDrive", "driveType", "CdromDrive");
    row("optical media", optical, "OpticalDrive", "supportedMedia", "Cdr|Cdrw|Dvd|Dvdplusdl");
    row("optical read speed", optical, "OpticalDrive", "readSpeed", "0");
    row("optical write speeds", optical, "OpticalDrive", "writeSpeeds", "");
    row("optical major", optical, "Block", "major", "11");
    const QString disc = optical + "/volume"_q;
    row("disc type", disc, "OpticalDisc", "discType", "DvdRom");
    row("disc content", disc, "OpticalDisc", "availableContent", "Data");
    row("disc blank", disc, "OpticalDisc", "blank", "false");
    row("disc appendable", disc, "OpticalDisc", "appendable", "false");
    row("disc rewritable", disc, "OpticalDisc", "rewritable", "false");
    // The bytes of the disc's data: 2295104 blocks of 2048 bytes make 4700372992.
    row("disc capacity", disc, "OpticalDisc", "capacity", "4700372992");
    row("disc file system", disc, "StorageVolume", "fsType", "iso9660");
    row("disc label", disc, "StorageVolume", "label", "HOLIDAY_2026");
    const QString cpu0 = udiOf("/sys/devices/system/cpu/cpu0"_q);
    const QString cpu1 = udiOf("/sys/devices/system/cpu/cpu1"_q);
    row("cpu0 number", cpu0, "Processor", "number", "0");
    row("cpu1 number", cpu1, "Processor", "number", "1");
    // Both processors give 2400 MHz, but from different sources: the first from its frequency
    // scaling, the second, which has none, from the processor's description.
    row("speed from cpufreq", cpu0, "Processor", "maxSpeed", "2400");
    row("speed from cpuinfo", cpu1, "Processor", "maxSpeed", "2400");
    row("frequency scaling", cpu0, "Processor", "canChangeFrequency", "true");
    row("no frequency scaling", cpu1, "Processor", "canChangeFrequency", "false");
    const QString battery = udiOf(bat0);
    row("battery present", battery, "Battery", "present", "true");
    row("battery type", battery, "Battery", "type", "PrimaryBattery");
    // The level and the energy figures agree: 41.2 Wh of 51.5 Wh is 80 %.
    row("battery charge", battery, "Battery", "chargePercent", "80");
    // In the library, capacity is the health of the battery: 51.5 Wh when full against 56 Wh by
    // design is 92 %. The sysfs file named "capacity" is the charge level instead, which other
    // tests here write to change chargePercent.
    row("battery health", battery, "Battery", "capacity", "92");
    row("battery rechargeable", battery, "Battery", "rechargeable", "true");
    row("battery supplies", battery, "Battery", "powerSupply", "true");
    row("battery state", battery, "Battery", "chargeState", "Discharging");
    // Seconds until empty at the present rate: 41.2 Wh / 11.8 W * 3600 = 12569.5, given as 12569.
    // The remaining time is this figure while discharging, and the time to full while charging.
    row("battery time to empty", battery, "Battery", "timeToEmpty", "12569");
    row("battery time to full", battery, "Battery", "timeToFull", "0");
    row("battery remaining", battery, "Battery", "remainingTime", "12569");
    row("battery energy", battery, "Battery", "energy", "41.2");
    row("battery energy full", battery, "Battery", "energyFull", "51.5");
    row("battery design", battery, "Battery", "energyFullDesign", "56");
    row("battery rate", battery, "Battery", "energyRate", "11.8");
    row("battery voltage", battery, "Battery", "voltage", "11.9");
    row("battery temperature", battery, "Battery", "temperature", "29.8");
    row("battery technology", battery, "Battery", "technology", "LithiumIon");
    row("battery serial", battery, "Battery", "serial", "NC-4410");
    const QString mouse = udiOf("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/0003:046D:4051.0004/power_supply/hidpp_battery_0"_q);
    row("device battery type", mouse, "Battery", "type", "UnknownBattery");
    row("device battery supplies nothing", mouse, "Battery", "powerSupply", "false");
    row("device battery charge", mouse, "Battery", "chargePercent", "55");
    // A battery that tells nothing of its health counts as sound, 100 %, and one whose rate is
    // unknown has a remaining time of -1, which keeps it apart from 0 seconds.
    row("device battery health unknown", mouse, "Battery", "capacity", "100");
    row("device battery no time", mouse, "Battery", "remainingTime", "-1");
    row("device battery of unknown chemistry, rechargeable", mouse, "Battery", "rechargeable", "true");
    const QString camera = udiOf("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3"_q);
    row("camera protocols", camera, "Camera", "supportedProtocols", "ptp");
    row("camera drivers", camera, "Camera", "supportedDrivers", "gphoto");
    const QString player = udiOf("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4"_q);
    row("player protocols", player, "PortableMediaPlayer", "supportedProtocols", "mtp");
    row("player drivers", player, "PortableMediaPlayer", "supportedDrivers", "mtp");
    // The UDI of a share is made from its mount point, percent-encoded with the slashes too, so
    // that "/net/projects" is one component: "%2Fnet%2Fprojects".
    const QString nfs = prefix + "/mount/%2Fnet%2Fprojects"_q;
    row("nfs type", nfs, "NetworkShare", "type", "Nfs");
    // The source in the mount table, "server:/path", becomes a URL with the server as its host.
    row("nfs url", nfs, "NetworkShare", "url", "nfs://fileserver.example.net/export/projects");
    row("nfs accessible", nfs, "StorageAccess", "accessible", "true");
    row("nfs mount point", nfs, "StorageAccess", "filePath", "/net/projects");
    const QString cifs = prefix + "/mount/%2Fmnt%2Fmy%20media"_q;
    row("cifs type", cifs, "NetworkShare", "type", "Cifs");
    row("cifs url", cifs, "NetworkShare", "url", "smb://nas.example.net/media");
    // The mount table writes a blank in a path as an octal escape. It has to be undone here, and
    // the blank encoded anew as "%20" in the UDI.
    row("escaped mount point", cifs, "StorageAccess", "filePath", "/mnt/my media");
}

void LinuxBackendTest::capabilities()
{
    QFETCH(QString, udi);
    QFETCH(QString, type);
    QFETCH(QString, property);
    QFETCH(QString, value);
    checkProperty(udi, type, property, value);
}

void LinuxBackendTest::withoutUdevDaemon_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");

    auto row = [](const char *name, const QString &udi, const char *type, const char *property, const char *value) {
        QTest::newRow(name) << udi << QString::fromLatin1(type) << QString::fromLatin1(property) << QString::fromLatin1(value);
    };
    // No ID_BUS is left, but the stick sits below a USB device, which tells the bus. The next row
    // has no such help and falls back to Platform.
    row("bus from the parents", udiOf(sdb), "StorageDrive", "bus", "Usb");
    row("bus unknown", udiOf(sda), "StorageDrive", "bus", "Platform");
    row("model from sysfs", udiOf(sda), "StorageDrive", "size", "512110190592");
    // A mount proves that there is a file system and names its type, so a mounted partition needs
    // no probing.
    row("mounted: a file system", udiOf(sda + "/sda2"_q), "StorageVolume", "usage", "FileSystem");
    row("mounted: its type", udiOf(sda + "/sda2"_q), "StorageVolume", "fsType", "ext4");
    row("mounted: accessible", udiOf(sda + "/sda2"_q), "StorageAccess", "accessible", "true");
    // Neither a probe nor a mount says anything of this partition, so it counts as unused, though
    // it is swap in the full fixture.
    row("not mounted: unused", udiOf(sda + "/sda3"_q), "StorageVolume", "usage", "Unused");
    // The disk has partitions below it, which shows that it carries a table even without udev's
    // word for it.
    row("partitions: a table", udiOf(sda) + "/volume"_q, "StorageVolume", "usage", "PartitionTable");
    row("optical from the SCSI type", udiOf(sr0), "StorageDrive", "driveType", "CdromDrive");
    row("optical media unknown", udiOf(sr0), "OpticalDrive", "supportedMedia", "UnknownMediumType");
}

// A container has no udev daemon: udev's probing (the ID_* properties) is
// missing, and what sysfs and the mount table tell must do.
void LinuxBackendTest::withoutUdevDaemon()
{
    QFETCH(QString, udi);
    QFETCH(QString, type);
    QFETCH(QString, property);
    QFETCH(QString, value);
    // init() has loaded the full machine; it is replaced by one built from the same text without
    // the probed properties.
    m_testbed.reset();
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QByteArray kernelOnly;
    for (const QByteArray &line : KaldoTest::linuxFixture("machine.umockdev").split('\n')) {
        // Drops the lines of udev's probing and keeps the rest: paths, nodes, attributes and the
        // properties that the kernel itself gives, such as MAJOR and DEVTYPE.
        if (!line.startsWith("E: ID_")) {
            kernelOnly += line + '\n';
        }
    }
    QVERIFY(m_testbed->loadText(kernelOnly));
    // The text loaded above describes devices only, so the mount table has to be set as well; the
    // rows about mounted partitions depend on it.
    m_testbed->setMounts(mounts);
    checkProperty(udi, type, property, value);
    inThread([&] {
        // Nothing probed the stick's file system, and it is not mounted.
        QVERIFY(!Device(udiOf(sdb) + QStringLiteral("/volume")).isValid());
        // Without udev's probing no disc is known.
        QVERIFY(!Device(udiOf(sr0) + QStringLiteral("/volume")).isValid());
    });
}

// sysfs files that are empty, not numbers, no files at all (a directory
// where a file belongs) or missing: the device is there, and what they
// should tell reads as the default.
void LinuxBackendTest::oddFilesReadAsDefaults()
{
    // The files are changed below the test bed's root, and before the thread starts, so that its
    // manager meets them at its first reading.
    const QString base = m_testbed->root() + bat0;
    QVERIFY(QFile::remove(base + QStringLiteral("/temp")));
    QVERIFY(QDir().mkdir(base + QStringLiteral("/temp")));
    QVERIFY(QFile::remove(base + QStringLiteral("/present")));
    m_testbed->setAttribute(bat0, "capacity", "");
    m_testbed->setAttribute(bat0, "energy_now", "lots");
    m_testbed->setAttribute(bat0, "voltage_now", "\x01\x02");
    // Far more than 64 bits can hold. It has to read as 0, as an unreadable number does, and not
    // as a wrapped value.
    m_testbed->setAttribute(sda, "size", "99999999999999999999999");
    inThread([] {
        auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QCOMPARE(battery->temperature(), 0.0);
        // A level that nothing tells is not 0 %.
        QCOMPARE(battery->chargePercent(), 100);
        // "lots" and the control characters are no numbers, so both figures are 0.
        QCOMPARE(battery->energy(), 0.0);
        QCOMPARE(battery->voltage(), 0.0);
        // The "present" file was removed. A battery that does not say otherwise is taken to be
        // there.
        QVERIFY(battery->isPresent());
        // An attribute that was left alone still reads as it should: one bad file does not spoil
        // the others.
        QCOMPARE(battery->technology(), Kaldo::Battery::LithiumIon);
        auto *drive = Device(udiOf(sda)).asInterface<Kaldo::StorageDrive>();
        QVERIFY(drive);
        QCOMPARE(drive->size(), qulonglong(0));
    });
}

// Each kind of listing once: by a query, by a query below one parent, by a condition on a
// property, by type, and by a path.
void LinuxBackendTest::queries()
{
    inThread([] {
        QCOMPARE(udis(Device::listFromQuery(QStringLiteral("IS Battery"))),
                 (QStringList{udiOf(bat0), udiOf(QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/"
                                                                 "0003:046D:4051.0004/power_supply/hidpp_battery_0"))}));
        // sda3 is swap and the "/volume" child is a partition table. Neither can be mounted, so
        // two of the disk's four children remain.
        QCOMPARE(udis(Device::listFromQuery(QStringLiteral("IS StorageAccess"), udiOf(sda))), (QStringList{udiOf(sda + "/sda1"_q), udiOf(sda + "/sda2"_q)}));
        // The four file systems are those of sda1, sda2, the stick and the disc.
        QCOMPARE(udis(Device::listFromQuery(QStringLiteral("[IS StorageVolume AND StorageVolume.usage == 'FileSystem']"))).size(), 4);
        QCOMPARE(udis(Device::listFromType(DeviceInterface::NetworkShare)),
                 (QStringList{prefix + QStringLiteral("/mount/%2Fmnt%2Fmy%20media"), prefix + QStringLiteral("/mount/%2Fnet%2Fprojects")}));
        QCOMPARE(Device::storageAccessFromPath(QStringLiteral("/")).udi(), udiOf(sda + "/sda2"_q));
    });
}

// The instruction sets are the processor's own, as the compiler's feature
// tests tell, whatever /proc/cpuinfo says.
void LinuxBackendTest::instructionSets()
{
    inThread([] {
        auto *processor = Device(udiOf(QStringLiteral("/sys/devices/system/cpu/cpu0"))).asInterface<Kaldo::Processor>();
        QVERIFY(processor);
        const Kaldo::Processor::InstructionSets sets = processor->instructionSets();
#if defined(__x86_64__)
        // Every x86-64 processor has them.
        const Kaldo::Processor::InstructionSets base = Kaldo::Processor::IntelMmx | Kaldo::Processor::IntelSse | Kaldo::Processor::IntelSse2;
        // Masked with the base set, because the processor running the test may well have more than
        // these three.
        QCOMPARE(sets & base, base);
        QVERIFY(!(sets & Kaldo::Processor::AltiVec));
#else
        // On other architectures the set is expected to be empty.
        QCOMPARE(sets, Kaldo::Processor::InstructionSets());
#endif
    });
}

// On Linux the name "platform" in KALDO_BACKENDS selects the same backend as "linux", which the
// root's product shows.
void LinuxBackendTest::platformNamesThisBackend()
{
    qputenv("KALDO_BACKENDS", "platform");
    inThread([] {
        QCOMPARE(Device(prefix).product(), QStringLiteral("Voyager 14"));
    });
    // Put back for the tests that follow. A failed check above returns from the lambda only, so
    // this line is still reached.
    qputenv("KALDO_BACKENDS", "linux");
}

namespace
{
// A device that the fixture does not have, so that plugging it in is news to a running manager.
const QString stick = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-5/1-5:1.0/host3/target3:0:0/3:0:0:0/block/sdc");

// A USB stick with a file system on the whole disk, and its parents.
QByteArray stickDevices()
{
    // In umockdev's format a P line starts a device, with its path less "/sys", N names its node,
    // E lines are udev properties and A lines are sysfs attributes. The file system lies on the
    // disk itself, so the backend makes two devices of this: the drive and its "/volume". The USB
    // parent makes none, but it belongs to the stick's place in the tree.
    return QByteArray("P: ") + stick.mid(4).toUtf8() + "\n"
        "N: sdc\n"
        "E: DEVNAME=/dev/sdc\n"
        "E: DEVTYPE=disk\n"
        "E: MAJOR=8\n"
        "E: MINOR=32\n"
        "E: SUBSYSTEM=block\n"
        "E: ID_BUS=usb\n"
        "E: ID_FS_TYPE=exfat\n"
        "E: ID_FS_USAGE=filesystem\n"
        "E: ID_FS_LABEL=TRAVEL\n"
        "E: ID_MODEL=Pocket_Drive\n"
        "A: removable=1\n"
        "A: size=62521344\n"
        "\n"
        "P: /devices/pci0000:00/0000:00:14.0/usb1/1-5\n"
        "E: DEVTYPE=usb_device\n"
        "E: SUBSYSTEM=usb\n";
}

// Records what the calling thread's notifier says, in order.
class NotifierLog : public QObject
{
public:
    // Must be constructed in the thread whose events it is to record, since instance() gives that
    // thread's notifier, and before the change under test, since nothing earlier is reported. The
    // connections end with the object.
    NotifierLog()
    {
        connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, this, [this](const QString &udi) {
            events.append(QStringLiteral("+") + udi);
            // The backend knows a device before it announces it.
            const Device device(udi);
            // Checked inside the signal, the earliest moment an application could use the device.
            // Once false it stays false, so one test at the end covers all the announcements.
            usableWhenAnnounced = usableWhenAnnounced && device.isValid() && !device.product().isNull();
        });
        connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, this, [this](const QString &udi) {
            events.append(QStringLiteral("-") + udi);
        });
    }

    // One entry per signal: "+" or "-" and the whole UDI.
    QStringList events;
    bool usableWhenAnnounced = true;
};
}

// The log fixes the order both ways: the parent comes before its volume and goes after it, so that
// a listener never holds a child whose parent is unknown.
void LinuxBackendTest::plugAndUnplug()
{
    inThread([this] {
        NotifierLog log;
        // Made before the stick exists and kept through its whole life: the same handle turns
        // valid when the device comes and invalid when it goes.
        const Device handle(udiOf(stick));
        QVERIFY(!handle.isValid());
        QVERIFY(m_testbed->loadText(stickDevices()));
        QTRY_COMPARE(log.events, (QStringList{QStringLiteral("+") + udiOf(stick), QStringLiteral("+") + udiOf(stick) + QStringLiteral("/volume")}));
        QVERIFY(log.usableWhenAnnounced);
        QVERIFY(handle.isValid());
        QCOMPARE(handle.product(), QStringLiteral("Pocket_Drive"));
        QCOMPARE(Device(udiOf(stick) + QStringLiteral("/volume")).parentUdi(), udiOf(stick));
        QCOMPARE(Device(udiOf(stick) + QStringLiteral("/volume")).asInterface<Kaldo::StorageVolume>()->label(), QStringLiteral("TRAVEL"));

        // Emptied so that the comparison after the removal sees nothing but the removal.
        log.events.clear();
        m_testbed->remove(stick);
        QTRY_COMPARE(log.events, (QStringList{QStringLiteral("-") + udiOf(stick) + QStringLiteral("/volume"), QStringLiteral("-") + udiOf(stick)}));
        QVERIFY(!handle.isValid());
        QVERIFY(!udis(Device::allDevices()).contains(udiOf(stick)));
    });
}

// Checked as a backend's author checks theirs, on the fixture machine, which
// has a device of every type: a type the backend cannot make fails here.
void LinuxBackendTest::keepsTheBackendContract()
{
    inThread([this] {
        // value(0) gives null when no backend was loaded, and the cast passes the null on, so the
        // check below covers both that and a backend of another type.
        auto *manager = qobject_cast<Kaldo::Ifaces::DeviceManager *>(KaldoTest::backends().value(0));
        QVERIFY(manager);
        const QList<DeviceInterface::Type> types = KaldoTest::interfaceTypes();
        // Compared as sets: the order in which the backend names its types does not matter, but
        // none may be missing or added.
        QCOMPARE(manager->supportedInterfaces(), QSet<DeviceInterface::Type>(types.cbegin(), types.cend()));
        // Constructed before the stick is plugged, because it also records the events. They are
        // not cleared between the steps: two for the plugging, and four in all after the removal.
        Kaldo::BackendTest test(manager);
        test.checkDevices();
        QVERIFY(m_testbed->loadText(stickDevices()));
        QTRY_COMPARE(test.events().size(), 2);
        m_testbed->remove(stick);
        QTRY_COMPARE(test.events().size(), 4);
        // Compared with an empty list rather than only tested, so that a failure prints the
        // problems found.
        QCOMPARE(test.problems(), QStringList());
    });
}

// umockdev announces every device it adds; a further "add" of a device the
// backend has is a change, never a second device.
void LinuxBackendTest::secondAddIsAChange()
{
    inThread([this] {
        NotifierLog log;
        QVERIFY(m_testbed->loadText(stickDevices()));
        QTRY_COMPARE(log.events.size(), 2);
        // The label is a property of the disk's udev device, but the volume made from that same
        // device has to tell of the change.
        Device volume(udiOf(stick) + QStringLiteral("/volume"));
        auto *generic = volume.asInterface<Kaldo::GenericInterface>();
        QVERIFY(generic);
        QSignalSpy changes(generic, &Kaldo::GenericInterface::propertyChanged);
        // Writing a property tells nobody; the event after it makes the backend read the device
        // again.
        m_testbed->setProperty(stick, "ID_FS_LABEL", "RENAMED");
        m_testbed->uevent(stick, "add");
        QTRY_COMPARE(changes.size(), 1);
        // The map holds just the key that differs, though the event brought the whole device.
        QCOMPARE(changes.at(0).at(0).value<ChangeMap>(), (ChangeMap{{QStringLiteral("ID_FS_LABEL"), Kaldo::GenericInterface::PropertyModified}}));
        // Still the two events of the first plugging: the second "add" announced nothing.
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(volume.asInterface<Kaldo::StorageVolume>()->label(), QStringLiteral("RENAMED"));
        // The product of a volume is its label, so it must not be a copy kept from before the
        // change.
        QCOMPARE(volume.product(), QStringLiteral("RENAMED"));
    });
}

void LinuxBackendTest::propertyChanges()
{
    inThread([this] {
        Device disk(udiOf(sda));
        auto *generic = disk.asInterface<Kaldo::GenericInterface>();
        QVERIFY(generic);
        QCOMPARE(generic->property(QStringLiteral("ID_BUS")), QVariant(QStringLiteral("ata")));
        QVERIFY(!generic->propertyExists(QStringLiteral("ID_WWN")));
        QSignalSpy changes(generic, &Kaldo::GenericInterface::propertyChanged);
        // Two properties are written before one event, which has to give one signal with both
        // keys. ID_WWN was absent until now and counts as added; ID_SERIAL_SHORT had another value
        // and counts as modified.
        m_testbed->setProperty(sda, "ID_WWN", "0x5002538e40a1b2c3");
        m_testbed->setProperty(sda, "ID_SERIAL_SHORT", "HD56890J");
        m_testbed->uevent(sda, "change");
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<ChangeMap>(),
                 (ChangeMap{{QStringLiteral("ID_SERIAL_SHORT"), Kaldo::GenericInterface::PropertyModified},
                                     {QStringLiteral("ID_WWN"), Kaldo::GenericInterface::PropertyAdded}}));
        QCOMPARE(generic->property(QStringLiteral("ID_WWN")), QVariant(QStringLiteral("0x5002538e40a1b2c3")));
        // A change that changes nothing says nothing.
        m_testbed->uevent(sda, "change");
        // A signal that must not come cannot be waited for, so the test gives it 100 ms to appear
        // and then counts again.
        QTest::qWait(100);
        QCOMPARE(changes.size(), 1);
    });
}

// Only the disk's "remove" comes: its partitions and its volume go first, deepest first.
void LinuxBackendTest::diskGoesWithItsChildren()
{
    inThread([this] {
        NotifierLog log;
        // Held across the removal, with its interface already made, to see that both are given up
        // when the disk goes.
        Device partition(udiOf(sda + QStringLiteral("/sda2")));
        QVERIFY(partition.asInterface<Kaldo::StorageAccess>());
        m_testbed->remove(sda);
        // Waits for the first event only; the full list is compared at once, so the removals of
        // the disk and its children have to arrive together.
        QTRY_VERIFY(!log.events.isEmpty());
        QCOMPARE(log.events,
                 (QStringList{QStringLiteral("-") + udiOf(sda + "/sda1"_q), QStringLiteral("-") + udiOf(sda + "/sda2"_q), QStringLiteral("-") + udiOf(sda + "/sda3"_q),
                              QStringLiteral("-") + udiOf(sda) + QStringLiteral("/volume"), QStringLiteral("-") + udiOf(sda)}));
        QVERIFY(!partition.isValid());
        QVERIFY(!partition.asInterface<Kaldo::StorageAccess>());
    });
}

// A disk image set up on a loop device (losetup -P) comes as a drive with its
// partitions, mounts as any volume does, and goes when it is detached; a
// loop device that is not set up is no device.
void LinuxBackendTest::loopDevices()
{
    const QString loop = QStringLiteral("/sys/devices/virtual/block/loop0");
    const QString loopUdi = udiOf(loop);
    const QString partitionUdi = udiOf(loop + QStringLiteral("/loop0p1"));
    // Captures by reference, as the path and the two UDIs belong to the test function, which waits
    // here for the thread.
    inThread([&] {
        NotifierLog log;
        QVERIFY(!Device(loopUdi).isValid());
        QVERIFY(!udis(Device::allDevices()).contains(loopUdi));

        // Set up on a file: the kernel tells with a change of the loop device.
        QDir().mkpath(m_testbed->root() + loop + QStringLiteral("/loop"));
        // The file ends with a newline, as sysfs writes it. The backend has to trim it and keep
        // the last part of the path, since the product expected below is "disk.img".
        m_testbed->setAttribute(loop, "loop/backing_file", "/srv/images/disk.img\n");
        m_testbed->setAttribute(loop, "size", "4096\n");
        // With a partition table on it the drive also gets its "/volume" child, hence two
        // announcements for one change event.
        m_testbed->setProperty(loop, "ID_PART_TABLE_TYPE", "gpt");
        m_testbed->uevent(loop, "change");
        QTRY_COMPARE(log.events, (QStringList{QStringLiteral("+") + loopUdi, QStringLiteral("+") + loopUdi + QStringLiteral("/volume")}));
        Device drive(loopUdi);
        QCOMPARE(drive.product(), QStringLiteral("disk.img"));
        QCOMPARE(drive.asInterface<Kaldo::StorageDrive>()->driveType(), Kaldo::StorageDrive::HardDisk);
        QCOMPARE(drive.asInterface<Kaldo::Block>()->device(), QStringLiteral("/dev/loop0"));

        // Its partition, as losetup -P scans it.
        QVERIFY(m_testbed->loadText("P: /devices/virtual/block/loop0/loop0p1\nN: loop0p1\nE: DEVNAME=/dev/loop0p1\nE: DEVTYPE=partition\n"
                                    "E: MAJOR=259\nE: MINOR=0\nE: SUBSYSTEM=block\nE: ID_FS_USAGE=filesystem\nE: ID_FS_TYPE=ext4\n"
                                    "E: ID_FS_LABEL=IMAGE\nA: size=4000\n"));
        // The third event in all: the log has not been cleared since the drive was announced.
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(log.events.at(2), QStringLiteral("+") + partitionUdi);
        Device partition(partitionUdi);
        QCOMPARE(partition.parentUdi(), loopUdi);
        QCOMPARE(partition.product(), QStringLiteral("IMAGE"));
        auto *access = partition.asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        QVERIFY(!access->isAccessible());

        // Mounted, and what is mounted shows.
        const QString mountPoint = m_testbed->root() + QStringLiteral("/image");
        QDir().mkpath(mountPoint);
        // The mount is matched to the partition by its device number: 259:0 is the MAJOR and MINOR
        // of loop0p1 above.
        m_testbed->setMounts(mounts + "41 28 259:0 / " + mountPoint.toUtf8() + " rw - ext4 /dev/loop0p1 rw\n");
        // The same interface object has to notice the new mount; it was asked for while nothing
        // was mounted.
        QTRY_VERIFY(access->isAccessible());
        QCOMPARE(access->filePath(), mountPoint);

        // Detached: the partition goes, then the drive and its volume.
        m_testbed->setMounts(mounts);
        log.events.clear();
        m_testbed->remove(loop + QStringLiteral("/loop0p1"));
        // The loop device itself is never removed from sysfs. An empty backing file and a size of
        // 0 tell that it is no longer set up, and a change event makes the backend look.
        m_testbed->setAttribute(loop, "loop/backing_file", "");
        m_testbed->setAttribute(loop, "size", "0\n");
        m_testbed->uevent(loop, "change");
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(log.events, (QStringList{QStringLiteral("-") + partitionUdi, QStringLiteral("-") + loopUdi + QStringLiteral("/volume"),
                                          QStringLiteral("-") + loopUdi}));
        QVERIFY(!drive.isValid());
    });
}

// A new mount table can do two things at once. For a volume the backend lists already it changes
// the accessibility, by a signal of that volume; for a share, which exists only while it is
// mounted, it adds or removes the device.
void LinuxBackendTest::mountChanges()
{
    inThread([this] {
        NotifierLog log;
        Device stickVolume(udiOf(sdb) + QStringLiteral("/volume"));
        auto *access = stickVolume.asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        QVERIFY(!access->isAccessible());
        QCOMPARE(stickVolume.emblems(), QStringList{QStringLiteral("emblem-unmounted")});
        QSignalSpy accessibility(access, &Kaldo::StorageAccess::accessibilityChanged);

        // The stick is mounted (on a directory that exists, for the lookup by path), the NFS share goes.
        const QString mountPoint = m_testbed->root();
        QByteArray table = mounts;
        // The text has to match the fixture's line byte for byte. Otherwise nothing is replaced,
        // the share stays, and the wait for its removal fails.
        table.replace("31 28 0:40 / /net/projects rw,relatime - nfs4 fileserver.example.net:/export/projects rw,vers=4.2\n", "");
        // 8:16 is the device number of sdb, which ties this line to the stick. The "/" after it
        // says that the whole file system is mounted.
        table += "40 28 8:16 / " + mountPoint.toUtf8() + " rw,nosuid,nodev - vfat /dev/sdb rw\n";
        m_testbed->setMounts(table);
        QTRY_COMPARE(accessibility.size(), 1);
        QCOMPARE(accessibility.at(0), (QVariantList{true, stickVolume.udi()}));
        QVERIFY(access->isAccessible());
        QCOMPARE(access->filePath(), mountPoint);
        QCOMPARE(stickVolume.emblems(), QStringList{QStringLiteral("emblem-mounted")});
        // The drive is in use because a volume on it is mounted; the capability table shows the
        // same stick as not in use before.
        QVERIFY(Device(udiOf(sdb)).asInterface<Kaldo::StorageDrive>()->isInUse());
        // Just the share's removal: the mounting of the stick is no coming or going of a device.
        QTRY_COMPARE(log.events, QStringList{QStringLiteral("-") + prefix + QStringLiteral("/mount/%2Fnet%2Fprojects")});
        // The path lies below the test bed's directory, where the stick is now mounted, so the
        // stick is the nearest mount that holds it.
        QCOMPARE(Device::storageAccessFromPath(mountPoint + QStringLiteral("/proc")).udi(), stickVolume.udi());

        // The original table undoes both changes: the stick is unmounted, and the share is back
        // under the same UDI.
        m_testbed->setMounts(mounts);
        QTRY_COMPARE(accessibility.size(), 2);
        QCOMPARE(accessibility.at(1), (QVariantList{false, stickVolume.udi()}));
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1), QStringLiteral("+") + prefix + QStringLiteral("/mount/%2Fnet%2Fprojects"));
    });
}

void LinuxBackendTest::storageAccessFromPath_data()
{
    QTest::addColumn<QString>("path"); // below the test bed's directory
    QTest::addColumn<QString>("holder"); // "stick", "sda2", "share" or none

    QTest::newRow("on the stick") << "/stick/photos" << "stick";
    QTest::newRow("the stick's mount point") << "/stick" << "stick";
    // The link is resolved before the mounts are searched; by its own text the path would lie on
    // no mount of the stick.
    QTest::newRow("a link onto the stick") << "/link/photos" << "stick";
    // The tmpfs is mounted inside the stick's tree and is nearer to the path. As it is no volume,
    // the answer is none, not the stick further up.
    QTest::newRow("a tmpfs on the stick") << "/stick/cache/x" << "";
    QTest::newRow("a tmpfs") << "/shm/file" << "";
    QTest::newRow("an sshfs mount") << "/remote/notes" << "";
    // Any directory of a volume will do: the path is on sda2 although the mount shows only its
    // "/srv".
    QTest::newRow("a directory of the root's, bind-mounted") << "/bind/www" << "sda2";
    // Two mounts lie on the same directory, sda1 and then a tmpfs. The later one covers the
    // earlier, so sda1 must not be found.
    QTest::newRow("a mount hidden by a later one") << "/over/x" << "";
    QTest::newRow("a share") << "/share/film" << "share";
    // "/stick2" begins with the text "/stick" but is another directory; mount points are compared
    // by whole components.
    QTest::newRow("a directory named like a mount point and more") << "/stick2/x" << "";
}

// The Linux backend answers with the mount that truly holds a path, the
// nearest of all the mount table's, and with no storage access when that
// mount is no listed volume or share.
void LinuxBackendTest::storageAccessFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, holder);
    // Directories of the test bed's own, with mounts on them; the test bed
    // lies in a directory of the fixture's tmpfs (/tmp), which is no volume.
    const QString root = QDir(m_testbed->root()).canonicalPath();
    // The paths of the table have to exist, since links can be resolved only for what is there.
    for (const char *directory : {"stick/photos", "stick/cache/x", "shm/file", "remote/notes", "bind/www", "over/x", "share/film", "stick2/x"}) {
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(directory));
    }
    // The first argument is the target, the second the link to be made: "/link" points to
    // "/stick".
    QFile::link(root + QStringLiteral("/stick"), root + QStringLiteral("/link"));
    const QByteArray r = root.toUtf8();
    // In each line the third field is the device number, the fourth the directory of the file
    // system that is shown, and the fifth the mount point. The second field is the mount it lies
    // on: 41 lies on 40, the stick, and 46 on 45, the mount it hides.
    m_testbed->setMounts(mounts + "40 28 8:16 / " + r + "/stick rw - vfat /dev/sdb rw\n"
                         + "41 40 0:50 / " + r + "/stick/cache rw - tmpfs tmpfs rw\n"
                         + "42 28 0:51 / " + r + "/shm rw - tmpfs tmpfs rw\n"
                         + "43 28 0:52 / " + r + "/remote rw - fuse.sshfs ada@host:/home/ada rw\n"
                         + "44 28 8:2 /srv " + r + "/bind rw - ext4 /dev/sda2 rw\n"
                         + "45 28 8:1 / " + r + "/over rw - vfat /dev/sda1 rw\n"
                         + "46 45 0:53 / " + r + "/over rw - tmpfs tmpfs rw\n"
                         + "47 28 0:54 / " + r + "/share rw - cifs //nas/film rw\n");
    // An empty holder is not in this map, so value() gives an empty text, which is also the UDI of
    // the invalid Device returned when no storage holds the path.
    const QMap<QString, QString> holders{
        {QStringLiteral("stick"), udiOf(sdb) + QStringLiteral("/volume")},
        {QStringLiteral("sda2"), udiOf(sda + QStringLiteral("/sda2"))},
        {QStringLiteral("share"), prefix + QStringLiteral("/mount/") + QString::fromLatin1(QUrl::toPercentEncoding(root + QStringLiteral("/share")))},
    };
    inThread([&] {
        QCOMPARE(Device::storageAccessFromPath(root + path).udi(), holders.value(holder));
    });
}

// A mount point deleted while mounted, which the mount table marks with
// "//deleted": the mark is no part of the path nor of a share's UDI, and
// the volume is not accessible at that path; a mount elsewhere wins.
void LinuxBackendTest::deletedMountPoints()
{
    // Set before the thread starts, so that the manager meets the marks in its first reading of
    // the table; the second table further down comes as a change.
    m_testbed->setMounts(mounts + "40 28 8:16 / /media/STICK//deleted rw - vfat /dev/sdb rw\n"
                         + "41 28 0:55 / /net/gone//deleted rw - nfs4 server:/export rw\n");
    inThread([this] {
        auto *access = Device(udiOf(sdb) + QStringLiteral("/volume")).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        // The path is still told, without the mark, but the volume does not count as accessible
        // there.
        QVERIFY(!access->isAccessible());
        QCOMPARE(access->filePath(), QStringLiteral("/media/STICK"));
        const Device share(prefix + QStringLiteral("/mount/%2Fnet%2Fgone"));
        QVERIFY(share.isValid());
        QCOMPARE(share.asInterface<Kaldo::StorageAccess>()->filePath(), QStringLiteral("/net/gone"));
        QVERIFY(!share.asInterface<Kaldo::StorageAccess>()->isAccessible());
        // Goes through the whole listing, so that the mark shows up in no UDI, be it of a volume
        // or a share.
        for (const QString &udi : udis(Device::allDevices())) {
            QVERIFY2(!udi.contains(QStringLiteral("deleted")), qPrintable(udi));
        }

        QSignalSpy accessibility(access, &Kaldo::StorageAccess::accessibilityChanged);
        // The stick is now mounted twice, at the deleted directory and at a live one. The live
        // mount is the one that counts, although it comes second.
        m_testbed->setMounts(mounts + "40 28 8:16 / /media/STICK//deleted rw - vfat /dev/sdb rw\n"
                             + "42 28 8:16 / /media/STICK1 rw - vfat /dev/sdb rw\n");
        QTRY_COMPARE(accessibility.size(), 1);
        QVERIFY(access->isAccessible());
        QCOMPARE(access->filePath(), QStringLiteral("/media/STICK1"));
    });
}

// A disc taken out and put back: the drive's change takes its volume away and brings it back.
void LinuxBackendTest::discComesAndGoes()
{
    inThread([this] {
        NotifierLog log;
        const QString disc = udiOf(sr0) + QStringLiteral("/volume");
        QVERIFY(Device(disc).isValid());
        // A value of "0" has to count like a missing property: the key is still there, but there
        // is no disc in the drive.
        m_testbed->setProperty(sr0, "ID_CDROM_MEDIA", "0");
        m_testbed->uevent(sr0, "change");
        QTRY_COMPARE(log.events, QStringList{QStringLiteral("-") + disc});
        // The removal concerns the volume alone; the drive stays, empty.
        QVERIFY(Device(udiOf(sr0)).isValid());
        m_testbed->setProperty(sr0, "ID_CDROM_MEDIA", "1");
        // The disc put back is of another kind. The volume returns under its old UDI, but its disc
        // type must be read anew: CdRom, where the fixture's disc was DvdRom.
        m_testbed->setProperty(sr0, "ID_CDROM_MEDIA_DVD", "0");
        m_testbed->setProperty(sr0, "ID_CDROM_MEDIA_CD", "1");
        m_testbed->uevent(sr0, "change");
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1), QStringLiteral("+") + disc);
        QCOMPARE(Device(disc).asInterface<Kaldo::OpticalDisc>()->discType(), Kaldo::OpticalDisc::CdRom);
    });
}

// Each listing by type and parent is the devices of every listing that
// qualify, in the same order, as devices come, go and change what they offer.
void LinuxBackendTest::listingsByTypeFollowEveryChange()
{
    inThread([this] {
        QList<DeviceInterface::Type> types = KaldoTest::interfaceTypes();
        // An empty parent stands for no restriction. The others are the root, the disk with its
        // partitions and the optical drive, which between them gain and lose children in the steps
        // below.
        const QStringList parents{QString(), prefix, udiOf(sda), udiOf(sr0)};
        // Works out the answer the slow way, from all devices, and compares it with the listing by
        // type. It returns the first difference as text, or an empty text when all agree, since
        // the macros of QtTest can return only from a function without a result. The caller
        // compares the text, so a failure shows the step.
        const auto check = [&](const char *when) {
            const QList<Device> all = Device::allDevices();
            for (const QString &parent : parents) {
                for (DeviceInterface::Type type : qAsConst(types)) {
                    QStringList expected;
                    for (const Device &device : all) {
                        // A device qualifies when it has the type and, unless the parent is empty,
                        // lies directly below that parent.
                        if (device.isDeviceInterface(type) && (parent.isEmpty() || device.parentUdi() == parent)) {
                            expected << device.udi();
                        }
                    }
                    const QStringList listed = udis(Device::listFromType(type, parent));
                    if (listed != expected) {
                        return QStringLiteral("%1: type %2 below '%3': %4, expected %5")
                            .arg(QLatin1String(when))
                            .arg(int(type))
                            .arg(parent, listed.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
                    }
                }
            }
            return QString();
        };
        QCOMPARE(check("enumerated"), QString());
        NotifierLog log;
        QVERIFY(m_testbed->loadText(stickDevices()));
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(check("a stick plugged"), QString());
        // The disc goes: the drive stays, offering what it did.
        m_testbed->setProperty(sr0, "ID_CDROM_MEDIA", "0");
        m_testbed->uevent(sr0, "change");
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(check("the disc taken out"), QString());
        // A partition that gets a file system offers a volume and its access.
        m_testbed->setProperty(sda + QStringLiteral("/sda3"), "ID_FS_USAGE", "filesystem");
        m_testbed->setProperty(sda + QStringLiteral("/sda3"), "ID_FS_TYPE", "ext4");
        m_testbed->uevent(sda + QStringLiteral("/sda3"), "change");
        // The partition was there before, so this step does not count events in the log; it waits
        // a fixed time before the lists are compared.
        QTest::qWait(100);
        Device::allDevices();
        QCOMPARE(check("a partition formatted"), QString());
        m_testbed->remove(sda);
        // Waits for the handle to turn invalid, which does not depend on how many events the
        // removal of a disk gives.
        QTRY_VERIFY(!Device(udiOf(sda)).isValid());
        QCOMPARE(check("a disk and its partitions gone"), QString());
        m_testbed->remove(stick);
        QTRY_VERIFY(!Device(udiOf(stick)).isValid());
        QCOMPARE(check("the stick gone"), QString());
    });
}

// One press of the button reaches the application in two ways, as ejectPressed of the drive and as
// a condition of its generic interface. The backend itself only reads, so each request to act has
// to be refused.
void LinuxBackendTest::ejectButton()
{
    inThread([this] {
        Device drive(udiOf(sr0));
        auto *optical = drive.asInterface<Kaldo::OpticalDrive>();
        auto *generic = drive.asInterface<Kaldo::GenericInterface>();
        QVERIFY(optical && generic);
        QSignalSpy pressed(optical, &Kaldo::OpticalDrive::ejectPressed);
        QSignalSpy conditions(generic, &Kaldo::GenericInterface::conditionRaised);
        QSignalSpy done(optical, &Kaldo::OpticalDrive::ejectDone);
        // udev tells of the button by this property on a change event of the drive.
        m_testbed->setProperty(sr0, "DISK_EJECT_REQUEST", "1");
        m_testbed->uevent(sr0, "change");
        QTRY_COMPARE(pressed.size(), 1);
        QCOMPARE(pressed.at(0).at(0).toString(), drive.udi());
        // Not waited for: the condition has to be there by the time the first signal was seen.
        QCOMPARE(conditions.size(), 1);
        QCOMPARE(conditions.at(0).at(0).toString(), QStringLiteral("ejectRequest"));
        // Read-only: nothing is ejected, and nothing said about it.
        QVERIFY(!optical->eject());
        auto *access = Device(udiOf(sr0) + QStringLiteral("/volume")).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        QSignalSpy requested(access, &Kaldo::StorageAccess::setupRequested);
        QVERIFY(!access->setup());
        QVERIFY(!access->teardown());
        // Gives a signal that was queued by mistake the time to arrive before the counts are
        // taken.
        QTest::qWait(50);
        QCOMPARE(done.size(), 0);
        QCOMPARE(requested.size(), 0);
    });
}

void LinuxBackendTest::batteryFigures()
{
    inThread([this] {
        Device device(udiOf(bat0));
        auto *battery = device.asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QSignalSpy percent(battery, &Kaldo::Battery::chargePercentChanged);
        QSignalSpy state(battery, &Kaldo::Battery::chargeStateChanged);
        QSignalSpy energy(battery, &Kaldo::Battery::energyChanged);
        QSignalSpy voltage(battery, &Kaldo::Battery::voltageChanged);
        // Three files are written before a single event, which has to give one signal for each
        // figure that changed and none for the voltage, which did not.
        m_testbed->setAttribute(bat0, "capacity", "81");
        m_testbed->setAttribute(bat0, "status", "Charging");
        // sysfs counts in millionths of a watt-hour: 41700000 is 41.7 Wh.
        m_testbed->setAttribute(bat0, "energy_now", "41700000");
        m_testbed->uevent(bat0, "change");
        QTRY_COMPARE(percent.size(), 1);
        QCOMPARE(percent.at(0), (QVariantList{81, device.udi()}));
        // Only the first signal was waited for; the others have to come out of the same reading of
        // the battery.
        QCOMPARE(state.size(), 1);
        QCOMPARE(state.at(0), (QVariantList{int(Kaldo::Battery::Charging), device.udi()}));
        QCOMPARE(energy.size(), 1);
        QCOMPARE(energy.at(0).at(0).toDouble(), 41.7);
        QCOMPARE(voltage.size(), 0);
        QCOMPARE(battery->chargeState(), Kaldo::Battery::Charging);
        // (51.5 - 41.7) Wh at 11.8 W
        QCOMPARE(battery->timeToFull(), qlonglong(2990));
        QCOMPARE(battery->remainingTime(), qlonglong(2990));
    });
}

// A mouse's battery, which tells only a coarse level: a mouse battery (by the
// mouse's input device beside it) at the level it tells, never at 0 %.
void LinuxBackendTest::batteryOfAMouse()
{
    // Without "/sys", unlike the paths at the top, so the prefix can be put straight in front of
    // it to give the UDI.
    const QString hid = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-6/1-6:1.0/0003:046D:C548.0007/0003:046D:4082.0008");
    // The battery and the input device are both children of the same HID device, which is how the
    // one tells what the other belongs to. There is no "capacity" file, only a level in words.
    QVERIFY(m_testbed->loadText("P: " + hid.toUtf8() + "\nE: SUBSYSTEM=hid\n\n"
                                "P: " + hid.toUtf8() + "/input/input21\nE: SUBSYSTEM=input\nE: ID_INPUT=1\nE: ID_INPUT_MOUSE=1\n\n"
                                "P: " + hid.toUtf8() + "/power_supply/hidpp_battery_1\nE: SUBSYSTEM=power_supply\nA: type=Battery\n"
                                "A: scope=Device\nA: capacity_level=Normal\nA: status=Discharging\nA: model_name=Travel Mouse\n"));
    inThread([&] {
        auto *battery = Device(prefix + hid + QStringLiteral("/power_supply/hidpp_battery_1")).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QCOMPARE(battery->type(), Kaldo::Battery::MouseBattery);
        // The word "Normal" has no number in sysfs; the backend gives it as 50 %.
        QCOMPARE(battery->chargePercent(), 50);
        QVERIFY(battery->isRechargeable());
        // The scope "Device" says that the battery feeds the mouse and not the machine.
        QVERIFY(!battery->isPowerSupply());
    });
}

// Many fuel gauges send no event when their figures change: the backend reads
// the batteries again now and then (every 30 seconds; here, sooner).
void LinuxBackendTest::batteriesArePolled()
{
    inThread([this] {
        auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QSignalSpy percent(battery, &Kaldo::Battery::chargePercentChanged);
        QObject *backend = KaldoTest::backends().value(0);
        QVERIFY(backend);
        // Finds the timer as a child of the backend object. The interval checked below is the real
        // one, before the test shortens it.
        auto *poll = backend->findChild<QTimer *>();
        QVERIFY(poll);
        QCOMPARE(poll->interval(), 30000);
        // No event follows this change, so the signal can come from the polling alone.
        m_testbed->setAttribute(bat0, "capacity", "79");
        // start() with a number also replaces the interval: the next reading comes after 20 ms
        // instead of 30 seconds.
        poll->start(20);
        QTRY_COMPARE(percent.size(), 1);
        QCOMPARE(percent.at(0), (QVariantList{79, udiOf(bat0)}));
        QCOMPARE(battery->chargePercent(), 79);
    });
}

// Two threads, two managers, two monitors: each hears of the stick.
void LinuxBackendTest::threadsSeeEventsOnTheirOwn()
{
    // Two counters order the three threads: each watcher releases the first when it is listening,
    // and the main thread releases the second when the stick is in.
    QSemaphore listening;
    QSemaphore plugged;
    // Makes the body of one watcher. The pointer is captured by value, because the parameter is
    // gone once this outer lambda has returned; the rest is captured by reference and lives until
    // both threads are joined.
    auto watch = [&](bool *seen) {
        return [&, seen] {
            NotifierLog log;
            // Released after the log is connected, so the stick cannot be plugged before both
            // threads can hear of it.
            listening.release();
            // The limit of 10 seconds keeps a watcher from waiting for ever. While it waits here
            // it handles no events; the stick's are taken in the wait that follows.
            if (!plugged.tryAcquire(1, 10000)) {
                return;
            }
            QTRY_VERIFY(log.events.contains(QStringLiteral("+") + udiOf(stick)));
            *seen = Device(udiOf(stick)).isValid();
        };
    };
    bool first = false;
    bool second = false;
    std::thread one = KaldoTest::startThread(watch(&first));
    std::thread two = KaldoTest::startThread(watch(&second));
    // Joined before any check returns.
    const bool listened = listening.tryAcquire(2, 10000);
    // The stick is plugged only when both threads are listening; otherwise the test could blame a
    // thread that was merely late.
    const bool loaded = listened && m_testbed->loadText(stickDevices());
    // Released even when something went wrong, so that both threads come to their end and can be
    // joined.
    plugged.release(2);
    one.join();
    two.join();
    QVERIFY(listened && loaded);
    // The flags are set as the last step of a thread, so false means that some step before failed
    // or ran out of time.
    QVERIFY(first);
    QVERIFY(second);
}

// A thread that never runs an event loop still sees the machine as it is
// whenever it lists.
// A thread whose manager starts while another thread holds its own takes the
// machine from what the two share: as it is now, with what changed since the
// first one started, and with signals of its own from then on.
void LinuxBackendTest::laterThreadsSeeTheMachineAsItIsNow()
{
    // The first thread keeps its manager alive, without handling events, until firstMayGo is
    // released; the 30 seconds only bound a test that went wrong.
    QSemaphore firstListed;
    QSemaphore firstMayGo;
    QStringList firstDevices;
    std::thread first = KaldoTest::startThread([&] {
        // Written before the semaphore is released and read by the test after the join, so it
        // needs no lock.
        firstDevices = udis(Device::allDevices());
        firstListed.release();
        firstMayGo.tryAcquire(1, 30000);
    });
    QSemaphore secondListed;
    QSemaphore removed;
    QStringList secondDevices;
    QString serial;
    bool heard = false;
    std::thread second;
    bool changed = false;
    if (firstListed.tryAcquire(1, 10000)) {
        // Only the first thread's manager, busy elsewhere, is there to follow these.
        changed = m_testbed->loadText(stickDevices());
        // One change of each kind happens between the two managers: the stick is new, a property
        // of the disk differs, and the optical drive is gone with its disc.
        m_testbed->setProperty(sda, "ID_SERIAL_SHORT", "REPLACED");
        m_testbed->uevent(sda, "change");
        m_testbed->remove(sr0);
        second = KaldoTest::startThread([&] {
            // Made before the listing, so that the removal of the stick, which comes after it, is
            // recorded.
            NotifierLog log;
            secondDevices = udis(Device::allDevices());
            serial = Device(udiOf(sda)).asInterface<Kaldo::GenericInterface>()->property(QStringLiteral("ID_SERIAL_SHORT")).toString();
            secondListed.release();
            if (removed.tryAcquire(1, 10000)) {
                // The second manager must not live on the shared picture alone: it has to get this
                // removal by its own signals, and its own view has to follow.
                QTRY_VERIFY(log.events.contains(QStringLiteral("-") + udiOf(stick)));
                heard = !Device(udiOf(stick)).isValid();
            }
        });
        if (secondListed.tryAcquire(1, 10000)) {
            m_testbed->remove(stick);
        }
        // Released even when the second thread never got as far as listing, so that it does not
        // sit out its time limit.
        removed.release();
    }
    // Joined before any check returns.
    if (second.joinable()) {
        // A check that returned while a thread was still running would destroy a joinable
        // std::thread, which ends the whole program.
        second.join();
    }
    // The first thread is let go only now, so its manager was there during the whole life of the
    // second.
    firstMayGo.release();
    first.join();
    QVERIFY(changed);

    // The list wanted is the first thread's, less the drive and its disc, plus the stick and its
    // volume. It is sorted again because listings come in the order of the UDIs and the stick was
    // appended at the end.
    QStringList expected = firstDevices;
    expected.removeOne(udiOf(sr0));
    expected.removeOne(udiOf(sr0) + QStringLiteral("/volume"));
    expected << udiOf(stick) << udiOf(stick) + QStringLiteral("/volume");
    std::sort(expected.begin(), expected.end());
    QCOMPARE(secondDevices, expected);
    QCOMPARE(serial, QStringLiteral("REPLACED"));
    QVERIFY(heard);
}

// No wait stands between a change and the listing after it: the listing itself has to take in what
// is pending, as no event loop will do so. Plugging is checked with a listing by type and
// unplugging with the full one.
void LinuxBackendTest::threadWithoutEventLoop()
{
    bool seenPlugged = false;
    bool seenUnplugged = false;
    std::thread thread([&] {
        const QStringList before = udis(Device::allDevices());
        // A failed check returns from the thread's function only. The two flags then stay false,
        // and the checks after the join fail the test.
        QVERIFY(m_testbed->loadText(stickDevices()));
        const QStringList plugged = udis(Device::listFromType(DeviceInterface::StorageDrive));
        seenPlugged = plugged.contains(udiOf(stick)) && !before.contains(udiOf(stick));
        m_testbed->remove(stick);
        seenUnplugged = !udis(Device::allDevices()).contains(udiOf(stick));
    });
    thread.join();
    QVERIFY(seenPlugged);
    QVERIFY(seenUnplugged);
}

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(LinuxBackendTest)

#include "tst_linuxbackend.moc"
