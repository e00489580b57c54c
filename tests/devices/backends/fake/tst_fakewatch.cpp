// SPDX-License-Identifier: MIT
// A fake manager that follows its machine description: each version of the
// file applied as the smallest set of changes, each with the signals of the
// test surface; a file that does not load changing nothing; a thread
// without an event loop taking the change at its next listing; and nothing
// of it without KALDO_FAKEHW_WATCH.

// The machine descriptions and signal logs below are ASCII texts.
#undef QT_NO_CAST_FROM_ASCII

#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>
#include <Kaldo/device.h>

#include <kaldotest.h>
#include "machinefile.h"

#include <QtCore/QSemaphore>
#include <QtTest/QtTest>

#include <memory>
#include <thread>

using Kaldo::Backends::Fake::FakeBattery;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;
using Kaldo::Backends::Fake::FakeStorageAccess;
using Kaldo::DeviceInterface;

namespace
{
using KaldoTest::device;
using KaldoTest::MachineFile;
using KaldoTest::Properties;
using KaldoTest::prefix;

// What a manager and the objects made from it tell, one line per signal.
class SignalLog : public QObject
{
public:
    explicit SignalLog(FakeManager *manager)
    {
        connect(manager, &FakeManager::deviceAdded, this, [this](const QString &udi) { add(QStringLiteral("added ") + udi.mid(prefix.size())); });
        connect(manager, &FakeManager::deviceRemoved, this, [this](const QString &udi) { add(QStringLiteral("removed ") + udi.mid(prefix.size())); });
    }

    void follow(FakeDevice *device)
    {
        const QString name = device->udi().mid(prefix.size());
        connect(device, &FakeDevice::propertyChanged, this, [this, name](const QMap<QString, int> &changes) {
            for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
                add(QStringLiteral("%1 %2 %3").arg(name, it.key()).arg(it.value()));
            }
        });
        connect(device, &FakeDevice::conditionRaised, this, [this, name](const QString &condition, const QString &reason) {
            add(QStringLiteral("%1 condition %2: %3").arg(name, condition, reason));
        });
    }

    void add(const QString &line)
    {
        lines.append(line);
    }

    QStringList lines;
};

// A copy of a present device, as the frontend holds one.
std::unique_ptr<FakeDevice> copyOf(FakeManager &manager, const QString &name)
{
    return std::unique_ptr<FakeDevice>(static_cast<FakeDevice *>(manager.createDevice(prefix + name)));
}

QStringList names(const QStringList &udis)
{
    QStringList result;
    for (const QString &udi : udis) {
        result.append(udi.mid(prefix.size()));
    }
    return result;
}
}

class TestFakeWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void devicesAddedInFileOrder();
    void devicesRemovedChildrenFirst();
    void propertiesChanged();
    void mountedWithItsMountPoint();
    void batteryFigures();
    void interfacesChanged();
    void rewrittenInPlace();
    void fileThatDoesNotLoad();
    void fileThatGoesAndComes();
    void listingEmitsNothing();
    void threadWithoutEventLoop();
    void threadsEachOnTheirOwn();
    void onlyWhenAsked_data();
    void onlyWhenAsked();
    void lockAndBroken();
    void events();
    void loadsTheSurface();
    void keepsWhatTheTestSurfaceChanged();
    void unpluggedDeviceTakesTheNewValues();
    void brokenDeviceFollowsTheFile();
};

