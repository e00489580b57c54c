// SPDX-License-Identifier: MIT
#include <Kaldo/backendtest.h>
#include <Kaldo/ifaces/device.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/reusabledevices.h>

#include "contractsignals_p.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <algorithm>
#include <memory>

namespace Kaldo
{
using Type = DeviceInterface::Type;

// Gathers contract faults of one backend along two paths that write to one problem list. The
// constructor takes the current devices as a baseline and connects the hot-plug signals, whose
// handlers hold each announcement against that baseline and against what the backend answers at
// that very moment. checkDevices() instead builds a picture of all devices, their parents and the
// types they offer, then has checkQuery() compare the backend's listings with it for each parent
// and type.
class BackendTestPrivate
{
public:
    // Turns null when the manager is destroyed, which the plain pointer below does not;
    // liveManager() tests this one before it hands out the other.
    QPointer<QObject> managerObject;
    Ifaces::DeviceManager *manager = nullptr;
    QStringList problems;
    QStringList events;
    // The devices present as the hot-plug signals tell.
    QSet<QString> present;

    // Keeps a text once, so calling checkDevices() again on an unchanged backend does not lengthen
    // the list.
    void problem(const QString &text)
    {
        if (!problems.contains(text)) {
            problems.append(text);
        }
    }

    // Null once the manager is gone, and also when the object was no device manager from the
    // start.
    Ifaces::DeviceManager *liveManager() const
    {
        return managerObject ? manager : nullptr;
    }

