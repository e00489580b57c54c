// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "devicesbytype_p.h"
#include "fakedevice_p.h"
#include "fakekey_p.h"
#include "machinedescription_p.h"
#include "machineformat_p.h"
#include "stringtable_p.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <algorithm>

#include <sys/stat.h>

// The load messages, enabled at every level as the default category is, so
// that "kaldo.fake.debug=false" silences the note on each load.
Q_LOGGING_CATEGORY(KALDO_FAKE_LOG, "kaldo.fake")

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
using DevicesByType = Shared::DevicesByType<FakeDevice>;

namespace
{
/**
 * What a look at a file tells of its version without reading it: the
 * file's device and inode (a file written by rename is another inode),
 * size and times of change. Two writes in place within one tick of the file
 * system's clock, at the same size, look alike; the watcher's notice of such
 * a write has the file read anyway.
 */
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    static FileStamp of(const QString &path)
    {
        FileStamp stamp;
        struct stat status;
        if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
            stamp.exists = true;
            stamp.device = quint64(status.st_dev);
            stamp.inode = quint64(status.st_ino);
            stamp.size = qint64(status.st_size);
            stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
            stamp.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
        }
        return stamp;
    }

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
            && changedNs == other.changedNs;
    }
};

// What the file says of one UDI: its last device element (which the load
// keeps), and where that stands in the file.
struct Described {
    QMap<QString, QVariant> properties;
    MachineDescription::Surface surface;
    int order = 0;
};

// The devices of a description by UDI, and their UDIs in the order of the file.
struct DescribedDevices {
    QHash<QString, Described> devices;
    QStringList order;

    explicit DescribedDevices(const MachineDescription *machine)
    {
        if (!machine) {
            return;
        }
        const QVector<MachineDescription::Device> &all = machine->devices();
        for (int i = 0; i < all.size(); ++i) {
            devices.insert(all.at(i).first, Described{all.at(i).second, machine->surface(i), i});
        }
        for (int i = 0; i < all.size(); ++i) {
            if (devices.value(all.at(i).first).order == i) {
                order.append(all.at(i).first);
            }
        }
    }
};

// The number of a device's ancestors in @p devices, cycles cut.
int depthOf(const QString &udi, const QHash<QString, Described> &devices)
{
    int depth = 0;
    QString at = udi;
    while (depth <= devices.size()) {
        const auto it = devices.constFind(at);
        if (it == devices.constEnd()) {
            break;
        }
        at = it->properties.value(DeviceKeys::parent.key()).toString();
        if (at.isEmpty() || !devices.contains(at)) {
            break;
        }
        ++depth;
    }
    return depth;
}

qint64 lastSerial(const MachineDescription::Surface &surface)
{
    qint64 serial = 0;
    for (const MachineDescription::Event &event : surface.events) {
        serial = std::max(serial, event.serial);
    }
    return serial;
}
}

struct FakeManager::Watch {
    // Null in a thread without an event dispatcher: it takes changes at its listings only.
    QFileSystemWatcher *watcher = nullptr;
    FileStamp stamp;
    bool applying = false;
    bool warned = false;
};

FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_byType(new DevicesByType([this](const DevicesByType::Enter &enter) {
        for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
            enter(it.key(), it.value(), it.value()->d->offeredTypes);
        }
    }))
    , m_machineFile(xmlFile)
{
    parseMachineFile();

    for (Kaldo::DeviceInterface::Type type : fakeInterfaceTypes()) {
        m_supportedTypes.insert(type);
    }
}

FakeManager::~FakeManager()
{
    qDeleteAll(m_presentDevices);
}

FakeDevice *FakeManager::makeDevice(const QString &udi, const QMap<QString, QVariant> &properties)
{
    auto *device = new FakeDevice(udi, properties);
    device->d->manager = this;
    return device;
}

QString FakeManager::udiPrefix()
{
    return fakeUdiPrefix();
}

QSet<Kaldo::DeviceInterface::Type> FakeManager::supportedInterfaces()
{
    return m_supportedTypes;
}

QStringList FakeManager::allDevices()
{
    followAtListing();
    return m_byType->udis(Kaldo::DeviceInterface::Unknown);
}