void TestFakeWatch::devicesAddedInFileOrder()
{
    MachineFile file;
    file.write(device(QStringLiteral("computer"), {{"name", "Computer"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);

    // Not in UDI order: the file's order is the order of the signals.
    file.write(device(QStringLiteral("computer"), {{"name", "Computer"}}) + device(QStringLiteral("zip"), {{"name", "Zip"}})
               + device(QStringLiteral("card"), {{"name", "Card"}}));
    QTRY_COMPARE(log.lines, (QStringList{"added zip", "added card"}));
    QCOMPARE(names(manager.allDevices()), (QStringList{"card", "computer", "zip"}));
    QCOMPARE(manager.deviceByUdi(prefix + QStringLiteral("zip"))->product(), QStringLiteral("Zip"));
}

void TestFakeWatch::devicesRemovedChildrenFirst()
{
    MachineFile file;
    const QString machine = device(QStringLiteral("a_stick"), {{"parent", prefix + "computer"}})
        + device(QStringLiteral("b_volume"), {{"parent", prefix + "a_stick"}}) + device(QStringLiteral("c_table"), {{"parent", prefix + "a_stick"}})
        + device(QStringLiteral("d_inner"), {{"parent", prefix + "b_volume"}});
    file.write(device(QStringLiteral("computer"), {{"name", "Computer"}}) + machine);
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);

    file.write(device(QStringLiteral("computer"), {{"name", "Computer"}}));
    QTRY_COMPARE(log.lines, (QStringList{"removed d_inner", "removed b_volume", "removed c_table", "removed a_stick"}));
    QCOMPARE(names(manager.allDevices()), QStringList{"computer"});
}

// One signal per key, as setProperty() and removeProperty() give them, with
// their codes; keys the file does not change are not told.
void TestFakeWatch::propertiesChanged()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}, {"label", "old"}, {"serial", "1"}, {"vendor", "Acme"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("box"));
    log.follow(copy.get());

    file.write(device(QStringLiteral("box"), {{"name", "Box"}, {"label", "new"}, {"vendor", "Acme"}, {"color", "red"}}));
    QTRY_COMPARE(log.lines, (QStringList{"box color 1", "box label 0", "box serial 2"}));
    QCOMPARE(copy->property(QStringLiteral("label")).toString(), QStringLiteral("new"));
    QVERIFY(!copy->propertyExists(QStringLiteral("serial")));
    QCOMPARE(copy->property(QStringLiteral("color")).toString(), QStringLiteral("red"));
}

