// SPDX-License-Identifier: MIT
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
#include "contractsignals_p.h"
#include "device_p.h"
#include "deviceinterface_p.h"
#include "devicemanager_p.h"
#include "handbacklist_p.h"
#include "predicate_p.h"

#include <QtCore/QEvent>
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
    // The manager's map forgets this record before anything else goes: a
    // handle made for its UDI from here on gets a new record.
    if (m_handBackList) {
        if (DeviceManagerPrivate *manager = m_handBackList->manager()) {
            manager->_k_destroyed(this);
        }
    }
    // What setBackendObject(nullptr) does, without dropping a self-reference:
    // a record whose cache is not empty holds one, so the cache is empty by
    // now.
    deleteBackendObject();
    clearInterfaceCache();
    if (m_handBackList) {
        m_handBackList->deref();
    }
}

const QString &DevicePrivate::udi() const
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
    if (m_backendObjectPending) {
        m_backendObjectPending = false;
        // Null once the manager has gone.
        if (DeviceManagerPrivate *manager = m_handBackList ? m_handBackList->manager() : nullptr) {
            m_backendObject = manager->createBackendDevice(m_udi);
        }
    }
    return m_backendObject.data();
}

void DevicePrivate::makeBackendObjectOnFirstUse()
{
    m_backendObjectPending = true;
}

