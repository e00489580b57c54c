// SPDX-License-Identifier: MIT
// Fake devices that ask for the outcomes of their actions: setup, teardown
// and eject answered as a real backend answers them, the request at once,
// the change and the completion signal after the delay; and a device that
// does not ask answering as it always has.

// The machine descriptions and signal logs below are ASCII texts.
#undef QT_NO_CAST_FROM_ASCII

#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>
#include <Kaldo/device.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>

#include <kaldotest.h>
#include "machinefile.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

using Kaldo::Backends::Fake::FakeCdrom;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;
using Kaldo::Backends::Fake::FakeStorageAccess;
using Kaldo::DeviceInterface;
using KaldoTest::device;
using KaldoTest::MachineFile;
using KaldoTest::prefix;
using KaldoTest::Properties;

// Lets a QVariant hold Properties, which the table columns of outcome_data() and the QFETCH calls
// of outcome() need. It has to stand outside any namespace and before the first of these uses.
Q_DECLARE_METATYPE(Properties)

namespace
{
// The value of the error is the index into the table, so the names have to keep the order of
// Kaldo::ErrorType and the value has to lie between 0 and 6. The expected logs below spell errors
// with these words.
QString errorName(Kaldo::ErrorType error)
{
    static const char *const names[] = {"NoError", "UnauthorizedOperation", "DeviceBusy", "OperationFailed", "UserCanceled", "InvalidOption", "MissingDriver"};
    return QLatin1String(names[error]);
}

// Calls back when a signal known by its text comes.
class Relay : public QObject
{
    Q_OBJECT

public:
    // Connects by the text of the signal, since a pointer to member would need a class that
    // declares it at compile time. The slot takes no arguments, which Qt allows for a signal that
    // has some, so the relay drops the udi that ejectRequested carries.
    Relay(QObject *sender, const char *signal, const std::function<void()> &call)
        : m_call(call)
    {
        connect(sender, signal, this, SLOT(fire()));
    }

public Q_SLOTS:
    void fire()
    {
        m_call();
    }

private:
    // A copy of the callable. Whatever it captures by pointer has to live as long as the relay. In
    // Machine that is the machine itself, which owns the relay.
    std::function<void()> m_call;
};

// A volume and a drive with a disc, of one machine description, and what
// their interface objects tell, one line per signal.
class Machine : public QObject
{
public:
    // The order of the steps matters. The description is written before the manager is made from
    // it, then come the device copies and their interface objects, and all signals are connected
    // before a test can start an action. The log therefore holds everything from the first request
    // on.
    Machine(const Properties &volume, const Properties &drive)
    {
        // The caller's keys are joined to the parent and the interfaces given here. The disc is a
        // child of the drive, and it is the device that a successful eject removes.
        file.write(device(QStringLiteral("computer"), {{"name", "Computer"}})
                   + device(QStringLiteral("volume"), Properties{{"parent", prefix + "computer"}, {"interfaces", "StorageAccess"}} + volume)
                   + device(QStringLiteral("drive"), Properties{{"parent", prefix + "computer"}, {"interfaces", "OpticalDrive"}} + drive)
                   + device(QStringLiteral("disc"), {{"parent", prefix + "drive"}, {"interfaces", "OpticalDisc,StorageVolume"}}));
        manager.reset(new FakeManager(nullptr, file.path()));
        // Logs cut the common prefix off the udi, so a removal reads "removed disc".
        connect(manager.get(), &FakeManager::deviceRemoved, this, [this](const QString &udi) { log.append("removed " + udi.mid(prefix.size())); });
        // The copies belong to the machine. The interface objects made from them below are their
        // children, so access and cdrom stay valid only as long as these two.
        volumeCopy.reset(static_cast<FakeDevice *>(manager->createDevice(prefix + "volume")));
        driveCopy.reset(static_cast<FakeDevice *>(manager->createDevice(prefix + "drive")));
        access = qobject_cast<FakeStorageAccess *>(volumeCopy->createDeviceInterface(DeviceInterface::StorageAccess));
        cdrom = qobject_cast<FakeCdrom *>(driveCopy->createDeviceInterface(DeviceInterface::OpticalDrive));
        connect(access, &FakeStorageAccess::setupRequested, this, [this] { log.append("setupRequested"); });
        connect(access, &FakeStorageAccess::teardownRequested, this, [this] { log.append("teardownRequested"); });
        // A bool is written as 1 or 0 here, which gives lines such as "accessible 1".
        connect(access, &FakeStorageAccess::accessibilityChanged, this, [this](bool accessible) { log.append(QStringLiteral("accessible %1").arg(accessible)); });
        // Makes one handler for each of the three completion signals, which have the same
        // parameters. The name is captured as a bare pointer, so it has to be a string literal, as
        // it is in the calls below.
        const auto done = [this](const char *signal) {
            return [this, signal](Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) {
                // One line has the signal, the device, the error and, only if error data came
                // along, a colon and its text, as in "ejectDone drive DeviceBusy: the medium is
                // mounted". All four places are filled by a single arg() call, so a percent sign
                // in a message is not taken for another place.
                log.append(QStringLiteral("%1 %2 %3%4").arg(QLatin1String(signal), udi.mid(prefix.size()), errorName(error),
                                                          errorData.isValid() ? ": " + errorData.toString() : QString()));
            };
        };
        connect(access, &FakeStorageAccess::setupDone, this, done("setupDone"));
        connect(access, &FakeStorageAccess::teardownDone, this, done("teardownDone"));
        connect(cdrom, &FakeCdrom::ejectDone, this, done("ejectDone"));
        // Declared only by the drive of a device that asks for the outcome.
        if (cdrom->metaObject()->indexOfSignal("ejectRequested(QString)") >= 0) {
            relay.reset(new Relay(cdrom, SIGNAL(ejectRequested(QString)), [this] { log.append("ejectRequested"); }));
        }
    }

