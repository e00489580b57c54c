#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "fakekey_p.h"
#include "machineformat_p.h"
#include "machinereader_p.h"
#include "stringtable_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QVector>

#include <limits>
#include <utility>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// QIODevice::readAll() reads a file of known size into a buffer of twice its
// size and shrinks it afterwards: for a large file that is an extra copy and
// a large allocation. This reads the same bytes into a buffer of their size.
static QByteArray readWholeFile(QFile &file)
{
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0 || size >= std::numeric_limits<int>::max() / 2) {
        return file.readAll();
    }
    QByteArray content(int(size), Qt::Uninitialized);
    const qint64 read = file.read(content.data(), size);
    content.resize(int(qMax<qint64>(read, 0)));
    // Whatever the file has grown by meanwhile.
    content += file.readAll();
    return content;
}

namespace
{
// The devices of a machine description, made as the reader tells of its
// elements: one for each device element that sets a property. Strings are
// shared through the string table open on the thread, if any.
class DeviceBuilder : public MachineHandler
{
public:
    ~DeviceBuilder() override
    {
        qDeleteAll(m_devices);
    }

    void startDevice(const QString &udi, bool, const MachinePosition &) override
    {
        m_udi = StringTable::share(udi);
        m_properties.clear();
    }

    void property(const QString &key, bool, const QString &text, const MachinePosition &) override
    {
        // A key given again: the later value replaces the earlier one.
        m_properties.insert(StringTable::share(key), StringTable::share(text));
    }

    void endDevice() override
    {
        if (!m_properties.isEmpty()) {
            m_devices.append(new FakeDevice(m_udi, m_properties));
        }
        m_properties.clear();
    }

    /** The devices made, in document order; the caller owns them. */
    QVector<FakeDevice *> takeDevices()
    {
        return std::exchange(m_devices, QVector<FakeDevice *>());
    }

private:
    QString m_udi;
    QMap<QString, QVariant> m_properties;
    QVector<FakeDevice *> m_devices;
};
}

FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_machineFile(xmlFile)
{
    parseMachineFile();

    m_supportedTypes = {
        Kaldo::DeviceInterface::GenericInterface,
        Kaldo::DeviceInterface::Processor,
        Kaldo::DeviceInterface::Block,
        Kaldo::DeviceInterface::StorageAccess,
        Kaldo::DeviceInterface::StorageDrive,
        Kaldo::DeviceInterface::OpticalDrive,
        Kaldo::DeviceInterface::StorageVolume,
        Kaldo::DeviceInterface::OpticalDisc,
        Kaldo::DeviceInterface::Camera,
        Kaldo::DeviceInterface::PortableMediaPlayer,
        Kaldo::DeviceInterface::Battery,
        Kaldo::DeviceInterface::NetworkShare,
    };
}

FakeManager::~FakeManager()
{
    qDeleteAll(m_presentDevices);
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
    return m_presentDevices.keys();
}

template<class Fn>
void FakeManager::forEachListed(const QString &parentUdi, Kaldo::DeviceInterface::Type type, Fn &&fn)
{
    for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
        FakeDevice *device = it.value();
        if (!parentUdi.isEmpty() && DeviceKeys::parent.readString(device) != parentUdi) {
            continue;
        }
        if (type != Kaldo::DeviceInterface::Unknown && !device->queryDeviceInterface(type)) {
            continue;
        }
        fn(it.key(), device);
    }
}

QStringList FakeManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    if (parentUdi.isEmpty() && type == Kaldo::DeviceInterface::Unknown) {
        return allDevices();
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
    FakeDevice *device = new FakeDevice(udi, properties);
    m_presentDevices.insert(udi, device);
    m_presentDevicesByUdi.insert(udi, device);
    emit deviceAdded(udi);
}

void FakeManager::unplug(const QString &udi)
{
    FakeDevice *device = m_presentDevices.take(udi);
    m_presentDevicesByUdi.remove(udi);
    if (!device) {
        return;
    }
    m_unpluggedDevices.insert(udi, device->allProperties());
    emit deviceRemoved(udi);
    delete device;
}

void FakeManager::parseMachineFile()
{
    QFile machineFile(m_machineFile);
    if (!machineFile.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "Error while opening " << m_machineFile;
        return;
    }

    DeviceBuilder builder;
    MachineReader reader(builder);
    // Repeated keys and values are kept once. Closed before the reader frees
    // its tree: a large block freed after the tree's many small ones would
    // make the allocator merge them all at once.
    const StringTable strings;
    if (!reader.read(readWholeFile(machineFile))) {
        qWarning() << Q_FUNC_INFO << "Error while creating the QDomDocument.";
        machineFile.close();
        return;
    }
    machineFile.close();

    qDebug() << Q_FUNC_INFO << "Parsing fake computer XML: " << m_machineFile;

    for (FakeDevice *device : builder.takeDevices()) {
        const QString udi = device->udi();
        // One search finds the entry or the place of a new one. A replaced
        // device goes as if unplugged: the frontend holds copies that share
        // its state, and would otherwise go on showing a device that the
        // manager no longer has. Nobody outside holds the manager's own
        // object, so it can go at once.
        const auto place = m_presentDevices.lowerBound(udi);
        if (place != m_presentDevices.end() && place.key() == udi) {
            FakeDevice *replaced = place.value();
            m_presentDevices.erase(place);
            m_presentDevicesByUdi.remove(udi);
            emit deviceRemoved(udi);
            delete replaced;
            m_presentDevices.insert(udi, device);
        } else {
            m_presentDevices.insert(QMap<QString, FakeDevice *>::const_iterator(place), udi, device);
        }
        m_presentDevicesByUdi.insert(udi, device);
        // A device unplugged before this load is present again from the
        // file; its kept properties would let plug() make a second object
        // for the present UDI, leaking the one the file made.
        m_unpluggedDevices.remove(udi);
        emit deviceAdded(udi);
    }
}

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    DeviceBuilder builder;
    MachineReader(builder).readDevice(element);
    return builder.takeDevices().value(0);
}
}
}
}
