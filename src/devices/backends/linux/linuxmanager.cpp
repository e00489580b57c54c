// SPDX-License-Identifier: MIT
#include "linuxmanager.h"

#include "devicesbytype_p.h"
#include "linuxdevice.h"
#include "storageactions.h"
#include "udisksservice.h"
#include "upowerservice.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>

#include <libudev.h>

#include <algorithm>
#include <initializer_list>

#include <poll.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
// The udev devices the backend makes devices of.
const QVector<const char *> subsystems = {"block", "power_supply", "cpu", "usb"};

bool readable(int fd)
{
    struct pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}

struct udev *newUdevContext()
{
    const UdevLock lock;
    return udev_new();
}
}

using DevicesByType = Shared::DevicesByType<DeviceState>;

LinuxManager::LinuxManager(QObject *parent)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_udev(newUdevContext())
    // Made from the devices when first read, once the machine is mapped.
    , m_byType(new DevicesByType([this](const DevicesByType::Enter &enter) {
        for (auto it = m_devices.constBegin(); it != m_devices.constEnd(); ++it) {
            enter(it.key(), it.value(), it.value()->data().types);
        }
    }))
{
    m_context.cpus = readCpuInfo();
    m_context.instructionSets = hostInstructionSets();
    m_context.playerProtocols = mediaPlayerProtocols;
    m_context.isDirectory = [](const QString &path) {
        return QFileInfo(path).isDir();
    };
    // Watching starts before the first reading, so that no change falls between them.
    openMonitor();
    readMounts();
    openServices();
    addRoot();
    enumerate();
    updateShares();
    reconcile(&m_upowerDevices, mapUPowerDevices(m_upowerOthers));

    // A thread without an event dispatcher (one not started by QThread)
    // gets its events only when it lists.
    if (QAbstractEventDispatcher::instance()) {
        if (m_monitor) {
            m_udevNotifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
            connect(m_udevNotifier, &QSocketNotifier::activated, this, &LinuxManager::takeUevents);
        }
        if (m_mountWatch.fd() >= 0) {
            m_mountNotifier = new QSocketNotifier(m_mountWatch.fd(), QSocketNotifier::Read, this);
            connect(m_mountNotifier, &QSocketNotifier::activated, this, &LinuxManager::takeMountChanges);
        }
        m_batteryPoll = new QTimer(this);
        m_batteryPoll->setInterval(batteryPollInterval);
        connect(m_batteryPoll, &QTimer::timeout, this, &LinuxManager::pollBatteries);
        m_batteryPoll->start();
    }
}

LinuxManager::~LinuxManager()
{
    // Without a word to anyone: the devices and their actions go with the thread.
    delete m_actions;
    m_actions = nullptr;
    delete m_udevNotifier;
    delete m_mountNotifier;
    qDeleteAll(m_devices);
    m_devices.clear();
    m_origins.clear();
    const UdevLock lock;
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

QString LinuxManager::udiPrefix()
{
    return Linux::udiPrefix();
}

QSet<Kaldo::DeviceInterface::Type> LinuxManager::supportedInterfaces()
{
    // Every type: createInterface() makes an object of each.
    return {KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_INTERFACE_TYPE_VALUE)};
}

QStringList LinuxManager::allDevices()
{
    takeEvents();
    return m_byType->udis(Kaldo::DeviceInterface::Unknown);
}

QStringList LinuxManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    takeEvents();
    if (!DevicesByType::hasList(type)) {
        return QStringList(); // no device offers it
    }
    if (parentUdi.isEmpty()) {
        return m_byType->udis(type);
    }
    QStringList udis;
    m_byType->forEach(type, [&](const QString &udi, const DeviceState *state) {
        if (state->data().parentUdi == parentUdi) {
            udis.append(udi);
        }
    });
    return udis;
}

QObject *LinuxManager::createDevice(const QString &udi)
{
    DeviceState *state = m_devices.value(udi);
    if (!state) {
        return nullptr;
    }
    if (udi == Linux::udiPrefix()) {
        return new LinuxRootDevice(state);
    }
    return new LinuxDevice(state, m_actions);
}

