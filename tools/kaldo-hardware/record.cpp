// record: a machine description of the machine this runs on, read from
// Linux's /proc and /sys (and udev's database in /run, where it tells
// labels and UUIDs without privileges).
//
// Every value written is one that the fake backend reads back as meant: the
// words come from the key descriptors' tables, numbers are written in the
// reader's range, and keys only where an offered interface reads them.

#include "commands.h"

#include "fakekey_p.h"
#include "machineformat_p.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamWriter>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include <unistd.h>

namespace Fake = Kaldo::Backends::Fake;
using Fake::FakeKey;

namespace
{
struct Recorded {
    QString udi;
    QList<std::pair<QString, QString>> properties;

    void set(const FakeKey &key, const QString &value)
    {
        properties.append({key.key(), value});
    }
};

struct Mount {
    QString device; ///< "major:minor"
    QString root; ///< the mounted directory of the file system
    QString mountPoint;
    QString fsType;
    QString source;
};

// The biggest file the recorder reads: attributes are a few bytes, cpuinfo
// and mountinfo a few hundred kilobytes on large machines.
const qint64 largestSource = 4 * 1024 * 1024;

class Recorder
{
public:
    explicit Recorder(const QString &root)
        : m_root(root)
    {
    }

    QList<Recorded> run();

private:
    QString path(const QString &relative) const;
    bool read(const QString &relative, QByteArray *content, bool expected) const;
    QString attribute(const QString &relative) const;
    QStringList entries(const QString &relative, bool expected) const;
    QHash<QString, QString> udevProperties(const QString &device) const;
    QString udi(const QString &name);
    Recorded &add(const QString &name, const QString &parent);

    void readMounts();
    void recordComputer();
    void recordProcessors();
    void recordBlockDevices();
    void recordVolume(const QString &name, const QString &base, const QString &drive, const QString &major, const QString &minor);
    void recordBatteries();
    void recordShares();

    QString m_root;
    QList<Mount> m_mounts;
    QList<Recorded> m_devices;
    QSet<QString> m_udis;
    QString m_computer;
};

QString Recorder::path(const QString &relative) const
{
    return QDir::cleanPath(m_root + QLatin1Char('/') + relative);
}

// Sources that a machine may lack (@p expected false) are skipped silently;
// one that is there but cannot be read is skipped with a note.
bool Recorder::read(const QString &relative, QByteArray *content, bool expected) const
{
    const QString file = path(relative);
    const QFileInfo info(file);
    if (!info.exists()) {
        if (expected) {
            Tool::note(Tool::Text::tr("skipped %1: it does not exist").arg(file));
        }
        return false;
    }
    QFile source(file);
    if (info.isDir() || !source.open(QIODevice::ReadOnly)) {
        Tool::note(Tool::Text::tr("skipped %1: %2").arg(file, info.isDir() ? Tool::Text::tr("it is a directory") : source.errorString()));
        return false;
    }
    // In small pieces: the kernel allocates a buffer of the size asked for
    // behind some files of /proc, and refuses large ones.
    content->clear();
    while (content->size() < largestSource) {
        const QByteArray piece = source.read(16 * 1024);
        if (piece.isEmpty()) {
            break;
        }
        content->append(piece);
    }
    if (source.error() != QFileDevice::NoError) {
        Tool::note(Tool::Text::tr("skipped %1: %2").arg(file, source.errorString()));
        return false;
    }
    return true;
}

QString Recorder::attribute(const QString &relative) const
{
    QByteArray content;
    if (!read(relative, &content, false)) {
        return QString();
    }
    // Device-tree strings end with a NUL.
    content.replace('\0', ' ');
    return QString::fromUtf8(content).trimmed();
}

QStringList Recorder::entries(const QString &relative, bool expected) const
{
    const QString directory = path(relative);
    const QFileInfo info(directory);
    if (!info.exists()) {
        if (expected) {
            Tool::note(Tool::Text::tr("skipped %1: it does not exist").arg(directory));
        }
        return QStringList();
    }
    if (!info.isDir() || !info.isReadable()) {
        Tool::note(Tool::Text::tr("skipped %1: it is not a readable directory").arg(directory));
        return QStringList();
    }
    QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    return names;
}

// udev keeps what it probed of a block device in /run/udev/data/b<major>:<minor>,
// one "E:KEY=value" line per property.
QHash<QString, QString> Recorder::udevProperties(const QString &device) const
{
    QHash<QString, QString> properties;
    QByteArray content;
    if (device.isEmpty() || !read(QStringLiteral("run/udev/data/b") + device, &content, false)) {
        return properties;
    }
    for (const QByteArray &line : content.split('\n')) {
        if (!line.startsWith("E:")) {
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals > 2) {
            properties.insert(QString::fromUtf8(line.mid(2, equals - 2)), QString::fromUtf8(line.mid(equals + 1)));
        }
    }
    return properties;
}

QString Recorder::udi(const QString &name)
{
    QString clean;
    for (const QChar c : name) {
        clean += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('_') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    }
    QString candidate = Fake::fakeUdiPrefix() + QLatin1Char('/') + clean;
    for (int n = 2; m_udis.contains(candidate); ++n) {
        candidate = Fake::fakeUdiPrefix() + QLatin1Char('/') + clean + QLatin1Char('_') + QString::number(n);
    }
    m_udis.insert(candidate);
    return candidate;
}

Recorded &Recorder::add(const QString &name, const QString &parent)
{
    m_devices.append(Recorded{udi(name), {}});
    if (!parent.isEmpty()) {
        m_devices.last().set(Fake::DeviceKeys::parent, parent);
    }
    return m_devices.last();
}

QList<Recorded> Recorder::run()
{
    readMounts();
    recordComputer();
    recordProcessors();
    recordBlockDevices();
    recordBatteries();
    recordShares();
    return m_devices;
}

// mountinfo escapes blanks, tabs, newlines and backslashes as octal.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray result;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                result.append(char(code));
                i += 3;
                continue;
            }
        }
        result.append(field.at(i));
    }
    return QString::fromUtf8(result);
}

