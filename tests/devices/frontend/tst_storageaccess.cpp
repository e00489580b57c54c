// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>
#include <Kaldo/device.h>
#include <Kaldo/storageaccess.h>

#include "device_p.h"
#include "storageaccess_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include "qtcompat_p.h"

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::StorageAccess;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeStorageAccess;

// Tests the public StorageAccess object against the fake backend: what it reads, what setup() and
// teardown() return, and which backend signals come out of it again. Some tests take the object
// from a Device of the fake machine and reach the device underneath through
// KaldoTest::fakeDevice(). Those that emit backend signals by hand or destroy the backend build
// the pair themselves, with DetachedAccess or DerivedAccess. The tests share the card and the
// spare volume, and rely on finding the first mounted and the second unmounted, so each must leave
// them that way.
static const char cardUdi[] = "/org/zorv/kaldo/fakehw/volume_label_CARD";
static const char spareUdi[] = "/org/zorv/kaldo/fakehw/volume_label_SPARE";

namespace
{
// A public object around a fake access that the test holds itself, so that
// it can make the backend emit and can destroy it.
struct DetachedAccess {
    // The initialisers run in the order in which the members are declared, and each needs the one
    // before it: the device makes the backend, and the backend goes into the public object. The
    // device is given the interfaces key alone, so isMounted and the rest are missing keys here.
    DetachedAccess()
        : fake(QLatin1String(cardUdi), {{QStringLiteral("interfaces"), QStringLiteral("StorageAccess")}})
        , backend(qobject_cast<FakeStorageAccess *>(fake.createDeviceInterface(DeviceInterface::StorageAccess)))
        , iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::StorageAccess, backend))
    {
    }

    // Lends out the object that iface owns, so the pointer is good only as long as this struct
    // lives. It is null if the cast fails, which callers check first.
    StorageAccess *access() const
    {
        return qobject_cast<StorageAccess *>(iface.get());
    }

    // Declared first, hence destroyed last: members go in reverse order, so the public object is
    // gone before the device below it.
    FakeDevice fake;
    // Not deleted by this struct. A test may delete it early, and must not use the pointer after
    // that.
    FakeStorageAccess *backend;
    std::unique_ptr<DeviceInterface> iface;
};

// The constructor for subclasses, which no class of the library uses.
class DerivedAccess : public StorageAccess
{
public:
    // Hands over a fresh private object together with the backend, so that
    // subclassConstructorForwardsToo() can see whether this way of construction connects the
    // backend's signals as well.
    explicit DerivedAccess(QObject *backendObject)
        : StorageAccess(*new Kaldo::StorageAccessPrivate, backendObject)
    {
    }
};
}

// QtTest runs the private slots in the order of their declaration, after initTestCase(), and runs
// a slot once for each row of its _data() partner.
class TestStorageAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void setupReportsBeforeItReturns();
    void teardownAndRepeatedCalls();
    void directChangesAreReported();
    void brokenDeviceRefuses();
    void forwardsEveryBackendSignal_data();
    void forwardsEveryBackendSignal();
    void subclassConstructorForwardsToo();
    void fakeBackendSendsNoCompletion();
    void errorTypeIsRegistered();
    void defaultsWithoutBackend();
};

void TestStorageAccess::initTestCase()
{
    // Runs before the other slots, so the variable is in place before the first Device is made
    // here.
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
}

void TestStorageAccess::readsTheBackend()
{
    Device card{QLatin1String(cardUdi)};
    StorageAccess *access = card.asInterface<StorageAccess>();
    QVERIFY(access);
    QCOMPARE(access->isAccessible(), true);
    QCOMPARE(access->filePath(), QStringLiteral("/media/CARD"));
    QCOMPARE(access->isIgnored(), false);
    QCOMPARE(access->isEncrypted(), false);
    // The same four values once more, read by name through the meta-object, which checks the
    // Q_PROPERTY declarations besides the getters.
    QCOMPARE(access->property("accessible"), QVariant(true));
    QCOMPARE(access->property("filePath"), QVariant(QStringLiteral("/media/CARD")));
    QCOMPARE(access->property("ignored"), QVariant(false));
    QCOMPARE(access->property("encrypted"), QVariant(false));

    // The opposite of the card: not mounted, so without a path, but ignored and encrypted.
    // Together the two volumes show both values of each flag.
    Device encrypted(QStringLiteral("/org/zorv/kaldo/fakehw/volume_encrypted"));
    access = encrypted.asInterface<StorageAccess>();
    QVERIFY(access);
    QCOMPARE(access->isAccessible(), false);
    QVERIFY(access->filePath().isEmpty());
    QCOMPARE(access->isIgnored(), true);
    QCOMPARE(access->isEncrypted(), true);
}

