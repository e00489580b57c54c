#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/camera.h>
#include <Kaldo/device.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/ifaces/battery.h>
#include <Kaldo/ifaces/block.h>
#include <Kaldo/ifaces/camera.h>
#include <Kaldo/ifaces/device.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/genericinterface.h>
#include <Kaldo/ifaces/networkshare.h>
#include <Kaldo/ifaces/opticaldisc.h>
#include <Kaldo/ifaces/opticaldrive.h>
#include <Kaldo/ifaces/portablemediaplayer.h>
#include <Kaldo/ifaces/processor.h>
#include <Kaldo/ifaces/reusabledevices.h>
#include <Kaldo/ifaces/storageaccess.h>
#include <Kaldo/ifaces/storagedrive.h>
#include <Kaldo/ifaces/storagevolume.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/predicate.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include "connectbytext_p.h"
#include "device_p.h"
#include "deviceinterface_p.h"
#include "devicemanager_p.h"
#include "predicate_p.h"

#include <QtCore/QEvent>
#include <QtCore/QThread>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Kaldo
{
static Ifaces::Device *backendDevice(const DevicePrivate *record)
{
    return qobject_cast<Ifaces::Device *>(record->backendObject());
}

// Calls a generic-data operation of the backend device, or answers the
// default of its type when the device is absent.
template<class Op>
static auto askBackend(const DevicePrivate *record, Op op) -> decltype(op(static_cast<Ifaces::Device *>(nullptr)))
{
    using Result = decltype(op(static_cast<Ifaces::Device *>(nullptr)));
    Ifaces::Device *device = backendDevice(record);
    return device ? op(device) : Result();
}

// ---------------------------------------------------------------------------
// DevicePrivate

DevicePrivate::DevicePrivate(const QString &udi)
    : QObject(nullptr)
    , m_udi(udi)
{
}

DevicePrivate::~DevicePrivate()
{
    // The manager's maps forget this record before anything else goes: a
    // handle made for its UDI from here on gets a new record.
    if (DeviceManagerPrivate *manager = this->manager()) {
        manager->_k_destroyed(this);
    }
    // The cache is empty here, except when a finished thread's manager tears
    // its records down; then no reference is left to drop.
    deleteBackendObject();
    clearInterfaceCache();
}

QString DevicePrivate::udi() const
{
    return m_udi;
}

void DevicePrivate::standIn(const QString &udi)
{
    m_udi = udi;
    m_standIn = true;
}

bool DevicePrivate::isStandIn() const
{
    return m_standIn;
}

QObject *DevicePrivate::backendObject() const
{
    return m_backendObject.data();
}

void DevicePrivate::setBackendObject(QObject *object)
{
    deleteBackendObject();

    m_backendObject = object;

    if (clearInterfaceCache() && !ref.deref()) {
        deleteLater();
    }
}

void DevicePrivate::deleteBackendObject()
{
    if (m_backendObject) {
        // Its destruction must not reach _k_destroyed().
        QObject::disconnect(m_backendConnection);
        delete m_backendObject.data();
    }
}

bool DevicePrivate::clearInterfaceCache()
{
    if (m_ifaces.isEmpty()) {
        return false;
    }
    QObject::disconnect(m_backendConnection);
    // QMap iterates in ascending order of type value.
    const QMap<DeviceInterface::Type, QPointer<DeviceInterface>> ifaces = std::exchange(m_ifaces, {});
    for (const QPointer<DeviceInterface> &iface : ifaces) {
        delete iface.data();
    }
    return true;
}

DeviceInterface *DevicePrivate::cachedInterface(const DeviceInterface::Type &type) const
{
    return m_ifaces.value(type).data();
}

void DevicePrivate::cacheInterface(const DeviceInterface::Type &type, DeviceInterface *interface)
{
    if (m_ifaces.isEmpty()) {
        ref.ref();
        // When somebody else destroys the backend object, _k_destroyed()
        // deletes the cached interfaces and drops the self-reference. With
        // an empty cache there is nothing to do (the tracked pointer turns
        // null by itself), so the connection is made only now: a listing
        // makes a record for every device, most of which never cache an
        // interface, and the connection was a third of the cost of each.
        if (QObject *backend = m_backendObject.data()) {
            m_backendConnection = connectByText(backend, SIGNAL(destroyed(QObject *)), this, SLOT(_k_destroyed(QObject *)));
        }
    }
    m_ifaces[type] = interface;
}

bool DevicePrivate::event(QEvent *event)
{
    // A handle may have found this record between the scheduling of its
    // deletion and now; a record that is referenced again stays.
    if (event->type() == QEvent::DeferredDelete && ref.loadAcquire() > 0) {
        return true;
    }
    return QObject::event(event);
}

DeviceManagerPrivate *DevicePrivate::manager() const
{
    return m_manager.loadAcquire();
}

void DevicePrivate::setManager(DeviceManagerPrivate *manager)
{
    m_manager.storeRelease(manager);
}

void DevicePrivate::release(DevicePrivate *record)
{
    if (!record) {
        return;
    }
    DeviceManagerPrivate *manager = record->manager();
    if (!manager || record->thread() == QThread::currentThread()) {
        if (!record->ref.deref()) {
            delete record;
        }
        return;
    }
    // Another thread's record: a reference that is not the last is dropped
    // here, and the count never reaches zero on this thread...
    for (int count = record->ref.loadAcquire(); count > 1; count = record->ref.loadAcquire()) {
        if (record->ref.testAndSetOrdered(count, count - 1)) {
            return;
        }
    }
    // ...because the record's own thread may be taking a new reference from
    // its map right now, and deleting the record touches that thread's
    // objects. The last reference goes back to it.
    manager->handBack(record);
}

void DevicePrivate::_k_destroyed(QObject *object)
{
    Q_UNUSED(object)
    setBackendObject(nullptr);
}

template<class Public, class Contract>
DeviceInterface *DevicePrivate::wrap(QObject *backendInterface)
{
    return qobject_cast<Contract *>(backendInterface) ? new Public(backendInterface) : nullptr;
}

DeviceInterface *DevicePrivate::createPublicInterface(DeviceInterface::Type type, QObject *backendInterface)
{
    switch (type) {
    case DeviceInterface::GenericInterface:
        return wrap<GenericInterface, Ifaces::GenericInterface>(backendInterface);
    case DeviceInterface::Processor:
        return wrap<Processor, Ifaces::Processor>(backendInterface);
    case DeviceInterface::Block:
        return wrap<Block, Ifaces::Block>(backendInterface);
    case DeviceInterface::StorageAccess:
        return wrap<StorageAccess, Ifaces::StorageAccess>(backendInterface);
    case DeviceInterface::StorageDrive:
        return wrap<StorageDrive, Ifaces::StorageDrive>(backendInterface);
    case DeviceInterface::OpticalDrive:
        return wrap<OpticalDrive, Ifaces::OpticalDrive>(backendInterface);
    case DeviceInterface::StorageVolume:
        return wrap<StorageVolume, Ifaces::StorageVolume>(backendInterface);
    case DeviceInterface::OpticalDisc:
        return wrap<OpticalDisc, Ifaces::OpticalDisc>(backendInterface);
    case DeviceInterface::Camera:
        return wrap<Camera, Ifaces::Camera>(backendInterface);
    case DeviceInterface::PortableMediaPlayer:
        return wrap<PortableMediaPlayer, Ifaces::PortableMediaPlayer>(backendInterface);
    case DeviceInterface::Battery:
        return wrap<Battery, Ifaces::Battery>(backendInterface);
    case DeviceInterface::NetworkShare:
        return wrap<NetworkShare, Ifaces::NetworkShare>(backendInterface);
    case DeviceInterface::Unknown:
    case DeviceInterface::Last:
        break;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Device

Device::Device(const QString &udi)
    : d(DeviceManagerPrivate::instance()->findDeviceRecord(udi))
{
}

Device::Device(const Device &device)
    : d(device.d)
{
}

Device::~Device()
{
    DevicePrivate::release(d.take());
}

Device &Device::operator=(const Device &device)
{
    Device copy(device);
    d.swap(copy.d);
    return *this;
}

bool Device::isValid() const
{
    return d->backendObject() != nullptr;
}

QString Device::udi() const
{
    return d->udi();
}

QString Device::parentUdi() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->parentUdi(); });
}

