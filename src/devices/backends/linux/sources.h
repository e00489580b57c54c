// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_SOURCES_H
#define KALDO_BACKENDS_LINUX_SOURCES_H

// The readers of what Linux tells: udev's devices through libudev, the
// mount table through libmount, /proc/cpuinfo, the processor's instruction
// sets and media-player-info's files. What they read is interpreted in
// mapping.cpp alone.

#include "mapping.h"

#include <memory>
#include <mutex>

struct udev;
struct udev_device;
struct udev_monitor;

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * Held around every call into libudev. Its contexts are one per thread, yet
 * its hash tables share a key that it writes, without a lock, whenever a
 * table grows (also while it reads a device's properties): the calls of
 * all threads go one at a time. Locks may nest; none is held while a
 * signal is emitted.
 */
class UdevLock
{
public:
    UdevLock();
    ~UdevLock();
    UdevLock(const UdevLock &) = delete;
    UdevLock &operator=(const UdevLock &) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

/** One udev device as a source of the mapping; holds a reference to it. */
class UdevSource : public Source
{
public:
    explicit UdevSource(udev_device *device);
    ~UdevSource() override;
    UdevSource(const UdevSource &) = delete;
    UdevSource &operator=(const UdevSource &) = delete;

    QByteArray syspath() const override;
    QByteArray subsystem() const override;
    QByteArray devtype() const override;
    QByteArray sysname() const override;
    QByteArray devnode() const override;
    dev_t devnum() const override;
    QByteArray property(const char *key) const override;
    QHash<QByteArray, QByteArray> properties() const override;
    QByteArray attribute(const char *name) const override;
    bool hasAncestor(const char *subsystem) const override;
    bool hasPartitions() const override;
    QVector<QByteArray> slaves() const override;
    QVector<QHash<QByteArray, QByteArray>> siblings(const char *subsystem) const override;
    /** The action of a uevent ("add", "change", "remove", "move"); empty for a device that was not received as one. */
    QByteArray action() const;

private:
    udev_device *m_device;
};

/** The udev device at @p syspath; null when there is none. */
std::shared_ptr<UdevSource> udevSource(udev *context, const QByteArray &syspath);
/** The syspaths of the udev devices of @p subsystems. */
QVector<QByteArray> scanDevices(udev *context, const QVector<const char *> &subsystems);

/**
 * A monitor of the uevents of @p subsystems, receiving: udev's own, which
 * carry what it probed, or where no udev daemon runs (a container) the
 * kernel's. Null when it cannot be opened.
 */
udev_monitor *openUdevMonitor(udev *context, const QVector<const char *> &subsystems);

/**
 * The syspath of the power supply that a UPower device's NativePath names:
 * a supply's name ("BAT0") or, from older UPower, its syspath. Empty when
 * udev knows no such power supply (a Bluetooth device's path).
 */
QByteArray powerSupplySyspath(udev *context, const QString &nativePath);

/** The mount table of this process (/proc/self/mountinfo), with libmount's unescaping. */
MountTable readMountTable();
/** The path of the mount table that readMountTable() reads. */
const char *mountTablePath();

/** /proc/cpuinfo, parsed; empty when it cannot be read. */
CpuInfo readCpuInfo();

/** The instruction sets of the processor this runs on, as the compiler's feature tests tell. */
Kaldo::Processor::InstructionSets hostInstructionSets();

/** The access protocols that media-player-info's file for @p name lists; none when there is no such file. */
QStringList mediaPlayerProtocols(const QString &name);

/** A small sysfs file below /sys (the device-tree model); empty when it cannot be read. */
QByteArray readSysfsFile(const char *path);
}
}
}

#endif
