// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorage.h>
#include <Kaldo/device.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>

#include "device_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::StorageAccess;
using Kaldo::StorageDrive;

// Runs the public StorageDrive object against the fake backend, whose machine description is named
// in the environment before the first Device is made. The tests go from a udi to a Device, then
// through asInterface() to the drive, and compare its answers with fixed values. Two tests change
// fake devices and undo the change at their end, because later tests read the same machine. Two
// others delete the backend object to show which answers then fall back to defaults and which
// still come from the device tree.
static const char readerUdi[] = "/org/zorv/kaldo/fakehw/storage_card_reader";
static const char idleUdi[] = "/org/zorv/kaldo/fakehw/storage_idle_disk";
static const char bareUdi[] = "/org/zorv/kaldo/fakehw/storage_bare";

class TestStorageDrive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void keylessDrive();
    void enumerations();
    void isInUse_data();
    void isInUse();
    void inUseFollowsSetupAndTeardown();
    void defaultsWithoutBackend();
    void inUseWithoutBackendObject();
};

void TestStorageDrive::initTestCase()
{
    // Qt Test calls initTestCase() ahead of the test functions, so the path is in the environment
    // when the first Device is made.
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
}

void TestStorageDrive::readsTheBackend()
{
    // The braces matter: with parentheses this would declare a function that takes a parameter
    // called readerUdi.
    Device device{QLatin1String(readerUdi)};
    StorageDrive *drive = device.asInterface<StorageDrive>();
    QVERIFY(drive);
    QCOMPARE(drive->bus(), StorageDrive::Usb);
    QCOMPARE(drive->driveType(), StorageDrive::SdMmc);
    QCOMPARE(drive->isRemovable(), true);
    QCOMPARE(drive->isHotpluggable(), true);
    QCOMPARE(drive->size(), Q_UINT64_C(31914983424));

    // The same five values by property name. This way goes through the meta-object, so a property
    // left out or tied to another getter shows here and not above.
    QCOMPARE(drive->property("bus").value<StorageDrive::Bus>(), StorageDrive::Usb);
    QCOMPARE(drive->property("driveType").value<StorageDrive::DriveType>(), StorageDrive::SdMmc);
    QCOMPARE(drive->property("removable"), QVariant(true));
    QCOMPARE(drive->property("hotpluggable"), QVariant(true));
    QCOMPARE(drive->property("size"), QVariant(Q_UINT64_C(31914983424)));
}

void TestStorageDrive::keylessDrive()
{
    Device device{QLatin1String(bareUdi)};
    StorageDrive *drive = device.asInterface<StorageDrive>();
    QVERIFY(drive);
    // The fall-backs of a drive without keys. defaultsWithoutBackend() expects the same five
    // values once the backend object is gone.
    QCOMPARE(drive->bus(), StorageDrive::Platform);
    QCOMPARE(drive->driveType(), StorageDrive::HardDisk);
    QCOMPARE(drive->isRemovable(), false);
    QCOMPARE(drive->isHotpluggable(), false);
    QCOMPARE(drive->size(), Q_UINT64_C(0));

    // The word "sata" in capitals is no bus word.
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(bareUdi))->setProperty(QStringLiteral("bus"), QStringLiteral("SATA")));
    QCOMPARE(drive->bus(), StorageDrive::Platform);
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(bareUdi))->setProperty(QStringLiteral("bus"), QStringLiteral("sata")));
    // The drive object made at the start of the test now answers Sata, so bus() reads the key at
    // each call and keeps no earlier answer.
    QCOMPARE(drive->bus(), StorageDrive::Sata);
    // Takes the key away instead of writing a word for Platform, which leaves the device as
    // keyless as it was.
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(bareUdi))->removeProperty(QStringLiteral("bus")));
}

void TestStorageDrive::enumerations()
{
    const QMetaObject *metaObject = &StorageDrive::staticMetaObject;
    const QMetaEnum bus = metaObject->enumerator(metaObject->indexOfEnumerator("Bus"));
    QVERIFY(bus.isValid());
    QVERIFY(!bus.isFlag());
    // Count and last value pin the numbering together: a bus put in before Platform would move it
    // off 5, and one added after it would make the count 7. The drive types below are held the
    // same way, with 9 and 8.
    QCOMPARE(bus.keyCount(), 6);
    QCOMPARE(bus.keyToValue("Platform"), 5);

    const QMetaEnum driveType = metaObject->enumerator(metaObject->indexOfEnumerator("DriveType"));
    QVERIFY(driveType.isValid());
    QVERIFY(!driveType.isFlag());
    QCOMPARE(driveType.keyCount(), 9);
    QCOMPARE(driveType.keyToValue("Xd"), 8);
}

void TestStorageDrive::isInUse_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<bool>("inUse");

    QTest::newRow("one of two volumes mounted") << QString::fromLatin1(readerUdi) << true;
    // The drive asks its direct children only, so a mounted volume two levels down leaves it not
    // in use.
    QTest::newRow("only a grandchild mounted") << QString::fromLatin1(idleUdi) << false;
    QTest::newRow("no children") << QString::fromLatin1(bareUdi) << false;
}

