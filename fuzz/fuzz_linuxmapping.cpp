// SPDX-License-Identifier: MIT
// Any bytes as what Linux tells of one device: its udev properties and
// sysfs attributes in umockdev's text format, with the mount table and
// /proc/cpuinfo around it. The Linux backend's mapping makes its devices,
// and each of them goes through the interface objects the frontend would
// get. Whatever the texts, nothing may crash, and the values keep the
// ranges the capabilities promise.
//
//   P: /devices/...            the syspath below /sys
//   E: KEY=value               a udev property (SUBSYSTEM, DEVTYPE, MAJOR, MINOR, DEVNAME, ID_*, ...)
//   A: name=value              a sysfs attribute; \n stands for a line feed
//   X: ancestor SUBSYSTEM      an ancestor of that subsystem
//   X: partitions              a disk with partitions
//   X: slave SYSPATH           a device the device is built on
//   I: KEY=value               a udev property of an input device beside it
//   M: MAJ:MIN ROOT TARGET FSTYPE SOURCE   a line of the mount table
//   C: text                    a line of /proc/cpuinfo
//   U: Key=T:value             a property of the UPower device that stands for
//                              the device (T: u, x, d, b or s, its D-Bus type);
//                              with one, UPower is the source of batteries
//   H: MAJ:MIN ignore system   UDisks2's hints for a block device (0 or 1 each)
//   R: name                    a D-Bus error name a UDisks2 call failed with

#include "fuzzsupport.h"
#include "linuxdevice.h"
#include "madeupsource.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

#include <sys/sysmacros.h>

using namespace Kaldo::Backends::Linux;
using Kaldo::DeviceInterface;

