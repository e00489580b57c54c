// SPDX-License-Identifier: MIT
#include "testbedgenerator.h"

#include "machinegenerator.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QUrl>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace KaldoBench
{
namespace
{
using Properties = QMap<QString, QString>;

// One device as the description gives it: its udi and its properties as raw text. The helpers
// below interpret that text, and convert() picks the device's udev form from them.
struct FakeDevice {
    QString udi;
    Properties properties;

    QString value(const char *key) const
    {
        // A missing key and an empty value both come back as an empty string, so callers test
        // isEmpty() and can't tell the two apart.
        return properties.value(QLatin1String(key));
    }
    bool flag(const char *key) const
    {
        // Any text other than "0" and "false", in either case, counts as true, so "no" would be
        // true as well. A missing key is false.
        const QString text = value(key).toLower();
        return !text.isEmpty() && text != QLatin1String("0") && text != QLatin1String("false");
    }
    bool offers(const char *type) const
    {
        // The list is split at commas and compared whole, without trimming: "Block,StorageDrive"
        // offers StorageDrive, but after a comma and a blank the name would not match.
        return value("interfaces").split(QLatin1Char(',')).contains(QLatin1String(type));
    }
};

// One udev device of the test bed, written out once all are known (a
// disc adds its properties to its drive).
struct UdevDevice {
    QByteArray path; // below /sys
    QByteArray node; // below /dev
    int major = 0;
    int minor = 0;
    // Kept as lists, so entries are written in the order they were added and a second entry with
    // the same key does not replace the first.
    QVector<std::pair<QByteArray, QByteArray>> properties;
    QVector<std::pair<QByteArray, QByteArray>> attributes;
    QVector<std::pair<QByteArray, QByteArray>> links;

    void property(const QByteArray &key, const QByteArray &value)
    {
        properties.append({key, value});
    }
    void attribute(const QByteArray &name, const QByteArray &value)
    {
        attributes.append({name, value});
    }
};

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// udev's *_ENC form: bytes that are not plain letters, digits or a few marks as \xNN.
QByteArray encoded(const QString &text)
{
    QByteArray result;
    // Works on UTF-8 bytes, not characters: a blank becomes \x20 and "é" becomes \xc3\xa9.
    for (const char c : text.toUtf8()) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // give the wrong hex digits.
        const uchar u = uchar(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '-' || c == '_' || c == '.' || c == '+') {
            result += c;
        } else {
            result += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
    }
    return result;
}

// udev's plain form of a model or vendor: blanks as underscores.
QByteArray plain(const QString &text)
{
    return utf8(text).replace(' ', '_');
}

// The kernel's disk names: sda .. sdz, sdaa .. sdzz, ...
QByteArray diskName(int index)
{
    QByteArray letters;
    // Counts in base 26 without a zero digit, hence the n - 1 in each step. Index 25 gives n = 26:
    // letter z, then n = 0, so sdz. Index 26 gives n = 27: letter a, then n = 1 and another a, so
    // sdaa.
    for (int n = index + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(char('a' + (n - 1) % 26));
    }
    return "sd" + letters;
}

// A number of the machine description as the fake backend reads it.
double number(const QString &text)
{
    // Empty or unreadable text, infinity and NaN all give 0, so callers can calculate with the
    // result unchecked.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Rounds to the nearest whole number and writes plain digits. QByteArray::number() on the double
// itself would switch to an exponent for large values such as disk sizes.
QByteArray integer(double value)
{
    return QByteArray::number(qlonglong(std::llround(value)));
}

// Turns a machine description into a test bed in three passes: read() collects the devices,
// convert() makes one udev device from each in the order of the description, and write() turns
// them into text. The conversion looks parents up in what was converted before, so a parent has to
// precede its children. Counters and maps build up over a run, so each run needs a fresh object.
class Converter
{
public:
    Testbed run(const QByteArray &xml)
    {
        read(xml);
        for (const FakeDevice &device : qAsConst(m_fake)) {
            convert(device);
        }
        Testbed testbed;
        // Writing waits until every device is converted, since a disc or a partition table still
        // adds properties to a drive that came earlier.
        for (const UdevDevice &device : qAsConst(m_devices)) {
            testbed.devices += write(device);
        }
        testbed.mountinfo = m_mountinfo;
        testbed.cpuinfo = m_cpuinfo;
        // Each convert() adds exactly one udev device, whichever branch it takes, so this equals
        // the number of devices read.
        testbed.deviceCount = m_devices.size();
        return testbed;
    }

private:
    // The devices of the description as the fake backend reads them: direct
    // children "device" of the root, each with its "property" children.
    void read(const QByteArray &xml)
    {
        QXmlStreamReader reader(xml);
        // Without a root element nothing is read, and the test bed stays empty with a device count
        // of 0. The root's name is not checked.
        if (!reader.readNextStartElement()) {
            return;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("device")) {
                // Consumes the element with all its children; otherwise the next
                // readNextStartElement() would step into it and mistake its children for siblings.
                reader.skipCurrentElement();
                continue;
            }
            FakeDevice device{reader.attributes().value(QLatin1String("udi")).toString(), {}};
            // Ends at the closing tag of the device, or at an XML error. After an error the device
            // read so far is still appended, and the outer loop then ends too.
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("property")) {
                    const QString key = reader.attributes().value(QLatin1String("key")).toString();
                    // A key that appears twice in a device keeps its last value.
                    device.properties.insert(key, reader.readElementText());
                } else {
                    reader.skipCurrentElement();
                }
            }
            m_fake.append(device);
        }
    }

    // Appends an empty udev device at the given path and records its index under the udi. The
    // reference returned points into m_devices, and the next add() may move that storage: fill the
    // device in first, or go back to it by index.
    UdevDevice &add(const FakeDevice &device, const QByteArray &path)
    {
        UdevDevice udevDevice;
        udevDevice.path = path;
        m_devices.append(udevDevice);
        m_byUdi.insert(device.udi, m_devices.size() - 1);
        return m_devices.last();
    }

    // The platform device of the computer that @p device belongs to (its topmost ancestor).
    QByteArray hostOf(const FakeDevice &device)
    {
        QString udi = device.udi;
        // Climbs the recorded parents until a udi has none. The bound of 64 steps ends the walk if
        // parents form a circle.
        for (int depth = 0; depth < 64; ++depth) {
            const QString parent = m_parents.value(udi);
            if (parent.isEmpty()) {
                break;
            }
            udi = parent;
        }
        // Hosts are numbered in the order they are first met: the first top udi gets kaldo-host.0,
        // the next kaldo-host.1. A root device comes here with its own udi and so gets the path
        // its descendants will share.
        if (!m_hosts.contains(udi)) {
            m_hosts.insert(udi, "/devices/platform/kaldo-host." + QByteArray::number(m_hosts.size()));
        }
        return m_hosts.value(udi);
    }

    // Chooses the udev form by the first test that matches, so the order of the branches matters:
    // a device offering both OpticalDrive and StorageDrive becomes an optical drive, and a disc
    // that is also a StorageVolume does not end up as a partition. Whatever matches nothing
    // becomes a USB device.
    void convert(const FakeDevice &device)
    {
        const QString parent = device.value("parent");
        if (!parent.isEmpty()) {
            // Has to happen before hostOf(), which would otherwise find no parent and take this
            // device for a host of its own.
            m_parents.insert(device.udi, parent);
        }
        const QByteArray host = hostOf(device);
        if (parent.isEmpty()) {
            UdevDevice &computer = add(device, host);
            computer.property("SUBSYSTEM", "platform");
            computer.property("DRIVER", "kaldo-host");
        } else if (device.offers("Processor")) {
            convertProcessor(device);
        } else if (device.offers("Battery")) {
            convertBattery(device, host);
        } else if (device.offers("OpticalDrive")) {
            convertOpticalDrive(device, host);
        } else if (device.offers("StorageDrive")) {
            convertDisk(device, host);
        } else if (device.offers("OpticalDisc")) {
            convertDisc(device);
        } else if (device.offers("StorageVolume") && device.value("usage") == QLatin1String("partitiontable")) {
            convertTable(device);
        } else if (device.offers("StorageVolume")) {
            convertPartition(device);
        } else if (device.offers("NetworkShare")) {
            convertShare(device);
        } else {
            convertUsbDevice(device, host);
        }
    }

    // Processors are numbered across all hosts and lie outside the host's path. Each one shows up
    // twice, as a udev device and as a block of the cpuinfo text, both with the same index.
    void convertProcessor(const FakeDevice &device)
    {
        const int index = m_processors++;
        UdevDevice &cpu = add(device, "/devices/system/cpu/cpu" + QByteArray::number(index));
        cpu.property("DRIVER", "processor");
        cpu.property("SUBSYSTEM", "cpu");
        const double megahertz = number(device.value("maxSpeed"));
        if (megahertz > 0) {
            // The description counts in MHz, cpufreq in kHz: 2400 becomes 2400000. A processor
            // that can change its frequency gets a quarter of that, 600000, as its minimum; for a
            // fixed one minimum and maximum are equal. Without a speed both attributes are left
            // out.
            cpu.attribute("cpufreq/cpuinfo_max_freq", integer(megahertz * 1000));
            cpu.attribute("cpufreq/cpuinfo_min_freq", integer(device.flag("canChangeFrequency") ? megahertz * 250 : megahertz * 1000));
        }
        m_cpuinfo += "processor\t: " + QByteArray::number(index) + "\nvendor_id\t: " + utf8(device.value("vendor")) + "\nmodel name\t: " +
            utf8(device.value("name")) + "\ncpu MHz\t\t: " + integer(megahertz) + ".000\n\n";
    }

    void convertBattery(const FakeDevice &device, const QByteArray &host)
    {
        UdevDevice &battery = add(device, host + "/power_supply/BAT" + QByteArray::number(m_batteries++));
        // The name is the last part of the path, for example BAT0, so the property and the path
        // can't disagree.
        const QByteArray name = battery.path.mid(battery.path.lastIndexOf('/') + 1);
        battery.property("POWER_SUPPLY_NAME", name);
        battery.property("SUBSYSTEM", "power_supply");
        battery.attribute("type", device.value("batteryType") == QLatin1String("ups") ? "UPS" : "Battery");
        // Only "primary" and "ups" go without a scope; every other type, a missing one included,
        // is marked as the battery of a device.
        if (device.value("batteryType") != QLatin1String("primary") && device.value("batteryType") != QLatin1String("ups")) {
            battery.attribute("scope", "Device");
        }
        battery.attribute("present", device.flag("isPresent") ? "1" : "0");
        static const QHash<QString, QByteArray> states = {
            {QStringLiteral("charging"), "Charging"}, {QStringLiteral("discharging"), "Discharging"},
            {QStringLiteral("fullyCharged"), "Full"}, {QStringLiteral("noCharge"), "Not charging"}};
        battery.attribute("status", states.value(device.value("chargeState"), "Unknown"));
        // The charge in percent, rounded down: a level of 2 out of 3 gives 66. Without a positive
        // full level the attribute is left out, which also avoids a division by zero.
        const double full = number(device.value("lastFullLevel"));
        if (full > 0) {
            battery.attribute("capacity", integer(std::floor(number(device.value("currentLevel")) * 100 / full)));
        }
        // Each pair names the description's key and the sysfs attribute. sysfs counts in
        // millionths of the unit, so 12.5 V becomes 12500000. A missing figure leaves its
        // attribute out instead of reporting 0.
        for (const auto &figure : {std::make_pair("energy", "energy_now"), std::make_pair("energyFull", "energy_full"),
                                   std::make_pair("energyFullDesign", "energy_full_design"), std::make_pair("energyRate", "power_now"),
                                   std::make_pair("voltage", "voltage_now")}) {
            if (!device.value(figure.first).isEmpty()) {
                battery.attribute(figure.second, integer(number(device.value(figure.first)) * 1e6));
            }
        }
        if (!device.value("temperature").isEmpty()) {
            // sysfs gives the temperature in tenths of a degree: 25.5 becomes 255.
            battery.attribute("temp", integer(number(device.value("temperature")) * 10));
        }
        // Indexed by the description's technology number. Text that is no number gives 0 and a
        // number outside the table is turned into 0, so both end at "Unknown".
        static const char *const technologies[] = {"Unknown", "Li-ion", "Li-poly", "LiFe", "Unknown", "NiCd", "NiMH"};
        const int technology = device.value("technology").toInt();
        battery.attribute("technology", technologies[technology >= 0 && technology < 7 ? technology : 0]);
        battery.attribute("model_name", utf8(device.value("name")));
        battery.attribute("manufacturer", utf8(device.value("vendor")));
        battery.attribute("serial_number", utf8(device.value("serial")));
    }

    // A SCSI device below the host, for a drive of the given kernel name.
    QByteArray scsiPath(const QByteArray &host)
    {
        // Disks and optical drives share this counter over all hosts, so no two drives get the
        // same address. The first path ends in host0/target0:0:0/0:0:0:0.
        const QByteArray n = QByteArray::number(m_scsiHosts++);
        return host + "/host" + n + "/target" + n + ":0:0/" + n + ":0:0:0";
    }

    // What disks and optical drives have in common. Both "sata" and "ide" become the bus "ata",
    // and ID_ATA_SATA alone tells them apart; an unlisted bus gets no ID_BUS.
    void driveProperties(UdevDevice &drive, const FakeDevice &device)
    {
        static const QHash<QString, QByteArray> buses = {
            {QStringLiteral("sata"), "ata"}, {QStringLiteral("ide"), "ata"}, {QStringLiteral("usb"), "usb"},
            {QStringLiteral("scsi"), "scsi"}, {QStringLiteral("ieee1394"), "ieee1394"}};
        const QString bus = device.value("bus");
        if (buses.contains(bus)) {
            drive.property("ID_BUS", buses.value(bus));
        }
        if (bus == QLatin1String("sata")) {
            drive.property("ID_ATA_SATA", "1");
        }
        drive.property("ID_MODEL", plain(device.value("name")));
        drive.property("ID_MODEL_ENC", encoded(device.value("name")));
        if (!device.value("vendor").isEmpty()) {
            drive.property("ID_VENDOR", plain(device.value("vendor")));
            drive.property("ID_VENDOR_ENC", encoded(device.value("vendor")));
        }
        drive.attribute("removable", device.flag("isRemovable") ? "1" : "0");
        // sysfs gives block sizes in sectors of 512 bytes, whatever the device: 1048576 bytes
        // become 2048.
        drive.attribute("size", integer(number(device.value("size")) / 512));
    }

    // Makes a device a block device. The numbers go into the fields as well as the text, because
    // partitions and disc mounts are later derived from the drive's fields.
    void blockNode(UdevDevice &block, const QByteArray &name, int major, int minor, const char *type)
    {
        block.node = name;
        block.major = major;
        block.minor = minor;
        block.property("DEVNAME", "/dev/" + name);
        block.property("DEVTYPE", type);
        block.property("MAJOR", QByteArray::number(major));
        block.property("MINOR", QByteArray::number(minor));
        block.property("SUBSYSTEM", "block");
        block.attribute("dev", QByteArray::number(major) + ':' + QByteArray::number(minor));
    }

    void convertDisk(const FakeDevice &device, const QByteArray &host)
    {
        const int index = m_disks++;
        const QByteArray name = diskName(index);
        const QByteArray scsi = scsiPath(host);
        UdevDevice &disk = add(device, scsi + "/block/" + name);
        // Each disk takes 16 minor numbers, its own and 15 for partitions: sda is 8:0, sdb is
        // 8:16, and sdb's partitions start at 8:17.
        blockNode(disk, name, 8, 16 * index, "disk");
        driveProperties(disk, device);
        // Seen from the disk's directory, three levels up is the SCSI target; the last part of the
        // path leads from there back down to the SCSI device.
        disk.links.append({"device", "../../../" + scsi.mid(scsi.lastIndexOf('/') + 1)});
        // Remembered so that a partition table or disc on this drive can later be placed at the
        // SCSI device.
        m_scsiOf.insert(device.udi, scsi);
    }

    void convertOpticalDrive(const FakeDevice &device, const QByteArray &host)
    {
        const int index = m_opticals++;
        const QByteArray name = "sr" + QByteArray::number(index);
        const QByteArray scsi = scsiPath(host);
        UdevDevice &drive = add(device, scsi + "/block/" + name);
        // Optical drives have a major number of their own and no partitions, so the minor is
        // simply the index: sr1 is 11:1.
        blockNode(drive, name, 11, index, "disk");
        driveProperties(drive, device);
        drive.property("ID_CDROM", "1");
        static const QHash<QString, QByteArray> media = {
            {QStringLiteral("cdr"), "CD_R"}, {QStringLiteral("cdrw"), "CD_RW"}, {QStringLiteral("dvd"), "DVD"},
            {QStringLiteral("dvdr"), "DVD_R"}, {QStringLiteral("dvdrw"), "DVD_RW"}, {QStringLiteral("dvdram"), "DVD_RAM"},
            {QStringLiteral("dvdplusr"), "DVD_PLUS_R"}, {QStringLiteral("dvdplusrw"), "DVD_PLUS_RW"}, {QStringLiteral("dvdplusrdl"), "DVD_PLUS_R_DL"},
            {QStringLiteral("dvdplusrwdl"), "DVD_PLUS_RW_DL"}, {QStringLiteral("bd"), "BD"}, {QStringLiteral("bdr"), "BD_R"},
            {QStringLiteral("bdre"), "BD_RE"}, {QStringLiteral("hddvd"), "HDDVD"}, {QStringLiteral("hddvdr"), "HDDVD_R"},
            {QStringLiteral("hddvdrw"), "HDDVD_RW"}};
        // One property for each medium the drive takes, "dvdplusr" giving ID_CDROM_DVD_PLUS_R.
        // Words the table does not know are passed over.
        for (const QString &word : device.value("supportedMedia").split(QLatin1Char(','))) {
            if (media.contains(word)) {
                drive.property("ID_CDROM_" + media.value(word), "1");
            }
        }
        drive.links.append({"device", "../../../" + scsi.mid(scsi.lastIndexOf('/') + 1)});
        m_scsiOf.insert(device.udi, scsi);
    }

    // A volume on its drive's own node: the drive's SCSI device stands for it.
    UdevDevice *scsiDeviceFor(const FakeDevice &device)
    {
        const QString drive = device.value("parent");
        // Returns null, and adds nothing, when the parent is not a drive converted earlier; the
        // caller then has to add the device in another form. On success the device is already
        // added.
        if (!m_scsiOf.contains(drive)) {
            return nullptr;
        }
        UdevDevice &scsi = add(device, m_scsiOf.value(drive));
        scsi.property("DEVTYPE", "scsi_device");
        scsi.property("SUBSYSTEM", "scsi");
        scsi.attribute("type", "0");
        return &scsi;
    }

    void convertTable(const FakeDevice &device)
    {
        // An index and not a reference, since scsiDeviceFor() adds a device and may move the
        // others. It is valid below the check: a drive known to m_scsiOf has also been through
        // add().
        const int drive = m_byUdi.value(device.value("parent"), -1);
        if (!scsiDeviceFor(device)) {
            convertUsbDevice(device, hostOf(device));
            return;
        }
        m_devices[drive].property("ID_PART_TABLE_TYPE", "gpt");
    }

    // Used for partitions and for discs, where the volume passed in is the drive's udev device.
    // Type and usage go together; label and UUID are each left out when empty.
    void fileSystemProperties(UdevDevice &volume, const FakeDevice &device)
    {
        if (!device.value("fsType").isEmpty()) {
            volume.property("ID_FS_TYPE", utf8(device.value("fsType")));
            volume.property("ID_FS_USAGE", "filesystem");
        }
        if (!device.value("label").isEmpty()) {
            volume.property("ID_FS_LABEL", plain(device.value("label")));
            volume.property("ID_FS_LABEL_ENC", encoded(device.value("label")));
        }
        if (!device.value("uuid").isEmpty()) {
            volume.property("ID_FS_UUID", utf8(device.value("uuid")));
        }
    }

    // Appends one line in the form of /proc/self/mountinfo, where device is the "major:minor" text
    // and not a node. A first mount of sda1 reads "100 1 8:1 / /home rw,relatime - ext4 /dev/sda1
    // rw".
    void mount(const QByteArray &device, const QString &target, const QByteArray &fsType, const QByteArray &source)
    {
        QByteArray escaped = utf8(target);
        // Fields are separated by blanks, so those in the path are written in octal: "/media/My
        // Disk" becomes "/media/My\040Disk". The backslash has to go first, or it would escape the
        // backslashes of the other replacements again.
        escaped.replace('\\', "\\134").replace(' ', "\\040").replace('\t', "\\011").replace('\n', "\\012");
        m_mountinfo += QByteArray::number(100 + m_mounts++) + " 1 " + device + " / " + escaped + " rw,relatime - " + fsType + ' ' + source + " rw\n";
    }

    // Splits a disc in two: the device itself becomes the drive's SCSI device, while its medium,
    // file system and size are described on the drive's sr device, the one that has a node.
    void convertDisc(const FakeDevice &device)
    {
        const int drive = m_byUdi.value(device.value("parent"), -1);
        if (!scsiDeviceFor(device)) {
            convertUsbDevice(device, hostOf(device));
            return;
        }
        // Taken only after scsiDeviceFor(), whose add() could have left an earlier reference
        // dangling.
        UdevDevice &sr = m_devices[drive];
        sr.property("ID_CDROM_MEDIA", "1");
        static const QHash<QString, QByteArray> kinds = {
            {QStringLiteral("cd_rom"), "CD"}, {QStringLiteral("cd_r"), "CD_R"}, {QStringLiteral("cd_rw"), "CD_RW"},
            {QStringLiteral("dvd_rom"), "DVD"}, {QStringLiteral("dvd_ram"), "DVD_RAM"}, {QStringLiteral("dvd_r"), "DVD_R"},
            {QStringLiteral("dvd_rw"), "DVD_RW"}, {QStringLiteral("dvd_plus_r"), "DVD_PLUS_R"}, {QStringLiteral("dvd_plus_rw"), "DVD_PLUS_RW"},
            {QStringLiteral("dvd_plus_r_dl"), "DVD_PLUS_R_DL"}, {QStringLiteral("dvd_plus_rw_dl"), "DVD_PLUS_RW_DL"},
            {QStringLiteral("bd_rom"), "BD"}, {QStringLiteral("bd_r"), "BD_R"}, {QStringLiteral("bd_re"), "BD_RE"},
            {QStringLiteral("hddvd_rom"), "HDDVD"}, {QStringLiteral("hddvd_r"), "HDDVD_R"}, {QStringLiteral("hddvd_rw"), "HDDVD_RW"}};
        if (kinds.contains(device.value("discType"))) {
            sr.property("ID_CDROM_MEDIA_" + kinds.value(device.value("discType")), "1");
        }
        // Blank wins over appendable if both are set; a disc with neither is complete.
        sr.property("ID_CDROM_MEDIA_STATE", device.flag("isBlank") ? "blank" : device.flag("isAppendable") ? "appendable" : "complete");
        const QStringList content = device.value("availableContent").split(QLatin1Char(','));
        if (content.contains(QLatin1String("audio"))) {
            // The count only says that there are such tracks, not how many. A disc with audio and
            // data gets both properties.
            sr.property("ID_CDROM_MEDIA_TRACK_COUNT_AUDIO", "1");
        }
        if (content.contains(QLatin1String("data"))) {
            sr.property("ID_CDROM_MEDIA_TRACK_COUNT_DATA", "1");
        }
        fileSystemProperties(sr, device);
        // driveProperties() has already added the drive's own size, and attribute() would only
        // append a second one. The old entry is removed so that the disc's size is the only one.
        sr.attributes.erase(std::remove_if(sr.attributes.begin(), sr.attributes.end(), [](const auto &attribute) {
                                return attribute.first == "size";
                            }),
                            sr.attributes.end());
        sr.attribute("size", integer(number(device.value("size")) / 512));
        if (device.flag("isMounted")) {
            // A disc has no node of its own, so the mount carries the drive's numbers and node,
            // such as 11:0 and /dev/sr0.
            mount(QByteArray::number(sr.major) + ':' + QByteArray::number(sr.minor), device.value("mountPoint"), utf8(device.value("fsType")),
                  "/dev/" + sr.node);
        }
    }

    void convertPartition(const FakeDevice &device)
    {
        const int drive = m_byUdi.value(device.value("parent"), -1);
        // An unknown parent, or one without a device node, can't carry partitions; the volume then
        // becomes a USB device so that it still counts.
        if (drive < 0 || m_devices.at(drive).node.isEmpty()) {
            convertUsbDevice(device, hostOf(device));
            return;
        }
        // The disk's values are copied before add() below, which may move the disk's entry.
        const QByteArray disk = m_devices.at(drive).node;
        // Counts per disk and starts at 1, as a disk not yet in the hash begins at 0.
        const int number = ++m_partitions[disk];
        const int diskMinor = m_devices.at(drive).minor;
        const QByteArray name = disk + QByteArray::number(number);
        UdevDevice &partition = add(device, m_devices.at(drive).path + '/' + name);
        // The second partition of sdb is sdb2 with minor 16 + 2, so 8:18. The mount line below
        // repeats this number.
        blockNode(partition, name, 8, diskMinor + number, "partition");
        partition.property("PARTN", QByteArray::number(number));
        fileSystemProperties(partition, device);
        partition.attribute("partition", QByteArray::number(number));
        // The local number hides the function of that name, hence the qualified call.
        partition.attribute("size", integer(KaldoBench::number(device.value("size")) / 512));
        if (device.flag("isMounted")) {
            mount("8:" + QByteArray::number(diskMinor + number), device.value("mountPoint"), utf8(device.value("fsType")), "/dev/" + name);
        }
    }

    // Every share gets a bdi device, but only a mounted one gets a mount line. Both carry the same
    // number, 0:40 for the first share, which ties them together.
    void convertShare(const FakeDevice &device)
    {
        const int index = m_shareDevices++;
        UdevDevice &bdi = add(device, "/devices/virtual/bdi/0:" + QByteArray::number(40 + index));
        bdi.property("SUBSYSTEM", "bdi");
        if (!device.flag("isMounted")) {
            return;
        }
        const QUrl url(device.value("url"));
        const QString type = device.value("type");
        // An nfs source is written "server:/path" and its type becomes nfs4; any other type gives
        // "//server/path" and keeps its name.
        const QByteArray source = type == QLatin1String("nfs") ? utf8(url.host() + QLatin1Char(':') + url.path()) : utf8(QStringLiteral("//") + url.host() + url.path());
        mount("0:" + QByteArray::number(40 + index), device.value("mountPoint"), type == QLatin1String("nfs") ? "nfs4" : utf8(type), source);
    }

    // The form for cameras, media players and generic devices, and the fallback for volumes whose
    // parent is no fitting drive.
    void convertUsbDevice(const FakeDevice &device, const QByteArray &host)
    {
        const int index = m_usbDevices++;
        // A hundred devices to a bus, numbered from 2, as Linux gives 1 to the root hub: index 0
        // is 1-2, index 99 is 1-101 and index 100 is 2-2. The index runs over all hosts, so no two
        // devices share a node.
        const QByteArray bus = QByteArray::number(1 + index / 100);
        const QByteArray number = QByteArray::number(2 + index % 100);
        UdevDevice &usb = add(device, host + "/usb" + bus + '/' + bus + '-' + number);
        // Both numbers are padded to three digits, so 1-2 has the node bus/usb/001/002.
        usb.node = "bus/usb/" + bus.rightJustified(3, '0') + '/' + number.rightJustified(3, '0');
        usb.property("DEVNAME", "/dev/" + usb.node);
        usb.property("DEVTYPE", "usb_device");
        usb.property("MAJOR", "189");
        usb.property("MINOR", QByteArray::number(index));
        usb.property("SUBSYSTEM", "usb");
        // A device that offers both is described as a camera only and gets no MTP property.
        if (device.offers("Camera")) {
            if (device.flag("gphotoSupport")) {
                usb.property("ID_GPHOTO2", "1");
            }
            usb.property("ID_USB_INTERFACES", device.value("accessMethod") == QLatin1String("ptp") ? ":060101:" : ":ff0000:");
        } else if (device.offers("PortableMediaPlayer")) {
            usb.property("ID_MTP_DEVICE", "1");
            // The index makes the serial different for each player.
            usb.property("ID_SERIAL_SHORT", "KALDO" + QByteArray::number(index));
        }
        if (!device.value("name").isEmpty()) {
            usb.property("ID_MODEL", plain(device.value("name")));
            usb.property("ID_MODEL_ENC", encoded(device.value("name")));
        }
        if (!device.value("vendor").isEmpty()) {
            usb.property("ID_VENDOR", plain(device.value("vendor")));
            usb.property("ID_VENDOR_ENC", encoded(device.value("vendor")));
        }
        usb.attribute("busnum", bus);
        usb.attribute("devnum", number);
    }

    // Writes one device in umockdev's text format, a letter for the kind of each line.
    static QByteArray write(const UdevDevice &device)
    {
        QByteArray text = "P: " + device.path + '\n';
        if (!device.node.isEmpty()) {
            text += "N: " + device.node + '\n';
        }
        for (const auto &property : device.properties) {
            text += "E: " + property.first + '=' + property.second + '\n';
        }
        for (const auto &attribute : device.attributes) {
            QByteArray value = attribute.second;
            // A value has to stay on one line, so line breaks become a written \n. Backslashes are
            // doubled first; the other way round, the one in the new \n would be doubled too.
            value.replace('\\', "\\\\").replace('\n', "\\n");
            // The value ends with a written \n, as sysfs files end with a line break; the real one
            // after it ends the line.
            text += "A: " + attribute.first + '=' + value + "\\n\n";
        }
        for (const auto &link : device.links) {
            text += "L: " + link.first + '=' + link.second + '\n';
        }
        // The blank line separates this device from the next.
        return text + '\n';
    }

    QVector<FakeDevice> m_fake;
    // In the order of the description, and only ever appended to, so an index stays valid for the
    // whole run.
    QVector<UdevDevice> m_devices;
    // Holds indices and not pointers, which would dangle when m_devices grows.
    QHash<QString, int> m_byUdi;
    // Roots have no entry here, and that is how hostOf() recognises the top.
    QHash<QString, QString> m_parents;
    // Keyed by the udi of the topmost ancestor; its size gives the next host's number.
    QHash<QString, QByteArray> m_hosts;
    QHash<QString, QByteArray> m_scsiOf;
    // The last partition number given out on each disk, by the disk's node name.
    QHash<QByteArray, int> m_partitions;
    QByteArray m_mountinfo;
    QByteArray m_cpuinfo;
    // The counters run over the whole machine and not per host, so names and numbers stay unique
    // when there are several hosts.
    int m_processors = 0;
    int m_batteries = 0;
    int m_disks = 0;
    int m_opticals = 0;
    int m_scsiHosts = 0;
    int m_usbDevices = 0;
    int m_shareDevices = 0;
    int m_mounts = 0;
};
}

Testbed testbedFromMachine(const QByteArray &machineDescription)
{
    // A new converter for each call, so numbering starts from 0 and nothing carries over from an
    // earlier machine.
    return Converter().run(machineDescription);
}

Testbed generateTestbed(int deviceCount, quint64 seed)
{
    // Equal arguments give an equal test bed: the description is the same, and the converter only
    // looks keys up in its hashes and never iterates over them, so their varying order can't show.
    return testbedFromMachine(generateMachine(deviceCount, seed));
}
}