void Recorder::readMounts()
{
    QByteArray content;
    if (!read(QStringLiteral("proc/self/mountinfo"), &content, true)) {
        return;
    }
    for (const QByteArray &line : content.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const int separator = fields.indexOf("-");
        if (separator < 5 || fields.size() < separator + 3) {
            continue;
        }
        m_mounts.append(Mount{QString::fromLatin1(fields.at(2)), unescapeMountField(fields.at(3)), unescapeMountField(fields.at(4)),
                              unescapeMountField(fields.at(separator + 1)), unescapeMountField(fields.at(separator + 2))});
    }
}

void Recorder::recordComputer()
{
    QString name = attribute(QStringLiteral("sys/class/dmi/id/product_name"));
    if (name.isEmpty()) {
        name = attribute(QStringLiteral("proc/device-tree/model"));
    }
    if (name.isEmpty()) {
        name = attribute(QStringLiteral("proc/sys/kernel/hostname"));
    }
    Recorded &computer = add(QStringLiteral("computer"), QString());
    computer.set(Fake::DeviceKeys::name, name.isEmpty() ? QStringLiteral("Computer") : name);
    const QString vendor = attribute(QStringLiteral("sys/class/dmi/id/sys_vendor"));
    if (!vendor.isEmpty()) {
        computer.set(Fake::DeviceKeys::vendor, vendor);
    }
    m_computer = computer.udi;
}

