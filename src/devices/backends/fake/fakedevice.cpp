// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/backends/fake/fakecamera.h>
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/backends/fake/fakegenericinterface.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/backends/fake/fakenetworkshare.h>
#include <Kaldo/backends/fake/fakeopticaldisc.h>
#include <Kaldo/backends/fake/fakeportablemediaplayer.h>
#include <Kaldo/backends/fake/fakeprocessor.h>
#include <Kaldo/backends/fake/fakestorage.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>
#include <Kaldo/backends/fake/fakevolume.h>
#include <Kaldo/genericinterface.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVector>

#include "deviceicon_p.h"
#include "fakecdrom_p.h"
#include "fakedevice_p.h"
#include "fakekey_p.h"
#include "stringtable_p.h"

#include <limits>
#include <utility>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// The fake class of each type is Fake<Name>, but for three older names.
using FakeStorageDrive = FakeStorage;
using FakeOpticalDrive = FakeCdrom;
using FakeStorageVolume = FakeVolume;

// How many type values the mask of offered types holds, a bit each.
static const int maskedTypes = std::numeric_limits<decltype(FakeDevice::Private::offeredTypes)>::digits;

// DeviceInterface::typeToString() of the values from 0 up to the last
// interface type (empty for the values without a name), made once. A type
// whose value the mask cannot hold is looked up by its name instead.
static const QVector<QString> &typeNames()
{
    static const QVector<QString> names = [] {
        // The mask has 32 bits, so the table ends at value 31 at the latest; shifting 1u by 32
        // would be undefined.
        const int last = qMin(int(fakeInterfaceTypes().last()), maskedTypes - 1);
        QVector<QString> table;
        for (int value = 0; value <= last; ++value) {
            // Nameless values are appended too, which keeps each index equal to its type value.
            table.append(Kaldo::DeviceInterface::typeToString(Kaldo::DeviceInterface::Type(value)));
        }
        return table;
    }();
    return names;
}

// The parameters shadow the members of the same names, so the body reads the arguments. The names
// and the mask are fixed here: a later setProperty() on "interfaces" changes the stored text, not
// the types on offer.
FakeDevice::Private::Private(const QString &udi, const QMap<QString, QVariant> &properties)
    : QObject(nullptr)
    , udi(udi)
    , properties(properties)
{
    // Pieces are not trimmed: "Block, StorageVolume" offers Block only.
    interfaceNames = StringTable::shareList(properties.value(DeviceKeys::interfaces.key()).toString(), [](const QString &interfaces) {
        // "Block,Camera" becomes Block, Camera, GenericInterface. The appended name makes even a
        // device without an "interfaces" property offer the generic interface.
        QStringList names = DeviceKeys::interfaces.parts(interfaces);
        names.append(QStringLiteral("GenericInterface"));
        return names;
    });
    // A type without a name is never offered: its empty name would match the
    // empty piece that a missing or empty "interfaces" leaves in the list.
    static const QHash<QString, int> typeValues = [] {
        QHash<QString, int> values;
        const QVector<QString> &names = typeNames();
        for (int value = 0; value < names.size(); ++value) {
            if (!names.at(value).isEmpty()) {
                values.insert(names.at(value), value);
            }
        }
        return values;
    }();
    for (const QString &name : qAsConst(interfaceNames)) {
        const auto it = typeValues.constFind(name);
        if (it != typeValues.constEnd()) {
            // A type of value 3 adds 1u << 3, which is 8. A name given twice sets the same bit
            // again, and a name missing from the table sets none but stays in interfaceNames.
            offeredTypes |= 1u << it.value();
        }
    }
}

void FakeDevice::Private::attach(FakeDevice *device)
{
    devices.append(device);
}

// Removes one entry and keeps the order of the others, which is the order of emission. One removal
// is enough because a handle is attached once at a time; a handle not in the list changes nothing.
void FakeDevice::Private::detach(FakeDevice *device)
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i) == device) {
            devices.remove(i);
            return;
        }
    }
}

// The devices of the moment the signal goes out, each as it was connected
// before: a receiver may destroy a device further down the list, and one
// made meanwhile does not take part in this emission (as a connection made
// during an emission is not called by it).
template<class Emit>
static void emitOnEach(const QVarLengthArray<FakeDevice *, 2> &devices, Emit &&emitOn)
{
    QVarLengthArray<QPointer<FakeDevice>, 4> targets;
    for (FakeDevice *device : devices) {
        targets.append(device);
    }
    for (const QPointer<FakeDevice> &device : qAsConst(targets)) {
        // A QPointer turns null when its object is destroyed, so a handle deleted by an earlier
        // receiver is passed over.
        if (device) {
            emitOn(device.data());
        }
    }
}

void FakeDevice::Private::announcePropertyChanged(const QMap<QString, int> &changes)
{
    emit propertyChanged(changes);
    emitOnEach(devices, [&changes](FakeDevice *device) { emit device->propertyChanged(changes); });
}

void FakeDevice::Private::announceConditionRaised(const QString &condition, const QString &reason)
{
    emit conditionRaised(condition, reason);
    emitOnEach(devices, [&](FakeDevice *device) { emit device->conditionRaised(condition, reason); });
}