void DevicePrivate::setBackendObject(QObject *object)
{
    m_backendObjectPending = false;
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

void DevicePrivate::setHandBackList(HandBackList *list)
{
    list->ref();
    m_handBackList = list;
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
    checkBackendClass(backendInterface);
    switch (type) {
#define KALDO_WRAP_CASE(Name, ...)                                                                                                                  \
    case DeviceInterface::Name:                                                                                                                     \
        return wrap<Kaldo::Name, Kaldo::Ifaces::Name>(backendInterface);
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_WRAP_CASE)
#undef KALDO_WRAP_CASE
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

Device::Device(Device &&device) noexcept
    : d(std::move(device.d))
{
}

Device::~Device()
{
    // Null in a handle moved from.
    HandBackList::release(d.take());
}

Device &Device::operator=(const Device &device)
{
    Device copy(device);
    d.swap(copy.d);
    return *this;
}

bool Device::operator==(const Device &other) const
{
    return d == other.d || d->udi() == other.d->udi();
}

bool Device::operator!=(const Device &other) const
{
    return !(*this == other);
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
            const QStringList udis = backend->allDevices();
            // Grown once: every reallocation of a large list makes the
            // allocator sort all the chunks freed since, which grows faster
            // than the machine.
            list.reserve(list.size() + udis.size());
            for (const QString &udi : udis) {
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
        const QStringList udis = backend->devicesFromQuery(parentUdi, type);
        list.reserve(list.size() + udis.size());
        for (const QString &udi : udis) {
            list.append(Device(udi));
        }
    }
    return list;
}

namespace
{
// The UDIs that a query has met in one backend, to list each device once:
// one table of indexes into a list of them (open addressing), rather than a
// set that allocates a node for every candidate.
class SeenUdis
{
public:
    /** Adds @p udi; false when it was there already. */
    bool insert(const QString &udi)
    {
        if (2 * (m_udis.size() + 1) > m_slots.size()) {
            grow();
        }
        const int slot = find(udi);
        if (m_slots.at(slot) >= 0) {
            return false;
        }
        m_slots[slot] = m_udis.size();
        m_udis.append(udi);
        return true;
    }

private:
    // The slot of @p udi, or the empty one where it would go.
    int find(const QString &udi) const
    {
        const int mask = m_slots.size() - 1;
        // Any seed but 0: Qt hashes a string with the processor's CRC
        // instruction only when given a seed, and ten times slower without.
        for (int slot = int(qHash(udi, 1) & uint(mask));; slot = (slot + 1) & mask) {
            const int index = m_slots.at(slot);
            if (index < 0 || m_udis.at(index) == udi) {
                return slot;
            }
        }
    }

    void grow()
    {
        m_slots.fill(-1, qMax(32, 2 * m_slots.size()));
        for (int i = 0; i < m_udis.size(); ++i) {
            m_slots[find(m_udis.at(i))] = i;
        }
    }

    QStringList m_udis;
    QVector<int> m_slots;
};

bool hasPrefix(const QString &udi, const QString &prefix)
{
    // QString::startsWith(), case-sensitive, at a fifth of its cost.
    return udi.size() >= prefix.size() && std::memcmp(udi.constData(), prefix.constData(), size_t(prefix.size()) * sizeof(QChar)) == 0;
}

// The backends of a query, in load order, each with its UDI prefix and, for
// one that walks its listings through one device object
// (Ifaces::ReusableDevices), the query's stand-in record: a record that no
// manager registers, pointed at one candidate after another. Its backend
// object and the interface objects made through it serve every candidate
// that no record stands for yet, so a candidate that the predicate turns
// down costs no record, no backend object and no interface object; one that
// it accepts gets its record when its handle is made, as it would have.
// Matching reads through the same objects of the same classes, so it gives
// the same answers. The stand-ins go with the query.
struct QueryBackends {
    struct Backend {
        Ifaces::DeviceManager *manager;
        QString prefix;
        Ifaces::ReusableDevices *reusable;
        DevicePrivate *standIn;
    };

    explicit QueryBackends(const QList<QObject *> &backends)
    {
        for (QObject *backendObject : backends) {
            if (auto *manager = qobject_cast<Ifaces::DeviceManager *>(backendObject)) {
                list.append({manager, manager->udiPrefix(), qobject_cast<Ifaces::ReusableDevices *>(manager), nullptr});
            }
        }
    }

    ~QueryBackends()
    {
        for (const Backend &backend : qAsConst(list)) {
            delete backend.standIn;
        }
    }

    QueryBackends(const QueryBackends &) = delete;
    QueryBackends &operator=(const QueryBackends &) = delete;

    /** Whether a record of @p udi gets its object from @p backend: the first whose prefix the UDI has. */
    bool owns(const Backend &backend, const QString &udi) const
    {
        for (const Backend &candidate : list) {
            if (hasPrefix(udi, candidate.prefix)) {
                return &candidate == &backend;
            }
        }
        return false;
    }

    QVarLengthArray<Backend, 2> list;
};
}

QList<Device> Device::listFromQuery(const Predicate &predicate, const QString &parentUdi)
{
    DeviceManagerPrivate *manager = DeviceManagerPrivate::instance();
    const QSet<DeviceInterface::Type> used = predicate.usedTypes();
    QList<Device> list;
    QueryBackends backends(manager->backends());
    PredicateMatcher matcher(predicate);
    // The handle that matching asks, pointed at each candidate's record; it
    // goes before the stand-ins do.
    Device candidate;
    for (QueryBackends::Backend &backend : backends.list) {
        // A device offering several of the types is listed once, in the
        // group of the lowest type. Only duplicates within a backend go.
        SeenUdis seen;
        if (!predicate.isValid()) {
            for (const QString &udi : backend.manager->allDevices()) {
                if (seen.insert(udi)) {
                    list.append(Device(udi));
                }
            }
            continue;
        }
        const QSet<DeviceInterface::Type> supported = backend.manager->supportedInterfaces();
        QList<DeviceInterface::Type> types = QSet<DeviceInterface::Type>(supported).intersect(used).values();
        std::sort(types.begin(), types.end());
        // A device that the predicate matches offers one of its types up to
        // this one, and is listed under the lowest type it offers: the
        // devices of the higher types are no candidates ("IS StorageAccess
        // AND StorageVolume.usage == 'FileSystem'" looks at the storage
        // accesses only).
        const int last = PredicatePrivate::lastCandidateType(predicate, supported);
        types.erase(std::upper_bound(types.begin(), types.end(), last, [](int type, DeviceInterface::Type candidate) { return type < int(candidate); }),
                    types.end());
        if (types.isEmpty()) {
            continue;
        }
        // "IS Battery": every device that the backend lists for the type
        // offers it, so there is nothing to match.
        if (predicate.type() == Predicate::InterfaceCheck) {
            const QStringList udis = backend.manager->devicesFromQuery(parentUdi, types.first());
            list.reserve(list.size() + udis.size());
            for (const QString &udi : udis) {
                // A backend that walks its devices lists each once.
                if (backend.reusable || seen.insert(udi)) {
                    list.append(Device(udi));
                }
            }
            continue;
        }

        // A record that exists answers for itself, with the interfaces it
        // may have cached; so does a device of another backend's prefix.
        // Otherwise the stand-in answers, when the backend offers one: also
        // for a record whose backend object is yet to be made, which has no
        // interface of its own either.
        const auto consider = [&](const QString &udi, QObject *standInObject) {
            DevicePrivate *record = manager->registeredRecord(udi);
            if ((!record || record->isBackendObjectPending()) && standInObject && backends.owns(backend, udi)) {
                if (!backend.standIn) {
                    backend.standIn = new DevicePrivate(udi);
                    // Held by the query: the handles that matching makes never
                    // release it.
                    backend.standIn->ref.ref();
                    backend.standIn->setBackendObject(standInObject);
                }
                backend.standIn->standIn(udi);
                candidate.d = backend.standIn;
                if (matcher.matches(candidate)) {
                    list.append(Device(udi));
                }
                return;
            }
            candidate.d = record ? record : manager->findDeviceRecord(udi);
            if (matcher.matches(candidate)) {
                list.append(candidate);
            }
        };

        if (backend.reusable) {
            for (DeviceInterface::Type type : qAsConst(types)) {
                QObject *object = backend.standIn ? backend.standIn->backendObject() : nullptr;
                // The backend visits each device once per type.
                object = backend.reusable->visitDevices(object, parentUdi, type, [&](const QString &udi, QObject *standInObject) {
                    if (types.size() == 1 || seen.insert(udi)) {
                        consider(udi, standInObject);
                    }
                });
                // Made by the backend for a walk whose devices all had records.
                if (object && (!backend.standIn || backend.standIn->backendObject() != object)) {
                    delete object;
                }
            }
        } else {
            QStringList udis;
            for (DeviceInterface::Type type : qAsConst(types)) {
                udis += backend.manager->devicesFromQuery(parentUdi, type);
            }
            for (const QString &udi : qAsConst(udis)) {
                if (seen.insert(udi)) {
                    consider(udi, nullptr);
                }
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