QString LinuxManager::storageAccessFromPath(const QString &path)
{
    takeEvents();
    // The mount table names directories by their real paths.
    const QString real = QFileInfo(path).canonicalFilePath();
    const int holder = real.isEmpty() ? -1 : mountHolding(m_mounts, real);
    if (holder < 0) {
        return QString();
    }
    const MountEntry &mount = m_mounts.at(holder);
    for (const DeviceState *state : qAsConst(m_devices)) {
        const DeviceData &data = state->data();
        if (!data.offers(Kaldo::DeviceInterface::StorageAccess)) {
            continue;
        }
        // A share by its mount, a volume by its device (also where a directory of it is mounted).
        const bool holds = data.offers(Kaldo::DeviceInterface::NetworkShare)
            ? data.access.filePath == mount.target
            : data.offers(Kaldo::DeviceInterface::Block) && data.volume.usage == Kaldo::StorageVolume::FileSystem
                && makedev(dev_t(data.block.major), dev_t(data.block.minor)) == mount.device;
        if (holds) {
            return data.udi;
        }
    }
    return QString();
}

void LinuxManager::openMonitor()
{
    m_monitor = openUdevMonitor(m_udev, subsystems);
}

void LinuxManager::addRoot()
{
    std::shared_ptr<UdevSource> source;
    {
        const UdevLock lock;
        udev_device *dmi = m_udev ? udev_device_new_from_subsystem_sysname(m_udev, "dmi", "id") : nullptr;
        if (dmi) {
            source.reset(new UdevSource(dmi));
            udev_device_unref(dmi);
        }
    }
    const DeviceData root = mapRoot(source.get(), readSysfsFile("/sys/firmware/devicetree/base/model"));
    m_devices.insert(root.udi, new DeviceState(root));
}

void LinuxManager::enumerate()
{
    // The udev devices come from the process's shared view, with what was
    // mapped of them under a context like this one.
    m_shared = SharedMachine::instance(batteryPollInterval);
    QVector<SharedMachine::Entry> entries = m_shared->take(m_context);

    // First what every udev device makes, then the parents, which need to
    // know which devices there are.
    bool mapped = false;
    QVector<std::pair<QByteArray, QVector<DeviceData>>> found;
    for (SharedMachine::Entry &entry : entries) {
        if (!entry.mapped) {
            entry.devices = mapDevice(*entry.source, m_context);
            entry.mapped = true;
            mapped = true;
        }
        if (entry.devices.isEmpty()) {
            continue;
        }
        Origin &origin = m_origins[entry.syspath];
        origin.source = entry.source;
        for (const DeviceData &data : qAsConst(entry.devices)) {
            origin.udis.append(data.udi);
        }
        found.append({entry.syspath, entry.devices});
    }
    if (mapped) {
        m_shared->publish(m_context, entries);
    }

    for (auto &made : found) {
        for (DeviceData &data : made.second) {
            if (data.parentUdi.isEmpty()) {
                data.parentUdi = parentOf(made.first);
            }
            m_devices.insert(data.udi, new DeviceState(data));
        }
    }
}

QString LinuxManager::parentOf(const QByteArray &syspath) const
{
    // The nearest ancestor that is a device itself (a partition's disk), else the root.
    QByteArray ancestor = syspath;
    for (int slash = ancestor.lastIndexOf('/'); slash > 0; slash = ancestor.lastIndexOf('/')) {
        ancestor.truncate(slash);
        const auto origin = m_origins.constFind(ancestor);
        if (origin != m_origins.constEnd()) {
            const int index = origin->udis.indexOf(udiOfSyspath(ancestor));
            // The device's own text: a machine's devices share their parents'.
            if (index >= 0) {
                return origin->udis.at(index);
            }
        }
    }
    return Linux::udiPrefix();
}

void LinuxManager::openServices()
{
    if (DBusService::busAvailable()) {
        m_upower = new UPowerService(this);
        m_udisks = new UDisksService(this);
        // A short wait for their first answers; what comes later comes as changes.
        DBusService::settle({m_upower, m_udisks}, QDeadlineTimer(firstServiceWait));
        connect(m_upower, &DBusService::presenceChanged, this, [this] {
            m_serviceChanges.batteries = true;
            applyServiceChanges();
        });
        connect(m_upower, &UPowerService::devicesChanged, this, [this] {
            m_serviceChanges.batteries = true;
            applyServiceChanges();
        });
        connect(m_upower, &UPowerService::deviceChanged, this, [this](const QString &path) {
            m_serviceChanges.upowerDevices.insert(path);
            applyServiceChanges();
        });
        connect(m_udisks, &DBusService::presenceChanged, this, [this] {
            m_serviceChanges.allStorage = true;
            applyServiceChanges();
        });
        connect(m_udisks, &UDisksService::blocksChanged, this, [this](const QVector<dev_t> &numbers) {
            for (dev_t number : numbers) {
                m_serviceChanges.storage.insert(number);
            }
            applyServiceChanges();
        });
    }
    // The outcome of an action is told once what it changed is known.
    m_actions = new StorageActions(m_udisks, [this](const QString &udi, StorageAction::Kind kind, bool succeeded, const QString &mountPoint) {
        takeUevents();
        takeMountChanges();
        return !succeeded || settleAction(udi, kind, mountPoint);
    }, this);
    readUPower();
    readStorageHints();
}