void TestStorageAccess::setupReportsBeforeItReturns()
{
    FakeDevice *fake = KaldoTest::fakeDevice(QLatin1String(spareUdi));
    // Takes the key away instead of writing false, so the checks below also show that a missing
    // isMounted counts as not accessible, and that teardown() then refuses.
    QVERIFY(fake->removeProperty(QStringLiteral("isMounted")));

    Device spare{QLatin1String(spareUdi)};
    StorageAccess *access = spare.asInterface<StorageAccess>();
    QVERIFY(access);
    QCOMPARE(access->isAccessible(), false);
    QVERIFY(!access->teardown());

    QStringList events;
    // Both lambdas write to one list, so the list holds the order across two senders, which two
    // separate signal spies would not show.
    connect(fake, &FakeDevice::propertyChanged, this, [&events](const QMap<QString, int> &changes) {
        events.append(QStringLiteral("propertyChanged ") + changes.firstKey());
    });
    connect(access, &StorageAccess::accessibilityChanged, this, [&events](bool accessible, const QString &udi) {
        events.append(QStringLiteral("accessibilityChanged ") + (accessible ? QStringLiteral("true ") : QStringLiteral("false ")) + udi);
    });

    // The connections are direct, as sender and receiver live in one thread. The line appended
    // after the call therefore comes last only if both signals went out inside setup().
    QVERIFY(access->setup());
    events.append(QStringLiteral("setup returned"));
    QCOMPARE(events,
             QStringList({QStringLiteral("propertyChanged isMounted"), QStringLiteral("accessibilityChanged true ") + QLatin1String(spareUdi),
                          QStringLiteral("setup returned")}));
    QCOMPARE(access->isAccessible(), true);

    // The lambdas refer to the local list, but their context is the test object, which outlives
    // this function. Left connected, they would write to a dead list on the next change.
    fake->disconnect(this);
    access->disconnect(this);
    // Leaves the spare unmounted, as teardownAndRepeatedCalls() needs it for its first setup() to
    // succeed.
    QVERIFY(access->teardown());
}

void TestStorageAccess::teardownAndRepeatedCalls()
{
    Device spare{QLatin1String(spareUdi)};
    StorageAccess *access = spare.asInterface<StorageAccess>();
    QVERIFY(access);
    QSignalSpy changes(access, &StorageAccess::accessibilityChanged);

    QVERIFY(access->setup());
    // A volume that is mounted already refuses a second setup() and reports nothing, so two calls
    // give one signal.
    QVERIFY(!access->setup());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0), QVariantList({true, QLatin1String(spareUdi)}));

    QVERIFY(access->teardown());
    QVERIFY(!access->teardown());
    // Four calls, two of them refused, make two signals in all: true from the setup(), false from
    // the teardown().
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1), QVariantList({false, QLatin1String(spareUdi)}));
    QCOMPARE(access->isAccessible(), false);
}

void TestStorageAccess::directChangesAreReported()
{
    Device card{QLatin1String(cardUdi)};
    StorageAccess *access = card.asInterface<StorageAccess>();
    QVERIFY(access);
    QSignalSpy changes(access, &StorageAccess::accessibilityChanged);

    // Every write is reported, also one that changes nothing.
    FakeDevice *fake = KaldoTest::fakeDevice(QLatin1String(cardUdi));
    // The card is mounted already, so neither of these writes changes the value.
    QVERIFY(fake->setProperty(QStringLiteral("isMounted"), QStringLiteral("true")));
    QVERIFY(fake->setProperty(QStringLiteral("isMounted"), QStringLiteral("true")));
    // A write to another key is not reported as a change of accessibility: three writes, but the
    // count below stays at 2.
    QVERIFY(fake->setProperty(QStringLiteral("mountPoint"), QStringLiteral("/media/CARD")));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1), QVariantList({true, QLatin1String(cardUdi)}));
}