Device Device::parent() const
{
    return Device(parentUdi());
}

QString Device::vendor() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->vendor(); });
}

QString Device::product() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->product(); });
}

QString Device::icon() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->icon(); });
}

QStringList Device::emblems() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->emblems(); });
}

QString Device::displayName() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->displayName(); });
}

QString Device::description() const
{
    return askBackend(d.data(), [](Ifaces::Device *device) { return device->description(); });
}

bool Device::isDeviceInterface(const DeviceInterface::Type &type) const
{
    return askBackend(d.data(), [&type](Ifaces::Device *device) { return device->queryDeviceInterface(type); });
}

DeviceInterface *Device::asDeviceInterface(const DeviceInterface::Type &type)
{
    return const_cast<DeviceInterface *>(std::as_const(*this).asDeviceInterface(type));
}

const DeviceInterface *Device::asDeviceInterface(const DeviceInterface::Type &type) const
{
    Ifaces::Device *device = backendDevice(d.data());
    if (!device) {
        return nullptr;
    }
    if (DeviceInterface *iface = d->cachedInterface(type)) {
        // A stand-in's cache holds what earlier candidates offered.
        return !d->isStandIn() || device->queryDeviceInterface(type) ? iface : nullptr;
    }

    QObject *backendInterface = device->createDeviceInterface(type);
    if (!backendInterface) {
        return nullptr;
    }
    DeviceInterface *iface = DevicePrivate::createPublicInterface(type, backendInterface);
    if (!iface) {
        delete backendInterface;
        return nullptr;
    }
    d->cacheInterface(type, iface);
    iface->d_ptr->setDeviceRecord(d.data());
    return iface;
}

