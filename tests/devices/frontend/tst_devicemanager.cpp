// SPDX-License-Identifier: MIT
// Per-thread device managers: backend loading, listings and the notifier.

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>

#include "device_p.h"
#include "devicemanager_p.h"
#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <algorithm>
#include <numeric>

using Kaldo::Device;
using Kaldo::DeviceInterface;

// Start of the UDIs that belong to the fake backend. The machine also lists "/elsewhere/stray",
// which lies outside it.
static const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

using KaldoTest::udis;

// Each slot works inside a thread made for it, so it begins with a new manager and leaves none of
// its changes to the next slot. The checks sit in lambdas: a failing QVERIFY there leaves only the
// lambda, but Qt Test still records the failure.
class DeviceManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutMachine_data();
    void withoutMachine();
    void allDevicesInBackendOrder();
    void listFromType_data();
    void listFromType();
    void removalThenAdditionReachesTheNotifier();
    void receiversSeeTheNewState();
    void threadsHaveTheirOwnManagers();
    void machineFileIsReadByEachThread();
    void reloadingRenewsTheRecords();
    void listingsMakeNoBackendObjects();
    void recordsStayFoundWhileOthersGo();
};

namespace
{
// A fake manager that counts the device objects it makes for the frontend.
class CountingManager : public Kaldo::Backends::Fake::FakeManager
{
public:
    using FakeManager::FakeManager;

    // Counts the request and then leaves the work to the base class, so the frontend gets the
    // usual objects. The count goes up even if no device is made.
    QObject *createDevice(const QString &udi) override
    {
        ++made;
        return FakeManager::createDevice(udi);
    }

    // Calls to createDevice() so far; listingsMakeNoBackendObjects() compares it before and after
    // the first use of a handle.
    int made = 0;
};
}

void DeviceManagerTest::withoutMachine_data()
{
    QTest::addColumn<bool>("unset");
    QTest::newRow("unset") << true;
    QTest::newRow("empty") << false;
}

void DeviceManagerTest::withoutMachine()
{
    QFETCH(bool, unset);
    // Shared by both rows. Without a backend the listings are empty and a handle is invalid, but
    // no call may fail for lack of one.
    auto check = [] {
        QVERIFY(KaldoTest::backends().isEmpty());
        QVERIFY(Device::allDevices().isEmpty());
        QVERIFY(Device::listFromType(DeviceInterface::GenericInterface).isEmpty());
        QVERIFY(Device::listFromType(DeviceInterface::Battery, prefix + QStringLiteral("computer")).isEmpty());
        QVERIFY(!Device(prefix + QStringLiteral("computer")).isValid());
    };
    if (unset) {
        // The environment belongs to the whole process, so the old value is kept and put back only
        // after wait(), when the thread can no longer be reading it.
        const QByteArray previous = qgetenv("KALDO_FAKEHW");
        qunsetenv("KALDO_FAKEHW");
        QThread *thread = QThread::create(check);
        thread->start();
        thread->wait();
        delete thread;
        qputenv("KALDO_FAKEHW", previous);
    } else {
        // Sets the variable to an empty value, which must give the same result as not setting it.
        KaldoTest::runWithMachine(QString(), check);
    }
}

void DeviceManagerTest::allDevicesInBackendOrder()
{
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [] {
        // The order is compared as well as the contents. The stray is part of the listing because
        // the backend names it, although no device object can be made for it.
        const QStringList expected = {
            QStringLiteral("/elsewhere/stray"),
            prefix + QStringLiteral("battery0"),
            prefix + QStringLiteral("computer"),
            prefix + QStringLiteral("disk"),
            prefix + QStringLiteral("volume1"),
        };
        QCOMPARE(udis(Device::allDevices()), expected);
    });
}