bool LinuxManager::settleAction(const QString &udi, StorageAction::Kind kind, const QString &mountPoint)
{
    const DeviceState *state = m_devices.value(udi);
    if (!state || kind == StorageAction::Eject) {
        return true;
    }
    const dev_t number = makedev(dev_t(state->data().block.major), dev_t(state->data().block.minor));
    const Updating updating(this);
    if (kind == StorageAction::Teardown) {
        // What UDisks2 said it had mounted is unmounted now.
        if (m_context.announcedMounts.remove(number) > 0 && updating.outermost()) {
            remapBlocks({number});
        }
        return true;
    }
    if (state->data().access.accessible) {
        return true;
    }
    if (mountPoint.isEmpty()) {
        return false;
    }
    // Mounted where the mount table does not show it (yet): where UDisks2 said, until the table does.
    m_context.announcedMounts.insert(number, mountPoint);
    if (updating.outermost()) {
        remapBlocks({number});
    }
    return true;
}

void LinuxManager::takeEvents()
{
    if (m_upower) {
        m_upower->deliver();
        m_udisks->deliver();
    }
    m_actions->deliver();
    takeUevents();
    takeMountChanges();
}

LinuxManager::Updating::Updating(LinuxManager *manager)
    : m_manager(manager)
    , m_outermost(!manager->m_updating)
{
    // A receiver of the signals may list again, or run an event loop of its
    // own: the events that come meanwhile wait for this update to finish.
    if (m_outermost) {
        manager->m_updating = true;
        for (QSocketNotifier *notifier : {manager->m_udevNotifier, manager->m_mountNotifier}) {
            if (notifier) {
                notifier->setEnabled(false);
            }
        }
    }
}

LinuxManager::Updating::~Updating()
{
    if (m_outermost) {
        m_manager->m_updating = false;
        for (QSocketNotifier *notifier : {m_manager->m_udevNotifier, m_manager->m_mountNotifier}) {
            if (notifier) {
                notifier->setEnabled(true);
            }
        }
        // What the bus told meanwhile.
        if (m_manager->m_serviceChanges.any()) {
            m_manager->applyServiceChanges();
        }
    }
}

void LinuxManager::takeUevents()
{
    const Updating updating(this);
    if (!m_monitor || !updating.outermost()) {
        return;
    }
    // Without waiting: as long as the socket has something. A message that
    // does not make a device (one filtered out) still counts as taken.
    const int fd = udev_monitor_get_fd(m_monitor);
    while (readable(fd)) {
        std::shared_ptr<UdevSource> source;
        {
            const UdevLock lock;
            udev_device *device = udev_monitor_receive_device(m_monitor);
            if (device) {
                source = std::make_shared<UdevSource>(device);
                udev_device_unref(device);
            }
        }
        if (source) {
            handleUevent(source);
        }
    }
}

void LinuxManager::handleUevent(const std::shared_ptr<UdevSource> &source)
{
    const QByteArray action = source->action();
    const QByteArray syspath = source->syspath();
    if (action == "remove") {
        forget(syspath);
        return;
    }
    if (action == "move") {
        const QByteArray old = source->property("DEVPATH_OLD");
        if (!old.isEmpty()) {
            forget(QByteArray("/sys") + old);
        }
    }
    if (source->subsystem() == "cpu") {
        m_context.cpus = readCpuInfo();
    }
    update(syspath, source);
    if (action == "change" && source->property("DISK_EJECT_REQUEST") == "1") {
        if (DeviceState *state = m_devices.value(udiOfSyspath(syspath))) {
            state->pressEject();
        }
    }
}

