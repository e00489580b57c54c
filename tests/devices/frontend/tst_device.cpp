// SPDX-License-Identifier: MIT
// Device handles and their shared records: generic data, the interface
// cache and its self-reference, hot-plug, and handles that outlive their
// thread's manager.

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/ifaces/device.h>

#include "device_p.h"
#include "devicemanager_p.h"
#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;

// Both devices are in small.xml, the machine that initTestCase() loads, and the battery is a child
// of the computer; parent() and genericData() depend on that relation.
static const QString computerUdi = QStringLiteral("/org/zorv/kaldo/fakehw/computer");
static const QString batteryUdi = QStringLiteral("/org/zorv/kaldo/fakehw/battery0");

Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

// A backend device that hands out a plain object for every type, so that the
// frontend must refuse what does not implement a contract.
class AnythingDevice : public Kaldo::Ifaces::Device
{
public:
    QString udi() override { return QStringLiteral("/org/zorv/kaldo/fakehw/anything"); }
    QString vendor() override { return QString(); }
    QString product() override { return QString(); }
    QString icon() override { return QString(); }
    QStringList emblems() override { return QStringList(); }
    QString description() override { return QStringLiteral("Anything"); }
    // Says yes to each type it is asked about, so this device is not the one to turn a request
    // down. A null interface in the tests below then comes from the frontend's own decision.
    bool queryDeviceInterface(const DeviceInterface::Type &) override { return true; }
    // The new object has no parent, so nothing but the frontend can delete it. If the frontend
    // refused it without deleting it, lastCreated would stay set and show the leak.
    QObject *createDeviceInterface(const DeviceInterface::Type &) override
    {
        lastCreated = new QObject;
        return lastCreated;
    }

    // Turns null by itself when the object is destroyed, which is how the tests see a deletion
    // that happens inside the frontend.
    QPointer<QObject> lastCreated;
};

// Runs pending deleteLater() calls at once. The test functions do not return to an event loop
// between their steps, and naming the DeferredDelete type makes Qt deliver these events regardless
// of the loop level they were posted from.
static void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Asks the calling thread's manager, so the same UDI gives another record on another thread. A UDI
// that has no record yet gets one, which lets a test prepare a record before it makes the first
// handle.
static Kaldo::DevicePrivate *recordOf(const QString &udi)
{
    return Kaldo::DeviceManagerPrivate::instance()->findDeviceRecord(udi);
}

// The slots share the test thread's one manager, so what a slot does to the machine is seen by the
// next. A slot that unplugs the battery therefore plugs it in again before it ends. Cases that
// need a second manager, or one that ends, run in a thread of their own through
// KaldoTest::runWithMachine().
class DeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nullHandles_data();
    void nullHandles();
    void genericData();
    void parent();
    void unknownUdiBecomesValidWhenAdded();
    void handlesShareOneRecord();
    void copiesAndAssignment();
    void equality_data();
    void equality();
    void movesAndSwaps();
    void removalAndReturn();
    void typesWithoutPublicClassGiveNull_data();
    void typesWithoutPublicClassGiveNull();
    void objectWithoutContractIsRefused();
    void cachedInterfacesKeepTheRecordAlive();
    void scheduledDeletionSparesARecordThatGainedAHandle();
    void backendDestroyedElsewhere();
    void handlesOutliveTheirManager();
    void handlesReleasedOnAnotherThread();
};

void DeviceTest::initTestCase()
{
    // Has to be set before the first use of a manager on this thread, because that is when the
    // fake backend is loaded. Should the check below fail, Qt Test skips the remaining slots.
    qputenv("KALDO_FAKEHW", KaldoTest::testData("small.xml").toLocal8Bit());
    QVERIFY(KaldoTest::fakeManager());
}

void DeviceTest::nullHandles_data()
{
    QTest::addColumn<bool>("emptyString");
    QTest::newRow("Device()") << false;
    // An empty string that is not a null one; it must lead to the same kind of handle as the
    // default constructor.
    QTest::newRow("Device(\"\")") << true;
}