namespace
{
std::pair<QByteArray, QByteArray> keyValue(const QByteArray &text)
{
    const int equals = text.indexOf('=');
    return equals < 0 ? std::make_pair(text, QByteArray()) : std::make_pair(text.left(equals), text.mid(equals + 1));
}

MountEntry mountEntry(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    MountEntry entry;
    const QList<QByteArray> numbers = fields.value(0).split(':');
    entry.device = makedev(numbers.value(0).toUInt(), numbers.value(1).toUInt());
    entry.root = QString::fromUtf8(fields.value(1));
    entry.target = QString::fromUtf8(fields.value(2));
    entry.fsType = QString::fromUtf8(fields.value(3));
    entry.source = QString::fromUtf8(fields.value(4));
    takeDeletedMark(entry);
    return entry;
}

// A D-Bus value of the type its first letter names ("d:12.5").
QVariant dbusValue(const QByteArray &text)
{
    const QByteArray value = text.mid(2);
    switch (text.isEmpty() ? ' ' : text.at(0)) {
    case 'u':
        return value.toUInt();
    case 'x':
        return value.toLongLong();
    case 'd':
        return value.toDouble();
    case 'b':
        return value == "true";
    default:
        return QString::fromUtf8(value);
    }
}

// Every accessor of every interface object, as the frontend and an application would call them.
void exercise(const DeviceData &data)
{
    DeviceState state(data);
    LinuxDevice device(&state, nullptr);
    KALDO_FUZZ_CHECK(device.udi() == data.udi);
    (void)device.icon();
    (void)device.emblems();
    (void)device.displayName();
    for (int type = 0; type <= DeviceInterface::NetworkShare + 1; ++type) {
        const bool offered = device.queryDeviceInterface(DeviceInterface::Type(type));
        QObject *iface = device.createDeviceInterface(DeviceInterface::Type(type));
        KALDO_FUZZ_CHECK(offered == (iface != nullptr));
        if (iface) {
            KaldoFuzz::exerciseObject(iface, {QString(), QStringLiteral("mtp"), QStringLiteral("gphoto"), QStringLiteral("ptp")});
        }
    }
    // A change of the state reaches the interface objects' signals.
    DeviceData changed = data;
    changed.properties.insert(QStringLiteral("FUZZ"), QStringLiteral("1"));
    changed.access.accessible = !data.access.accessible;
    changed.battery.chargePercent = 100 - data.battery.chargePercent;
    state.setData(changed);
}

void check(const DeviceData &data, const MountTable &mounts)
{
    KALDO_FUZZ_CHECK(data.udi.startsWith(udiPrefix()));
    KALDO_FUZZ_CHECK(data.offers(DeviceInterface::GenericInterface));
    const BatteryData &battery = data.battery;
    KALDO_FUZZ_CHECK(battery.chargePercent >= 0 && battery.chargePercent <= 100);
    KALDO_FUZZ_CHECK(battery.capacity >= 0 && battery.capacity <= 100);
    KALDO_FUZZ_CHECK(battery.timeToEmpty >= 0 && battery.timeToFull >= 0);
    KALDO_FUZZ_CHECK(battery.remainingTime == -1 || battery.remainingTime > 0);
    KALDO_FUZZ_CHECK(data.processor.maxSpeed >= 0);
    // A volume on its drive's own node hangs below the drive.
    if (data.udi.endsWith(QLatin1String("/volume"))) {
        KALDO_FUZZ_CHECK(data.parentUdi + QStringLiteral("/volume") == data.udi);
    }
    if (data.offers(DeviceInterface::StorageAccess)) {
        // Not accessible at a path, but where a mount's directory was deleted.
        KALDO_FUZZ_CHECK(data.access.accessible || data.access.filePath.isEmpty()
                         || std::any_of(mounts.cbegin(), mounts.cend(), [&data](const MountEntry &entry) {
                                return entry.deleted && entry.target == data.access.filePath;
                            }));
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(KaldoFuzz::messageHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), int(size));
    KaldoTest::MadeUpSource source;
    source.path.clear();
    source.subsystemName.clear();
    source.type.clear();
    source.name.clear();
    source.node.clear();
    MountTable mounts;
    QByteArray cpuinfo;
    QVariantMap upower;
    QHash<dev_t, StorageHints> hints;
    for (const QByteArray &line : input.split('\n')) {
        const QByteArray value = line.mid(3);
        if (line.startsWith("P: ")) {
            source.path = "/sys" + value;
            source.name = value.mid(value.lastIndexOf('/') + 1);
        } else if (line.startsWith("E: ")) {
            const auto property = keyValue(value);
            source.props.insert(property.first, property.second);
            // What udev tells of its own as properties too.
            if (property.first == "SUBSYSTEM") {
                source.subsystemName = property.second;
            } else if (property.first == "DEVTYPE") {
                source.type = property.second;
            } else if (property.first == "DEVNAME") {
                source.node = property.second;
            }
        } else if (line.startsWith("A: ")) {
            auto attribute = keyValue(value);
            source.attributes.insert(attribute.first, attribute.second.replace("\\n", "\n"));
        } else if (line.startsWith("X: ancestor ")) {
            source.ancestors.append(line.mid(12));
        } else if (line.startsWith("X: partitions")) {
            source.partitions = true;
        } else if (line.startsWith("X: slave ")) {
            source.slaveList.append(line.mid(9));
        } else if (line.startsWith("I: ")) {
            auto &inputs = source.siblingList["input"];
            if (inputs.isEmpty()) {
                inputs.append(QHash<QByteArray, QByteArray>());
            }
            const auto property = keyValue(value);
            inputs.first().insert(property.first, property.second);
        } else if (line.startsWith("M: ")) {
            mounts.append(mountEntry(value));
        } else if (line.startsWith("C: ")) {
            cpuinfo += value + '\n';
        } else if (line.startsWith("U: ")) {
            const auto property = keyValue(value);
            upower.insert(QString::fromUtf8(property.first), dbusValue(property.second));
        } else if (line.startsWith("H: ")) {
            const QList<QByteArray> fields = value.split(' ');
            const QList<QByteArray> numbers = fields.value(0).split(':');
            StorageHints hint;
            hint.ignore = fields.value(1) == "1";
            hint.system = fields.value(2) == "1";
            hints.insert(makedev(numbers.value(0).toUInt(), numbers.value(1).toUInt()), hint);
        } else if (line.startsWith("R: ")) {
            const Kaldo::ErrorType error = storageError(QString::fromUtf8(value));
            KALDO_FUZZ_CHECK(error >= Kaldo::UnauthorizedOperation && error <= Kaldo::InvalidOption);
        }
    }
    source.number = makedev(source.props.value("MAJOR").toUInt(), source.props.value("MINOR").toUInt());
    Context context;
    context.mounts = mountsByDevice(mounts);
    context.cpus = parseCpuInfo(cpuinfo);
    context.instructionSets = Kaldo::Processor::IntelMmx | Kaldo::Processor::IntelSse;
    context.playerProtocols = [](const QString &name) {
        return QStringList{name, QStringLiteral("mtp")};
    };
    context.isDirectory = [](const QString &path) {
        return path.size() % 2 == 0;
    };
    context.storageHints = hints;
    if (!upower.isEmpty()) {
        context.upower = true;
        context.upowerSupplies.insert(source.path, upower);
    }

    // The mount that holds the device's path, were it a file.
    const int holder = mountHolding(mounts, QString::fromUtf8(source.path));
    KALDO_FUZZ_CHECK(holder >= -1 && holder < mounts.size());

    QVector<DeviceData> devices = mapDevice(source, context);
    KALDO_FUZZ_CHECK(devices.size() <= 2);
    devices += mapShares(mounts);
    if (!upower.isEmpty()) {
        devices += mapUPowerDevices({{QStringLiteral("/org/freedesktop/UPower/devices/") + QString::fromUtf8(source.sysname()), upower}});
    }
    devices.append(mapRoot(&source, source.attribute("model")));
    for (const DeviceData &data : qAsConst(devices)) {
        check(data, mounts);
        exercise(data);
    }
    return 0;
}