template<class Fn>
void FakeManager::forEachListed(const QString &parentUdi, Kaldo::DeviceInterface::Type type, Fn &&fn)
{
    const auto listed = [&parentUdi, &fn](const QString &udi, FakeDevice *device) {
        if (parentUdi.isEmpty() || DeviceKeys::parent.readString(device) == parentUdi) {
            fn(udi, device);
        }
    };
    if (DevicesByType::hasList(type)) {
        m_byType->forEach(type, listed);
        return;
    }
    for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
        if (it.value()->queryDeviceInterface(type)) {
            listed(it.key(), it.value());
        }
    }
}

QStringList FakeManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    followAtListing();
    if (parentUdi.isEmpty() && DevicesByType::hasList(type)) {
        return m_byType->udis(type);
    }
    QStringList result;
    forEachListed(parentUdi, type, [&result](const QString &udi, FakeDevice *) { result.append(udi); });
    return result;
}

QObject *FakeManager::createDevice(const QString &udi)
{
    const FakeDevice *device = m_presentDevicesByUdi.value(udi);
    return device ? new FakeDevice(*device) : nullptr;
}

FakeDevice *FakeManager::deviceByUdi(const QString &udi)
{
    return m_presentDevicesByUdi.value(udi);
}

QObject *FakeManager::visitDevices(QObject *device, const QString &parentUdi, Kaldo::DeviceInterface::Type type, const Visit &visit)
{
    auto *copy = qobject_cast<FakeDevice *>(device);
    if (device && !copy) {
        return device;
    }
    followAtListing();
    // The walk of devicesFromQuery(), which lists every device at most once.
    forEachListed(parentUdi, type, [&copy, &visit](const QString &udi, FakeDevice *present) {
        if (copy) {
            copy->shareStateOf(*present);
        } else {
            copy = new FakeDevice(*present);
        }
        visit(udi, copy);
    });
    return copy;
}

void FakeManager::plug(const QString &udi)
{
    if (!m_unpluggedDevices.contains(udi)) {
        return;
    }
    const QMap<QString, QVariant> properties = m_unpluggedDevices.take(udi);
    insertPresent(udi, makeDevice(udi, properties));
    emit deviceAdded(udi);
}

void FakeManager::unplug(const QString &udi)
{
    const auto place = m_presentDevices.find(udi);
    if (place == m_presentDevices.end()) {
        return;
    }
    FakeDevice *device = takePresent(place);
    m_unpluggedDevices.insert(udi, device->allProperties());
    // What is under way on the device fails while its interface objects are there to say so.
    device->d->failPendingActions();
    emit deviceRemoved(udi);
    delete device;
}

void FakeManager::insertPresent(const QString &udi, FakeDevice *device)
{
    // A file listing its devices in UDI order (most do) appends each.
    if (m_presentDevices.isEmpty() || m_presentDevices.lastKey() < udi) {
        m_presentDevices.insert(m_presentDevices.constEnd(), udi, device);
    } else {
        m_presentDevices.insert(udi, device);
    }
    m_presentDevicesByUdi.insert(udi, device);
    m_byType->add(udi, device, device->d->offeredTypes);
}

FakeDevice *FakeManager::takePresent(QMap<QString, FakeDevice *>::iterator place)
{
    const QString udi = place.key();
    FakeDevice *device = place.value();
    m_presentDevices.erase(place);
    m_presentDevicesByUdi.remove(udi);
    m_byType->remove(udi, device->d->offeredTypes);
    return device;
}

