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
#include "handbacklist_p.h"

#include <QtCore/QEvent>
#include <QtCore/QVector>

#include <algorithm>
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
    // What setBackendObject(nullptr) does, without dropping a self-reference:
    // a record whose cache is not empty holds one, so the cache is empty by
    // now.
    deleteBackendObject();
    clearInterfaceCache();
    if (m_handBackList) {
        m_handBackList->deref();
    }
}

QString DevicePrivate::udi() const
{
    return m_udi;
}

QObject *DevicePrivate::backendObject() const
{
    return m_backendObject.data();
}

void DevicePrivate::setBackendObject(QObject *object)
{
    deleteBackendObject();

    m_backendObject = object;
    if (object) {
        connectByText(object, SIGNAL(destroyed(QObject *)), this, SLOT(_k_destroyed(QObject *)));
    }

    if (clearInterfaceCache() && !ref.deref()) {
        deleteLater();
    }
}

void DevicePrivate::deleteBackendObject()
{
    if (m_backendObject) {
        m_backendObject->disconnect(this);
        delete m_backendObject.data();
    }
}

bool DevicePrivate::clearInterfaceCache()
{
    if (m_ifaces.isEmpty()) {
        return false;
    }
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
    HandBackList::release(d.take());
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
        return iface;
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
        for (int slot = int(qHash(udi) & uint(mask));; slot = (slot + 1) & mask) {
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

QList<Device> Device::listFromQuery(const Predicate &predicate, const QString &parentUdi)
{
    const QSet<DeviceInterface::Type> used = predicate.usedTypes();
    QList<Device> list;
    for (QObject *backendObject : DeviceManagerPrivate::instance()->backends()) {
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
            const Device device(udis.at(i));
            if (!predicate.isValid() || predicate.matches(device)) {
                list.append(device);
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
