// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "fakekey_p.h"
#include "machinedescription_p.h"
#include "machineformat_p.h"
#include "stringtable_p.h"

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>

// The load messages, enabled at every level as the default category is, so
// that "kaldo.fake.debug=false" silences the note on each load.
Q_LOGGING_CATEGORY(KALDO_FAKE_LOG, "kaldo.fake")

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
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

    // Equal interface lists of this thread's devices are split once.
    const StringTable strings;
    for (const MachineDescription::Device &entry : machine->devices()) {
        const QString &udi = entry.first;
        FakeDevice *device = new FakeDevice(udi, entry.second);
        // One search finds the entry or the place of a new one. A replaced
        // device goes as if unplugged: the frontend holds copies that share
        // its state, and would otherwise go on showing a device that the
        // manager no longer has. Nobody outside holds the manager's own
        // object, so it can go at once.
        // A file listing its devices in UDI order (most do) appends each.
        const auto place = m_presentDevices.isEmpty() || m_presentDevices.lastKey() < udi ? m_presentDevices.end() : m_presentDevices.lowerBound(udi);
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
    const MachineDescription::Device device = MachineDescription::readDevice(element);
    return device.second.isEmpty() ? nullptr : new FakeDevice(device.first, device.second);
}
}
}
}