// The mount point is in place when the mount is told.
void TestFakeWatch::mountedWithItsMountPoint()
{
    MachineFile file;
    file.write(device(QStringLiteral("volume"), {{"interfaces", "StorageAccess"}, {"isMounted", "false"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("volume"));
    auto *access = qobject_cast<FakeStorageAccess *>(copy->createDeviceInterface(DeviceInterface::StorageAccess));
    QVERIFY(access);
    QStringList told;
    connect(access, &FakeStorageAccess::accessibilityChanged, this, [&told, access](bool accessible, const QString &udi) {
        told.append(QStringLiteral("%1 %2 at %3").arg(udi.mid(prefix.size())).arg(accessible).arg(access->filePath()));
    });

    file.write(device(QStringLiteral("volume"), {{"interfaces", "StorageAccess"}, {"isMounted", "true"}, {"mountPoint", "/media/STICK"}}));
    QTRY_COMPARE(told, QStringList{"volume 1 at /media/STICK"});
}

// Each figure of a battery that reads otherwise, by its own change signal;
// those that read the same are not told, even when their text changed.
void TestFakeWatch::batteryFigures()
{
    MachineFile file;
    const Properties fixed{{"interfaces", "Battery"}, {"lastFullLevel", "100"}, {"voltage", "12"}};
    file.write(device(QStringLiteral("battery"), fixed + Properties{{"currentLevel", "80"}, {"chargeState", "discharging"}, {"energy", "40"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("battery"));
    auto *battery = qobject_cast<FakeBattery *>(copy->createDeviceInterface(DeviceInterface::Battery));
    QVERIFY(battery);
    QStringList told;
    connect(battery, &FakeBattery::chargePercentChanged, this, [&told](int value) { told.append(QStringLiteral("chargePercent %1").arg(value)); });
    connect(battery, &FakeBattery::chargeStateChanged, this, [&told](int state) { told.append(QStringLiteral("chargeState %1").arg(state)); });
    connect(battery, &FakeBattery::energyChanged, this, [&told](double energy) { told.append(QStringLiteral("energy %1").arg(energy)); });
    connect(battery, &FakeBattery::voltageChanged, this, [&told](double voltage) { told.append(QStringLiteral("voltage %1").arg(voltage)); });

    file.write(device(QStringLiteral("battery"), fixed + Properties{{"currentLevel", "79"}, {"chargeState", "discharging"}, {"energy", "40.0"}}));
    QTRY_COMPARE(told, QStringList{"chargePercent 79"});
    file.write(device(QStringLiteral("battery"), fixed + Properties{{"currentLevel", "78"}, {"chargeState", "charging"}, {"energy", "39.5"}}));
    QTRY_COMPARE(told, (QStringList{"chargePercent 79", "chargePercent 78", QStringLiteral("chargeState %1").arg(Kaldo::Battery::Charging), "energy 39.5"}));
    QCOMPARE(battery->chargePercent(), 78);
}

// A device whose interfaces change goes and comes back with them.
void TestFakeWatch::interfacesChanged()
{
    MachineFile file;
    file.write(device(QStringLiteral("reader"), {{"interfaces", "StorageDrive"}, {"name", "Reader"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("reader"));
    log.follow(copy.get());

    file.write(device(QStringLiteral("reader"), {{"interfaces", "StorageDrive,Block"}, {"name", "Card reader"}}));
    QTRY_COMPARE(log.lines, (QStringList{"removed reader", "added reader"}));
    FakeDevice *present = manager.deviceByUdi(prefix + QStringLiteral("reader"));
    QVERIFY(present->queryDeviceInterface(DeviceInterface::Block));
    QCOMPARE(present->product(), QStringLiteral("Card reader"));
}

// An editor that saves in place, quicker than the file system's clock: the
// watcher's notice has the file read again.
void TestFakeWatch::rewrittenInPlace()
{
    MachineFile file;
    file.writeInPlace("<machine><device udi=\"/org/zorv/kaldo/fakehw/box\"><property key=\"name\">AAA</property></device></machine>");
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("box"));
    log.follow(copy.get());

    file.writeInPlace("<machine><device udi=\"/org/zorv/kaldo/fakehw/box\"><property key=\"name\">BBB</property></device></machine>");
    QTRY_COMPARE(log.lines, QStringList{"box name 0"});
    QCOMPARE(copy->product(), QStringLiteral("BBB"));
}

// Half written, or not well-formed: nothing changes, and one warning says
// so until a version that loads comes.
void TestFakeWatch::fileThatDoesNotLoad()
{
    MachineFile file;
    const QString good = device(QStringLiteral("box"), {{"name", "Box"}});
    file.write(good);
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);

    KaldoTest::WarningCollector warnings;
    file.writeBytes("<machine>\n<device udi=\"/org/zorv/kaldo/fakehw/other\"><property key=\"name\">Ot");
    QTRY_COMPARE(warnings.warnings().size(), 1);
    QVERIFY2(warnings.warnings().first().contains(file.path()), qPrintable(warnings.warnings().first()));
    file.writeBytes("<machine><device");
    manager.allDevices();
    QTest::qWait(100);
    QCOMPARE(warnings.warnings().size(), 1);
    QCOMPARE(names(manager.allDevices()), QStringList{"box"});
    QCOMPARE(log.lines, QStringList());

    file.write(good + device(QStringLiteral("other"), {{"name", "Other"}}));
    QTRY_COMPARE(log.lines, QStringList{"added other"});
    // A fault after a good version is told again.
    file.writeBytes("not XML");
    QTRY_COMPARE(warnings.warnings().size(), 2);
    QCOMPARE(names(manager.allDevices()), (QStringList{"box", "other"}));
}

// A file that is missing for a while changes nothing; when it comes back,
// it is applied.
void TestFakeWatch::fileThatGoesAndComes()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);

    KaldoTest::WarningCollector warnings;
    QVERIFY(QFile::remove(file.path()));
    QTRY_COMPARE(warnings.warnings().size(), 1);
    QCOMPARE(names(manager.allDevices()), QStringList{"box"});
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}) + device(QStringLiteral("new"), {{"name", "New"}}));
    QTRY_COMPARE(log.lines, QStringList{"added new"});
}

// In a thread with an event loop the change comes from the loop: a caller
// that connects to deviceAdded and then lists, as an application does so as
// to miss no device, would otherwise have the new device twice.
void TestFakeWatch::listingEmitsNothing()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    // Past the first look at the file after the load.
    QCoreApplication::processEvents();

    file.write(device(QStringLiteral("box"), {{"name", "Box"}}) + device(QStringLiteral("stick"), {{"name", "Stick"}}));
    QCOMPARE(names(manager.allDevices()), QStringList{"box"});
    QCOMPARE(names(manager.devicesFromQuery(QString(), Kaldo::DeviceInterface::Unknown)), QStringList{"box"});
    QCOMPARE(log.lines, QStringList());
    QTRY_COMPARE(log.lines, QStringList{"added stick"});
    QCOMPARE(names(manager.allDevices()), (QStringList{"box", "stick"}));
}

// A thread that runs no event loop (not even has one) takes the change when
// it next lists, as it takes hot-plug events on a real backend.
void TestFakeWatch::threadWithoutEventLoop()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    QStringList before;
    QStringList signalled;
    QStringList after;
    std::thread thread([&] {
        FakeManager manager(nullptr, file.path());
        manager.watchMachineFile();
        QObject::connect(&manager, &FakeManager::deviceAdded, [&signalled](const QString &udi) { signalled.append(udi.mid(prefix.size())); });
        before = names(manager.allDevices());
        file.write(device(QStringLiteral("box"), {{"name", "Box"}}) + device(QStringLiteral("card"), {{"name", "Card"}}));
        after = names(manager.devicesFromQuery(QString(), DeviceInterface::Unknown));
    });
    thread.join();
    QCOMPARE(before, QStringList{"box"});
    QCOMPARE(signalled, QStringList{"card"});
    QCOMPARE(after, (QStringList{"box", "card"}));
}