void Recorder::recordProcessors()
{
    QByteArray content;
    if (!read(QStringLiteral("proc/cpuinfo"), &content, true)) {
        return;
    }
    // Blocks of "key : value" lines, one block per processor.
    QList<QHash<QString, QString>> blocks{QHash<QString, QString>()};
    for (const QByteArray &line : content.split('\n')) {
        const int colon = line.indexOf(':');
        if (line.trimmed().isEmpty()) {
            if (!blocks.last().isEmpty()) {
                blocks.append(QHash<QString, QString>());
            }
            continue;
        }
        if (colon > 0) {
            blocks.last().insert(QString::fromUtf8(line.left(colon)).trimmed(), QString::fromUtf8(line.mid(colon + 1)).trimmed());
        }
    }
    // The CPU flags that stand for the words of the instruction-set table.
    static const std::pair<const char *, const char *> flagWords[] = {
        {"mmx", "mmx"}, {"sse", "sse"}, {"sse2", "sse2"}, {"pni", "sse3"}, {"sse3", "sse3"}, {"sse4_1", "sse4"}, {"3dnow", "3dnow"}, {"altivec", "altivec"},
    };
    const FakeKey &instructionSets = Fake::ProcessorKeys::instructionSets;

    for (const QHash<QString, QString> &block : qAsConst(blocks)) {
        bool isNumber = false;
        const int number = block.value(QStringLiteral("processor")).toInt(&isNumber);
        if (!isNumber || number < 0) {
            continue;
        }
        Recorded &processor = add(QStringLiteral("cpu%1").arg(number), m_computer);
        QString name = block.value(QStringLiteral("model name"));
        if (name.isEmpty()) {
            name = block.value(QStringLiteral("cpu model"), QStringLiteral("Processor %1").arg(number));
        }
        processor.set(Fake::DeviceKeys::name, name);
        if (!block.value(QStringLiteral("vendor_id")).isEmpty()) {
            processor.set(Fake::DeviceKeys::vendor, block.value(QStringLiteral("vendor_id")));
        }
        processor.set(Fake::DeviceKeys::interfaces, QStringLiteral("Processor"));
        processor.set(Fake::ProcessorKeys::number, QString::number(number));

        const QString cpufreq = QStringLiteral("sys/devices/system/cpu/cpu%1/cpufreq/").arg(number);
        bool ok = false;
        const qlonglong maximum = attribute(cpufreq + QStringLiteral("cpuinfo_max_freq")).toLongLong(&ok);
        if (ok && maximum > 0 && maximum / 1000 <= std::numeric_limits<int>::max()) {
            processor.set(Fake::ProcessorKeys::maxSpeed, QString::number(maximum / 1000)); // kHz to MHz
        }
        const qlonglong minimum = attribute(cpufreq + QStringLiteral("cpuinfo_min_freq")).toLongLong(&ok);
        const bool scales = ok && maximum > 0 && minimum < maximum;
        processor.set(Fake::ProcessorKeys::canChangeFrequency, scales ? QStringLiteral("true") : QStringLiteral("false"));

        QStringList flags = block.value(QStringLiteral("flags")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        flags += block.value(QStringLiteral("Features")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (block.value(QStringLiteral("cpu")).contains(QLatin1String("altivec"))) {
            flags.append(QStringLiteral("altivec"));
        }
        QSet<QString> words;
        for (const auto &flagWord : flagWords) {
            if (flags.contains(QLatin1String(flagWord.first))) {
                words.insert(QLatin1String(flagWord.second));
            }
        }
        QStringList sets;
        for (const QString &word : instructionSets.wordTexts()) {
            if (words.contains(word)) {
                sets.append(word);
            }
        }
        if (!sets.isEmpty()) {
            processor.set(instructionSets, sets.join(QLatin1Char(',')));
        }
    }
}

// The bus a block device hangs on, told by its place in the device tree.
QString busOf(const QString &devicePath)
{
    if (devicePath.contains(QLatin1String("/usb"))) {
        return QStringLiteral("usb");
    }
    if (devicePath.contains(QLatin1String("/firewire")) || devicePath.contains(QLatin1String("/fw"))) {
        return QStringLiteral("ieee1394");
    }
    if (devicePath.contains(QLatin1String("/ata"))) {
        return QStringLiteral("sata");
    }
    static const QRegularExpression scsiHost(QStringLiteral("/host[0-9]+/target"));
    if (devicePath.contains(scsiHost)) {
        return QStringLiteral("scsi");
    }
    return QString(); // NVMe, virtio, MMC and the like: the table's fall-back, Platform
}

// udev's ID_CDROM_* flags and the medium words they stand for.
const std::pair<const char *, const char *> mediumFlags[] = {
    {"ID_CDROM_CD_R", "cdr"},
    {"ID_CDROM_CD_RW", "cdrw"},
    {"ID_CDROM_DVD", "dvd"},
    {"ID_CDROM_DVD_R", "dvdr"},
    {"ID_CDROM_DVD_RW", "dvdrw"},
    {"ID_CDROM_DVD_RAM", "dvdram"},
    {"ID_CDROM_DVD_PLUS_R", "dvdplusr"},
    {"ID_CDROM_DVD_PLUS_RW", "dvdplusrw"},
    {"ID_CDROM_DVD_PLUS_R_DL", "dvdplusrdl"},
    {"ID_CDROM_DVD_PLUS_RW_DL", "dvdplusrwdl"},
    {"ID_CDROM_BD", "bd"},
    {"ID_CDROM_BD_R", "bdr"},
    {"ID_CDROM_BD_RE", "bdre"},
    {"ID_CDROM_HDDVD", "hddvd"},
    {"ID_CDROM_HDDVD_R", "hddvdr"},
    {"ID_CDROM_HDDVD_RW", "hddvdrw"},
};

// "major:minor" as the machine description's two numbers, when both fit.
bool deviceNumbers(const QString &dev, QString *major, QString *minor)
{
    const QStringList numbers = dev.split(QLatin1Char(':'));
    bool majorOk = false;
    bool minorOk = false;
    if (numbers.size() == 2) {
        numbers.at(0).toInt(&majorOk);
        numbers.at(1).toInt(&minorOk);
    }
    if (!majorOk || !minorOk) {
        return false;
    }
    *major = numbers.at(0);
    *minor = numbers.at(1);
    return true;
}

void Recorder::recordBlockDevices()
{
    for (const QString &name : entries(QStringLiteral("sys/block"), true)) {
        const QString base = QStringLiteral("sys/block/") + name;
        // Loop, RAM, zram, device-mapper and RAID devices are no drives.
        const QString devicePath = QFileInfo(path(base)).canonicalFilePath();
        if (devicePath.isEmpty() || devicePath.contains(QLatin1String("/devices/virtual/"))) {
            continue;
        }
        QString major;
        QString minor;
        const bool numbered = deviceNumbers(attribute(base + QStringLiteral("/dev")), &major, &minor);
        const QHash<QString, QString> udev = udevProperties(numbered ? major + QLatin1Char(':') + minor : QString());

        const bool optical = attribute(base + QStringLiteral("/device/type")) == QLatin1String("5") || name.startsWith(QLatin1String("sr"));
        QString driveType = QStringLiteral("disk");
        if (optical) {
            driveType = QStringLiteral("cdrom");
        } else if (name.startsWith(QLatin1String("mmcblk"))) {
            driveType = QStringLiteral("sd_mmc");
        } else if (name.startsWith(QLatin1String("fd"))) {
            driveType = QStringLiteral("floppy");
        }
        const QString bus = busOf(devicePath);

        Recorded &drive = add(QStringLiteral("drive_") + name, m_computer);
        const QString model = attribute(base + QStringLiteral("/device/model"));
        drive.set(Fake::DeviceKeys::name, !model.isEmpty() ? model : (optical ? QStringLiteral("Optical drive ") : QStringLiteral("Disk ")) + name);
        // Some buses give a number for a vendor, and the SCSI layer names
        // every SATA disk's vendor "ATA"; neither is the maker.
        const QString vendor = attribute(base + QStringLiteral("/device/vendor"));
        if (!vendor.isEmpty() && !vendor.startsWith(QLatin1String("0x")) && vendor != QLatin1String("ATA")) {
            drive.set(Fake::DeviceKeys::vendor, vendor);
        }
        drive.set(Fake::DeviceKeys::interfaces, optical ? QStringLiteral("Block,StorageDrive,OpticalDrive") : QStringLiteral("Block,StorageDrive"));
        if (!bus.isEmpty()) {
            drive.set(Fake::StorageDriveKeys::bus, bus);
        }
        drive.set(Fake::StorageDriveKeys::driveType, driveType);
        drive.set(Fake::StorageDriveKeys::isRemovable, attribute(base + QStringLiteral("/removable")) == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false"));
        drive.set(Fake::StorageDriveKeys::isHotpluggable, bus == QLatin1String("usb") || bus == QLatin1String("ieee1394") ? QStringLiteral("true") : QStringLiteral("false"));
        bool sized = false;
        const qulonglong sectors = attribute(base + QStringLiteral("/size")).toULongLong(&sized);
        const QString size = sized && sectors <= std::numeric_limits<qulonglong>::max() / 512 ? QString::number(sectors * 512) : QString();
        if (!size.isEmpty()) {
            drive.set(Fake::StorageDriveKeys::size, size);
        }
        if (numbered) {
            drive.set(Fake::BlockKeys::deviceMajor, major);
            drive.set(Fake::BlockKeys::deviceMinor, minor);
        }
        drive.set(Fake::BlockKeys::device, QStringLiteral("/dev/") + name);
        if (optical) {
            QStringList media;
            for (const auto &flag : mediumFlags) {
                if (udev.value(QLatin1String(flag.first)) == QLatin1String("1")) {
                    media.append(QLatin1String(flag.second));
                }
            }
            if (!media.isEmpty()) {
                drive.set(Fake::OpticalDriveKeys::supportedMedia, media.join(QLatin1Char(',')));
            }
        }
        const QString driveUdi = drive.udi;

        QList<std::pair<int, QString>> partitions;
        for (const QString &entry : entries(base, false)) {
            if (QFileInfo(path(base + QLatin1Char('/') + entry + QStringLiteral("/partition"))).exists()) {
                partitions.append({attribute(base + QLatin1Char('/') + entry + QStringLiteral("/partition")).toInt(), entry});
            }
        }
        std::sort(partitions.begin(), partitions.end());
        if (partitions.isEmpty()) {
            // A file system on the whole disk, or a disc in an optical drive.
            bool mounted = false;
            for (const Mount &mount : qAsConst(m_mounts)) {
                mounted = mounted || (numbered && mount.device == major + QLatin1Char(':') + minor);
            }
            if (mounted || !udev.value(QStringLiteral("ID_FS_TYPE")).isEmpty()) {
                recordVolume(name, base, driveUdi, major, minor);
            }
            continue;
        }

        const QString tableType = udev.value(QStringLiteral("ID_PART_TABLE_TYPE"));
        Recorded &table = add(QStringLiteral("volume_") + name + QStringLiteral("_table"), driveUdi);
        table.set(Fake::DeviceKeys::name, tableType.isEmpty() ? QStringLiteral("Partition table") : tableType.toUpper() + QStringLiteral(" partition table"));
        table.set(Fake::DeviceKeys::interfaces, QStringLiteral("Block,StorageVolume"));
        table.set(Fake::StorageVolumeKeys::usage, QStringLiteral("partitiontable"));
        if (!size.isEmpty()) {
            table.set(Fake::StorageVolumeKeys::size, size);
        }
        if (numbered) {
            table.set(Fake::BlockKeys::deviceMajor, major);
            table.set(Fake::BlockKeys::deviceMinor, minor);
        }
        table.set(Fake::BlockKeys::device, QStringLiteral("/dev/") + name);

        for (const auto &partition : qAsConst(partitions)) {
            const QString partitionBase = base + QLatin1Char('/') + partition.second;
            QString partitionMajor;
            QString partitionMinor;
            deviceNumbers(attribute(partitionBase + QStringLiteral("/dev")), &partitionMajor, &partitionMinor);
            recordVolume(partition.second, partitionBase, driveUdi, partitionMajor, partitionMinor);
        }
    }
}

void Recorder::recordVolume(const QString &name, const QString &base, const QString &drive, const QString &major, const QString &minor)
{
    const bool numbered = !major.isEmpty();
    const QString device = major + QLatin1Char(':') + minor;
    const QHash<QString, QString> udev = udevProperties(numbered ? device : QString());
    const Mount *mount = nullptr;
    for (const Mount &candidate : qAsConst(m_mounts)) {
        // The mount of the whole file system wins over bind mounts of its parts.
        if (numbered && candidate.device == device && (!mount || (candidate.root == QLatin1String("/") && mount->root != QLatin1String("/")))) {
            mount = &candidate;
        }
    }

    QString usage;
    bool known = false;
    Fake::StorageVolumeKeys::usage.lookup(udev.value(QStringLiteral("ID_FS_USAGE")), &known);
    if (known) {
        usage = udev.value(QStringLiteral("ID_FS_USAGE"));
    } else if (mount) {
        usage = QStringLiteral("filesystem");
    }
    const bool accessible = usage == QLatin1String("filesystem");
    QString fsType = udev.value(QStringLiteral("ID_FS_TYPE"));
    if (fsType.isEmpty() && mount) {
        fsType = mount->fsType;
    }
    QString label = udev.value(QStringLiteral("ID_FS_LABEL_ENC"));
    if (!label.isEmpty()) {
        // udev writes unsafe characters as \xNN.
        QByteArray bytes;
        const QByteArray encoded = label.toUtf8();
        for (int i = 0; i < encoded.size(); ++i) {
            bool ok = false;
            if (encoded.at(i) == '\\' && i + 3 < encoded.size() && encoded.at(i + 1) == 'x') {
                const int code = encoded.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    bytes.append(char(code));
                    i += 3;
                    continue;
                }
            }
            bytes.append(encoded.at(i));
        }
        label = QString::fromUtf8(bytes);
    } else {
        label = udev.value(QStringLiteral("ID_FS_LABEL"));
    }
    const QString uuid = udev.value(QStringLiteral("ID_FS_UUID"));

    Recorded &volume = add(QStringLiteral("volume_") + name, drive);
    volume.set(Fake::DeviceKeys::name, label.isEmpty() ? name : label);
    volume.set(Fake::DeviceKeys::interfaces, accessible ? QStringLiteral("Block,StorageVolume,StorageAccess") : QStringLiteral("Block,StorageVolume"));
    if (!usage.isEmpty()) {
        volume.set(Fake::StorageVolumeKeys::usage, usage);
    }
    if (!fsType.isEmpty()) {
        volume.set(Fake::StorageVolumeKeys::fsType, fsType);
    }
    if (!label.isEmpty()) {
        volume.set(Fake::StorageVolumeKeys::label, label);
    }
    if (!uuid.isEmpty()) {
        volume.set(Fake::StorageVolumeKeys::uuid, uuid);
    }
    bool sized = false;
    const qulonglong sectors = attribute(base + QStringLiteral("/size")).toULongLong(&sized);
    if (sized && sectors <= std::numeric_limits<qulonglong>::max() / 512) {
        volume.set(Fake::StorageVolumeKeys::size, QString::number(sectors * 512));
    }
    if (numbered) {
        volume.set(Fake::BlockKeys::deviceMajor, major);
        volume.set(Fake::BlockKeys::deviceMinor, minor);
    }
    volume.set(Fake::BlockKeys::device, QStringLiteral("/dev/") + name);
    if (accessible) {
        volume.set(Fake::DeviceKeys::isMounted, mount ? QStringLiteral("true") : QStringLiteral("false"));
        if (mount) {
            volume.set(Fake::StorageAccessKeys::mountPoint, mount->mountPoint);
        }
    }
}

// A number of a power-supply attribute, scaled; false when absent.
bool scaled(const QString &text, double divisor, double *value)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok) {
        *value = number / divisor;
    }
    return ok;
}

