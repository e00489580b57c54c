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

    /**
     * From now on follows the machine description file (the fake backend
     * does so where KALDO_FAKEHW_WATCH is set): when the file is replaced or
     * rewritten, the new description is compared with the one in force and
     * the difference applied through plug(), unplug() and the test surface
     * of the devices, with their signals. A thread with an event loop takes
     * a change as soon as the loop sees it (never inside a call); a thread
     * without one takes it at its next listing. A file that does not load changes nothing, with one
     * warning until one that loads follows.
     */
    void watchMachineFile();

public Q_SLOTS:
    /** Brings back a device removed by unplug(), with the properties it had then. */
    void plug(const QString &udi);
    /** Removes a present device, keeping its properties for plug(). */
    void unplug(const QString &udi);

private Q_SLOTS:
    void parseMachineFile();
    Kaldo::Backends::Fake::FakeDevice *parseDeviceElement(const QDomElement &element);

private:
    // The present device object of a UDI, made for this manager.
    FakeDevice *makeDevice(const QString &udi, const QMap<QString, QVariant> &properties);
    // The file again, when watched: read when it is another version than
    // the one in force (or, with @p reread, in any case), and applied.
    void followMachineFile(bool reread);
    // The file again at a listing, in a thread without an event loop.
    void followAtListing();
    // Brings the devices from the description in force to @p machine.
    void applyMachine(const QSharedPointer<const MachineDescription> &machine);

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
    // How the file is followed, when it is.
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};
}
}
}

#endif