// The managers of several threads follow one file, each for its thread,
// sharing what they read of each version.
void TestFakeWatch::threadsEachOnTheirOwn()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    const int count = 4;
    QSemaphore loaded;
    QSemaphore written;
    QVector<QStringList> seen(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            FakeManager manager(nullptr, file.path());
            manager.watchMachineFile();
            loaded.release();
            written.acquire();
            seen[i] = names(manager.allDevices());
        });
    }
    loaded.acquire(count);
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}) + device(QStringLiteral("card"), {{"name", "Card"}}));
    written.release(count);
    for (std::thread &thread : threads) {
        thread.join();
    }
    for (const QStringList &devices : qAsConst(seen)) {
        QCOMPARE(devices, (QStringList{"box", "card"}));
    }
}

// KALDO_FAKEHW_WATCH names the managers that follow the file; without it (or
// with 0) the file is read once, as it always was.
void TestFakeWatch::onlyWhenAsked_data()
{
    QTest::addColumn<QByteArray>("watch");
    QTest::addColumn<bool>("follows");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("yes") << QByteArray("yes") << true;
}

void TestFakeWatch::onlyWhenAsked()
{
    QFETCH(QByteArray, watch);
    QFETCH(bool, follows);
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    if (watch.isNull()) {
        qunsetenv("KALDO_FAKEHW_WATCH");
    } else {
        qputenv("KALDO_FAKEHW_WATCH", watch);
    }
    QStringList before;
    QStringList after;
    // A thread of its own, with a device manager of its own; joined as
    // ThreadSanitizer sees it.
    qputenv("KALDO_FAKEHW", QFile::encodeName(file.path()));
    std::thread thread([&] {
        before = KaldoTest::udis(Kaldo::Device::allDevices());
        file.write(device(QStringLiteral("box"), {{"name", "Box"}}) + device(QStringLiteral("card"), {{"name", "Card"}}));
        after = KaldoTest::udis(Kaldo::Device::allDevices());
    });
    thread.join();
    qunsetenv("KALDO_FAKEHW");
    qunsetenv("KALDO_FAKEHW_WATCH");
    QCOMPARE(names(before), QStringList{"box"});
    QCOMPARE(names(after), follows ? (QStringList{"box", "card"}) : QStringList{"box"});
}

void TestFakeWatch::lockAndBroken()
{
    MachineFile file;
    const Properties box{{"name", "Box"}};
    file.write(device(QStringLiteral("box"), box));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    FakeDevice *present = manager.deviceByUdi(prefix + QStringLiteral("box"));

    file.write(device(QStringLiteral("box"), box, QStringLiteral("<lock>backup running</lock>")));
    QTRY_VERIFY(present->isLocked());
    QCOMPARE(present->lockReason(), QStringLiteral("backup running"));
    file.write(device(QStringLiteral("box"), box, QStringLiteral("<lock>scrubbing</lock><broken/>")));
    QTRY_VERIFY(present->isBroken());
    QCOMPARE(present->lockReason(), QStringLiteral("scrubbing"));
    file.write(device(QStringLiteral("box"), box));
    QTRY_VERIFY(!present->isBroken());
    QVERIFY(!present->isLocked());
    QCOMPARE(present->lockReason(), QString());
}