void DeviceTest::nullHandles()
{
    QFETCH(bool, emptyString);
    Device device = emptyString ? Device(QStringLiteral("")) : Device();
    QVERIFY(!device.isValid());
    QVERIFY(device.udi().isEmpty());
    QVERIFY(device.parentUdi().isEmpty());
    QVERIFY(device.vendor().isEmpty());
    QVERIFY(device.product().isEmpty());
    QVERIFY(device.icon().isEmpty());
    QVERIFY(device.emblems().isEmpty());
    QVERIFY(device.displayName().isEmpty());
    QVERIFY(device.description().isEmpty());
    QVERIFY(!device.parent().isValid());
    // Besides the named types the list has 11 and 13, which have no name in the type table, and
    // 65535, which is Last. A null handle has to answer false and null for each of them.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 65535}) {
        QVERIFY(!device.isDeviceInterface(static_cast<DeviceInterface::Type>(type)));
        QVERIFY(!device.asDeviceInterface(static_cast<DeviceInterface::Type>(type)));
    }
    // Every invalid handle of a thread shares the manager's null record.
    QCOMPARE(recordOf(QString()), recordOf(device.udi()));
}

void DeviceTest::genericData()
{
    const Device battery(batteryUdi);
    QVERIFY(battery.isValid());
    QCOMPARE(battery.udi(), batteryUdi);
    QCOMPARE(battery.parentUdi(), computerUdi);
    QCOMPARE(battery.vendor(), QStringLiteral("Cells Inc."));
    QCOMPARE(battery.product(), QStringLiteral("Main battery"));
    QCOMPARE(battery.description(), QStringLiteral("Main battery"));
    QCOMPARE(battery.displayName(), QStringLiteral("Main battery"));
    QCOMPARE(battery.icon(), QStringLiteral("hwinfo"));
    QVERIFY(battery.emblems().isEmpty());
    QVERIFY(battery.isDeviceInterface(DeviceInterface::Battery));
    QVERIFY(battery.isDeviceInterface(DeviceInterface::GenericInterface));
    QVERIFY(!battery.isDeviceInterface(DeviceInterface::Camera));
    QVERIFY(battery.hasInterface<Kaldo::GenericInterface>());
}

void DeviceTest::parent()
{
    const Device battery(batteryUdi);
    QCOMPARE(battery.parent().udi(), computerUdi);
    QVERIFY(battery.parent().isValid());

    // The computer has no parent, so its parent() is a null handle. The chain can be followed past
    // the root without a check at each step.
    const Device root = battery.parent().parent();
    QVERIFY(!root.isValid());
    QVERIFY(root.udi().isEmpty());
}

void DeviceTest::unknownUdiBecomesValidWhenAdded()
{
    Kaldo::Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    // The battery has to go before the handle is made. Otherwise the handle would start out valid,
    // and the test would show a device coming back rather than an unknown one appearing.
    manager->unplug(batteryUdi);
    {
        // Nobody held the record, so this handle makes a new one for a UDI
        // that the backend does not know at the moment.
        const Device later(batteryUdi);
        QVERIFY(!later.isValid());
        QCOMPARE(later.udi(), batteryUdi);
        // The record that the handle already refers to is updated during this call; the next line
        // sees the device without an event loop in between.
        manager->plug(batteryUdi);
        QVERIFY(later.isValid());
        QCOMPARE(later.product(), QStringLiteral("Main battery"));
    }

    const Device stranger(QStringLiteral("/org/zorv/kaldo/fakehw/nothing"));
    // Invalid, but not a null handle: it keeps the UDI it was made with, whereas the UDI of a null
    // handle is empty.
    QVERIFY(!stranger.isValid());
    QCOMPARE(stranger.udi(), QStringLiteral("/org/zorv/kaldo/fakehw/nothing"));

    // Listed by the backend, but outside its prefix: no device object.
    QVERIFY(manager->allDevices().contains(QStringLiteral("/elsewhere/stray")));
    QVERIFY(!Device(QStringLiteral("/elsewhere/stray")).isValid());
}

void DeviceTest::handlesShareOneRecord()
{
    Device first(batteryUdi);
    Device second(batteryUdi);
    // The first request makes the interface object and the shared record keeps it. The second
    // handle, the const overload and the template form must return this very pointer, not an equal
    // object.
    DeviceInterface *iface = first.asDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(iface);
    QCOMPARE(second.asDeviceInterface(DeviceInterface::GenericInterface), iface);
    QCOMPARE(first.asInterface<Kaldo::GenericInterface>(), iface);
    const Device &constFirst = first;
    QCOMPARE(constFirst.asDeviceInterface(DeviceInterface::GenericInterface), iface);
    QCOMPARE(constFirst.asInterface<Kaldo::GenericInterface>(), iface);
    QVERIFY(iface->isValid());
    QCOMPARE(recordOf(batteryUdi), recordOf(second.udi()));
}