void DeviceManagerTest::listFromType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("expected");

    const QString computer = prefix + QStringLiteral("computer");
    const QString disk = prefix + QStringLiteral("disk");
    // An empty parent means the whole machine, so both the disk and the volume on it are found.
    QTest::newRow("Block") << int(DeviceInterface::Block) << QString()
                           << QStringList{prefix + QStringLiteral("disk"), prefix + QStringLiteral("volume1")};
    // Only direct children count. The volume is found below the disk, but not below the computer
    // in the next row, where the disk is the only block device.
    QTest::newRow("Block below the disk") << int(DeviceInterface::Block) << disk << QStringList{prefix + QStringLiteral("volume1")};
    QTest::newRow("Block below the computer") << int(DeviceInterface::Block) << computer << QStringList{prefix + QStringLiteral("disk")};
    QTest::newRow("Battery") << int(DeviceInterface::Battery) << QString() << QStringList{prefix + QStringLiteral("battery0")};
    // The computer itself is left out, and so is the volume, which is one level further down.
    QTest::newRow("GenericInterface below the computer") << int(DeviceInterface::GenericInterface) << computer
                                                         << QStringList{prefix + QStringLiteral("battery0"), prefix + QStringLiteral("disk")};
    QTest::newRow("Camera") << int(DeviceInterface::Camera) << QString() << QStringList();
    // The fake backend does not list Unknown among its supported types.
    QTest::newRow("Unknown") << int(DeviceInterface::Unknown) << QString() << QStringList();
    QTest::newRow("Last") << int(DeviceInterface::Last) << QString() << QStringList();
}

void DeviceManagerTest::listFromType()
{
    QFETCH(int, type);
    QFETCH(QString, parent);
    QFETCH(QStringList, expected);
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [&] {
        QCOMPARE(udis(Device::listFromType(static_cast<DeviceInterface::Type>(type), parent)), expected);
    });
}

void DeviceManagerTest::removalThenAdditionReachesTheNotifier()
{
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [] {
        const QString udi = prefix + QStringLiteral("battery0");
        Device battery(udi);
        QStringList events;
        Kaldo::DeviceNotifier *notifier = Kaldo::DeviceNotifier::instance();
        // Runs inside unplug(), so the check in it shows that the record is updated before the
        // signal goes out. The receivers hold local variables by reference, so no device may be
        // plugged or unplugged after the lambda returns.
        QObject::connect(notifier, &Kaldo::DeviceNotifier::deviceRemoved, [&](const QString &removed) {
            events << QStringLiteral("removed ") + removed;
            QVERIFY(!battery.isValid());
        });
        QObject::connect(notifier, &Kaldo::DeviceNotifier::deviceAdded, [&](const QString &added) {
            events << QStringLiteral("added ") + added;
            QVERIFY(battery.isValid());
        });

        KaldoTest::fakeManager()->unplug(udi);
        QVERIFY(!battery.isValid());
        KaldoTest::fakeManager()->plug(udi);
        QVERIFY(battery.isValid());
        // Two events in exactly this order. They have already arrived, because the signals are
        // delivered directly and need no event loop.
        QCOMPARE(events, (QStringList{QStringLiteral("removed ") + udi, QStringLiteral("added ") + udi}));

        // Unknown UDIs reach nobody.
        KaldoTest::fakeManager()->unplug(prefix + QStringLiteral("nothing"));
        // The battery is already present, so plugging it in again must not be reported either, and
        // the count stays at 2.
        KaldoTest::fakeManager()->plug(udi);
        QCOMPARE(events.size(), 2);
    });
}

void DeviceManagerTest::receiversSeeTheNewState()
{
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [] {
        const QString udi = prefix + QStringLiteral("battery0");
        Device battery(udi);
        // Fills the record's cache before the removal. If the cache were emptied only after the
        // signal, the receiver would still get the old interface.
        QVERIFY(battery.asDeviceInterface(DeviceInterface::GenericInterface));
        bool sawRemoved = false;
        bool sawAdded = false;
        Kaldo::DeviceNotifier *notifier = Kaldo::DeviceNotifier::instance();
        QObject::connect(notifier, &Kaldo::DeviceNotifier::deviceRemoved, [&](const QString &removed) {
            // A handle made inside the receiver finds the record that `battery` holds, so it shows
            // what other code would see at this moment.
            const Device fresh(removed);
            // The flag starts as false, so a signal that does not arrive fails the test in the
            // same way as a wrong state.
            sawRemoved = !fresh.isValid() && !fresh.asDeviceInterface(DeviceInterface::GenericInterface);
        });
        QObject::connect(notifier, &Kaldo::DeviceNotifier::deviceAdded, [&](const QString &added) {
            const Device fresh(added);
            sawAdded = fresh.isValid() && fresh.product() == QLatin1String("Main battery");
        });
        KaldoTest::fakeManager()->unplug(udi);
        KaldoTest::fakeManager()->plug(udi);
        QVERIFY(sawRemoved);
        QVERIFY(sawAdded);
    });
}