// The actions by the words of the format, whose keys say how they end.
static_assert(int(FakeDevice::Setup) == int(FakeAction::Setup) && int(FakeDevice::Teardown) == int(FakeAction::Teardown)
                  && int(FakeDevice::Eject) == int(FakeAction::Eject),
              "FakeDevice::Action and FakeAction name the actions alike");

static const FakeActionKeys &keysOf(FakeDevice::Action action)
{
    return fakeActionKeysOf(FakeAction(action));
}

template<class Fn>
void FakeDevice::Private::forEachInterface(Fn &&fn)
{
    QVarLengthArray<QPointer<FakeDeviceInterface>, 4> targets;
    for (FakeDevice *device : qAsConst(devices)) {
        for (QObject *child : device->children()) {
            if (auto *iface = qobject_cast<FakeDeviceInterface *>(child)) {
                targets.append(iface);
            }
        }
    }
    for (const QPointer<FakeDeviceInterface> &iface : qAsConst(targets)) {
        if (iface) {
            fn(iface.data());
        }
    }
}

void FakeDevice::Private::announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData)
{
    forEachInterface([&](FakeDeviceInterface *iface) { iface->announceAction(action, done, error, errorData); });
}

void FakeDevice::Private::announceChanges(const QMap<QString, QVariant> &before)
{
    forEachInterface([&before](FakeDeviceInterface *iface) { iface->announceChanges(before); });
}

bool FakeDevice::Private::startAction(FakeDevice::Action action)
{
    if (pending[action]) {
        return false;
    }
    // A receiver of a signal may let go of every device that shares this
    // state: it lives until the action is started.
    const QSharedPointer<Private> self = sharedFromThis();
    const int delay = keysOf(action).delay->readInt(this);
    announceAction(action, false, Kaldo::NoError, QVariant());
    // A thread without an event dispatcher could never be told later.
    if (delay <= 0 || !QAbstractEventDispatcher::instance()) {
        finishAction(action);
        return true;
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, action] { finishAction(action); });
    pending[action] = timer;
    timer->start(delay);
    return true;
}

void FakeDevice::Private::finishAction(FakeDevice::Action action)
{
    const QSharedPointer<Private> self = sharedFromThis();
    if (QTimer *timer = std::exchange(pending[action], nullptr)) {
        timer->deleteLater();
    }
    const FakeActionKeys &keys = keysOf(action);
    const QVariant given = property(keys.error->key());
    Kaldo::ErrorType error = given.isValid() ? Kaldo::ErrorType(keys.error->readWord(this)) : Kaldo::NoError;
    const QVariant message = property(keys.message->key());
    const QVariant errorData = message.isValid() ? QVariant(message.toString()) : QVariant();
    if (error == Kaldo::NoError && (broken || devices.isEmpty())) {
        error = Kaldo::OperationFailed;
    }
    if (error == Kaldo::NoError) {
        // What the action does, through the test surface, so that its
        // signals are those of any other change.
        switch (action) {
        case FakeDevice::Setup:
        case FakeDevice::Teardown:
            devices.first()->setProperty(DeviceKeys::isMounted.key(), action == FakeDevice::Setup);
            break;
        case FakeDevice::Eject:
            // The disc goes, as it does from a real drive.
            if (manager) {
                const QPointer<FakeManager> owner = manager;
                for (const QString &disc : owner->devicesFromQuery(udi, Kaldo::DeviceInterface::OpticalDisc)) {
                    if (owner) {
                        owner->unplug(disc);
                    }
                }
            }
            break;
        }
    }
    announceAction(action, true, error, errorData);
}

void FakeDevice::Private::failPendingActions()
{
    const QSharedPointer<Private> self = sharedFromThis();
    for (int action = FakeDevice::Setup; action <= FakeDevice::Eject; ++action) {
        if (QTimer *timer = std::exchange(pending[action], nullptr)) {
            delete timer;
            announceAction(FakeDevice::Action(action), true, Kaldo::OperationFailed,
                           QCoreApplication::translate("Kaldo::Backends::Fake::FakeDevice", "The device was removed before the operation finished."));
        }
    }
}

FakeDevice::FakeDevice(const QString &udi, const QMap<QString, QVariant> &propertyMap)
    : Kaldo::Ifaces::Device(nullptr)
    // The record and its reference counts in one block: a query's stand-in
    // shares the state of one device after another.
    , d(QSharedPointer<Private>::create(udi, propertyMap))
{
    // The record keeps a plain pointer back to the handle. Ownership runs from handles to record
    // only, so there is no reference cycle and the record goes with its last handle.
    d->attach(this);
}

// Shares the record instead of copying the properties. The new object has no QObject parent, and
// connections made to the source are not carried over.
FakeDevice::FakeDevice(const FakeDevice &device)
    : Kaldo::Ifaces::Device(nullptr)
    , d(device.d)
{
    d->attach(this);
}

FakeDevice::~FakeDevice()
{
    // Has to happen while the record is still held: other handles may keep it alive, and it would
    // later emit on a destroyed object.
    d->detach(this);
}