void DeviceTest::copiesAndAssignment()
{
    Device a(batteryUdi);
    Device b(computerUdi);
    Device c(a);
    QCOMPARE(c.udi(), batteryUdi);
    c = b;
    QCOMPARE(c.udi(), computerUdi);
    // Source and target are the same handle here, and it must come out still valid and with its
    // UDI.
    c = c;
    QCOMPARE(c.udi(), computerUdi);
    QVERIFY(c.isValid());
    a = Device();
    QVERIFY(!a.isValid());
}

void DeviceTest::equality_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same device") << batteryUdi << batteryUdi << true;
    QTest::newRow("other device") << batteryUdi << computerUdi << false;
    QTest::newRow("both null") << QString() << QString() << true;
    QTest::newRow("null and a device") << QString() << batteryUdi << false;
    // The UDI alone decides. Two handles for a device that the backend does not know are equal
    // although both are invalid.
    QTest::newRow("same unknown UDI") << QStringLiteral("/org/zorv/kaldo/fakehw/nothing") << QStringLiteral("/org/zorv/kaldo/fakehw/nothing") << true;
    QTest::newRow("letter case counts") << batteryUdi << batteryUdi.toUpper() << false;
}

void DeviceTest::equality()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    const Device a(left);
    const Device b(right);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);

    // A handle made on another thread is for the same device when it has the
    // same UDI, although it has a record of its own.
    Device there;
    // The lambda has finished and its thread's manager is gone when this call returns, so the
    // comparison after it sets a handle with a living manager against one without. Both still know
    // their UDI, and that is enough.
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [&] {
        there = Device(right);
        QCOMPARE(there == Device(right), true);
    });
    QCOMPARE(a == there, equal);
}

void DeviceTest::movesAndSwaps()
{
    Device battery(batteryUdi);
    Device computer(computerUdi);
    DeviceInterface *iface = battery.asDeviceInterface(DeviceInterface::GenericInterface);

    Device moved(std::move(battery));
    QCOMPARE(moved.udi(), batteryUdi);
    // A move hands over the record together with its cached interfaces, so the pointer fetched
    // before the move still holds.
    QCOMPARE(moved.asDeviceInterface(DeviceInterface::GenericInterface), iface);
    // A handle that was moved from must still accept an assignment; the same is tried on `moved`
    // further down.
    battery = computer;
    QCOMPARE(battery.udi(), computerUdi);

    computer = std::move(moved);
    QCOMPARE(computer.udi(), batteryUdi);
    moved = Device(computerUdi);
    QCOMPARE(moved.udi(), computerUdi);

    // Before this line battery holds the computer's UDI and computer the battery's, so the member
    // swap puts both right. The free swap after it crosses them again, and battery ends with the
    // computer's UDI.
    battery.swap(computer);
    QCOMPARE(battery.udi(), batteryUdi);
    QCOMPARE(computer.udi(), computerUdi);
    swap(battery, computer);
    QCOMPARE(battery.udi(), computerUdi);

    // A value of the meta-type system, as QVariant and queued signals carry it.
    const QVariant variant = QVariant::fromValue(Device(batteryUdi));
    QCOMPARE(variant.value<Device>(), Device(batteryUdi));
    QVERIFY(variant.value<Device>().isValid());
    // Being relocatable allows Qt's containers to move handles as plain bytes when they grow,
    // without a move constructor and destructor call for each one.
    QVERIFY(QTypeInfo<Device>::isRelocatable);
}