void DeviceManagerTest::threadsHaveTheirOwnManagers()
{
    const QString udi = prefix + QStringLiteral("battery0");
    QPointer<Kaldo::DeviceNotifier> first;
    QPointer<Kaldo::DeviceNotifier> second;
    Kaldo::DevicePrivate *firstRecord = nullptr;
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [&] {
        first = Kaldo::DeviceNotifier::instance();
        // A second call on the same thread gives the same notifier.
        QCOMPARE(Kaldo::DeviceNotifier::instance(), first.data());
        Device battery(udi);
        firstRecord = Kaldo::DeviceManagerPrivate::instance()->findDeviceRecord(udi);
        // The outer thread waits until this one has ended, so the captured variables are not used
        // by both at once.
        QThread *inner = QThread::create([&] {
            second = Kaldo::DeviceNotifier::instance();
            QVERIFY(second.data() != first.data());
            Device other(udi);
            QVERIFY(other.isValid());
            // Both records exist at this moment, so different addresses do mean different records.
            // The outer one is only compared here, not used from this thread.
            QVERIFY(Kaldo::DeviceManagerPrivate::instance()->findDeviceRecord(udi) != firstRecord);
            // Hot-plug events of one thread's backend reach only that thread.
            KaldoTest::fakeManager()->unplug(udi);
            QVERIFY(!other.isValid());
        });
        inner->start();
        inner->wait();
        delete inner;
        // The battery was unplugged in the inner thread's backend only, so the handle of this
        // thread must not have noticed.
        QVERIFY(battery.isValid());
    });
}

void DeviceManagerTest::machineFileIsReadByEachThread()
{
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [] {
        QCOMPARE(Device::allDevices().size(), 5);
    });
    // The second thread gets another file. Its manager must read that one, so the battery of the
    // first machine is unknown here and the laptop's own is found.
    KaldoTest::runWithMachine(KaldoTest::exampleMachine("laptop.xml"), [] {
        QVERIFY(Device(prefix + QStringLiteral("acpi_BAT0")).isValid());
        QVERIFY(!Device(prefix + QStringLiteral("battery0")).isValid());
    });
}

void DeviceManagerTest::reloadingRenewsTheRecords()
{
    KaldoTest::runWithMachine(KaldoTest::testData("small.xml"), [] {
        const QString disk = prefix + QStringLiteral("disk");
        const QString size = QStringLiteral("size");
        Device handle(disk);
        QPointer<Kaldo::GenericInterface> before = handle.asInterface<Kaldo::GenericInterface>();
        // The size exists only on the device object in memory and not in the file. Its absence
        // after the reload shows that the device was replaced.
        QVERIFY(KaldoTest::fakeDevice(disk)->setProperty(size, 5));
        QCOMPARE(before->property(size), QVariant(5));

        // A second load replaces every device of the file; the handle must
        // follow the backend's new device, not keep the one replaced.
        QSignalSpy removed(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved);
        // Called by name through the meta-object system, so the method has to stay a slot or an
        // invokable one under this name.
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::fakeManager(), "parseMachineFile"));
        QVERIFY(handle.isValid());
        auto *after = handle.asInterface<Kaldo::GenericInterface>();
        QVERIFY(after);
        QVERIFY(!after->propertyExists(size));
        // A value set on the backend's present device must show up through `after`. The 7 cannot
        // be mistaken for the 5 that the replaced device had.
        QVERIFY(KaldoTest::fakeDevice(disk)->setProperty(size, 7));
        QCOMPARE(after->property(size), QVariant(7));
        // It went the way of an unplugged device: removed, then added.
        QVERIFY(before.isNull());
        // The spy holds one argument list for each signal. The reload removes the other devices
        // too, so the disk's entry is looked for among several.
        QVERIFY(removed.contains(QVariantList{disk}));
    });
}

