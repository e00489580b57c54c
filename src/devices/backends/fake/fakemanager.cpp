// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "devicesbytype_p.h"
#include "fakedevice_p.h"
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
using DevicesByType = Shared::DevicesByType<FakeDevice>;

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
    insertPresent(udi, new FakeDevice(udi, properties));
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
    for (const MachineDescription::Device &entry : machine->devices()) {
        const QString &udi = entry.first;
        FakeDevice *device = new FakeDevice(udi, entry.second);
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

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    const MachineDescription::Device device = MachineDescription::readDevice(element);
    return device.second.isEmpty() ? nullptr : new FakeDevice(device.first, device.second);
}
}
}
}