QString decimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void Recorder::recordBatteries()
{
    for (const QString &name : entries(QStringLiteral("sys/class/power_supply"), false)) {
        const QString base = QStringLiteral("sys/class/power_supply/") + name + QLatin1Char('/');
        const QString type = attribute(base + QStringLiteral("type"));
        if (type != QLatin1String("Battery") && type != QLatin1String("UPS")) {
            continue;
        }
        const bool device = attribute(base + QStringLiteral("scope")) == QLatin1String("Device");
        Recorded &battery = add(QStringLiteral("battery_") + name, m_computer);
        const QString model = attribute(base + QStringLiteral("model_name"));
        battery.set(Fake::DeviceKeys::name, model.isEmpty() ? QStringLiteral("Battery ") + name : model);
        const QString manufacturer = attribute(base + QStringLiteral("manufacturer"));
        if (!manufacturer.isEmpty()) {
            battery.set(Fake::DeviceKeys::vendor, manufacturer);
        }
        battery.set(Fake::DeviceKeys::interfaces, QStringLiteral("Battery"));
        const QString present = attribute(base + QStringLiteral("present"));
        battery.set(Fake::BatteryKeys::isPresent, present.isEmpty() || present == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false"));
        if (type == QLatin1String("UPS")) {
            battery.set(Fake::BatteryKeys::batteryType, QStringLiteral("ups"));
        } else if (!device) {
            battery.set(Fake::BatteryKeys::batteryType, QStringLiteral("primary"));
        }

        // Energy in µWh, or else charge in µAh; levels are written in milli
        // units, which fit the reader's int.
        QString unit = QStringLiteral("energy");
        if (attribute(base + QStringLiteral("energy_now")).isEmpty()) {
            unit = QStringLiteral("charge");
        }
        double now = 0;
        double full = 0;
        double design = 0;
        const bool hasNow = scaled(attribute(base + unit + QStringLiteral("_now")), 1000, &now);
        const bool hasFull = scaled(attribute(base + unit + QStringLiteral("_full")), 1000, &full);
        const bool hasDesign = scaled(attribute(base + unit + QStringLiteral("_full_design")), 1000, &design);
        const double intMax = std::numeric_limits<int>::max();
        if (hasNow && hasFull && now >= 0 && now <= intMax && full >= 0 && full <= intMax) {
            battery.set(Fake::BatteryKeys::currentLevel, QString::number(qlonglong(now)));
            battery.set(Fake::BatteryKeys::lastFullLevel, QString::number(qlonglong(full)));
        } else {
            double percent = 0;
            if (scaled(attribute(base + QStringLiteral("capacity")), 1, &percent) && percent >= 0 && percent <= intMax) {
                battery.set(Fake::BatteryKeys::currentLevel, QString::number(qlonglong(percent)));
                battery.set(Fake::BatteryKeys::lastFullLevel, QStringLiteral("100"));
            }
        }
        // The capacity of the battery itself: how much of its design it still holds.
        if (hasFull && hasDesign && design > 0 && full / design * 100 <= intMax) {
            battery.set(Fake::BatteryKeys::capacity, QString::number(qlonglong(full / design * 100)));
        }
        battery.set(Fake::BatteryKeys::isPowerSupply, device ? QStringLiteral("false") : QStringLiteral("true"));
        static const std::pair<const char *, const char *> states[] = {
            {"Charging", "charging"}, {"Discharging", "discharging"}, {"Full", "fullyCharged"}, {"Not charging", "noCharge"}};
        const QString status = attribute(base + QStringLiteral("status"));
        for (const auto &state : states) {
            if (status == QLatin1String(state.first)) {
                battery.set(Fake::BatteryKeys::chargeState, QLatin1String(state.second));
            }
        }
        double seconds = 0;
        if (scaled(attribute(base + QStringLiteral("time_to_empty_now")), 1, &seconds) && seconds >= 0 && seconds < 1e15) {
            battery.set(Fake::BatteryKeys::timeToEmpty, QString::number(qlonglong(seconds)));
            battery.set(Fake::BatteryKeys::remainingTime, QString::number(qlonglong(seconds)));
        }
        if (scaled(attribute(base + QStringLiteral("time_to_full_now")), 1, &seconds) && seconds >= 0 && seconds < 1e15) {
            battery.set(Fake::BatteryKeys::timeToFull, QString::number(qlonglong(seconds)));
        }
        static const std::pair<const char *, int> technologies[] = {
            {"Li-ion", 1}, {"Li-poly", 2}, {"LiFe", 3}, {"NiCd", 5}, {"NiMH", 6}};
        const QString technology = attribute(base + QStringLiteral("technology"));
        for (const auto &known : technologies) {
            if (technology == QLatin1String(known.first)) {
                battery.set(Fake::BatteryKeys::technology, QString::number(known.second));
            }
        }
        double value = 0;
        if (unit == QLatin1String("energy")) {
            if (hasNow) {
                battery.set(Fake::BatteryKeys::energy, decimal(now / 1000)); // mWh to Wh
            }
            if (hasFull) {
                battery.set(Fake::BatteryKeys::energyFull, decimal(full / 1000));
            }
            if (hasDesign) {
                battery.set(Fake::BatteryKeys::energyFullDesign, decimal(design / 1000));
            }
            if (scaled(attribute(base + QStringLiteral("power_now")), 1e6, &value)) {
                battery.set(Fake::BatteryKeys::energyRate, decimal(value)); // µW to W
            }
        }
        if (scaled(attribute(base + QStringLiteral("voltage_now")), 1e6, &value)) {
            battery.set(Fake::BatteryKeys::voltage, decimal(value)); // µV to V
        }
        if (scaled(attribute(base + QStringLiteral("temp")), 10, &value)) {
            battery.set(Fake::BatteryKeys::temperature, decimal(value)); // tenths of a degree Celsius
        }
        const QString serial = attribute(base + QStringLiteral("serial_number"));
        if (!serial.isEmpty()) {
            battery.set(Fake::BatteryKeys::serial, serial);
        }
    }
}

// The URL of a network file system's mount source: "server:/path" for NFS,
// "//server/share" for SMB.
QString shareUrl(const QString &type, const QString &source)
{
    if (type == QLatin1String("nfs")) {
        static const QRegularExpression nfs(QStringLiteral("^(\\[[^\\]]+\\]|[^:/]+):(/.*)$"));
        const QRegularExpressionMatch match = nfs.match(source);
        return match.hasMatch() ? QStringLiteral("nfs://") + match.captured(1) + match.captured(2) : QString();
    }
    return source.startsWith(QLatin1String("//")) ? QStringLiteral("smb:") + source : QString();
}

void Recorder::recordShares()
{
    static const std::pair<const char *, const char *> shareTypes[] = {{"nfs", "nfs"}, {"nfs4", "nfs"}, {"cifs", "cifs"}, {"smb3", "smb3"}};
    for (const Mount &mount : qAsConst(m_mounts)) {
        QString type;
        for (const auto &shareType : shareTypes) {
            if (mount.fsType == QLatin1String(shareType.first)) {
                type = QLatin1String(shareType.second);
            }
        }
        if (type.isEmpty()) {
            continue;
        }
        Recorded &share = add(QStringLiteral("share") + (mount.mountPoint == QLatin1String("/") ? QStringLiteral("_root") : mount.mountPoint), m_computer);
        share.set(Fake::DeviceKeys::name, mount.source);
        share.set(Fake::DeviceKeys::interfaces, QStringLiteral("NetworkShare,StorageAccess"));
        share.set(Fake::NetworkShareKeys::type, type);
        const QString url = shareUrl(type, mount.source);
        if (!url.isEmpty() && Fake::NetworkShareKeys::url.toUrl(url).isValid()) {
            share.set(Fake::NetworkShareKeys::url, url);
        }
        share.set(Fake::DeviceKeys::isMounted, QStringLiteral("true"));
        share.set(Fake::StorageAccessKeys::mountPoint, mount.mountPoint);
    }
}

// XML 1.0 cannot hold most control characters, not even escaped.
QString xmlText(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            result += c;
        }
    }
    return result;
}