void DeviceTest::removalAndReturn()
{
    Kaldo::Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    Device battery(batteryUdi);
    // Held in a QPointer because unplugging deletes the interface object; a raw pointer would
    // dangle and could not be tested.
    QPointer<DeviceInterface> before = battery.asDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(before);

    manager->unplug(batteryUdi);
    QVERIFY(!battery.isValid());
    QVERIFY(battery.vendor().isEmpty());
    QVERIFY(!battery.isDeviceInterface(DeviceInterface::GenericInterface));
    QVERIFY(!battery.asDeviceInterface(DeviceInterface::GenericInterface));
    QVERIFY(before.isNull());
    // The UDI belongs to the record and not to the backend's object, so it outlasts the removal.
    // It is also what ties the handle to the device when that returns.
    QCOMPARE(battery.udi(), batteryUdi);

    manager->plug(batteryUdi);
    QVERIFY(battery.isValid());
    // The old object was destroyed with the removal, so the same handle has to get a new one, made
    // from the device that has just returned.
    DeviceInterface *after = battery.asDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(after);
    QVERIFY(after->isValid());
    // Leaves no deletion pending for the slot that runs next.
    processDeferredDeletes();
}

// Unknown and Last are enumerators without a class to wrap them, and 11 is a gap in the numbering.
void DeviceTest::typesWithoutPublicClassGiveNull_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Unknown") << 0;
    QTest::newRow("11") << 11;
    QTest::newRow("Last") << 65535;
}

void DeviceTest::typesWithoutPublicClassGiveNull()
{
    QFETCH(int, type);
    const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/anything");
    auto *backend = new AnythingDevice;
    // The machine file has no such device, so the backend object is put into the record by hand.
    // The handle made next finds this record and is valid because of it.
    recordOf(udi)->setBackendObject(backend);
    Device device(udi);
    QVERIFY(device.isValid());
    QVERIFY(!device.asDeviceInterface(static_cast<DeviceInterface::Type>(type)));
    // The object the backend made was deleted, not leaked.
    QVERIFY(backend->lastCreated.isNull());
}

void DeviceTest::objectWithoutContractIsRefused()
{
    const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/anything");
    auto *backend = new AnythingDevice;
    recordOf(udi)->setBackendObject(backend);
    Device device(udi);
    // Unlike the types in the test above, GenericInterface has a public class. What stops the
    // request here is the object itself: a plain QObject does not implement the contract that the
    // class needs.
    QVERIFY(!device.asDeviceInterface(DeviceInterface::GenericInterface));
    QVERIFY(backend->lastCreated.isNull());
}

void DeviceTest::cachedInterfacesKeepTheRecordAlive()
{
    QPointer<Kaldo::DevicePrivate> record;
    QPointer<DeviceInterface> iface;
    {
        // The scope ends the only handle while its interface is still cached.
        Device battery(batteryUdi);
        iface = battery.asDeviceInterface(DeviceInterface::GenericInterface);
        record = recordOf(batteryUdi);
    }
    processDeferredDeletes();
    QVERIFY(record);
    QVERIFY(iface);
    // No handle is left, so the one reference is the record's own, held for as long as it has
    // cached interfaces.
    QCOMPARE(record->ref.loadRelaxed(), 1);

    // A new handle finds the same record and the same objects.
    QCOMPARE(Device(batteryUdi).asDeviceInterface(DeviceInterface::GenericInterface), iface.data());

    KaldoTest::fakeManager()->unplug(batteryUdi);
    // The two lifetimes part here. The interface is deleted during unplug(), while the record,
    // having lost its reference to itself, only has its deletion posted.
    QVERIFY(iface.isNull());
    QVERIFY(record); // deletion goes through the event loop
    processDeferredDeletes();
    QVERIFY(record.isNull());
    KaldoTest::fakeManager()->plug(batteryUdi);
}

void DeviceTest::scheduledDeletionSparesARecordThatGainedAHandle()
{
    QPointer<Kaldo::DevicePrivate> record;
    {
        Device battery(batteryUdi);
        QVERIFY(battery.asDeviceInterface(DeviceInterface::GenericInterface));
        record = recordOf(batteryUdi);
    }
    KaldoTest::fakeManager()->unplug(batteryUdi); // schedules the record's deletion
    QVERIFY(record);

    // Taken after the deletion was posted and before it runs. The record is still found, so this
    // handle raises its count from 0 to 1, and the posted deletion must look at the count again
    // instead of going ahead.
    Device regained(batteryUdi);
    QCOMPARE(recordOf(batteryUdi), record.data());
    processDeferredDeletes();
    QVERIFY(record);

    KaldoTest::fakeManager()->plug(batteryUdi);
    QVERIFY(regained.isValid());
    Kaldo::GenericInterface *generic = regained.asInterface<Kaldo::GenericInterface>();
    QVERIFY(generic);
    QCOMPARE(generic->property(QStringLiteral("name")).toString(), QStringLiteral("Main battery"));

    // Without its cache and its last handle the record goes at once.
    KaldoTest::fakeManager()->unplug(batteryUdi);
    // The unplug emptied the cache while this handle still counted, so the last reference to go is
    // a handle's and not the record's own. In that case the deletion does not wait for the event
    // loop.
    regained = Device();
    QVERIFY(record.isNull());
    KaldoTest::fakeManager()->plug(batteryUdi);
}