void LinuxManager::takeMountChanges()
{
    const Updating updating(this);
    if (!updating.outermost() || !m_mountWatch.takeChanges()) {
        return;
    }
    readMounts();
    // Whether and where a volume is mounted, and what a volume that udev
    // did not probe holds, follow the table.
    remapBlocks({});
    updateShares();
}

void LinuxManager::readMounts()
{
    m_mounts = readMountTable();
    m_context.mounts = mountsByDevice(m_mounts);
    // The table's word, once it has one.
    for (auto it = m_context.announcedMounts.begin(); it != m_context.announcedMounts.end();) {
        it = m_context.mounts.contains(it.key()) ? m_context.announcedMounts.erase(it) : std::next(it);
    }
}

void LinuxManager::pollBatteries()
{
    const Updating updating(this);
    // UPower reads the gauges itself, and tells.
    if (!updating.outermost() || m_context.upower) {
        return;
    }
    // A new udev device reads the attributes anew; the old one keeps what it read.
    for (const QByteArray &syspath : originsOf("power_supply")) {
        std::shared_ptr<UdevSource> source = udevSource(m_udev, syspath);
        if (source) {
            update(syspath, source);
        } else {
            forget(syspath);
        }
    }
}

void LinuxManager::readUPower()
{
    m_context.upower = m_upower && m_upower->isPresent();
    m_context.upowerSupplies.clear();
    m_upowerSupplies.clear();
    m_upowerOthers.clear();
    if (!m_context.upower) {
        return;
    }
    const QMap<QString, QVariantMap> &devices = m_upower->devices();
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        const QByteArray syspath = powerSupplySyspath(m_udev, it.value().value(QStringLiteral("NativePath")).toString());
        if (syspath.isEmpty()) {
            m_upowerOthers.insert(it.key(), it.value());
        } else {
            m_upowerSupplies.insert(it.key(), syspath);
            m_context.upowerSupplies.insert(syspath, it.value());
        }
    }
}

void LinuxManager::readStorageHints()
{
    m_context.storageHints = m_udisks ? m_udisks->hints() : QHash<dev_t, StorageHints>();
    // What UDisks2 said it mounted counts while it is there.
    if (!m_udisks || !m_udisks->isPresent()) {
        m_context.announcedMounts.clear();
    }
}

void LinuxManager::applyServiceChanges()
{
    const Updating updating(this);
    if (!updating.outermost()) {
        return;
    }
    // A receiver of the signals may make more changes come: until there are none.
    while (m_serviceChanges.any()) {
        const ServiceChanges changes = m_serviceChanges;
        m_serviceChanges = ServiceChanges();
        if (changes.batteries) {
            updateBatteries();
        } else if (!changes.upowerDevices.isEmpty()) {
            // One reading of UPower for the whole batch.
            readUPower();
            for (const QString &path : changes.upowerDevices) {
                updateUPowerDevice(path);
            }
        }
        if (changes.allStorage || !changes.storage.isEmpty()) {
            updateStorage(changes.allStorage ? QSet<dev_t>() : changes.storage);
        }
    }
}

void LinuxManager::updateBatteries()
{
    readUPower();
    // Every power supply anew: UPower's word or, without it, the supply's own.
    QSet<QByteArray> present;
    for (const QByteArray &syspath : scanDevices(m_udev, {"power_supply"})) {
        if (std::shared_ptr<UdevSource> source = udevSource(m_udev, syspath)) {
            present.insert(syspath);
            update(syspath, source);
        }
    }
    for (const QByteArray &syspath : originsOf("power_supply")) {
        if (!present.contains(syspath)) {
            forget(syspath);
        }
    }
    reconcile(&m_upowerDevices, mapUPowerDevices(m_upowerOthers));
}

// UPower as last read (readUPower()).
void LinuxManager::updateUPowerDevice(const QString &path)
{
    const auto supply = m_upowerSupplies.constFind(path);
    if (supply == m_upowerSupplies.constEnd()) {
        reconcile(&m_upowerDevices, mapUPowerDevices(m_upowerOthers));
        return;
    }
    const QByteArray syspath = *supply;
    const auto origin = m_origins.constFind(syspath);
    if (origin != m_origins.constEnd()) {
        update(syspath, origin->source);
        return;
    }
    if (std::shared_ptr<UdevSource> source = udevSource(m_udev, syspath)) {
        update(syspath, source);
    }
}

