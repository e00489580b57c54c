// SPDX-License-Identifier: MIT
#include "sharedmachine.h"

#include <libudev.h>

#include <cerrno>

#include <poll.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
// The socket's room for the events that come while nobody takes them; more
// than the kernel grants is asked for in vain.
const int monitorBufferSize = 8 * 1024 * 1024;

bool readable(int fd)
{
    struct pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}
}

std::shared_ptr<SharedMachine> SharedMachine::instance(int pollInterval)
{
    static std::mutex mutex;
    static std::weak_ptr<SharedMachine> current;
    const std::lock_guard<std::mutex> locker(mutex);
    std::shared_ptr<SharedMachine> machine = current.lock();
    if (!machine) {
        machine.reset(new SharedMachine(pollInterval));
        current = machine;
    }
    return machine;
}

SharedMachine::SharedMachine(int pollInterval)
    : m_pollInterval(pollInterval)
{
    const UdevLock lock;
    m_udev = udev_new();
}

SharedMachine::~SharedMachine()
{
    m_entries.clear();
    const UdevLock lock;
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

const QVector<const char *> &SharedMachine::subsystems()
{
    static const QVector<const char *> names = {"block", "power_supply", "cpu", "usb"};
    return names;
}

QVector<SharedMachine::Entry> SharedMachine::take(const Context &context)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    bringUpToDate();
    QVector<Entry> entries;
    entries.reserve(m_entries.size());
    const bool alike = m_hasContext && mapsAlike(m_context, context);
    for (const Entry &entry : qAsConst(m_entries)) {
        entries.append(alike ? entry : Entry{entry.syspath, entry.source, {}, false});
    }
    return entries;
}

void SharedMachine::publish(const Context &context, const QVector<Entry> &entries)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // What was mapped under another context is of no use from now on.
    if (!m_hasContext || !mapsAlike(m_context, context)) {
        for (Entry &entry : m_entries) {
            entry.devices.clear();
            entry.mapped = false;
        }
        m_context = context;
        m_hasContext = true;
    }
    for (const Entry &entry : entries) {
        const auto it = m_entries.find(entry.syspath);
        // Not one that an event has replaced meanwhile.
        if (entry.mapped && it != m_entries.end() && it->source == entry.source) {
            it->devices = entry.devices;
            it->mapped = true;
        }
    }
}

void SharedMachine::bringUpToDate()
{
    if (!m_current) {
        enumerate();
        return;
    }
    if (m_powerSuppliesRead.hasExpired(m_pollInterval)) {
        for (Entry &entry : m_entries) {
            if (entry.source->subsystem() == "power_supply") {
                if (std::shared_ptr<UdevSource> source = udevSource(m_udev, entry.syspath)) {
                    entry = {entry.syspath, std::move(source), {}, false};
                }
            }
        }
        m_powerSuppliesRead.start();
    }
    const int fd = udev_monitor_get_fd(m_monitor);
    while (readable(fd)) {
        const UdevLock lock;
        errno = 0;
        udev_device *device = udev_monitor_receive_device(m_monitor);
        if (!device) {
            if (errno == ENOBUFS) {
                // Events were lost: only a new enumeration tells what is there.
                enumerate();
                return;
            }
            continue; // one the filter let through, or one that did not parse
        }
        const QByteArray action = udev_device_get_action(device);
        const QByteArray syspath = udev_device_get_syspath(device);
        const char *old = udev_device_get_property_value(device, "DEVPATH_OLD");
        if (action == "move" && old) {
            m_entries.remove(QByteArray("/sys") + old);
        }
        if (action == "remove") {
            m_entries.remove(syspath);
        } else {
            m_entries.insert(syspath, {syspath, std::make_shared<UdevSource>(device), {}, false});
        }
        udev_device_unref(device);
    }
}

void SharedMachine::enumerate()
{
    m_entries.clear();
    // Watching starts before the reading, so that no change falls between them.
    if (!m_monitor) {
        m_monitor = openUdevMonitor(m_udev, subsystems());
        if (m_monitor) {
            const UdevLock lock;
            udev_monitor_set_receive_buffer_size(m_monitor, monitorBufferSize);
        }
    } else {
        // What the monitor holds is older than the reading.
        const UdevLock lock;
        while (readable(udev_monitor_get_fd(m_monitor))) {
            udev_device_unref(udev_monitor_receive_device(m_monitor));
        }
    }
    for (const QByteArray &syspath : scanDevices(m_udev, subsystems())) {
        if (std::shared_ptr<UdevSource> source = udevSource(m_udev, syspath)) {
            m_entries.insert(syspath, {syspath, std::move(source), {}, false});
        }
    }
    m_powerSuppliesRead.start();
    // Without a monitor, nothing keeps the view up to date: every manager enumerates.
    m_current = m_monitor != nullptr;
}
}
}
}