    // Tells what the action itself returned, which is whether it was accepted and not how it
    // ended. Any word other than setup and teardown ejects.
    bool start(const QString &action)
    {
        return action == "setup" ? access->setup() : action == "teardown" ? access->teardown() : cdrom->eject();
    }

    // Members are destroyed in reverse order, so the device copies go before the manager and the
    // manager before the file it was given.
    MachineFile file;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeDevice> volumeCopy;
    std::unique_ptr<FakeDevice> driveCopy;
    FakeStorageAccess *access = nullptr;
    FakeCdrom *cdrom = nullptr;
    std::unique_ptr<Relay> relay;
    // Filled by all the handlers in the order of arrival, so comparing it checks the order of the
    // signals across both devices and the manager.
    QStringList log;
};
}

// The tests build a Machine of their own, apart from throughThePublicClasses(), which uses the
// description set up in initTestCase().
class TestFakeCompletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outcome_data();
    void outcome();
    void onceAtATime();
    void unpluggedMeanwhile();
    void brokenMeanwhile();
    void withoutTheKeys();
    void throughThePublicClasses();
};

void TestFakeCompletion::initTestCase()
{
    // The public classes on the device manager of this thread.
    MachineFile *file = new MachineFile;
    // Both devices have a delay key, so the public classes get to see a request and a completion
    // for setup and for eject.
    file->write(device(QStringLiteral("volume"), {{"interfaces", "StorageAccess"}, {"setupDelay", "20"}, {"mountPoint", "/media/STICK"}})
                + device(QStringLiteral("drive"), {{"interfaces", "OpticalDrive"}, {"ejectDelay", "20"}}));
    // The file has to be there for as long as the tests run, so it is deleted only with the test
    // object.
    connect(this, &QObject::destroyed, [file] { delete file; });
    // Has to be set before the first Kaldo::Device is made. Qt Test runs initTestCase() ahead of
    // all other test functions, which ensures that here.
    qputenv("KALDO_FAKEHW", QFile::encodeName(file->path()));
}