void DeviceTest::backendDestroyedElsewhere()
{
    Device battery(batteryUdi);
    QPointer<DeviceInterface> iface = battery.asDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(iface);
    // The object goes without the backend reporting a removal. The record has to learn of it from
    // the destruction itself, and drop its pointer and its cached interfaces.
    delete recordOf(batteryUdi)->backendObject();
    QVERIFY(!battery.isValid());
    QVERIFY(iface.isNull());
    QVERIFY(battery.product().isEmpty());
    processDeferredDeletes();
    // The UDI must still lead to a usable record; whether the device is valid again is left open.
    QCOMPARE(Device(batteryUdi).udi(), batteryUdi);
}

void DeviceTest::handlesOutliveTheirManager()
{
    QList<Device> survivors;
    QPointer<QObject> notifier;
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [&survivors, &notifier] {
        notifier = Kaldo::DeviceNotifier::instance();
        Device cached(batteryUdi);
        QVERIFY(cached.asDeviceInterface(DeviceInterface::GenericInterface));
        // Four different cases: a record with a cached interface, one without, the null record,
        // and a device that the backend does not know. The copies in the list keep the records
        // referenced after the lambda's own handle is gone.
        survivors << cached << Device(computerUdi) << Device() << Device(QStringLiteral("/org/zorv/kaldo/fakehw/nothing"));
    });
    // The thread has finished and its manager is gone.
    QVERIFY(notifier.isNull());
    QCOMPARE(survivors.size(), 4);

    const QList<Device> copies = survivors;
    for (const Device &device : copies) {
        QVERIFY(!device.isValid());
        QVERIFY(device.vendor().isEmpty());
    }
    QCOMPARE(copies.at(0).udi(), batteryUdi);
    QCOMPARE(copies.at(1).udi(), computerUdi);
    // Both lists share their data, so this gives up only one share. The handles are destroyed with
    // `copies` at the end of the function, on a thread that is not theirs and after their manager.
    survivors.clear();
}

void DeviceTest::handlesReleasedOnAnotherThread()
{
    // The backend does not know this UDI, so no interface can be cached and the handles are the
    // only references to the record.
    const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/nothing");
    // Waits for the thread to end, so the release is complete on return and the checks do not
    // depend on timing.
    auto releaseElsewhere = [](Device *handle) {
        QThread *thread = QThread::create([handle] { delete handle; });
        thread->start();
        thread->wait();
        delete thread;
    };

    // A handle that is not the last drops its reference there.
    Device kept(udi);
    QPointer<Kaldo::DevicePrivate> record = recordOf(udi);
    // The copy raises the count to 2 and its release on the other thread lowers it to 1. The
    // assignment below then drops the last reference on the owning thread, where the record is
    // deleted at once.
    releaseElsewhere(new Device(kept));
    kept = Device();
    QVERIFY(record.isNull());

    // The last one hands the record back: this thread may be finding it in
    // its map at the same moment, so it is deleted here, on the next call.
    auto *last = new Device(udi);
    record = recordOf(udi);
    releaseElsewhere(last);
    QVERIFY(!record.isNull());
    // Making this handle is the next call into the manager. It first disposes of the record handed
    // back and then makes another for the same UDI, so `again` does not refer to the old one.
    const Device again(udi);
    QVERIFY(record.isNull());
    QCOMPARE(again.udi(), udi);
}

// Provides a QCoreApplication, which posted events need, but no GUI.
QTEST_GUILESS_MAIN(DeviceTest)

#include "tst_device.moc"