// Conditions and outcomes told by the file: each new one once, none of
// those the file held before.
void TestFakeWatch::events()
{
    MachineFile file;
    const Properties volume{{"interfaces", "StorageAccess"}};
    const QString old = QStringLiteral("<condition serial=\"1\" name=\"overheat\">long ago</condition>");
    file.write(device(QStringLiteral("volume"), volume, old));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    const std::unique_ptr<FakeDevice> copy = copyOf(manager, QStringLiteral("volume"));
    log.follow(copy.get());
    auto *access = qobject_cast<FakeStorageAccess *>(copy->createDeviceInterface(DeviceInterface::StorageAccess));
    connect(access, &FakeStorageAccess::setupDone, this, [&log](Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) {
        log.add(QStringLiteral("%1 setupDone %2 %3").arg(udi.mid(prefix.size())).arg(error).arg(errorData.toString()));
    });

    const QString raised = old + QStringLiteral("<condition serial=\"2\" name=\"overheat\">fan stopped</condition>");
    file.write(device(QStringLiteral("volume"), volume, raised));
    QTRY_COMPARE(log.lines, QStringList{"volume condition overheat: fan stopped"});
    // Written again as it was: nothing new.
    file.write(device(QStringLiteral("volume"), volume, raised + QStringLiteral("<!-- -->")));
    const QString done = raised + QStringLiteral("<done serial=\"3\" action=\"setup\" error=\"DeviceBusy\">target is busy</done>")
        + QStringLiteral("<condition serial=\"4\" name=\"ejectRequest\"/>");
    file.write(device(QStringLiteral("volume"), volume, done));
    QTRY_COMPARE(log.lines, (QStringList{"volume condition overheat: fan stopped", QStringLiteral("volume setupDone %1 target is busy").arg(Kaldo::DeviceBusy),
                                          "volume condition ejectRequest: "}));
}

// A program that starts on a file written so finds the state it tells.
void TestFakeWatch::loadsTheSurface()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}, QStringLiteral("<lock>in use</lock><broken/><condition serial=\"1\" name=\"x\"/>")));
    FakeManager manager(nullptr, file.path());
    SignalLog log(&manager);
    FakeDevice *present = manager.deviceByUdi(prefix + QStringLiteral("box"));
    QVERIFY(present->isLocked());
    QCOMPARE(present->lockReason(), QStringLiteral("in use"));
    QVERIFY(present->isBroken());
}

// What the application changed through the test surface stays, where the
// file does not change it.
void TestFakeWatch::keepsWhatTheTestSurfaceChanged()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}, {"label", "A"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    FakeDevice *present = manager.deviceByUdi(prefix + QStringLiteral("box"));
    QVERIFY(present->setProperty(QStringLiteral("label"), QStringLiteral("set by the test")));
    QVERIFY(present->lock(QStringLiteral("the test's")));

    file.write(device(QStringLiteral("box"), {{"name", "Renamed"}, {"label", "A"}}));
    QTRY_COMPARE(present->product(), QStringLiteral("Renamed"));
    QCOMPARE(present->property(QStringLiteral("label")).toString(), QStringLiteral("set by the test"));
    QCOMPARE(present->lockReason(), QStringLiteral("the test's"));
}

void TestFakeWatch::unpluggedDeviceTakesTheNewValues()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}, {"label", "A"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    SignalLog log(&manager);
    manager.unplug(prefix + QStringLiteral("box"));

    // The new device tells when the version is taken.
    file.write(device(QStringLiteral("box"), {{"name", "Box"}, {"label", "B"}}) + device(QStringLiteral("sign"), {{"name", "Sign"}}));
    QTRY_COMPARE(log.lines, (QStringList{"removed box", "added sign"}));
    manager.plug(prefix + QStringLiteral("box"));
    QCOMPARE(manager.deviceByUdi(prefix + QStringLiteral("box"))->property(QStringLiteral("label")).toString(), QStringLiteral("B"));
}

// Broken to the application, which the device refuses; the file still
// changes it, and it stays broken.
void TestFakeWatch::brokenDeviceFollowsTheFile()
{
    MachineFile file;
    file.write(device(QStringLiteral("box"), {{"name", "Box"}}));
    FakeManager manager(nullptr, file.path());
    manager.watchMachineFile();
    FakeDevice *present = manager.deviceByUdi(prefix + QStringLiteral("box"));
    present->setBroken(true);

    file.write(device(QStringLiteral("box"), {{"name", "Renamed"}}));
    QTRY_COMPARE(present->product(), QStringLiteral("Renamed"));
    QVERIFY(present->isBroken());
    QVERIFY(!present->setProperty(QStringLiteral("name"), QStringLiteral("by the application")));
}

QTEST_GUILESS_MAIN(TestFakeWatch)

#include "tst_fakewatch.moc"
