// SPDX-License-Identifier: MIT
// Receivers that unplug the device, or delete one of its interface objects,
// from a signal that is still on its way: whatever emitted the signal, and
// whatever forwarded it, must not touch what the receiver deleted. CTest runs
// this with MALLOC_PERTURB_ set, so that freed memory read afterwards holds
// garbage, not the old values.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/storageaccess.h>

#include "kaldotest.h"

#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;

static const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

// What sets the signal off.
enum Trigger {
    ChargeLevel, // the fake battery's setChargeLevel()
    ChargeState, // the fake battery's setChargeState()
    Setup, // StorageAccess::setup()
    Teardown, // StorageAccess::teardown()
    SetProperty, // setProperty() on the device object that the record owns
    RemoveProperty, // removeProperty() on the same
    RaiseCondition, // raiseCondition() on the same
    Plug, // the fake manager's plug(), the device unplugged before
    Unplug, // the fake manager's unplug()
};

// What the receiver does: unplug the device, or delete the device's public
// interface object of a type.
static const int unplugTheDevice = -1;

class Reactor : public QObject
{
    Q_OBJECT

public:
    QString udi;
    int reaction = unplugTheDevice;
    int reactions = 0;

public Q_SLOTS:
    void react()
    {
        ++reactions;
        if (reaction == unplugTheDevice) {
            QMetaObject::invokeMethod(KaldoTest::fakeManager(), "unplug", Q_ARG(QString, udi));
        } else {
            delete Device(udi).asDeviceInterface(DeviceInterface::Type(reaction));
        }
    }
};

class ReentrancyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receiverDeletesWhileTheSignalGoesOut_data();
    void receiverDeletesWhileTheSignalGoesOut();
};

void ReentrancyTest::receiverDeletesWhileTheSignalGoesOut_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("emitter"); // a public interface type; -1 for the notifier
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("reaction");

    const QByteArray propertyChanged = SIGNAL(propertyChanged(QMap<QString, int>));
    const QByteArray conditionRaised = SIGNAL(conditionRaised(QString, QString));
    const QByteArray chargePercentChanged = SIGNAL(chargePercentChanged(int, QString));
    const QByteArray chargeStateChanged = SIGNAL(chargeStateChanged(int, QString));
    const QByteArray accessibilityChanged = SIGNAL(accessibilityChanged(bool, QString));
    const QByteArray deviceAdded = SIGNAL(deviceAdded(QString));
    const QByteArray deviceRemoved = SIGNAL(deviceRemoved(QString));
    const int generic = DeviceInterface::GenericInterface;
    const int battery = DeviceInterface::Battery;
    const int access = DeviceInterface::StorageAccess;
    const int notifier = -1;

    auto row = [](const char *name, const char *device, int emitter, const QByteArray &signal, Trigger trigger, int reaction) {
        QTest::newRow(name) << QString::fromLatin1(device) << emitter << signal << int(trigger) << reaction;
    };
    row("charge level, propertyChanged: unplug", "battery", generic, propertyChanged, ChargeLevel, unplugTheDevice);
    row("charge level, propertyChanged: delete the Battery", "battery", generic, propertyChanged, ChargeLevel, battery);
    row("charge level, chargePercentChanged: unplug", "battery", battery, chargePercentChanged, ChargeLevel, unplugTheDevice);
    row("charge level, chargePercentChanged: delete the Battery", "battery", battery, chargePercentChanged, ChargeLevel, battery);
    row("charge state, propertyChanged: unplug", "battery", generic, propertyChanged, ChargeState, unplugTheDevice);
    row("charge state, propertyChanged: delete the Battery", "battery", generic, propertyChanged, ChargeState, battery);
    row("charge state, chargeStateChanged: unplug", "battery", battery, chargeStateChanged, ChargeState, unplugTheDevice);
    row("charge state, chargeStateChanged: delete the Battery", "battery", battery, chargeStateChanged, ChargeState, battery);
    row("setup, propertyChanged: unplug", "unmounted", generic, propertyChanged, Setup, unplugTheDevice);
    row("setup, propertyChanged: delete the StorageAccess", "unmounted", generic, propertyChanged, Setup, access);
    row("setup, accessibilityChanged: unplug", "unmounted", access, accessibilityChanged, Setup, unplugTheDevice);
    row("teardown, accessibilityChanged: unplug", "mounted", access, accessibilityChanged, Teardown, unplugTheDevice);
    row("teardown, accessibilityChanged: delete the StorageAccess", "mounted", access, accessibilityChanged, Teardown, access);
    row("set property, propertyChanged: unplug", "battery", generic, propertyChanged, SetProperty, unplugTheDevice);
    row("set property, propertyChanged: delete the GenericInterface", "battery", generic, propertyChanged, SetProperty, generic);
    row("remove property, propertyChanged: unplug", "battery", generic, propertyChanged, RemoveProperty, unplugTheDevice);
    row("condition, conditionRaised: unplug", "battery", generic, conditionRaised, RaiseCondition, unplugTheDevice);
    row("condition, conditionRaised: delete the GenericInterface", "battery", generic, conditionRaised, RaiseCondition, generic);
    row("plug, deviceAdded: unplug", "mounted", notifier, deviceAdded, Plug, unplugTheDevice);
    row("unplug, deviceRemoved: unplug", "mounted", notifier, deviceRemoved, Unplug, unplugTheDevice);
}