// A handle that a listing makes gets its backend object when it is first
// used, of the device as it is then; the handles of a listing dropped unused
// cost the backend nothing.
void DeviceManagerTest::listingsMakeNoBackendObjects()
{
    // An empty machine leaves the thread without a backend, so the counting manager is the only
    // one and `made` covers the whole frontend.
    KaldoTest::runWithMachine(QString(), [] {
        auto *manager = new CountingManager(nullptr, KaldoTest::testData("small.xml"));
        QVERIFY(KaldoTest::addBackend(manager));
        QCOMPARE(Device::allDevices().size(), 5);
        QCOMPARE(Device::listFromType(DeviceInterface::Block).size(), 2);
        QCOMPARE(Device::listFromQuery(QStringLiteral("IS Battery")).size(), 1);
        QCOMPARE(Device::listFromQuery(QStringLiteral("StorageVolume.ignored == false")).size(), 1);
        // Neither the listings by type nor the queries, one of them on a property, may have asked
        // for a device object.
        QCOMPARE(manager->made, 0);

        const QString battery = prefix + QStringLiteral("battery0");
        const QString disk = prefix + QStringLiteral("disk");
        const QList<Device> held = Device::allDevices();
        // Returns a copy, which shares its record with the handle in the list, so using the copy
        // counts as using that one. The result is dereferenced unchecked; it must be asked only
        // for UDIs that the listing contains.
        const auto handle = [&held](const QString &udi) {
            return *std::find_if(held.cbegin(), held.cend(), [&udi](const Device &device) { return device.udi() == udi; });
        };
        // The first real use makes the object, and `made` goes from 0 to 1. Reading the vendor
        // twice afterwards must not raise it again.
        QCOMPARE(handle(disk).product(), QStringLiteral("Disk"));
        QCOMPARE(manager->made, 1);
        QCOMPARE(handle(disk).vendor(), handle(disk).vendor());
        QCOMPARE(manager->made, 1);

        // Gone before its first use, and back.
        manager->unplug(battery);
        // No object was made for this handle before its device went. It must be invalid now, and
        // still find the device once it is plugged in again.
        QVERIFY(!handle(battery).isValid());
        manager->plug(battery);
        QVERIFY(handle(battery).isValid());
        QCOMPARE(handle(battery).product(), QStringLiteral("Main battery"));
        // A handle still to be used sees what changed meanwhile.
        QVERIFY(manager->deviceByUdi(prefix + QStringLiteral("computer"))->setProperty(QStringLiteral("name"), QStringLiteral("Renamed")));
        // Nothing has used this handle before, so its object is made now and carries the new name
        // rather than the one at the time of the listing.
        QCOMPARE(handle(prefix + QStringLiteral("computer")).product(), QStringLiteral("Renamed"));
        // value(0) gives a null handle for an empty list, so a query without a result fails the
        // comparison instead of reading past the end.
        QCOMPARE(Device::listFromQuery(QStringLiteral("IS Battery")).value(0).udi(), battery);
    });
}

// Records come and go by the thousand; each one left is still the record of
// its UDI, and a UDI whose record went gets a new one.
void DeviceManagerTest::recordsStayFoundWhileOthersGo()
{
    KaldoTest::runWithMachine(QString(), [] {
        Kaldo::DeviceManagerPrivate *manager = Kaldo::DeviceManagerPrivate::instance();
        QVector<Device> handles;
        // The backend does not know these UDIs, so each record is kept only by its one handle in
        // the vector.
        for (int i = 0; i < 5000; ++i) {
            handles.append(Device(prefix + QStringLiteral("nothing/%1").arg(i)));
        }
        QVector<int> order(handles.size());
        std::iota(order.begin(), order.end(), 0);
        // The order differs from run to run, so records leave the manager's map from random places
        // and not in the order they came.
        std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
        QHash<QString, Kaldo::DevicePrivate *> kept;
        for (int i : qAsConst(order)) {
            // Every third index keeps its handle: of 0 to 4999 these are 0, 3, 6 up to 4998, so
            // 1667 records stay and 3333 go. The raw pointers in `kept` hold because the handles
            // stay in the vector.
            if (i % 3 == 0) {
                kept.insert(handles.at(i).udi(), manager->findDeviceRecord(handles.at(i).udi()));
            } else {
                const QString udi = handles.at(i).udi();
                // Drops the only reference, which deletes the record at once and must also take it
                // out of the map.
                handles[i] = Device();
                // registeredRecord() only looks. findDeviceRecord() would make a new record for
                // the missing UDI, and the check could not fail.
                QVERIFY(!manager->registeredRecord(udi));
            }
        }
        for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
            // The pointer must be the one noted during the removals, so no record was lost or made
            // anew while others left the map. The next line asks the same of the function that can
            // make records.
            QCOMPARE(manager->registeredRecord(it.key()), it.value());
            QCOMPARE(manager->findDeviceRecord(it.key()), it.value());
        }
        // 1 is no multiple of 3, so the record of this UDI was deleted above and the handle has to
        // get a new one, registered under the same UDI.
        const Device again(prefix + QStringLiteral("nothing/1"));
        QVERIFY(manager->registeredRecord(again.udi()));
        QCOMPARE(manager->findDeviceRecord(again.udi())->udi(), again.udi());
    });
}

QTEST_GUILESS_MAIN(DeviceManagerTest)

#include "tst_devicemanager.moc"