bool FakeDevice::startAction(Action action)
{
    return d->startAction(action);
}

void FakeDevice::shareStateOf(const FakeDevice &device)
{
    // With the state already shared there is nothing to move, and the handle keeps its place in
    // the emission order.
    if (d == device.d) {
        return;
    }
    // Leave the old record before the assignment, which destroys that record if this was its last
    // handle.
    d->detach(this);
    d = device.d;
    d->attach(this);
}

QString FakeDevice::udi()
{
    return d->udi;
}

QString FakeDevice::parentUdi()
{
    return DeviceKeys::parent.readString(this);
}

QString FakeDevice::vendor()
{
    return DeviceKeys::vendor.readString(this);
}

QString FakeDevice::product()
{
    return DeviceKeys::name.readString(this);
}

QString FakeDevice::description()
{
    return product();
}

QString FakeDevice::icon()
{
    // An empty parent UDI counts as having no parent.
    return Kaldo::Backends::Shared::deviceIcon(!parentUdi().isEmpty(), [this](Kaldo::DeviceInterface::Type type) {
        return queryDeviceInterface(type);
    });
}

QStringList FakeDevice::emblems()
{
    // Without StorageAccess there are no emblems, even if isMounted is set.
    if (!queryDeviceInterface(Kaldo::DeviceInterface::StorageAccess)) {
        return QStringList();
    }
    return Kaldo::Backends::Shared::accessEmblems(DeviceKeys::isMounted.readBool(this));
}

QVariant FakeDevice::property(const QString &key) const
{
    return d->properties.value(key);
}

QMap<QString, QVariant> FakeDevice::allProperties() const
{
    return d->properties;
}

bool FakeDevice::propertyExists(const QString &key) const
{
    return d->properties.contains(key);
}

bool FakeDevice::setProperty(const QString &key, const QVariant &value)
{
    if (d->broken) {
        return false;
    }
    storeProperty(key, value);
    return true;
}

void FakeDevice::storeProperty(const QString &key, const QVariant &value)
{
    const int change = d->properties.contains(key) ? Kaldo::GenericInterface::PropertyModified : Kaldo::GenericInterface::PropertyAdded;
    d->properties.insert(key, value);
    QMap<QString, int> changes;
    changes.insert(key, change);
    d->announcePropertyChanged(changes);
}

bool FakeDevice::removeProperty(const QString &key)
{
    if (d->broken || !d->properties.contains(key)) {
        return false;
    }
    dropProperty(key);
    return true;
}

void FakeDevice::dropProperty(const QString &key)
{
    if (d->properties.remove(key) == 0) {
        return;
    }
    QMap<QString, int> changes;
    changes.insert(key, Kaldo::GenericInterface::PropertyRemoved);
    d->announcePropertyChanged(changes);
}

bool FakeDevice::lock(const QString &reason)
{
    if (d->broken || d->locked) {
        return false;
    }
    setLockState(true, reason);
    return true;
}

bool FakeDevice::unlock()
{
    if (d->broken || !d->locked) {
        return false;
    }
    setLockState(false, QString());
    return true;
}

void FakeDevice::setLockState(bool locked, const QString &reason)
{
    d->locked = locked;
    d->lockReason = locked ? reason : QString();
}

bool FakeDevice::isLocked() const
{
    return d->locked;
}

QString FakeDevice::lockReason() const
{
    return d->lockReason;
}

void FakeDevice::setBroken(bool broken)
{
    // Leaves the lock as it is: a device locked when it breaks stays locked until the flag is
    // cleared and unlock() succeeds.
    d->broken = broken;
}

bool FakeDevice::isBroken() const
{
    return d->broken;
}

void FakeDevice::raiseCondition(const QString &condition, const QString &reason)
{
    // Works on a broken device as well, and stores nothing.
    d->announceConditionRaised(condition, reason);
}

bool FakeDevice::queryDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    // The types of the mask, every one up to the last that it holds.
    if (type >= 0 && type < typeNames().size()) {
        return d->offeredTypes & (1u << type);
    }
    // Reached for negative values and those past the table. The check for an empty name keeps a
    // nameless type from matching an empty piece of the list.
    const QString name = Kaldo::DeviceInterface::typeToString(type);
    return !name.isEmpty() && d->interfaceNames.contains(name);
}

QObject *FakeDevice::createDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    if (!queryDeviceInterface(type)) {
        return nullptr;
    }
    if (type == Kaldo::DeviceInterface::OpticalDrive && OpticalDriveKeys::eject.askedBy(this)) {
        return new FakeEjectingCdrom(this);
    }
    switch (type) {
#define KALDO_FAKE_CASE(Name, ...)                                                                                                                  \
    case Kaldo::DeviceInterface::Name:                                                                                                              \
        return new Fake##Name(this);
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_FAKE_CASE)
#undef KALDO_FAKE_CASE
    case Kaldo::DeviceInterface::Unknown:
    case Kaldo::DeviceInterface::Last:
        break;
    }
    return nullptr;
}
}
}
}