void LinuxManager::updateStorage(const QSet<dev_t> &numbers)
{
    readStorageHints();
    // The volumes of those numbers are mapped with the new hints.
    remapBlocks(numbers);
}

QVector<QByteArray> LinuxManager::originsOf(const char *subsystem) const
{
    QVector<QByteArray> syspaths;
    for (auto it = m_origins.constBegin(); it != m_origins.constEnd(); ++it) {
        if (it->source->subsystem() == subsystem) {
            syspaths.append(it.key());
        }
    }
    return syspaths;
}

void LinuxManager::remapBlocks(const QSet<dev_t> &numbers)
{
    // Gathered first: an update may add and remove origins.
    for (const QByteArray &syspath : originsOf("block")) {
        const auto origin = m_origins.constFind(syspath);
        if (origin != m_origins.constEnd() && (numbers.isEmpty() || numbers.contains(origin->source->devnum()))) {
            update(syspath, origin->source);
        }
    }
}

void LinuxManager::update(const QByteArray &syspath, std::shared_ptr<UdevSource> source)
{
    QVector<DeviceData> devices = mapDevice(*source, m_context);
    const QString parent = parentOf(syspath);
    for (DeviceData &data : devices) {
        if (data.parentUdi.isEmpty()) {
            data.parentUdi = parent;
        }
    }
    QStringList udis = m_origins.value(syspath).udis;
    if (devices.isEmpty()) {
        m_origins.remove(syspath);
    } else {
        // Before the signals: a receiver may ask for the new devices' parents.
        Origin &origin = m_origins[syspath];
        origin.source = std::move(source);
        origin.udis.clear();
        for (const DeviceData &data : qAsConst(devices)) {
            origin.udis.append(data.udi);
        }
    }
    reconcile(&udis, devices);
}

void LinuxManager::forget(const QByteArray &syspath)
{
    // Children first (a disk's partitions, deepest first), then the device.
    const QByteArray below = syspath + '/';
    QVector<QByteArray> gone;
    for (auto it = m_origins.constBegin(); it != m_origins.constEnd(); ++it) {
        if (it.key().startsWith(below)) {
            gone.append(it.key());
        }
    }
    std::sort(gone.begin(), gone.end(), [](const QByteArray &a, const QByteArray &b) {
        return a.size() > b.size() || (a.size() == b.size() && a < b);
    });
    gone.append(syspath);
    for (const QByteArray &path : qAsConst(gone)) {
        const Origin origin = m_origins.take(path);
        if (origin.source && origin.source->subsystem() == "block") {
            m_context.announcedMounts.remove(origin.source->devnum());
        }
        QStringList udis = origin.udis;
        reconcile(&udis, QVector<DeviceData>());
    }
}

void LinuxManager::reconcile(QStringList *udis, QVector<DeviceData> devices)
{
    QStringList kept;
    for (const DeviceData &data : qAsConst(devices)) {
        kept.append(data.udi);
    }
    // A volume goes before its drive: the later UDIs of a list are the children.
    for (auto it = udis->crbegin(); it != udis->crend(); ++it) {
        if (!kept.contains(*it) && m_devices.contains(*it)) {
            remove(*it);
        }
    }
    for (const DeviceData &data : qAsConst(devices)) {
        DeviceState *state = m_devices.value(data.udi);
        if (!state) {
            add(data);
        } else if (state->data().types != data.types) {
            // Offering other interfaces makes it another device for the frontend.
            remove(data.udi);
            add(data);
        } else {
            // Also a second "add" of a present device: a change, not a new device.
            state->setData(data);
        }
    }
    *udis = kept;
}

void LinuxManager::updateShares()
{
    reconcile(&m_shares, mapShares(m_mounts));
}

void LinuxManager::add(const DeviceData &data)
{
    // In the map before the signal: a receiver may ask for the device at once.
    DeviceState *state = new DeviceState(data);
    m_devices.insert(data.udi, state);
    m_byType->add(data.udi, state, data.types);
    emit deviceAdded(data.udi);
}

void LinuxManager::remove(const QString &udi)
{
    DeviceState *state = m_devices.take(udi);
    if (state) {
        m_byType->remove(udi, state->data().types);
    }
    // An action under way ends first: once the device is gone, nobody is left to hear of it.
    if (m_actions) {
        m_actions->deviceGone(udi);
    }
    emit deviceRemoved(udi);
    delete state;
}
}
}
}
