// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_MAPPING_H
#define KALDO_BACKENDS_LINUX_MAPPING_H

// From what Linux tells of a device (udev's properties, sysfs attributes,
// the mount table, /proc/cpuinfo) to the capability values the backend
// answers. Every capability has its table here, and nothing else in the
// backend interprets a property or an attribute text. The functions are
// pure: they read only what they are given, so that the fuzzer can feed
// them anything.

#include "devicedata.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QVariantMap>
#include <QtCore/QVector>

#include <functional>

#include <sys/types.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** The prefix of every UDI of the backend; the UDI of its root device. */
QString udiPrefix();
/** The UDI of the device at @p syspath ("/sys/devices/..."). */
QString udiOfSyspath(const QByteArray &syspath);

/** What udev tells of one device. */
class Source
{
public:
    virtual ~Source();

    virtual QByteArray syspath() const = 0;
    virtual QByteArray subsystem() const = 0;
    virtual QByteArray devtype() const = 0;
    virtual QByteArray sysname() const = 0;
    /** The device node ("/dev/sda"); empty when there is none. */
    virtual QByteArray devnode() const = 0;
    virtual dev_t devnum() const = 0;
    /** A udev property; empty when it is not set. */
    virtual QByteArray property(const char *key) const = 0;
    /** Every udev property. */
    virtual QHash<QByteArray, QByteArray> properties() const = 0;
    /** The text of a sysfs attribute (a path below the device, "device/model"); empty when there is none. */
    virtual QByteArray attribute(const char *name) const = 0;
    /** Whether an ancestor of the device belongs to @p subsystem. */
    virtual bool hasAncestor(const char *subsystem) const = 0;
    /** Block disks: whether partitions of the disk are known. */
    virtual bool hasPartitions() const = 0;
    /** Block devices: the syspaths of the devices this one is built on (a device mapper's slaves). */
    virtual QVector<QByteArray> slaves() const = 0;
    /**
     * The udev properties of the devices of @p subsystem below this
     * device's parent: the input devices of the mouse or keyboard that a
     * battery belongs to.
     */
    virtual QVector<QHash<QByteArray, QByteArray>> siblings(const char *subsystem) const = 0;
};

/** One line of the mount table. */
struct MountEntry {
    dev_t device = 0;
    /** The directory of the file system that is mounted ("/" for the whole). */
    QString root;
    QString target;
    QString fsType;
    QString source;
    /** Its directory was deleted while mounted: nothing reaches the mount at that path. */
    bool deleted = false;
};
bool operator==(const MountEntry &a, const MountEntry &b);
inline bool operator!=(const MountEntry &a, const MountEntry &b)
{
    return !(a == b);
}
using MountTable = QVector<MountEntry>;
/**
 * Takes the kernel's mark of a mount point that was deleted (the suffix
 * "//deleted" of the mount table) off @p entry's target, and notes it.
 */
void takeDeletedMark(MountEntry &entry);
/**
 * The mount of each mounted block device: the one of the whole file system
 * (root "/") where there is one, else the first; a bind mount of a
 * directory loses to the whole, and a mount whose directory was deleted to
 * any other.
 */
QHash<dev_t, MountEntry> mountsByDevice(const MountTable &mounts);
/**
 * The mount of @p mounts that holds the file at @p path (absolute, its
 * links resolved): the nearest of the mounts whose directory contains it,
 * and of several on the same directory the last, which hides the others.
 * A mount whose directory was deleted holds nothing. -1 when none does.
 */
int mountHolding(const MountTable &mounts, const QString &path);

/** /proc/cpuinfo: its "key : value" blocks by processor number. */
using CpuInfo = QHash<int, QHash<QString, QString>>;
CpuInfo parseCpuInfo(const QByteArray &text);

/** What UDisks2 adds to udev's word on a block device: its hints to user interfaces. */
struct StorageHints {
    /** The device is to be hidden from users (HintIgnore). */
    bool ignore = false;
    /** A device of the system, which users need more permissions for (HintSystem). */
    bool system = false;
};

bool operator==(const StorageHints &a, const StorageHints &b);
inline bool operator!=(const StorageHints &a, const StorageHints &b)
{
    return !(a == b);
}

/** What the mapping needs beyond the device itself. */
struct Context {
    /** mountsByDevice() of the mount table. */
    QHash<dev_t, MountEntry> mounts;
    CpuInfo cpus;
    /** The instruction sets of the processors (the same for all of a machine). */
    Kaldo::Processor::InstructionSets instructionSets;
    /** The access protocols a media player of this media-player-info name speaks; none when not set. */
    std::function<QStringList(const QString &name)> playerProtocols;
    /** Whether @p path is a directory; none when not set. */
    std::function<bool(const QString &path)> isDirectory;
    /** UDisks2's hints by device number; empty without UDisks2. */
    QHash<dev_t, StorageHints> storageHints;
    /**
     * Where UDisks2 said it mounted a volume, by device number, while the
     * mount table does not show the mount (yet: a race, or UDisks2 in
     * another mount namespace).
     */
    QHash<dev_t, QString> announcedMounts;
    /**
     * Whether UPower is the source of the battery figures (its name has an
     * owner): then a power supply is a battery only as UPower tells of it.
     */
    bool upower = false;
    /** UPower's devices that stand for a power supply: their D-Bus properties by the supply's syspath. */
    QHash<QByteArray, QVariantMap> upowerSupplies;
};

/**
 * Whether the mapping makes the same devices of every source in @p a as in
 * @p b: the same values throughout, the functions aside (the same in every
 * context of a process).
 */
bool mapsAlike(const Context &a, const Context &b);

/**
 * The devices the backend makes of one udev device, in UDI order: none, one
 * (a partition, a battery, a processor, a camera, ...) or two (a disk and
 * the volume on its whole block node). The parent UDI is set only for a
 * volume on its drive's node; the caller finds the others' parents.
 */
QVector<DeviceData> mapDevice(const Source &source, const Context &context);

/**
 * A UPower device (its org.freedesktop.UPower.Device properties) as a
 * battery: its capabilities, product, vendor and generic properties, all
 * but its UDI and parent. False, and @p device untouched, for what holds no
 * charge (line power).
 */
bool mapUPowerBattery(DeviceData &device, const QVariantMap &properties);

/**
 * The batteries of UPower's devices that stand for no power supply of
 * udev's (a Bluetooth device's battery): one device each, below the root,
 * named after its D-Bus object (@p devices: the properties by object path).
 */
QVector<DeviceData> mapUPowerDevices(const QMap<QString, QVariantMap> &devices);

/** The UDI of a UPower device that stands for no udev device: the prefix, "/upower/" and its object's name. */
QString udiOfUPowerObject(const QString &objectPath);

/** The outcome that a UDisks2 call which failed with the D-Bus error @p errorName reports. */
Kaldo::ErrorType storageError(const QString &errorName);

/** The network shares of the mount table, one device per mount. */
QVector<DeviceData> mapShares(const MountTable &mounts);

/**
 * The root device, the machine: described by its DMI product name (@p dmi
 * is the DMI device, null when there is none), else by the device-tree
 * model; its vendor is the DMI system vendor.
 */
DeviceData mapRoot(const Source *dmi, const QByteArray &deviceTreeModel);
}
}
}

#endif
