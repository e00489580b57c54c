// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeStorageAccess;

// A fake device offering StorageAccess, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> accessWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("StorageAccess"));
    // With the default arguments the value is invalid, so nothing is set and the device starts
    // without "isMounted".
    KaldoTest::putProperty(device.get(), key, value);
    return device;
}

static FakeStorageAccess *createAccess(FakeDevice &device)
{
    // Gives null if the object is of another class. The callers check this themselves, because
    // QVERIFY contains a plain return and so can't be used in a function that returns a value.
    return qobject_cast<FakeStorageAccess *>(device.createDeviceInterface(Kaldo::DeviceInterface::StorageAccess));
}

// Checks the fake storage access, whose mounted state lives in the device's "isMounted" property
// and not in a separate flag. Calling setup and teardown writes that property, and a write to it
// from elsewhere is reported through accessibilityChanged as well. The tests therefore look at
// three things together: the return value, the stored property and the signals caught by a spy.
// Spies are attached before the calls they watch, since they record only what is emitted after
// that.
class TestFakeStorageAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accessible_data();
    void accessible();
    void readsTheOtherKeys();
    void setupAndTeardown();
    void setupOfMountedAccessChangesNothing();
    void brokenDeviceRefusesBoth();
    void lockDoesNotHinder();
    void reportsEveryChangeOfIsMounted();
    void ignoresOtherKeys();
    void neverEmitsCompletionOrRequests();
};

void TestFakeStorageAccess::accessible_data()
{
    QTest::addColumn<QVariant>("isMounted");
    QTest::addColumn<bool>("expected");

    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    // Case doesn't matter for the word false, so this must not count as just some other non-empty
    // text, which would be true.
    QTest::newRow("False") << QVariant(QStringLiteral("False")) << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("one") << QVariant(QStringLiteral("1")) << true;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("absent") << QVariant() << false;
}

void TestFakeStorageAccess::accessible()
{
    QFETCH(QVariant, isMounted);
    QFETCH(bool, expected);

    const std::unique_ptr<FakeDevice> device = accessWith(QStringLiteral("isMounted"), isMounted);
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    QCOMPARE(access->isAccessible(), expected);
}

void TestFakeStorageAccess::readsTheOtherKeys()
{
    QVariantMap properties;
    // The accessor for this key has a different name: filePath() returns what "mountPoint" holds.
    properties.insert(QStringLiteral("mountPoint"), QStringLiteral("/media/CARD"));
    properties.insert(QStringLiteral("isIgnored"), QStringLiteral("true"));
    properties.insert(QStringLiteral("isEncrypted"), QStringLiteral("true"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("StorageAccess"), properties);
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    QCOMPARE(access->filePath(), QStringLiteral("/media/CARD"));
    QCOMPARE(access->isIgnored(), true);
    QCOMPARE(access->isEncrypted(), true);

    // A device without keys shows the defaults: an empty path and both flags false.
    const std::unique_ptr<FakeDevice> bare = accessWith();
    FakeStorageAccess *bareAccess = createAccess(*bare);
    QVERIFY(bareAccess);
    QVERIFY(bareAccess->filePath().isEmpty());
    QCOMPARE(bareAccess->isIgnored(), false);
    QCOMPARE(bareAccess->isEncrypted(), false);
}

void TestFakeStorageAccess::setupAndTeardown()
{
    // Starts without the key and goes from unmounted to mounted and back, trying each step once
    // when it applies and once when it doesn't. Only the two calls that change the state return
    // true and emit, so the signal count goes 0, 1, 1, 2, 2.
    const std::unique_ptr<FakeDevice> device = accessWith();
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    QSignalSpy changes(access, &FakeStorageAccess::accessibilityChanged);

    // Nothing to tear down without "isMounted".
    QVERIFY(!access->teardown());
    QCOMPARE(changes.count(), 0);
    // A refused teardown must not leave a key behind, not even one that says false.
    QVERIFY(!device->propertyExists(QStringLiteral("isMounted")));

    QVERIFY(access->setup());
    QCOMPARE(changes.count(), 1);
    // The signal carries the new state first and then the device's identifier.
    QCOMPARE(changes.at(0), QVariantList({true, KaldoTest::fakeUdi}));
    QCOMPARE(access->isAccessible(), true);
    // The new state is stored as a boolean, not as text like the values the other tests start
    // with.
    QCOMPARE(device->property(QStringLiteral("isMounted")), QVariant(true));

    // Already mounted: the call is refused, and no second signal follows.
    QVERIFY(!access->setup());
    QCOMPARE(changes.count(), 1);

    QVERIFY(access->teardown());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1), QVariantList({false, KaldoTest::fakeUdi}));
    QCOMPARE(access->isAccessible(), false);
    // Teardown keeps the key and sets it to false; it doesn't go back to having no key.
    QCOMPARE(device->property(QStringLiteral("isMounted")), QVariant(false));

    QVERIFY(!access->teardown());
    QCOMPARE(changes.count(), 2);
}

