// Thousands of unplug and plug events on the example machine, with interface
// objects cached by the application and receivers that make handles and
// interfaces inside the notifier's signals. After every event the handles,
// the cached objects and the query results agree with a model of which
// devices are present.

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::GenericInterface;

static const int events = 3000;

static QStringList udisOf(const QList<Device> &devices)
{
    QStringList list;
    for (const Device &device : devices) {
        list.append(device.udi());
    }
    return list;
}

class HotplugStormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storm();
};

void HotplugStormTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
    QVERIFY(KaldoTest::fakeManager());
}

void HotplugStormTest::storm()
{
    Kaldo::Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    const QStringList udis = manager->allDevices();
    QVERIFY(udis.size() > 5);
    QMap<QString, QString> products;
    for (const Device &device : Device::allDevices()) {
        products.insert(device.udi(), device.product());
    }

    // What receivers of the notifier made inside its signals.
    QMap<QString, QPointer<DeviceInterface>> madeOnArrival;
    QStringList problems;
    QString expectedAdded;
    QString expectedRemoved;
    QObject receiver;
    connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &receiver, [&](const QString &udi) {
        Device device(udi);
        if (udi != expectedAdded || !device.isValid() || device.product() != products.value(udi)) {
            problems.append(QStringLiteral("bad arrival of ") + udi);
        }
        madeOnArrival[udi] = device.asDeviceInterface(DeviceInterface::GenericInterface);
        expectedAdded.clear();
    });
    connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &receiver, [&](const QString &udi) {
        // The record has already let go of its interfaces.
        if (udi != expectedRemoved || Device(udi).isValid() || !madeOnArrival.value(udi).isNull()
            || Device(udi).asDeviceInterface(DeviceInterface::GenericInterface)) {
            problems.append(QStringLiteral("bad removal of ") + udi);
        }
        expectedRemoved.clear();
    });

    // The application's own cache: interfaces of every device, and handles
    // of every other one. The records of the rest live on their interface
    // caches alone, and are scheduled for deletion when their device goes.
    QMap<QString, Device> handles;
    QMap<QString, QPointer<DeviceInterface>> cached;
    for (int i = 0; i < udis.size(); ++i) {
        if (i % 2 == 0) {
            handles.insert(udis.at(i), Device(udis.at(i)));
        }
        cached.insert(udis.at(i), Device(udis.at(i)).asDeviceInterface(DeviceInterface::GenericInterface));
    }
    QSet<QString> present(udis.cbegin(), udis.cend());
    QRandomGenerator random(20261222);
    const Kaldo::Predicate everything = Kaldo::Predicate::fromString(QStringLiteral("IS GenericInterface"));

    for (int event = 0; event < events; ++event) {
        const QString udi = udis.at(random.bounded(udis.size()));
        const QPointer<DeviceInterface> before = cached.value(udi);
        if (present.contains(udi)) {
            expectedRemoved = udi;
            manager->unplug(udi);
            present.remove(udi);
            QVERIFY2(before.isNull(), qPrintable(udi));
        } else {
            expectedAdded = udi;
            manager->plug(udi);
            present.insert(udi);
            QVERIFY2(!madeOnArrival.value(udi).isNull(), qPrintable(udi));
            // The application sees the object the receiver made.
            QCOMPARE(Device(udi).asDeviceInterface(DeviceInterface::GenericInterface), madeOnArrival.value(udi).data());
            cached[udi] = madeOnArrival.value(udi);
        }
        if (event % 7 == 0) {
            // Scheduled deletions run now and then, as under an event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY2(expectedAdded.isEmpty() && expectedRemoved.isEmpty(), qPrintable(udi));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));

        // Every handle and every listing agrees with the model.
        QStringList expected = present.values();
        std::sort(expected.begin(), expected.end());
        QCOMPARE(udisOf(Device::listFromQuery(everything)), expected);
        QCOMPARE(udisOf(Device::listFromType(DeviceInterface::GenericInterface)), expected);
        for (const QString &other : udis) {
            QCOMPARE(Device(other).isValid(), present.contains(other));
            QCOMPARE(cached.value(other).isNull(), !present.contains(other));
        }
        for (auto it = handles.cbegin(); it != handles.cend(); ++it) {
            QCOMPARE(it.value().isValid(), present.contains(it.key()));
        }
        if (event % 100 == 0) {
            for (const QString &other : qAsConst(present)) {
                QCOMPARE(Device(other).product(), products.value(other));
                auto *generic = qobject_cast<GenericInterface *>(cached.value(other).data());
                QVERIFY(generic && generic->propertyExists(QStringLiteral("name")));
            }
        }
    }
}

QTEST_GUILESS_MAIN(HotplugStormTest)

#include "tst_hotplugstorm.moc"
