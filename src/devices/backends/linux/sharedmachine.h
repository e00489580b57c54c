// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_SHAREDMACHINE_H
#define KALDO_BACKENDS_LINUX_SHAREDMACHINE_H

#include "devicedata.h"
#include "mapping.h"
#include "sources.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QVector>

#include <memory>
#include <mutex>

struct udev;
struct udev_monitor;

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * What the managers of all threads share of the machine: the udev devices of
 * the subsystems whose changes udev announces (block devices, processors,
 * USB devices), read by one enumeration and kept up to date since by a udev
 * monitor of its own, and the devices that a manager mapped of them, with
 * the context it mapped them in. Enumerating a machine through libudev is
 * nearly all of a manager's start; a thread whose manager starts while
 * another holds its own takes the devices from here instead, maps them
 * again only where its context differs, and keeps devices, monitor and
 * signals of its own as before.
 *
 * The view is current whenever it is taken: the events its monitor received
 * meanwhile are taken first. A monitor that missed events (its socket ran
 * over while nobody took them) makes the view enumerate again. The gauges of
 * power supplies change without an event: those the view read longer ago
 * than a manager's poll of them (LinuxManager::batteryPollInterval) are read
 * again, so that a manager starts from figures no older than its own would
 * be.
 *
 * One per process, for as long as a manager holds it; its lock is taken
 * when a manager starts, and libudev is called with UdevLock held inside it.
 */
class SharedMachine
{
public:
    /** The process's view, made when no manager holds one; @p pollInterval is how old its power supplies may be, in milliseconds. */
    static std::shared_ptr<SharedMachine> instance(int pollInterval);

    ~SharedMachine();
    SharedMachine(const SharedMachine &) = delete;
    SharedMachine &operator=(const SharedMachine &) = delete;

    /** The subsystems of the view. */
    static const QVector<const char *> &subsystems();

    /** One udev device of the view, with the devices mapped of it. */
    struct Entry {
        QByteArray syspath;
        std::shared_ptr<UdevSource> source;
        /** mapDevice() of the source, unless mapped is false. */
        QVector<DeviceData> devices;
        bool mapped = false;
    };

    /**
     * The udev devices of the view as they are now, with the devices that
     * were mapped of each under a context that maps alike @p context
     * (mapsAlike()); the others to be mapped by the caller.
     */
    QVector<Entry> take(const Context &context);

    /** What the caller mapped of @p entries (from take()) under @p context, for the managers that come later. */
    void publish(const Context &context, const QVector<Entry> &entries);

private:
    explicit SharedMachine(int pollInterval);

    // With the lock held: enumerates, or takes the monitor's events.
    void bringUpToDate();
    void enumerate();

    std::mutex m_mutex;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    // Whether the entries are the machine's since the monitor's last event.
    bool m_current = false;
    QHash<QByteArray, Entry> m_entries;
    // The context of the mapped entries, while there are any.
    Context m_context;
    bool m_hasContext = false;
    const int m_pollInterval;
    // Since the power supplies were last read.
    QElapsedTimer m_powerSuppliesRead;
};
}
}
}

#endif
