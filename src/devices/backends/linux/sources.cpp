// SPDX-License-Identifier: MIT
#include "sources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <libmount.h>
#include <libudev.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#elif defined(__powerpc__) || defined(__powerpc64__)
#include <sys/auxv.h>
#endif

#include <unistd.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
// Reads the machine for the mapping: devices through libudev, the mount table through libmount,
// and small files by hand. scanDevices() yields syspaths, udevSource() turns one into a UdevSource
// with a reference of its own, and openUdevMonitor() opens the socket for later events. The
// libudev calls here are made under UdevLock, and bytes() copies a string before that lock is
// released, because the string belongs to its device or list; a null one becomes an empty array.
// Failures come back as empty values, null or false.
QByteArray bytes(const char *text)
{
    return text ? QByteArray(text) : QByteArray();
}

// At most @p limit bytes of a small file, read in pieces: some files of
// /proc and /sys answer a large read with an error.
QByteArray readSmallFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QByteArray content;
    while (content.size() < limit) {
        const QByteArray piece = file.read(16 * 1024);
        // An empty piece means the end of the file or a read error; after an error, what was read
        // before it is still returned.
        if (piece.isEmpty()) {
            break;
        }
        content.append(piece);
    }
    return content;
}
}

UdevLock::UdevLock()
{
    // One mutex for the whole process, since devices made from one udev context share it. It must
    // be recursive: slaves() calls syspath(), and siblings() makes a UdevSource, while they
    // already hold the lock.
    static std::recursive_mutex udevMutex;
    m_lock = std::unique_lock<std::recursive_mutex>(udevMutex);
}

UdevLock::~UdevLock()
{
}

// Takes a reference of its own, so the caller keeps its own and must still drop it.
UdevSource::UdevSource(udev_device *device)
{
    const UdevLock lock;
    m_device = udev_device_ref(device);
}

UdevSource::~UdevSource()
{
    const UdevLock lock;
    udev_device_unref(m_device);
}

QByteArray UdevSource::syspath() const
{
    const UdevLock lock;
    return bytes(udev_device_get_syspath(m_device));
}

QByteArray UdevSource::subsystem() const
{
    const UdevLock lock;
    return bytes(udev_device_get_subsystem(m_device));
}

QByteArray UdevSource::devtype() const
{
    const UdevLock lock;
    return bytes(udev_device_get_devtype(m_device));
}

QByteArray UdevSource::sysname() const
{
    const UdevLock lock;
    return bytes(udev_device_get_sysname(m_device));
}

QByteArray UdevSource::devnode() const
{
    const UdevLock lock;
    return bytes(udev_device_get_devnode(m_device));
}

dev_t UdevSource::devnum() const
{
    const UdevLock lock;
    return udev_device_get_devnum(m_device);
}

QByteArray UdevSource::property(const char *key) const
{
    const UdevLock lock;
    return bytes(udev_device_get_property_value(m_device, key));
}

QHash<QByteArray, QByteArray> UdevSource::properties() const
{
    const UdevLock lock;
    QHash<QByteArray, QByteArray> all;
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(m_device))
    {
        all.insert(bytes(udev_list_entry_get_name(entry)), bytes(udev_list_entry_get_value(entry)));
    }
    return all;
}

// libudev keeps an attribute's value in the device once it was read, so asking the same object
// again gives the old text. A fresh figure needs a new UdevSource, as SharedMachine makes for
// power supplies.
QByteArray UdevSource::attribute(const char *name) const
{
    const UdevLock lock;
    return bytes(udev_device_get_sysattr_value(m_device, name));
}

bool UdevSource::hasAncestor(const char *subsystem) const
{
    const UdevLock lock;
    // The search starts at the parent, so the device's own subsystem does not count; a null
    // devtype accepts any type.
    return udev_device_get_parent_with_subsystem_devtype(m_device, subsystem, nullptr) != nullptr;
}

bool UdevSource::hasPartitions() const
{
    const UdevLock lock;
    struct udev_enumerate *enumerate = udev_enumerate_new(udev_device_get_udev(m_device));
    if (!enumerate) {
        return false;
    }
    // The parent match takes in the device itself as well as what is below it. The DEVTYPE match
    // keeps a disk from being counted as its own partition.
    udev_enumerate_add_match_parent(enumerate, m_device);
    udev_enumerate_add_match_subsystem(enumerate, "block");
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "partition");
    udev_enumerate_scan_devices(enumerate);
    const bool found = udev_enumerate_get_list_entry(enumerate) != nullptr;
    udev_enumerate_unref(enumerate);
    return found;
}

