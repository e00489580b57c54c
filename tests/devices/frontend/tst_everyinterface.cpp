// SPDX-License-Identifier: MIT
// The whole example laptop, every device through every interface it offers,
// with every signal connected, every property read and every action taken,
// in a process that treats any warning as fatal (QT_FATAL_WARNINGS=1, set by
// CTest), as application test suites commonly run.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/predicate.h>
#include <Kaldo/storageaccess.h>

#include "kaldotest.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;

// Counts whatever signal reaches it.
class SignalCounter : public QObject
{
    Q_OBJECT

public:
    // Set back to 0 before the unplug phase, so that the last comparison sees that phase alone.
    int count = 0;

public Q_SLOTS:
    // Takes no arguments because Qt lets a slot have fewer parameters than the signal; that way
    // one slot fits signals of every signature.
    void count1()
    {
        ++count;
    }
};

class EveryInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyDeviceThroughEveryInterface();
};

void EveryInterfaceTest::initTestCase()
{
    // Without the variable a warning would only be printed and the test could pass, so a run that
    // lacks it fails at once.
    QVERIFY2(qgetenv("QT_FATAL_WARNINGS") == "1", "run with QT_FATAL_WARNINGS=1");
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
}

void EveryInterfaceTest::everyDeviceThroughEveryInterface()
{
    SignalCounter counter;
    // Connecting signals found at run time needs the slot as a QMetaMethod too. The lookup is by
    // signature text and gives -1 if the slot is renamed.
    const int countSlot = counter.metaObject()->indexOfSlot("count1()");
    QVERIFY(countSlot >= 0);
    const QMetaMethod count = counter.metaObject()->method(countSlot);
    QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &counter, &SignalCounter::count1);
    QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &counter, &SignalCounter::count1);

    const QMetaEnum types = QMetaEnum::fromType<DeviceInterface::Type>();
    const QList<Device> devices = Device::allDevices();
    QCOMPARE(devices.size(), 13);
    int interfaces = 0;
    for (const Device &device : devices) {
        QVERIFY(!device.product().isEmpty());
        // The results are dropped on purpose: the calls are made because a warning from any of
        // them ends the process.
        device.parent().displayName();
        device.icon();
        device.emblems();
        // Walks the enum's keys, so a type added to it is covered without a change here. Unknown
        // and Last are among the keys.
        for (int i = 0; i < types.keyCount(); ++i) {
            const auto type = static_cast<DeviceInterface::Type>(types.value(i));
            DeviceInterface *iface = Device(device.udi()).asDeviceInterface(type);
            // An object must come back exactly when the device reports the type, except for
            // Unknown and Last, which must give null whatever isDeviceInterface() says.
            QCOMPARE(iface != nullptr, device.isDeviceInterface(type) && type != DeviceInterface::Unknown && type != DeviceInterface::Last);
            if (!iface) {
                continue;
            }
            ++interfaces;
            const QMetaObject *meta = iface->metaObject();
            // Starts after the methods of DeviceInterface and QObject, so inherited signals such
            // as destroyed() stay unconnected and cannot disturb the count taken while devices are
            // unplugged.
            for (int m = DeviceInterface::staticMetaObject.methodCount(); m < meta->methodCount(); ++m) {
                if (meta->method(m).methodType() == QMetaMethod::Signal) {
                    QVERIFY(QObject::connect(iface, meta->method(m), &counter, count));
                }
            }
            // Inherited properties are skipped in the same way. An invalid QVariant means the read
            // failed, and the property's name is then printed.
            for (int p = DeviceInterface::staticMetaObject.propertyCount(); p < meta->propertyCount(); ++p) {
                QVERIFY2(meta->property(p).read(iface).isValid(), meta->property(p).name());
            }
        }

        if (auto *access = Device(device.udi()).asInterface<Kaldo::StorageAccess>()) {
            // The state is noted first so that the volume ends as it began: a mounted one is torn
            // down and set up again, an unmounted one is set up and torn down.
            const bool mounted = access->isAccessible();
            QVERIFY(mounted ? access->teardown() : access->setup());
            QVERIFY(mounted ? access->setup() : access->teardown());
        }
        if (auto *drive = Device(device.udi()).asInterface<Kaldo::OpticalDrive>()) {
            drive->eject();
        }
        if (auto *generic = Device(device.udi()).asInterface<Kaldo::GenericInterface>()) {
            QVERIFY(!generic->allProperties().isEmpty());
            Kaldo::Backends::Fake::FakeDevice *fake = KaldoTest::fakeDevice(device.udi());
            // The name added is removed again, which leaves the device's properties as they were.
            QVERIFY(fake->setProperty(QStringLiteral("checked"), true));
            QVERIFY(fake->removeProperty(QStringLiteral("checked")));
            fake->raiseCondition(QStringLiteral("checked"), QStringLiteral("by the test"));
        }
        if (auto *battery = Device(device.udi()).asInterface<Kaldo::Battery>()) {
            QObject *fake = KaldoTest::backendObject(battery);
            // invokeMethod() finds the setter by name and returns false if there is none with
            // matching argument types, so a renamed backend method shows up here.
            QVERIFY(QMetaObject::invokeMethod(fake, "setChargeLevel", Q_ARG(int, 30)));
            QVERIFY(QMetaObject::invokeMethod(fake, "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Kaldo::Battery::Charging)));
        }
    }
    // Counts the pairs of device and type that gave an object, over all 13 devices; an interface
    // added to a device in laptop.xml raises it.
    QCOMPARE(interfaces, 37);

    for (const char *query : {"IS StorageAccess", "[IS Battery OR IS Processor]", "StorageVolume.usage == 'FileSystem'"}) {
        QVERIFY(!Device::listFromQuery(QLatin1String(query)).isEmpty());
    }
    // At least one of the actions above must have reached the counter through the connections made
    // in the loop.
    QVERIFY(counter.count > 0);

    // Every device goes and comes back, its interface objects with it.
    QObject *manager = KaldoTest::fakeManager();
    counter.count = 0;
    // Goes through the list taken at the start, since a fresh one would lack the unplugged
    // devices. The same Device objects must turn invalid now and valid again after "plug".
    for (const Device &device : devices) {
        QVERIFY(QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, device.udi())));
        QVERIFY(!device.isValid());
    }
    for (const Device &device : devices) {
        QVERIFY(QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, device.udi())));
        QVERIFY(device.isValid());
        QVERIFY(Device(device.udi()).asDeviceInterface(DeviceInterface::GenericInterface));
    }
    // One deviceRemoved and one deviceAdded for each device: 13 + 13 = 26. An interface signal
    // sent during this phase would also be counted and break the equality.
    QCOMPARE(counter.count, 2 * devices.size());
}

QTEST_GUILESS_MAIN(EveryInterfaceTest)

#include "tst_everyinterface.moc"