void FakeManager::parseMachineFile()
{
    // The same version of the file, held by any reader (another thread's
    // manager, or kaldo-hardware, which checks it first), is not parsed again.
    const QSharedPointer<const MachineDescription> machine = MachineDescription::read(m_machineFile);
    switch (machine->fault()) {
    case MachineDescription::NoFault:
        break;
    case MachineDescription::NotFound:
    case MachineDescription::Directory:
    case MachineDescription::NotRegularFile:
    case MachineDescription::Unreadable:
        qCWarning(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Error while opening " << m_machineFile;
        return;
    // A file too large for a byte array is read as no bytes, which no
    // document is made of.
    case MachineDescription::TooLarge:
    case MachineDescription::NotText:
    case MachineDescription::TooDeep:
    case MachineDescription::NotWellFormed:
        qCWarning(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Error while creating the QDomDocument.";
        return;
    }
    m_machine = machine;

    qCDebug(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Parsing fake computer XML: " << m_machineFile;

    // The lists by type are made once the devices are in, in one walk: a
    // file that does not list its devices in UDI order would insert most of
    // them in the middle. A listing meanwhile (a receiver of the signals
    // below) makes them from what is in so far.
    m_byType->markStale();
    // Equal interface lists of this thread's devices are split once.
    const StringTable strings;
    const QVector<MachineDescription::Device> &devices = machine->devices();
    for (int index = 0; index < devices.size(); ++index) {
        const MachineDescription::Device &entry = devices.at(index);
        const QString &udi = entry.first;
        FakeDevice *device = makeDevice(udi, entry.second);
        // The state of its test surface that the file gives; the events
        // it tells of are past.
        const MachineDescription::Surface surface = machine->surface(index);
        if (surface.locked) {
            device->lock(surface.lockReason);
        }
        device->setBroken(surface.broken);
        // A replaced device goes as if unplugged: the frontend holds copies
        // that share its state, and would otherwise go on showing a device
        // that the manager no longer has. Nobody outside holds the manager's
        // own object, so it can go at once.
        if (m_presentDevicesByUdi.contains(udi)) {
            FakeDevice *replaced = takePresent(m_presentDevices.find(udi));
            emit deviceRemoved(udi);
            delete replaced;
        }
        insertPresent(udi, device);
        // A device unplugged before this load is present again from the
        // file; its kept properties would let plug() make a second object
        // for the present UDI, leaking the one the file made.
        m_unpluggedDevices.remove(udi);
        emit deviceAdded(udi);
    }
    m_byType->makeCurrent();
}

void FakeManager::watchMachineFile()
{
    if (m_watch) {
        return;
    }
    m_watch.reset(new Watch);
    // The load's own warning said it when the file did not load.
    m_watch->warned = !m_machine;
    if (QAbstractEventDispatcher::instance(thread())) {
        m_watch->watcher = new QFileSystemWatcher(this);
        // Files written by rename are new files: the folder tells of them.
        const QString folder = QFileInfo(m_machineFile).absolutePath();
        m_watch->watcher->addPath(folder);
        connect(m_watch->watcher, &QFileSystemWatcher::directoryChanged, this, [this] { followMachineFile(false); });
        // A write in place may leave the file as it looked.
        connect(m_watch->watcher, &QFileSystemWatcher::fileChanged, this, [this] { followMachineFile(true); });
    }
    // Whatever changed since the load is taken now, or, in a thread with
    // an event loop, once the loop runs: there changes come from the loop
    // only, never from inside a call (a listing that emitted deviceAdded
    // would give a caller that connects and then lists each new device
    // twice).
    if (m_watch->watcher) {
        QMetaObject::invokeMethod(
            this, [this] { followMachineFile(true); }, Qt::QueuedConnection);
    } else {
        followMachineFile(true);
    }
}

void FakeManager::followAtListing()
{
    if (m_watch && !m_watch->watcher) {
        followMachineFile(false);
    }
}

void FakeManager::followMachineFile(bool reread)
{
    Watch &watch = *m_watch;
    if (watch.applying) {
        // A receiver of a change lists again: it sees the change under way;
        // what follows it is taken at the next listing.
        return;
    }
    const FileStamp stamp = FileStamp::of(m_machineFile);
    if (watch.watcher && stamp.exists && !watch.watcher->files().contains(m_machineFile)) {
        watch.watcher->addPath(m_machineFile);
    }
    if (stamp == watch.stamp && !reread) {
        return;
    }
    watch.stamp = stamp;
    const QSharedPointer<const MachineDescription> machine = MachineDescription::read(m_machineFile);
    if (!machine->isLoaded()) {
        // Most likely half written: the next version will do.
        if (!watch.warned) {
            watch.warned = true;
            qCWarning(KALDO_FAKE_LOG) << "The machine description" << m_machineFile << "changed and does not load; the devices stay as they are";
        }
        return;
    }
    watch.warned = false;
    if (machine != m_machine) {
        watch.applying = true;
        applyMachine(machine);
        watch.applying = false;
    }
}

void FakeManager::applyMachine(const QSharedPointer<const MachineDescription> &machine)
{
    const DescribedDevices described(m_machine.data());
    const DescribedDevices describing(machine.data());
    const QHash<QString, Described> &before = described.devices;
    const QHash<QString, Described> &after = describing.devices;
    m_machine = machine;
    const QString interfacesKey = DeviceKeys::interfaces.key();

    // Each change through plug(), unplug() and the test surface, as a test
    // would make it: the signals are theirs, and so is the bookkeeping.
    const auto plugAnew = [this](const QString &udi, const QMap<QString, QVariant> &properties) {
        unplug(udi);
        m_unpluggedDevices.insert(udi, properties);
        plug(udi);
    };

    // Devices that went, children before their parents.
    QStringList removed;
    for (const QString &udi : described.order) {
        if (!after.contains(udi)) {
            removed.append(udi);
        }
    }
    std::stable_sort(removed.begin(), removed.end(), [&before](const QString &a, const QString &b) {
        return depthOf(a, before) > depthOf(b, before);
    });
    for (const QString &udi : qAsConst(removed)) {
        unplug(udi);
    }

    // Devices that offer other interfaces: an interface object cannot come
    // or go under an application, so the device goes and comes back. Then
    // the new devices, in the order of the file.
    QSet<QString> fresh;
    for (const QString &udi : describing.order) {
        const auto old = before.constFind(udi);
        if (old != before.constEnd()
            && DeviceKeys::interfaces.parts(old->properties.value(interfacesKey).toString())
                == DeviceKeys::interfaces.parts(after.value(udi).properties.value(interfacesKey).toString())) {
            continue;
        }
        if (old == before.constEnd() || m_presentDevicesByUdi.contains(udi)) {
            plugAnew(udi, after.value(udi).properties);
            fresh.insert(udi);
        }
    }

    // The values, the lock, the broken flag and the events of the others,
    // in the order of the file.
    for (const QString &udi : describing.order) {
        const Described now = after.value(udi);
        const bool isFresh = fresh.contains(udi);
        const Described old = isFresh ? Described() : before.value(udi);
        if (!isFresh && now.properties == old.properties && now.surface == old.surface) {
            continue;
        }
        QPointer<FakeDevice> device = m_presentDevicesByUdi.value(udi);
        if (!device) {
            // Unplugged through the test surface: it comes back with the new values.
            const auto unplugged = m_unpluggedDevices.find(udi);
            if (unplugged != m_unpluggedDevices.end() && !isFresh) {
                for (auto it = old.properties.constBegin(); it != old.properties.constEnd(); ++it) {
                    if (!now.properties.contains(it.key())) {
                        unplugged->remove(it.key());
                    }
                }
                for (auto it = now.properties.constBegin(); it != now.properties.constEnd(); ++it) {
                    if (old.properties.value(it.key()) != it.value()) {
                        unplugged->insert(it.key(), it.value());
                    }
                }
            }
            continue;
        }
        // The file changes a broken device too: it is broken to the
        // application, not to the world around it.
        const QMap<QString, QVariant> values = device->allProperties();
        if (!isFresh) {
            QStringList keys = old.properties.keys();
            for (auto it = now.properties.constBegin(); it != now.properties.constEnd(); ++it) {
                if (!old.properties.contains(it.key())) {
                    keys.append(it.key());
                }
            }
            std::sort(keys.begin(), keys.end());
            // A mount's other values (its mount point) are in place when it
            // is told.
            const auto mounted = std::find(keys.begin(), keys.end(), DeviceKeys::isMounted.key());
            if (mounted != keys.end()) {
                std::rotate(mounted, mounted + 1, keys.end());
            }
            for (const QString &key : qAsConst(keys)) {
                if (!device) {
                    break;
                }
                const auto value = now.properties.constFind(key);
                if (value == now.properties.constEnd()) {
                    device->dropProperty(key);
                } else if (old.properties.value(key) != *value) {
                    device->storeProperty(key, *value);
                }
            }
            if (device) {
                device->d->announceChanges(values);
            }
        }
        if (!device) {
            continue;
        }
        if (now.surface.locked != old.surface.locked || now.surface.lockReason != old.surface.lockReason) {
            device->setLockState(now.surface.locked, now.surface.lockReason);
        }
        if (now.surface.broken != old.surface.broken) {
            device->setBroken(now.surface.broken);
        }
        // The events the file tells of since the version before; a device
        // that has just come has no past to tell.
        const qint64 seen = isFresh ? lastSerial(now.surface) : lastSerial(old.surface);
        for (const MachineDescription::Event &event : now.surface.events) {
            if (event.serial <= seen || !device) {
                continue;
            }
            if (event.kind == MachineDescription::Event::Condition) {
                device->raiseCondition(event.name, event.text);
            } else {
                device->d->announceAction(FakeDevice::Action(event.action), true, event.error, event.text.isEmpty() ? QVariant() : QVariant(event.text));
            }
        }
    }
}

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    const MachineDescription::Device device = MachineDescription::readDevice(element);
    return device.second.isEmpty() ? nullptr : makeDevice(device.first, device.second);
}
}
}
}