QVector<QByteArray> UdevSource::slaves() const
{
    const UdevLock lock;
    QVector<QByteArray> syspaths;
    // For /sys/devices/virtual/block/dm-0 this lists /sys/devices/virtual/block/dm-0/slaves, whose
    // entries are named after block devices. Without that directory the list is empty, and so is
    // the result.
    const QString directory = QFile::decodeName(syspath()) + QStringLiteral("/slaves");
    for (const QString &name : QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        struct udev_device *slave = udev_device_new_from_subsystem_sysname(udev_device_get_udev(m_device), "block", QFile::encodeName(name).constData());
        if (slave) {
            syspaths.append(bytes(udev_device_get_syspath(slave)));
            udev_device_unref(slave);
        }
    }
    return syspaths;
}

QVector<QHash<QByteArray, QByteArray>> UdevSource::siblings(const char *subsystem) const
{
    const UdevLock lock;
    QVector<QHash<QByteArray, QByteArray>> found;
    // The parent is borrowed from m_device and must not be unreferenced here. A device without one
    // has no siblings, and the result is empty.
    struct udev_device *parent = udev_device_get_parent(m_device);
    struct udev_enumerate *enumerate = parent ? udev_enumerate_new(udev_device_get_udev(m_device)) : nullptr;
    if (!enumerate) {
        return found;
    }
    udev_enumerate_add_match_parent(enumerate, parent);
    udev_enumerate_add_match_subsystem(enumerate, subsystem);
    udev_enumerate_scan_devices(enumerate);
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        struct udev_device *sibling = udev_device_new_from_syspath(udev_device_get_udev(m_device), udev_list_entry_get_name(entry));
        if (sibling) {
            // The temporary takes and drops its own reference; the one from
            // udev_device_new_from_syspath() is dropped on the next line, after the properties
            // were copied out.
            found.append(UdevSource(sibling).properties());
            udev_device_unref(sibling);
        }
    }
    udev_enumerate_unref(enumerate);
    return found;
}

// Set only on a device that came from a monitor; empty on one opened by its syspath.
QByteArray UdevSource::action() const
{
    const UdevLock lock;
    return bytes(udev_device_get_action(m_device));
}

// Null when the device cannot be opened, for instance because it went away after scanDevices()
// listed it; callers have to check.
std::shared_ptr<UdevSource> udevSource(udev *context, const QByteArray &syspath)
{
    const UdevLock lock;
    udev_device *device = context ? udev_device_new_from_syspath(context, syspath.constData()) : nullptr;
    if (!device) {
        return nullptr;
    }
    auto source = std::make_shared<UdevSource>(device);
    // The source holds its own reference by now, so this leaves it the only owner.
    udev_device_unref(device);
    return source;
}

QVector<QByteArray> scanDevices(udev *context, const QVector<const char *> &subsystems)
{
    const UdevLock lock;
    QVector<QByteArray> syspaths;
    struct udev_enumerate *enumerate = context ? udev_enumerate_new(context) : nullptr;
    if (!enumerate) {
        return syspaths;
    }
    for (const char *subsystem : subsystems) {
        // Several subsystem matches are alternatives: a device of any one of them is listed.
        udev_enumerate_add_match_subsystem(enumerate, subsystem);
    }
    udev_enumerate_scan_devices(enumerate);
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        syspaths.append(bytes(udev_list_entry_get_name(entry)));
    }
    udev_enumerate_unref(enumerate);
    return syspaths;
}

udev_monitor *openUdevMonitor(udev *context, const QVector<const char *> &subsystems)
{
    if (!context) {
        return nullptr;
    }
    const UdevLock lock;
    // The "udev" group carries events once the daemon has processed them, with the properties its
    // rules set. Without a daemon nothing would arrive there, so the kernel's raw events are taken
    // instead.
    const char *group = access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
    udev_monitor *monitor = udev_monitor_new_from_netlink(context, group);
    if (!monitor) {
        return nullptr;
    }
    for (const char *subsystem : subsystems) {
        // The filters have to be added before receiving is enabled, which is what installs them on
        // the socket.
        udev_monitor_filter_add_match_subsystem_devtype(monitor, subsystem, nullptr);
    }
    if (udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        return nullptr;
    }
    return monitor;
}

// Accepts a full syspath or a bare name: "BAT0" is looked up among the power supplies, while
// "a/b", "." and ".." give an empty result.
QByteArray powerSupplySyspath(udev *context, const QString &nativePath)
{
    if (!context || nativePath.isEmpty()) {
        return QByteArray();
    }
    const QByteArray path = QFile::encodeName(nativePath);
    const UdevLock lock;
    struct udev_device *device = nullptr;
    if (path.startsWith("/sys/")) {
        device = udev_device_new_from_syspath(context, path.constData());
    } else if (!path.contains('/') && path != "." && path != "..") {
        device = udev_device_new_from_subsystem_sysname(context, "power_supply", path.constData());
    }
    QByteArray syspath;
    // A full syspath can name a device of any subsystem, hence the check. qstrcmp() also copes
    // with a device that has no subsystem.
    if (device && qstrcmp(udev_device_get_subsystem(device), "power_supply") == 0) {
        syspath = bytes(udev_device_get_syspath(device));
    }
    if (device) {
        udev_device_unref(device);
    }
    return syspath;
}