QList<Device> Device::allDevices()
{
    QList<Device> list;
    for (QObject *backendObject : DeviceManagerPrivate::instance()->backends()) {
        if (auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject)) {
            for (const QString &udi : backend->allDevices()) {
                list.append(Device(udi));
            }
        }
    }
    return list;
}

QList<Device> Device::listFromType(const DeviceInterface::Type &type, const QString &parentUdi)
{
    QList<Device> list;
    for (QObject *backendObject : DeviceManagerPrivate::instance()->backends()) {
        auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject);
        if (!backend || !backend->supportedInterfaces().contains(type)) {
            continue;
        }
        for (const QString &udi : backend->devicesFromQuery(parentUdi, type)) {
            list.append(Device(udi));
        }
    }
    return list;
}

namespace
{
// Which entries of a list of UDIs are the first of their text. One table of
// indexes for the whole list (open addressing), rather than a set that
// allocates a node for every candidate of a query.
class FirstOccurrences
{
public:
    explicit FirstOccurrences(const QStringList &udis)
        : m_udis(udis)
    {
        int capacity = 16;
        while (capacity < 2 * udis.size()) {
            capacity *= 2;
        }
        m_slots.fill(-1, capacity);
    }

    /** Whether no entry before @p index has the same text; call for each index in ascending order. */
    bool isFirst(int index)
    {
        const QString &udi = m_udis.at(index);
        const int mask = m_slots.size() - 1;
        // Any seed but 0: Qt hashes a string with the processor's CRC
        // instruction only when given a seed, and ten times slower without.
        for (int slot = int(qHash(udi, 1) & uint(mask));; slot = (slot + 1) & mask) {
            const int seen = m_slots.at(slot);
            if (seen < 0) {
                m_slots[slot] = index;
                return true;
            }
            if (m_udis.at(seen) == udi) {
                return false;
            }
        }
    }

private:
    const QStringList &m_udis;
    QVector<int> m_slots;
};
}