QByteArray toXml(const QList<Recorded> &devices, const QString &root)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    QString from = root;
    // A comment cannot hold "--".
    from.replace(QLatin1String("--"), QLatin1String("- -"));
    writer.writeComment(QStringLiteral(" Recorded by kaldo-hardware record from %1 ").arg(xmlText(from)));
    writer.writeStartElement(QStringLiteral("machine"));
    for (const Recorded &device : devices) {
        writer.writeStartElement(QStringLiteral("device"));
        writer.writeAttribute(QStringLiteral("udi"), device.udi);
        for (const auto &property : device.properties) {
            writer.writeStartElement(QStringLiteral("property"));
            writer.writeAttribute(QStringLiteral("key"), property.first);
            writer.writeCharacters(xmlText(property.second));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QByteArray toJson(const QList<Recorded> &devices)
{
    QJsonArray array;
    for (const Recorded &device : devices) {
        QJsonObject properties;
        for (const auto &property : device.properties) {
            properties.insert(property.first, property.second);
        }
        array.append(QJsonObject{{QStringLiteral("udi"), device.udi}, {QStringLiteral("properties"), properties}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), array}}).toJson(QJsonDocument::Indented);
}

// Writes @p document to @p path, replacing the file only once every byte is
// on the disk; false, with the reason in @p reason, when any step fails, and
// then the old file is kept.
bool writeFile(const QString &path, const QByteArray &document, QString *reason)
{
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly)) {
        *reason = output.errorString();
        return false;
    }
    // write() may only buffer, and commit() does not tell when the buffer
    // could not be written (a full disk): flushed and synced first, every
    // step checked. Qt does not keep the cause of a write that stopped
    // short, errno does.
    errno = 0;
    if (output.write(document) != document.size() || !output.flush()) {
        *reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : output.errorString();
        output.cancelWriting();
        return false;
    }
    if (::fsync(output.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        output.cancelWriting();
        return false;
    }
    if (!output.commit()) {
        *reason = output.errorString();
        return false;
    }
    return true;
}
}