void TestStorageAccess::brokenDeviceRefuses()
{
    Device card{QLatin1String(cardUdi)};
    Device spare{QLatin1String(spareUdi)};
    StorageAccess *mounted = card.asInterface<StorageAccess>();
    StorageAccess *unmounted = spare.asInterface<StorageAccess>();
    QVERIFY(mounted && unmounted);
    QSignalSpy mountedChanges(mounted, &StorageAccess::accessibilityChanged);
    QSignalSpy unmountedChanges(unmounted, &StorageAccess::accessibilityChanged);

    // Each volume is in the state from which the call would otherwise succeed, mounted for
    // teardown() and unmounted for setup(), so a refusal can only come from the broken flag.
    KaldoTest::fakeDevice(QLatin1String(cardUdi))->setBroken(true);
    KaldoTest::fakeDevice(QLatin1String(spareUdi))->setBroken(true);
    QVERIFY(!mounted->teardown());
    QVERIFY(!unmounted->setup());
    // A refused call must leave the state alone as well as return false, and must send no signal.
    QCOMPARE(mounted->isAccessible(), true);
    QCOMPARE(unmounted->isAccessible(), false);
    QCOMPARE(mountedChanges.count(), 0);
    QCOMPARE(unmountedChanges.count(), 0);

    // The devices are shared with later tests. fakeBackendSendsNoCompletion() would fail at its
    // setup() if the spare stayed broken.
    KaldoTest::fakeDevice(QLatin1String(cardUdi))->setBroken(false);
    KaldoTest::fakeDevice(QLatin1String(spareUdi))->setBroken(false);
}

void TestStorageAccess::forwardsEveryBackendSignal_data()
{
    // The name selects the signal to emit and is also the key of the spy expected to catch it, so
    // it must match a key of the spies map exactly.
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("accessibilityChanged") << QByteArray("accessibilityChanged");
    QTest::newRow("setupDone") << QByteArray("setupDone");
    QTest::newRow("teardownDone") << QByteArray("teardownDone");
    QTest::newRow("setupRequested") << QByteArray("setupRequested");
    QTest::newRow("teardownRequested") << QByteArray("teardownRequested");
}

void TestStorageAccess::forwardsEveryBackendSignal()
{
    QFETCH(QByteArray, signal);

    DetachedAccess detached;
    StorageAccess *access = detached.access();
    QVERIFY(access);
    // All five signals are watched on every row, so that a signal forwarded to the wrong one is
    // noticed, not just one that gets lost.
    QSignalSpy accessibilityChanged(access, &StorageAccess::accessibilityChanged);
    QSignalSpy setupDone(access, &StorageAccess::setupDone);
    QSignalSpy teardownDone(access, &StorageAccess::teardownDone);
    QSignalSpy setupRequested(access, &StorageAccess::setupRequested);
    QSignalSpy teardownRequested(access, &StorageAccess::teardownRequested);
    const QMap<QByteArray, QSignalSpy *> spies = {
        {"accessibilityChanged", &accessibilityChanged}, {"setupDone", &setupDone},           {"teardownDone", &teardownDone},
        {"setupRequested", &setupRequested},             {"teardownRequested", &teardownRequested},
    };

    // Differs from the UDI of the device itself, which shows that the argument is passed on as it
    // came and not filled in anew.
    const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/other");
    const QVariant errorData = QStringLiteral("target is busy");
    QVariantList expected;
    if (signal == "accessibilityChanged") {
        emit detached.backend->accessibilityChanged(true, udi);
        expected = {true, udi};
    } else if (signal == "setupDone") {
        emit detached.backend->setupDone(Kaldo::DeviceBusy, errorData, udi);
        expected = {QVariant::fromValue(Kaldo::DeviceBusy), errorData, udi};
    } else if (signal == "teardownDone") {
        emit detached.backend->teardownDone(Kaldo::OperationFailed, errorData, udi);
        expected = {QVariant::fromValue(Kaldo::OperationFailed), errorData, udi};
    } else if (signal == "setupRequested") {
        emit detached.backend->setupRequested(udi);
        expected = {udi};
    } else {
        // Stands for teardownRequested. A row with a name unknown here would end up in this branch
        // too, and fail the counts below.
        emit detached.backend->teardownRequested(udi);
        expected = {udi};
    }

    // For the row setupDone, its own spy must hold 1 and the other four 0.
    for (auto it = spies.constBegin(); it != spies.constEnd(); ++it) {
        QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
    }
    QCOMPARE(spies.value(signal)->at(0), expected);
}