void TestStorageDrive::isInUse()
{
    QFETCH(QString, udi);
    QFETCH(bool, inUse);

    Device device(udi);
    StorageDrive *drive = device.asInterface<StorageDrive>();
    QVERIFY(drive);
    QCOMPARE(drive->isInUse(), inUse);
    QCOMPARE(drive->property("inUse"), QVariant(inUse));
}

void TestStorageDrive::inUseFollowsSetupAndTeardown()
{
    Device reader{QLatin1String(readerUdi)};
    Device card(QStringLiteral("/org/zorv/kaldo/fakehw/volume_label_CARD"));
    Device spare(QStringLiteral("/org/zorv/kaldo/fakehw/volume_label_SPARE"));
    StorageDrive *drive = reader.asInterface<StorageDrive>();
    StorageAccess *cardAccess = card.asInterface<StorageAccess>();
    StorageAccess *spareAccess = spare.asInterface<StorageAccess>();
    QVERIFY(drive && cardAccess && spareAccess);
    QVERIFY(drive->isInUse());

    // The RAID member claims "isMounted" but offers no storage access: it does not count.
    QVERIFY(cardAccess->teardown());
    QVERIFY(!drive->isInUse());

    // The mount passes from CARD to SPARE and back: SPARE alone, then both, then CARD alone. One
    // mounted child is enough, so taking SPARE away while CARD is mounted must not change the
    // answer.
    QVERIFY(spareAccess->setup());
    QVERIFY(drive->isInUse());
    QVERIFY(cardAccess->setup());
    QVERIFY(spareAccess->teardown());
    QVERIFY(drive->isInUse());

    // A child that appears mounted is seen at the next call.
    QVERIFY(cardAccess->teardown());
    QVERIFY(!drive->isInUse());
    // Writes the key on the fake device itself, with no setup() call on the public object.
    QVERIFY(KaldoTest::fakeDevice(QStringLiteral("/org/zorv/kaldo/fakehw/volume_label_SPARE"))->setProperty(QStringLiteral("isMounted"), true));
    QVERIFY(drive->isInUse());
    // Leaves CARD mounted and SPARE not, as at the start. inUseWithoutBackendObject() expects to
    // find the reader in use.
    QVERIFY(spareAccess->teardown());
    QVERIFY(cardAccess->setup());
}

void TestStorageDrive::defaultsWithoutBackend()
{
    // A fake device built by hand, so deleting its backend object leaves the machine of
    // storage.xml alone. The keys differ from the defaults ("ide" against Platform, "true" against
    // false), so the answers after the deletion cannot be the old data.
    Kaldo::Backends::Fake::FakeDevice fake(QLatin1String(idleUdi), {{QStringLiteral("interfaces"), QStringLiteral("StorageDrive")},
                                                                    {QStringLiteral("bus"), QStringLiteral("ide")},
                                                                    {QStringLiteral("isRemovable"), QStringLiteral("true")}});
    QObject *backend = fake.createDeviceInterface(DeviceInterface::StorageDrive);
    // The unique_ptr owns the public object, while the test deletes the backend object itself: the
    // public one has to outlive it and notice that it is gone.
    std::unique_ptr<DeviceInterface> iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::StorageDrive, backend));
    auto *drive = qobject_cast<StorageDrive *>(iface.get());
    QVERIFY(drive);
    QCOMPARE(drive->bus(), StorageDrive::Ide);

    delete backend;
    QVERIFY(!drive->isValid());
    // The default bus is Platform, not the value 0.
    QCOMPARE(drive->bus(), StorageDrive::Platform);
    QCOMPARE(drive->driveType(), StorageDrive::HardDisk);
    QCOMPARE(drive->isRemovable(), false);
    QCOMPARE(drive->isHotpluggable(), false);
    QCOMPARE(drive->size(), Q_UINT64_C(0));
    // Not made by a device: no children to ask.
    QCOMPARE(drive->isInUse(), false);
}

void TestStorageDrive::inUseWithoutBackendObject()
{
    Device reader{QLatin1String(readerUdi)};
    StorageDrive *drive = reader.asInterface<StorageDrive>();
    QVERIFY(drive);

    // Destroy the fake drive object behind the public one; the device stays.
    QObject *backend = KaldoTest::backendObject(drive);
    // Makes sure that the object about to be deleted is the fake drive and not some other object
    // behind the interface.
    QVERIFY(qobject_cast<Kaldo::Backends::Fake::FakeStorage *>(backend));
    delete backend;

    QVERIFY(reader.isValid());
    QVERIFY(!drive->isValid());
    QCOMPARE(drive->bus(), StorageDrive::Platform);
    // Worked out from the device model, not asked of the backend object.
    QCOMPARE(drive->isInUse(), true);
}

QTEST_GUILESS_MAIN(TestStorageDrive)

#include "tst_storagedrive.moc"
