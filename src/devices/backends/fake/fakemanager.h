// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEMANAGER_H
#define KALDO_BACKENDS_FAKE_FAKEMANAGER_H

#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/reusabledevices.h>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QVariant>

#include <memory>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
template<class Device>
class DevicesByType;
}
namespace Fake
{
class FakeDevice;
class MachineDescription;

/**
 * The fake-hardware backend: a virtual machine read from an XML machine
 * description. A test harness simulates hot-plugging with plug() and
 * unplug(), reached by name through the meta-object system.
 */
class KALDOCORE_EXPORT FakeManager : public Kaldo::Ifaces::DeviceManager, public Kaldo::Ifaces::ReusableDevices
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::ReusableDevices)

public:
    /** Reads the machine description @p xmlFile at once; see docs/testing-with-simulated-hardware.md for its format. */
    FakeManager(QObject *parent, const QString &xmlFile);
    ~FakeManager() override;

    QString udiPrefix() override;
    QSet<Kaldo::DeviceInterface::Type> supportedInterfaces() override;
    QStringList allDevices() override;
    QStringList devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type) override;
    QObject *createDevice(const QString &udi) override;

    /** The present device itself (not a copy), still owned by the manager; null when absent. */
    virtual FakeDevice *deviceByUdi(const QString &udi);

    /** Points @p device, a copy that createDevice() made, at each device listed in turn: it shares that device's state. */
    QObject *visitDevices(QObject *device, const QString &parentUdi, Kaldo::DeviceInterface::Type type, const Visit &visit) override;

public Q_SLOTS:
    /** Brings back a device removed by unplug(), with the properties it had then. */
    void plug(const QString &udi);
    /** Removes a present device, keeping its properties for plug(). */
    void unplug(const QString &udi);

private Q_SLOTS:
    void parseMachineFile();
    Kaldo::Backends::Fake::FakeDevice *parseDeviceElement(const QDomElement &element);

private:
    // Calls @p fn with the UDI and the device of each device that devicesFromQuery() lists, in map order.
    template<class Fn>
    void forEachListed(const QString &parentUdi, Kaldo::DeviceInterface::Type type, Fn &&fn);

    // Every change of the present devices goes through these two, which keep
    // the lists by type: a device comes (plugged, or loaded from the file)
    // or goes (unplugged, or replaced by a load) with what it offers. Not
    // exported.
    Q_DECL_HIDDEN void insertPresent(const QString &udi, FakeDevice *device);
    Q_DECL_HIDDEN FakeDevice *takePresent(QMap<QString, FakeDevice *>::iterator place);

    QMap<QString, FakeDevice *> m_presentDevices;
    // The same devices by UDI, for the lookups of createDevice() and
    // deviceByUdi(): every handle a listing makes looks its device up, and a
    // search of the map touched a score of other devices on its way.
    QHash<QString, FakeDevice *> m_presentDevicesByUdi;
    // The present devices of each interface type in map order, so that a
    // listing by type walks only the devices it lists.
    std::unique_ptr<Shared::DevicesByType<FakeDevice>> m_byType;
    QMap<QString, QMap<QString, QVariant>> m_unpluggedDevices;
    QString m_machineFile;
    QSet<Kaldo::DeviceInterface::Type> m_supportedTypes;
    // What the last load read, shared with every reader of the same file
    // (the managers of other threads, kaldo-hardware) while this one is alive.
    QSharedPointer<const MachineDescription> m_machine;
};
}
}
}

#endif