// MountWatch splits this path at its last slash into directory and file name, so it has to contain
// one.
const char *mountTablePath()
{
    return "/proc/self/mountinfo";
}

MountTable readMountTable()
{
    MountTable mounts;
    struct libmnt_table *table = mnt_new_table();
    if (!table) {
        return mounts;
    }
    if (mnt_table_parse_file(table, mountTablePath()) == 0) {
        // Forward keeps the order of the table, which mountHolding() relies on: of several mounts
        // on one directory, the last hides the others.
        struct libmnt_iter *iterator = mnt_new_iter(MNT_ITER_FORWARD);
        struct libmnt_fs *fs = nullptr;
        while (iterator && mnt_table_next_fs(table, iterator, &fs) == 0) {
            MountEntry entry;
            entry.device = mnt_fs_get_devno(fs);
            entry.root = QString::fromUtf8(mnt_fs_get_root(fs));
            entry.target = QString::fromUtf8(mnt_fs_get_target(fs));
            entry.fsType = QString::fromUtf8(mnt_fs_get_fstype(fs));
            entry.source = QString::fromUtf8(mnt_fs_get_source(fs));
            // Must come before the entry is stored, so that users of the table see the bare target
            // and the deleted flag.
            takeDeletedMark(entry);
            mounts.append(entry);
        }
        mnt_free_iter(iterator);
    }
    mnt_unref_table(table);
    return mounts;
}

CpuInfo readCpuInfo()
{
    // A few hundred kilobytes on the largest machines.
    return parseCpuInfo(readSmallFile(QStringLiteral("/proc/cpuinfo"), 8 * 1024 * 1024));
}

Kaldo::Processor::InstructionSets hostInstructionSets()
{
    using Processor = Kaldo::Processor;
    Processor::InstructionSets sets;
#if defined(__i386__) || defined(__x86_64__)
    // Needed before __builtin_cpu_supports() if this runs ahead of the program's constructors;
    // harmless otherwise.
    __builtin_cpu_init();
    const struct {
        bool supported;
        Processor::InstructionSet set;
    } features[] = {
        {bool(__builtin_cpu_supports("mmx")), Processor::IntelMmx},
        {bool(__builtin_cpu_supports("sse")), Processor::IntelSse},
        {bool(__builtin_cpu_supports("sse2")), Processor::IntelSse2},
        {bool(__builtin_cpu_supports("sse3")), Processor::IntelSse3},
        {bool(__builtin_cpu_supports("ssse3")), Processor::IntelSsse3},
        {bool(__builtin_cpu_supports("sse4.1")), Processor::IntelSse41},
        {bool(__builtin_cpu_supports("sse4.2")), Processor::IntelSse42},
    };
    for (const auto &feature : features) {
        if (feature.supported) {
            sets |= feature.set;
        }
    }
    // 3DNow! has no feature test of its own: AMD's extended CPUID leaf, bit 31 of EDX.
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    // __get_cpuid() returns 0 when the processor lacks this leaf, and EDX is then not looked at.
    // The 1u keeps the shift into bit 31 unsigned.
    if (__get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) && (edx & (1u << 31))) {
        sets |= Processor::Amd3DNow;
    }
#elif defined(__powerpc__) || defined(__powerpc64__)
    if (getauxval(AT_HWCAP) & PPC_FEATURE_HAS_ALTIVEC) {
        sets |= Processor::AltiVec;
    }
#endif
    return sets;
}

// "AccessProtocol=ipod;mtp;" below "[Device]" gives "ipod" and "mtp": mid(15) skips the key with
// its equals sign, and the empty piece after the last semicolon is dropped. A file that cannot be
// read gives an empty list.
QStringList mediaPlayerProtocols(const QString &name)
{
    // A key file whose lists are separated by semicolons, which QSettings
    // would take for the start of a comment: read by hand.
    const QByteArray content = readSmallFile(QStringLiteral("/usr/share/media-player-info/") + name + QStringLiteral(".mpi"), 64 * 1024);
    QStringList protocols;
    bool inDevice = false;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Any other section header switches this off again, so the same key elsewhere is
            // ignored.
            inDevice = line == "[Device]";
        } else if (inDevice && line.startsWith("AccessProtocol=")) {
            for (const QByteArray &protocol : line.mid(15).split(';')) {
                if (!protocol.trimmed().isEmpty()) {
                    protocols.append(QString::fromUtf8(protocol.trimmed()));
                }
            }
        }
    }
    return protocols;
}

QByteArray readSysfsFile(const char *path)
{
    return readSmallFile(QFile::decodeName(path), 64 * 1024);
}
}
}
}