    void deviceAdded(const QString &udi);
    void deviceRemoved(const QString &udi);
    void checkQuery(const QStringList &all, const QHash<QString, QString> &parents, const QHash<QString, QSet<Type>> &offered,
                    const QString &parentUdi, Type type);
};

namespace
{
// Falls back to the number for a type without a name, so that a problem line still tells which
// type it means.
QString typeName(Type type)
{
    const QString name = DeviceInterface::typeToString(type);
    return name.isEmpty() ? QString::number(int(type)) : name;
}

// Makes the empty parent visible in a line, as devicesFromQuery("", ...).
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// How @p got differs from @p expected, both lists of UDIs, in a few words.
QString difference(const QStringList &got, const QStringList &expected)
{
    // Names one device at most for each kind of difference. With got = a, a and expected = a, b
    // the result is "2 devices, not 2: it lacks b, names a device twice".
    QStringList parts;
    const QSet<QString> gotSet(got.cbegin(), got.cend());
    const QSet<QString> expectedSet(expected.cbegin(), expected.cend());
    for (const QString &udi : expected) {
        if (!gotSet.contains(udi)) {
            parts.append(QStringLiteral("lacks ") + udi);
            break;
        }
    }
    for (const QString &udi : got) {
        if (!expectedSet.contains(udi)) {
            parts.append(QStringLiteral("has ") + udi);
            break;
        }
    }
    if (got.size() != gotSet.size()) {
        parts.append(QStringLiteral("names a device twice"));
    }
    // Callers pass lists that differ. With the same devices on both sides and none repeated, only
    // the order is left to differ.
    if (parts.isEmpty()) {
        parts.append(QStringLiteral("is out of the order of allDevices()"));
    }
    // The parts go in last: a percent sign and digit inside a UDI would otherwise be taken for a
    // place marker by a later arg().
    return QStringLiteral("%1 devices, not %2: it %3").arg(got.size()).arg(expected.size()).arg(parts.join(QLatin1String(", ")));
}
}

void BackendTestPrivate::deviceAdded(const QString &udi)
{
    // Recorded before the manager is looked at, so events() has the signal even when nothing can
    // be checked.
    events.append(QLatin1Char('+') + udi);
    Ifaces::DeviceManager *backend = liveManager();
    if (!backend) {
        return;
    }
    if (!udi.startsWith(backend->udiPrefix())) {
        problem(QStringLiteral("deviceAdded(%1): the UDI is not under the prefix %2").arg(udi, backend->udiPrefix()));
    }
    if (present.contains(udi)) {
        problem(QStringLiteral("deviceAdded(%1) for a device that is there already: a change is no new device").arg(udi));
    }
    present.insert(udi);
    // The handler runs inside the backend's emit, so the backend must have updated its list before
    // it announces the device: an application may ask for it right away.
    if (!backend->allDevices().contains(udi)) {
        problem(QStringLiteral("deviceAdded(%1) before allDevices() lists it").arg(udi));
    }
    // The caller owns what createDevice() returns. A null object also ends up as a null device
    // here, since qobject_cast passes null through.
    const std::unique_ptr<QObject> object(backend->createDevice(udi));
    auto *device = qobject_cast<Ifaces::Device *>(object.get());
    if (!device || device->udi() != udi) {
        problem(QStringLiteral("deviceAdded(%1) before createDevice() makes its device object").arg(udi));
    }
}

void BackendTestPrivate::deviceRemoved(const QString &udi)
{
    events.append(QLatin1Char('-') + udi);
    Ifaces::DeviceManager *backend = liveManager();
    if (!backend) {
        return;
    }
    // Taking the UDI out and testing for it are one step: remove() returns false for a device
    // neither in the baseline nor announced since.
    if (!present.remove(udi)) {
        problem(QStringLiteral("deviceRemoved(%1) for a device that is not there").arg(udi));
    }
    if (backend->allDevices().contains(udi)) {
        problem(QStringLiteral("deviceRemoved(%1), but allDevices() still lists it").arg(udi));
    }
    // By now the backend must have forgotten the device, so null is the right answer; an object
    // made by mistake is still deleted here.
    const std::unique_ptr<QObject> object(backend->createDevice(udi));
    if (object) {
        problem(QStringLiteral("deviceRemoved(%1), but createDevice() still makes a device object for it").arg(udi));
    }
}

// Works out the right answer from what the devices said of themselves, then compares order as well
// as content. It uses the manager without a liveness test, so the caller must have made one.
void BackendTestPrivate::checkQuery(const QStringList &all, const QHash<QString, QString> &parents, const QHash<QString, QSet<Type>> &offered,
                                    const QString &parentUdi, Type type)
{
    QStringList expected;
    for (const QString &udi : all) {
        // An empty parent admits every parent, and Unknown every type. If b and c have parent a
        // and only c offers the type, asking for a and that type expects c alone. A UDI missing
        // from parents made no device object and is not expected.
        if (parents.contains(udi) && (parentUdi.isEmpty() || parents.value(udi) == parentUdi)
            && (type == DeviceInterface::Unknown || offered.value(udi).contains(type))) {
            expected.append(udi);
        }
    }
    const QString query = QStringLiteral("devicesFromQuery(%1, %2)").arg(quoted(parentUdi), typeName(type));
    const QStringList got = manager->devicesFromQuery(parentUdi, type);
    if (got != expected) {
        problem(query + QStringLiteral(" gives ") + difference(got, expected));
    }

    // Walking through a reused object is optional for a backend, and Unknown names no interface
    // that the visited object could be asked for.
    auto *reusable = qobject_cast<Ifaces::ReusableDevices *>(managerObject.data());
    if (!reusable || type == DeviceInterface::Unknown) {
        return;
    }
    QStringList visited;
    // Each object is checked during its visit, because the same one may stand for another device
    // at the next. The object returned at the end is owned here.
    const std::unique_ptr<QObject> used(reusable->visitDevices(nullptr, parentUdi, type, [&](const QString &udi, QObject *object) {
        visited.append(udi);
        auto *device = qobject_cast<Ifaces::Device *>(object);
        if (!device || device->udi() != udi || !device->queryDeviceInterface(type)) {
            problem(QStringLiteral("visitDevices() for %1: the object standing for %2 does not answer as its device").arg(query, udi));
        }
    }));
    // Compared with the backend's own query result rather than with expected, so a wrong query is
    // not reported a second time as a wrong visit.
    if (visited != got) {
        problem(QStringLiteral("visitDevices() for %1 visits ").arg(query) + difference(visited, got));
    }
}

BackendTest::BackendTest(QObject *manager, QObject *parent)
    : QObject(parent)
    , d(new BackendTestPrivate)
{
    d->managerObject = manager;
    d->manager = qobject_cast<Ifaces::DeviceManager *>(manager);
    if (!d->manager) {
        d->problem(QStringLiteral("the backend object is no Kaldo::Ifaces::DeviceManager"));
        return;
    }
    // The baseline holds the devices already there; without it their later removal would be
    // reported as that of an unknown device.
    const QStringList all = d->manager->allDevices();
    d->present = QSet<QString>(all.cbegin(), all.cend());
    connect(d->manager, &Ifaces::DeviceManager::deviceAdded, this, [this](const QString &udi) {
        d->deviceAdded(udi);
    });
    connect(d->manager, &Ifaces::DeviceManager::deviceRemoved, this, [this](const QString &udi) {
        d->deviceRemoved(udi);
    });
}

// Defined here, where BackendTestPrivate is complete, as QScopedPointer needs in order to delete
// it.
BackendTest::~BackendTest()
{
}

void BackendTest::checkDevices()
{
    Ifaces::DeviceManager *manager = d->liveManager();
    if (!manager) {
        return;
    }
    const QString prefix = manager->udiPrefix();
    if (prefix.isEmpty()) {
        d->problem(QStringLiteral("udiPrefix() is empty"));
    }
    // Each device once from here on.
    QStringList all;
    // Finds repeats quickly, while the list beside it keeps the backend's order, which
    // checkQuery() relies on.
    QSet<QString> listed;
    for (const QString &udi : manager->allDevices()) {
        if (listed.contains(udi)) {
            d->problem(QStringLiteral("allDevices() lists %1 twice").arg(udi));
            continue;
        }
        listed.insert(udi);
        all.append(udi);
        if (!udi.startsWith(prefix)) {
            d->problem(QStringLiteral("allDevices() lists %1, which is not under the prefix %2").arg(udi, prefix));
        }
    }
    // Lies under the backend's own prefix, so the backend cannot turn it down merely for belonging
    // to another.
    const QString unknown = prefix + QStringLiteral("/kaldo-backend-test/no-such-device");
    if (const std::unique_ptr<QObject> object{manager->createDevice(unknown)}) {
        d->problem(QStringLiteral("createDevice(%1) makes a device object for a device the backend does not have").arg(unknown));
    }

    // What each device says of itself and of its interfaces.
    const QSet<Type> supported = manager->supportedInterfaces();
    QSet<Type> offeredByAny;
    QHash<QString, QString> parents;
    QHash<QString, QSet<Type>> offered;
    QStringList parentUdis;
    for (const QString &udi : all) {
        std::unique_ptr<QObject> object(manager->createDevice(udi));
        auto *device = qobject_cast<Ifaces::Device *>(object.get());
        if (!device) {
            d->problem(QStringLiteral("createDevice(%1) makes no Kaldo::Ifaces::Device").arg(udi));
            continue;
        }
        // The first object is still alive here, so two distinct objects cannot share an address.
        std::unique_ptr<QObject> again(manager->createDevice(udi));
        if (again.get() == object.get()) {
            // Both pointers hold one object; without the release it would be deleted twice.
            again.release();
            d->problem(QStringLiteral("createDevice(%1) gives the same object twice").arg(udi));
        }
        if (device->udi() != udi) {
            d->problem(QStringLiteral("the device object of %1 says its UDI is %2").arg(udi, device->udi()));
        }
        const QString parentUdi = device->parentUdi();
        parents.insert(udi, parentUdi);
        if (!parentUdi.isEmpty() && !parentUdis.contains(parentUdi)) {
            parentUdis.append(parentUdi);
        }
        for (const InterfaceContract &contract : interfaceContracts()) {
            const QString type = typeName(contract.type);
            const bool answers = device->queryDeviceInterface(contract.type);
            // Asked for even when the query said no, so that a disagreement shows in either
            // direction.
            const std::unique_ptr<QObject> iface(device->createDeviceInterface(contract.type));
            if (answers != bool(iface)) {
                d->problem(QStringLiteral("%1: queryDeviceInterface(%2) is %3, but createDeviceInterface(%2) makes %4")
                               .arg(udi, type, answers ? QStringLiteral("true") : QStringLiteral("false"),
                                    iface ? QStringLiteral("an object") : QStringLiteral("none")));
            }
            if (answers) {
                // Follows the answer of queryDeviceInterface(), even if no object was made; the
                // expected query results build on it.
                offered[udi].insert(contract.type);
                offeredByAny.insert(contract.type);
                if (!supported.contains(contract.type)) {
                    d->problem(QStringLiteral("%1 offers %2, which supportedInterfaces() does not name: every listing of the type leaves it out")
                                   .arg(udi, type));
                }
            }
            if (!iface) {
                continue;
            }
            if (!iface->qt_metacast(contract.identifier)) {
                d->problem(QStringLiteral("%1: the %2 object of class %3 does not answer to the identifier %4")
                               .arg(udi, type, QLatin1String(iface->metaObject()->className()), QLatin1String(contract.identifier)));
            }
            for (const QString &line : missingContractSignals(iface.get())) {
                d->problem(line);
            }
        }
    }
    // A QSet has no fixed order; sorting makes the problems come in the same order on each run.
    QList<Type> types = supported.values();
    std::sort(types.begin(), types.end());
    for (Type type : qAsConst(types)) {
        if (!offeredByAny.contains(type)) {
            d->problem(QStringLiteral("supportedInterfaces() names %1, but no device offers it").arg(typeName(type)));
        }
    }

    // The queries, as the frontend makes them.
    types.prepend(DeviceInterface::Unknown);
    // Added only now, after the check for types no device offers, which Unknown would fail. Two
    // parents and three supported types thus make 3 x 4 = 12 queries.
    parentUdis.prepend(QString());
    for (const QString &parentUdi : qAsConst(parentUdis)) {
        for (Type type : qAsConst(types)) {
            d->checkQuery(all, parents, offered, parentUdi, type);
        }
    }
}

QStringList BackendTest::problems() const
{
    return d->problems;
}

QStringList BackendTest::events() const
{
    return d->events;
}

QStringList BackendTest::missingSignals(const QObject *backendObject)
{
    return missingContractSignals(backendObject);
}
}
