// SPDX-License-Identifier: MIT
// Thousands of unplug and plug events on the example machine, with interface
// objects cached by the application, live QML Devices lists, and receivers
// that make handles and interfaces inside the notifier's signals. After
// every event the handles, the cached objects, the Devices lists and the
// query results agree with a model of which devices are present.

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::GenericInterface;

static const int events = 3000;

// The queries of the live Devices lists; one of them twice, so that two
// lists share a query object.
static const char *const liveQueries[] = {
    "IS GenericInterface",
    "IS Processor",
    "IS Processor",
    "IS Battery",
    "[IS StorageVolume OR IS StorageAccess]",
    "[IS Block AND StorageDrive.removable == true]",
    "Battery.chargeState == 'Discharging'",
    "IS Camera",
};

// Makes a handle for every UDI that a Devices list reports.
class ListReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList problems;

public Q_SLOTS:
    void added(const QString &udi)
    {
        if (!Device(udi).isValid()) {
            problems.append(QStringLiteral("listed but absent: ") + udi);
        }
    }
    void removed(const QString &udi)
    {
        if (Device(udi).isValid()) {
            problems.append(QStringLiteral("unlisted but present: ") + udi);
        }
    }
};

class HotplugStormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storm();

private:
    std::unique_ptr<QObject> makeDevices(const QString &query, QObject *receiver);

    QQmlEngine m_engine;
};

std::unique_ptr<QObject> HotplugStormTest::makeDevices(const QString &query, QObject *receiver)
{
    QQmlComponent component(&m_engine);
    component.setData("import org.zorv.kaldo 1.0\nDevices {}\n", QUrl());
    std::unique_ptr<QObject> devices(component.create());
    if (devices) {
        QObject::connect(devices.get(), SIGNAL(deviceAdded(QString)), receiver, SLOT(added(QString)));
        QObject::connect(devices.get(), SIGNAL(deviceRemoved(QString)), receiver, SLOT(removed(QString)));
        devices->setProperty("query", query);
    } else {
        qWarning("%s", qPrintable(component.errorString()));
    }
    return devices;
}

void HotplugStormTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
    QVERIFY(KaldoTest::fakeManager());
    m_engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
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
    // Live lists, with a receiver that makes handles for what they report.
    std::vector<std::unique_ptr<QObject>> lists;
    ListReceiver listReceiver;
    for (const char *query : liveQueries) {
        lists.push_back(makeDevices(QLatin1String(query), &listReceiver));
        QVERIFY(lists.back());
    }
    auto checkLists = [&](int event) {
        for (const std::unique_ptr<QObject> &list : lists) {
            const QString query = list->property("query").toString();
            QStringList listed = list->property("devices").toStringList();
            std::sort(listed.begin(), listed.end());
            QStringList queried = KaldoTest::udis(Device::listFromQuery(query));
            std::sort(queried.begin(), queried.end());
            QVERIFY2(listed == queried, qPrintable(QStringLiteral("%1 after event %2").arg(query).arg(event)));
            QCOMPARE(list->property("count").toInt(), queried.size());
            QCOMPARE(list->property("empty").toBool(), queried.isEmpty());
        }
    };
    checkLists(-1);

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
        QCOMPARE(KaldoTest::udis(Device::listFromQuery(everything)), expected);
        QCOMPARE(KaldoTest::udis(Device::listFromType(DeviceInterface::GenericInterface)), expected);
        for (const QString &other : udis) {
            QCOMPARE(Device(other).isValid(), present.contains(other));
            QCOMPARE(cached.value(other).isNull(), !present.contains(other));
        }
        for (auto it = handles.cbegin(); it != handles.cend(); ++it) {
            QCOMPARE(it.value().isValid(), present.contains(it.key()));
        }
        checkLists(event);
        QCOMPARE(listReceiver.problems, QStringList());
        if (event % 500 == 250) {
            // A list made now lists what is present now.
            const size_t remade = size_t(event / 500) % lists.size();
            lists[remade] = makeDevices(QLatin1String(liveQueries[remade]), &listReceiver);
            checkLists(event);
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