// The candidates of one query that no record stands for yet are matched
// through stand-ins: for each backend that can reuse a device object, one
// record that no manager registers, pointed at one candidate after another.
// Its backend object and the interface objects made through it serve every
// candidate, so a candidate that the predicate turns down costs no record,
// no backend object and no interface object; one that it accepts gets its
// record when its handle is made, as it would have. Matching reads through
// the same objects of the same classes, so it gives the same answers.
class QueryStandIns
{
public:
    explicit QueryStandIns(DeviceManagerPrivate *manager)
        : m_manager(manager)
    {
        // The prefixes once, not for every candidate.
        for (QObject *backendObject : manager->backends()) {
            if (auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject)) {
                m_entries.append({backend, backend->udiPrefix(), qobject_cast<Ifaces::ReusableDevices *>(backend), nullptr});
            }
        }
    }

    ~QueryStandIns()
    {
        for (const Entry &entry : qAsConst(m_entries)) {
            delete entry.record;
        }
    }

    QueryStandIns(const QueryStandIns &) = delete;
    QueryStandIns &operator=(const QueryStandIns &) = delete;

    enum Outcome {
        Absent, ///< no backend has the device: a handle would be invalid and match nothing
        StandingIn, ///< the stand-in record stands for the device
        CannotStandIn, ///< its backend cannot reuse a device object: ask through a handle
    };

    /** Points a stand-in at @p udi; *@p record is the stand-in when StandingIn. */
    Outcome standFor(const QString &udi, DevicePrivate **record)
    {
        // The backend that createBackendDevice() would ask.
        Entry *entry = nullptr;
        for (Entry &candidate : m_entries) {
            // QString::startsWith(), case-sensitive, at a fifth of its cost.
            const int length = candidate.prefix.size();
            if (udi.size() >= length && std::memcmp(udi.constData(), candidate.prefix.constData(), size_t(length) * sizeof(QChar)) == 0) {
                entry = &candidate;
                break;
            }
        }
        if (!entry) {
            return Absent;
        }
        if (!entry->reuse) {
            return CannotStandIn;
        }
        QObject *device = entry->record ? entry->record->backendObject() : nullptr;
        if (device) {
            if (!entry->reuse->reuseDevice(device, udi)) {
                return Absent;
            }
        } else {
            // The first candidate of this backend, or one after somebody
            // destroyed the stand-in's object: made as a record's would be.
            device = m_manager->createBackendDevice(udi);
            if (!device) {
                return Absent;
            }
            if (!entry->record) {
                entry->record = new DevicePrivate(udi);
                // Held by the query: the handles that matching makes never
                // release it, and it goes with the query.
                entry->record->ref.ref();
            }
            entry->record->setBackendObject(device);
        }
        entry->record->standIn(udi);
        *record = entry->record;
        return StandingIn;
    }

private:
    // One for each backend, in load order.
    struct Entry {
        Ifaces::DeviceManager *backend;
        QString prefix;
        Ifaces::ReusableDevices *reuse;
        DevicePrivate *record;
    };

    DeviceManagerPrivate *const m_manager;
    QVarLengthArray<Entry, 2> m_entries;
};

QList<Device> Device::listFromQuery(const Predicate &predicate, const QString &parentUdi)
{
    DeviceManagerPrivate *manager = DeviceManagerPrivate::instance();
    const QSet<DeviceInterface::Type> used = predicate.usedTypes();
    QList<Device> list;
    QueryStandIns standIns(manager);
    PredicateMatcher matcher(predicate);
    // The handle that matching asks, pointed at each candidate's record; it
    // goes before the stand-ins do.
    Device candidate;
    for (QObject *backendObject : manager->backends()) {
        auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject);
        if (!backend) {
            continue;
        }
        QStringList udis;
        if (predicate.isValid()) {
            QList<DeviceInterface::Type> types = QSet<DeviceInterface::Type>(backend->supportedInterfaces()).intersect(used).values();
            if (types.isEmpty()) {
                continue;
            }
            std::sort(types.begin(), types.end());
            for (DeviceInterface::Type type : qAsConst(types)) {
                udis += backend->devicesFromQuery(parentUdi, type);
            }
        } else {
            udis = backend->allDevices();
        }

        // A device offering several of the types is listed once, in the
        // group of the lowest type. Only duplicates within a backend go.
        FirstOccurrences seen(udis);
        for (int i = 0; i < udis.size(); ++i) {
            if (!seen.isFirst(i)) {
                continue;
            }
            const QString &udi = udis.at(i);
            if (!predicate.isValid()) {
                list.append(Device(udi));
                continue;
            }
            // A record that exists answers for itself, with the interfaces
            // it may have cached; otherwise a stand-in answers for it.
            DevicePrivate *record = manager->registeredRecord(udi);
            if (!record) {
                switch (standIns.standFor(udi, &record)) {
                case QueryStandIns::Absent:
                    continue;
                case QueryStandIns::StandingIn:
                    candidate.d = record;
                    if (matcher.matches(candidate)) {
                        list.append(Device(udi));
                    }
                    continue;
                case QueryStandIns::CannotStandIn:
                    record = manager->findDeviceRecord(udi);
                    break;
                }
            }
            candidate.d = record;
            if (matcher.matches(candidate)) {
                list.append(candidate);
            }
        }
    }
    return list;
}

QList<Device> Device::listFromQuery(const QString &predicate, const QString &parentUdi)
{
    const Predicate parsed = Predicate::fromString(predicate);
    return parsed.isValid() ? listFromQuery(parsed, parentUdi) : QList<Device>();
}
}