// Each row gives the keys of the two devices, the action and two logs: atReturn is what has been
// signalled when the call comes back, atTheEnd is everything. Where both are equal, the action was
// completed inside the call.
void TestFakeCompletion::outcome_data()
{
    QTest::addColumn<Properties>("volume");
    QTest::addColumn<Properties>("drive");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("atReturn");
    QTest::addColumn<QStringList>("atTheEnd");

    QTest::newRow("setup after its delay") << Properties{{"setupDelay", "30"}} << Properties() << "setup" << QStringList{"setupRequested"}
                                           << QStringList{"setupRequested", "accessible 1", "setupDone volume NoError"};
    // A delay of 0 still asks for the outcome, but completes before setup() returns, without a
    // turn of the event loop.
    QTest::newRow("setup at once") << Properties{{"setupDelay", "0"}} << Properties() << "setup"
                                   << QStringList{"setupRequested", "accessible 1", "setupDone volume NoError"}
                                   << QStringList{"setupRequested", "accessible 1", "setupDone volume NoError"};
    // On failure there is no accessible line between the request and the completion, and the
    // message comes as the error data.
    QTest::newRow("setup that fails") << Properties{{"setupDelay", "10"}, {"setupError", "DeviceBusy"}, {"setupMessage", "target is busy"}} << Properties()
                                      << "setup" << QStringList{"setupRequested"}
                                      << QStringList{"setupRequested", "setupDone volume DeviceBusy: target is busy"};
    // "busy" is not the name of an error and counts as OperationFailed, not as success. There is
    // no message key, so the line ends without a colon.
    QTest::newRow("an outcome that is no word fails") << Properties{{"setupError", "busy"}} << Properties() << "setup"
                                                      << QStringList{"setupRequested", "setupDone volume OperationFailed"}
                                                      << QStringList{"setupRequested", "setupDone volume OperationFailed"};
    // Without an error key the action succeeds, and the message is then passed on along with
    // NoError.
    QTest::newRow("a message alone asks for the outcome") << Properties{{"setupMessage", "mounted by the test"}} << Properties() << "setup"
                                                          << QStringList{"setupRequested", "accessible 1", "setupDone volume NoError: mounted by the test"}
                                                          << QStringList{"setupRequested", "accessible 1", "setupDone volume NoError: mounted by the test"};
    QTest::newRow("teardown") << Properties{{"isMounted", "true"}, {"teardownDelay", "10"}} << Properties() << "teardown" << QStringList{"teardownRequested"}
                              << QStringList{"teardownRequested", "accessible 0", "teardownDone volume NoError"};
    // Each action looks at its own keys only. This teardown has none and therefore changes the
    // state at once, with neither a request nor a completion signal.
    QTest::newRow("the keys of setup do not touch teardown") << Properties{{"isMounted", "true"}, {"setupDelay", "10"}} << Properties() << "teardown"
                                                             << QStringList{"accessible 0"} << QStringList{"accessible 0"};
    // The disc is gone before ejectDone comes, so a receiver of that signal no longer finds it.
    QTest::newRow("eject takes the disc") << Properties() << Properties{{"ejectDelay", "10"}} << "eject" << QStringList{"ejectRequested"}
                                          << QStringList{"ejectRequested", "removed disc", "ejectDone drive NoError"};
    QTest::newRow("eject that fails") << Properties() << Properties{{"ejectError", "DeviceBusy"}, {"ejectMessage", "the medium is mounted"}} << "eject"
                                      << QStringList{"ejectRequested", "ejectDone drive DeviceBusy: the medium is mounted"}
                                      << QStringList{"ejectRequested", "ejectDone drive DeviceBusy: the medium is mounted"};
}

void TestFakeCompletion::outcome()
{
    QFETCH(Properties, volume);
    QFETCH(Properties, drive);
    QFETCH(QString, action);
    QFETCH(QStringList, atReturn);
    QFETCH(QStringList, atTheEnd);
    Machine machine(volume, drive);
    // Holds for the failing rows too: the action is accepted, and the failure is told by the
    // completion signal alone.
    QVERIFY(machine.start(action));
    // Compared before the event loop runs again, so nothing that waits for a delay can be in the
    // log yet.
    QCOMPARE(machine.log, atReturn);
    QTRY_COMPARE(machine.log, atTheEnd);
    // Nothing more follows.
    QTest::qWait(50);
    QCOMPARE(machine.log, atTheEnd);
    // A failure changes nothing.
    const bool failed = atTheEnd.last().contains("Done") && !atTheEnd.last().contains("NoError");
    if (action != "eject") {
        // A setup that succeeds leaves the volume accessible and one that fails does not. A
        // teardown starts from a mounted volume, so there it is the failure that leaves it
        // accessible.
        QCOMPARE(machine.access->isAccessible(), failed ? action == "teardown" : action == "setup");
    } else {
        // The disc is still known to the manager exactly when the eject failed.
        QCOMPARE(machine.manager->deviceByUdi(prefix + "disc") != nullptr, failed);
    }
}

// An action that is under way is not started again, as a real backend
// starts the same action once at a time.
void TestFakeCompletion::onceAtATime()
{
    // Both delays leave time for a second call while the first is under way. The eject is accepted
    // during the setup, so an action in progress holds up only its own kind.
    Machine machine(Properties{{"setupDelay", "30"}}, Properties{{"ejectDelay", "30"}});
    QVERIFY(machine.access->setup());
    QVERIFY(!machine.access->setup());
    QVERIFY(machine.cdrom->eject());
    QVERIFY(!machine.cdrom->eject());
    // Three lines for each action: request, change and completion. The refused calls must not add
    // any, and the counts below make sure that each completion came once.
    QTRY_COMPARE(machine.log.size(), 6);
    QCOMPARE(machine.log.count("setupDone volume NoError"), 1);
    QCOMPARE(machine.log.count("ejectDone drive NoError"), 1);
    // Done: it may start again (the disc is gone, which a drive minds not).
    QVERIFY(machine.cdrom->eject());
}