void TestStorageAccess::subclassConstructorForwardsToo()
{
    // Declared before the public object, so that device and backend outlive it.
    FakeDevice fake(QLatin1String(cardUdi), {{QStringLiteral("interfaces"), QStringLiteral("StorageAccess")}});
    auto *backend = qobject_cast<FakeStorageAccess *>(fake.createDeviceInterface(DeviceInterface::StorageAccess));
    QVERIFY(backend);
    DerivedAccess access(backend);
    QSignalSpy teardownDone(&access, &StorageAccess::teardownDone);
    QSignalSpy accessibilityChanged(&access, &StorageAccess::accessibilityChanged);

    // Emitted by hand, because the fake backend sends no completion of its own.
    emit backend->teardownDone(Kaldo::NoError, QVariant(), QLatin1String(cardUdi));
    // Goes the other way, from the public object down to the backend, whose accessibilityChanged
    // must come back up exactly once. The key isMounted is missing at first, which counts as not
    // mounted.
    QVERIFY(access.setup());
    QCOMPARE(teardownDone.count(), 1);
    QCOMPARE(teardownDone.at(0).at(0).value<Kaldo::ErrorType>(), Kaldo::NoError);
    QCOMPARE(accessibilityChanged.count(), 1);
    QCOMPARE(access.isAccessible(), true);
}

void TestStorageAccess::fakeBackendSendsNoCompletion()
{
    Device spare{QLatin1String(spareUdi)};
    StorageAccess *access = spare.asInterface<StorageAccess>();
    QVERIFY(access);
    QSignalSpy setupDone(access, &StorageAccess::setupDone);
    QSignalSpy teardownDone(access, &StorageAccess::teardownDone);
    QSignalSpy setupRequested(access, &StorageAccess::setupRequested);
    QSignalSpy teardownRequested(access, &StorageAccess::teardownRequested);

    QVERIFY(access->setup());
    QVERIFY(access->teardown());
    // Gives a completion that was posted to the event loop the chance to arrive. Without this, the
    // zeros below would only cover signals sent during the calls.
    QCoreApplication::processEvents();
    QCOMPARE(setupDone.count(), 0);
    QCOMPARE(teardownDone.count(), 0);
    QCOMPARE(setupRequested.count(), 0);
    QCOMPARE(teardownRequested.count(), 0);
}

// Looks the type up by its name and by the C++ type; both must lead to the same id.
void TestStorageAccess::errorTypeIsRegistered()
{
    // The completion signals carry it, also through queued connections.
    QCOMPARE(Kaldo::Compat::registeredTypeId("Kaldo::ErrorType"), qMetaTypeId<Kaldo::ErrorType>());
}

void TestStorageAccess::defaultsWithoutBackend()
{
    // The detached pair is needed because the backend is destroyed below, which must not happen to
    // a device that other tests share.
    DetachedAccess detached;
    StorageAccess *access = detached.access();
    QVERIFY(access);
    QCOMPARE(access->isIgnored(), false);

    QSignalSpy changes(access, &StorageAccess::accessibilityChanged);
    // The public object must survive this and notice it: isValid() turns false, and the getters
    // fall back to fixed defaults.
    delete detached.backend;
    QVERIFY(!access->isValid());
    QCOMPARE(access->isAccessible(), false);
    // Null and not merely empty: no path was read at all.
    QVERIFY(access->filePath().isNull());
    // Ignored without a backend, while the fake reads false for a missing key.
    QCOMPARE(access->isIgnored(), true);
    QCOMPARE(access->isEncrypted(), false);
    // With nobody to ask, both calls refuse, whatever the state was before, and no signal is made
    // up for the loss of the backend.
    QVERIFY(!access->setup());
    QVERIFY(!access->teardown());
    QCOMPARE(changes.count(), 0);
}

// Guiless gives the test a QCoreApplication, enough for processEvents() and in no need of a
// display.
QTEST_GUILESS_MAIN(TestStorageAccess)

#include "tst_storageaccess.moc"