int runRecord(const Tool::Arguments &args)
{
    using Tool::Text;
    QCommandLineParser parser;
    const QCommandLineOption rootOption(QStringLiteral("root"), Text::tr("Read proc/, sys/ and run/udev/ below DIR instead of /."),
                                        QStringLiteral("DIR"), QStringLiteral("/"));
    const QCommandLineOption outputOption(QStringLiteral("output"), Text::tr("Write to FILE instead of standard output."), QStringLiteral("FILE"));
    parser.addOption(rootOption);
    parser.addOption(outputOption);
    const int status = Tool::parse(parser, args, QStringLiteral("[--root DIR] [--output FILE] [--json]"),
                                   Text::tr("Writes a machine description of the machine this runs on: the computer,\n"
                                            "its processors, block devices as drives and volumes, batteries and mounted\n"
                                            "network shares, read from /proc, /sys and udev's database without\n"
                                            "privileges. Sources that cannot be read are skipped with a note. --json\n"
                                            "writes the same devices as JSON instead (not loadable by the library)."));
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("record takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    const QString root = parser.value(rootOption);
    if (!QFileInfo(root).isDir()) {
        Tool::error(Text::tr("the root %1 is not a directory").arg(root));
        return Tool::Failure;
    }

    const QList<Recorded> devices = Recorder(root).run();
    const QByteArray document = parser.isSet(Tool::jsonOption()) ? toJson(devices) : toXml(devices, root);
    if (!parser.isSet(outputOption)) {
        // Whether it got there is checked before the program ends.
        Tool::writeOut(document);
        return Tool::Success;
    }
    QString reason;
    if (!writeFile(parser.value(outputOption), document, &reason)) {
        Tool::error(Text::tr("cannot write %1: %2").arg(parser.value(outputOption), reason));
        return Tool::Failure;
    }
    return Tool::Success;
}