void TestFakeStorageAccess::setupOfMountedAccessChangesNothing()
{
    const std::unique_ptr<FakeDevice> device = accessWith(QStringLiteral("isMounted"), QStringLiteral("true"));
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    // Watches the device rather than the access object, so a write to whatever property would be
    // counted, not just one that changes the mounted state.
    QSignalSpy properties(device.get(), &FakeDevice::propertyChanged);

    QVERIFY(!access->setup());
    QCOMPARE(properties.count(), 0);
    QCOMPARE(device->property(QStringLiteral("isMounted")), QVariant(QStringLiteral("true")));
}

void TestFakeStorageAccess::brokenDeviceRefusesBoth()
{
    // Two devices cover both starting states. On a working device setup would succeed for the
    // unmounted one and teardown for the mounted one, so those are the refusals that depend on the
    // broken state.
    const std::unique_ptr<FakeDevice> unmounted = accessWith(QStringLiteral("isMounted"), QStringLiteral("false"));
    const std::unique_ptr<FakeDevice> mounted = accessWith(QStringLiteral("isMounted"), QStringLiteral("true"));
    FakeStorageAccess *unmountedAccess = createAccess(*unmounted);
    FakeStorageAccess *mountedAccess = createAccess(*mounted);
    QVERIFY(unmountedAccess && mountedAccess);
    QSignalSpy unmountedChanges(unmountedAccess, &FakeStorageAccess::accessibilityChanged);
    QSignalSpy mountedChanges(mountedAccess, &FakeStorageAccess::accessibilityChanged);

    // Set after the access objects exist, so the broken state has to be looked up at the time of
    // each call.
    unmounted->setBroken(true);
    mounted->setBroken(true);
    QVERIFY(!unmountedAccess->setup());
    QVERIFY(!unmountedAccess->teardown());
    QVERIFY(!mountedAccess->setup());
    QVERIFY(!mountedAccess->teardown());
    QCOMPARE(unmountedChanges.count(), 0);
    QCOMPARE(mountedChanges.count(), 0);
    // The accessors keep reading.
    QCOMPARE(unmountedAccess->isAccessible(), false);
    QCOMPARE(mountedAccess->isAccessible(), true);

    // The refusal isn't permanent: once the device works again, the setup refused above succeeds
    // and emits its one signal.
    unmounted->setBroken(false);
    QVERIFY(unmountedAccess->setup());
    QCOMPARE(unmountedChanges.count(), 1);
}

void TestFakeStorageAccess::lockDoesNotHinder()
{
    const std::unique_ptr<FakeDevice> device = accessWith();
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    // The lock is confirmed first and isn't released before the calls below, so both run while it
    // is held.
    QVERIFY(device->lock(QStringLiteral("backup running")));
    QVERIFY(access->setup());
    QVERIFY(access->teardown());
}