// The device goes before the outcome: the action fails, while its
// interface objects are there to tell it.
void TestFakeCompletion::unpluggedMeanwhile()
{
    // The delay is long enough that the unplugging surely comes first.
    Machine machine(Properties{{"setupDelay", "1000"}}, Properties());
    QVERIFY(machine.access->setup());
    machine.manager->unplug(prefix + "volume");
    // Compared right after unplug() without running the event loop: the failure is told inside
    // that call, and before the removal is announced.
    QCOMPARE(machine.log, (QStringList{"setupRequested", "setupDone volume OperationFailed: The device was removed before the operation finished.", "removed volume"}));
    QTest::qWait(50);
    QCOMPARE(machine.log.size(), 3);
}

void TestFakeCompletion::brokenMeanwhile()
{
    Machine machine(Properties{{"setupDelay", "10"}}, Properties());
    QVERIFY(machine.access->setup());
    // Follows setup() without a turn of the event loop in between, so the delay cannot have ended
    // yet. The accepted action then fails when its time comes, with no message and no change.
    machine.volumeCopy->setBroken(true);
    QTRY_COMPARE(machine.log, (QStringList{"setupRequested", "setupDone volume OperationFailed"}));
    QVERIFY(!machine.access->isAccessible());
    // Broken, it starts nothing at all.
    QVERIFY(!machine.access->setup());
}

// Without the keys the fake backend answers as it always has: the change at
// once, and neither signal; the drive cannot eject.
void TestFakeCompletion::withoutTheKeys()
{
    // The braces are needed: with round brackets this line would declare a function that returns a
    // Machine.
    Machine machine{Properties(), Properties()};
    QVERIFY(machine.access->setup());
    QVERIFY(machine.access->teardown());
    QVERIFY(!machine.cdrom->eject());
    QTest::qWait(20);
    QCOMPARE(machine.log, (QStringList{"accessible 1", "accessible 0"}));
    // The exact class name shows that no derived class with an extra ejectRequested signal stands
    // behind this drive. The check in the constructor of Machine relies on that difference.
    QCOMPARE(machine.cdrom->metaObject()->className(), "Kaldo::Backends::Fake::FakeCdrom");
}

void TestFakeCompletion::throughThePublicClasses()
{
    Kaldo::Device volume(prefix + "volume");
    auto *access = volume.asInterface<Kaldo::StorageAccess>();
    QVERIFY(access);
    // Both spies are made before setup(), because the request is signalled inside the call and
    // would be missed afterwards.
    QSignalSpy requested(access, &Kaldo::StorageAccess::setupRequested);
    QSignalSpy done(access, &Kaldo::StorageAccess::setupDone);
    QVERIFY(access->setup());
    QCOMPARE(requested.count(), 1);
    QTRY_COMPARE(done.count(), 1);
    // The arguments of the signal are the error, its data and the udi, so index 2 is the device.
    QCOMPARE(done.first().at(0).value<Kaldo::ErrorType>(), Kaldo::NoError);
    QCOMPARE(done.first().at(2).toString(), prefix + "volume");
    QVERIFY(access->isAccessible());
    // The emblem changes along with the access, without the device object being made anew.
    QCOMPARE(volume.emblems(), QStringList{"emblem-mounted"});

    Kaldo::Device drive(prefix + "drive");
    auto *opticalDrive = drive.asInterface<Kaldo::OpticalDrive>();
    QVERIFY(opticalDrive);
    QSignalSpy ejectRequested(opticalDrive, &Kaldo::OpticalDrive::ejectRequested);
    QSignalSpy ejectDone(opticalDrive, &Kaldo::OpticalDrive::ejectDone);
    QVERIFY(opticalDrive->eject());
    QCOMPARE(ejectRequested.count(), 1);
    // Waits for the end of the delay. The request above was already counted when eject() returned.
    QTRY_COMPARE(ejectDone.count(), 1);
}

QTEST_GUILESS_MAIN(TestFakeCompletion)

#include "tst_fakecompletion.moc"