void ReentrancyTest::receiverDeletesWhileTheSignalGoesOut()
{
    QFETCH(QString, device);
    QFETCH(int, emitter);
    QFETCH(QByteArray, signal);
    QFETCH(int, trigger);
    QFETCH(int, reaction);

    // A machine of its own for each row.
    KaldoTest::runWithMachine(KaldoTest::testData("reentrancy.xml"), [&] {
        const QString udi = prefix + device;
        QObject *manager = KaldoTest::fakeManager();
        Device handle(udi);
        QVERIFY(handle.isValid());
        // Every interface object made beforehand, so that each is there to be
        // deleted with the device.
        for (DeviceInterface::Type type : {DeviceInterface::GenericInterface, DeviceInterface::Battery, DeviceInterface::StorageAccess}) {
            handle.asDeviceInterface(type);
        }
        auto *generic = handle.asInterface<Kaldo::GenericInterface>();
        QVERIFY(generic);
        // The device object that the record owns, whose change signals
        // reach the generic interface.
        QPointer<Kaldo::Backends::Fake::FakeDevice> fake = qobject_cast<Kaldo::Backends::Fake::FakeDevice *>(KaldoTest::backendObject(generic)->parent());
        QVERIFY(fake);

        if (trigger == Plug) {
            QVERIFY(QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, udi)));
        }
        QObject *sender = emitter < 0 ? static_cast<QObject *>(Kaldo::DeviceNotifier::instance()) : handle.asDeviceInterface(DeviceInterface::Type(emitter));
        QVERIFY(sender);
        Reactor reactor;
        reactor.udi = udi;
        reactor.reaction = reaction;
        const QMetaObject::Connection connection = QObject::connect(sender, signal.constData(), &reactor, SLOT(react()));
        QVERIFY(connection);

        switch (Trigger(trigger)) {
        case ChargeLevel:
            QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(handle.asInterface<Kaldo::Battery>()), "setChargeLevel", Q_ARG(int, 30)));
            break;
        case ChargeState:
            QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(handle.asInterface<Kaldo::Battery>()), "setChargeState",
                                              Q_ARG(Kaldo::Battery::ChargeState, Kaldo::Battery::Charging)));
            break;
        case Setup:
            QVERIFY(handle.asInterface<Kaldo::StorageAccess>()->setup());
            break;
        case Teardown:
            QVERIFY(handle.asInterface<Kaldo::StorageAccess>()->teardown());
            break;
        case SetProperty:
            QVERIFY(fake->setProperty(QStringLiteral("label"), QStringLiteral("new")));
            break;
        case RemoveProperty:
            QVERIFY(fake->removeProperty(QStringLiteral("name")));
            break;
        case RaiseCondition:
            fake->raiseCondition(QStringLiteral("overheating"), QStringLiteral("too warm"));
            break;
        case Plug:
            QVERIFY(QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, udi)));
            break;
        case Unplug:
            QVERIFY(QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, udi)));
            break;
        }
        QCOMPARE(reactor.reactions, 1);

        if (reaction == unplugTheDevice) {
            QVERIFY(!handle.isValid());
            QVERIFY(fake.isNull());
        } else {
            // The record makes a new object for the type on request.
            QVERIFY(handle.isValid());
            const DeviceInterface *again = handle.asDeviceInterface(DeviceInterface::Type(reaction));
            QVERIFY(again && again->isValid());
        }
        // The device comes back whole.
        QObject::disconnect(connection);
        QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, udi));
        QVERIFY(handle.isValid());
        QVERIFY(handle.asInterface<Kaldo::GenericInterface>());
    });
}

QTEST_GUILESS_MAIN(ReentrancyTest)

#include "tst_reentrancy.moc"