void TestFakeStorageAccess::reportsEveryChangeOfIsMounted()
{
    const std::unique_ptr<FakeDevice> device = accessWith(QStringLiteral("isMounted"), QStringLiteral("true"));
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    QSignalSpy changes(access, &FakeStorageAccess::accessibilityChanged);

    // Through another copy of the device, and also when nothing changes.
    FakeDevice copy(*device);
    // The text is "true" already, yet the write counts as a change: accessibilityChanged follows
    // the write, not a comparison of old and new state. The copy and the original share their
    // state, so the access object made from the original hears of it.
    QVERIFY(copy.setProperty(QStringLiteral("isMounted"), QStringLiteral("true")));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0), QVariantList({true, KaldoTest::fakeUdi}));

    // The signal carries the state as read by the boolean rule, so "FALSE" arrives as false.
    QVERIFY(copy.setProperty(QStringLiteral("isMounted"), QStringLiteral("FALSE")));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1), QVariantList({false, KaldoTest::fakeUdi}));

    // "yes" is neither empty, "0" nor "false", so it reads as true and gives the third signal.
    QVERIFY(copy.setProperty(QStringLiteral("isMounted"), QStringLiteral("yes")));
    // Removing the key is reported too, as the fourth signal, with false because an absent key
    // means not mounted.
    QVERIFY(copy.removeProperty(QStringLiteral("isMounted")));
    QCOMPARE(changes.count(), 4);
    QCOMPARE(changes.at(2), QVariantList({true, KaldoTest::fakeUdi}));
    QCOMPARE(changes.at(3), QVariantList({false, KaldoTest::fakeUdi}));
}

void TestFakeStorageAccess::ignoresOtherKeys()
{
    const std::unique_ptr<FakeDevice> device = accessWith(QStringLiteral("isMounted"), QStringLiteral("true"));
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    QSignalSpy changes(access, &FakeStorageAccess::accessibilityChanged);

    // The return values are checked so that the zero count below can't come from writes that were
    // refused.
    QVERIFY(device->setProperty(QStringLiteral("mountPoint"), QStringLiteral("/media/other")));
    // Key names are matched exactly. This one differs only in case and the next only by a trailing
    // blank, and neither is taken for "isMounted".
    QVERIFY(device->setProperty(QStringLiteral("ismounted"), QStringLiteral("false")));
    QVERIFY(device->setProperty(QStringLiteral("isMounted "), QStringLiteral("false")));
    QCOMPARE(changes.count(), 0);
}

void TestFakeStorageAccess::neverEmitsCompletionOrRequests()
{
    const std::unique_ptr<FakeDevice> device = accessWith();
    FakeStorageAccess *access = createAccess(*device);
    QVERIFY(access);
    // Setup and teardown give their outcome only as a return value; code that waits for one of
    // these four signals would get none from this class.
    QSignalSpy setupDone(access, &FakeStorageAccess::setupDone);
    QSignalSpy teardownDone(access, &FakeStorageAccess::teardownDone);
    QSignalSpy setupRequested(access, &FakeStorageAccess::setupRequested);
    QSignalSpy teardownRequested(access, &FakeStorageAccess::teardownRequested);

    QVERIFY(access->setup());
    QVERIFY(access->teardown());
    // Adds a refused call to the two successful ones, so that failure is shown to emit none of the
    // signals either.
    device->setBroken(true);
    QVERIFY(!access->setup());
    // Delivers queued events before counting, so a signal emitted later through the event loop
    // would be caught too.
    QCoreApplication::processEvents();

    QCOMPARE(setupDone.count(), 0);
    QCOMPARE(teardownDone.count(), 0);
    QCOMPARE(setupRequested.count(), 0);
    QCOMPARE(teardownRequested.count(), 0);
}

// Creates a QCoreApplication without a GUI, which the processEvents call above relies on, and runs
// the private slots as tests.
QTEST_GUILESS_MAIN(TestFakeStorageAccess)

#include "tst_fakestorageaccess.moc"
