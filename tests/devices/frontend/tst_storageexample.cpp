// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/block.h>
#include <Kaldo/device.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <kaldotest.h>

#include <QtTest/QtTest>

using namespace Kaldo;

// The bundled laptop shows every storage key, and none of its words falls
// back: a misspelt word would read as the table's fall-back value.
class TestStorageExample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyStorageKeyIsGiven_data();
    void everyStorageKeyIsGiven();
    void drives();
    void volumes();
    void opticalDriveAndDisc();
};

// Takes the last part of a udi: "volume_uuid_home" gives the device
// "/org/zorv/kaldo/fakehw/volume_uuid_home".
static Device laptopDevice(const char *name)
{
    return Device(QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(name));
}

void TestStorageExample::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
    // A failure in initTestCase() makes Qt Test skip the test functions, which matters here
    // because everyStorageKeyIsGiven() uses the manager pointer unchecked.
    QVERIFY(KaldoTest::fakeManager());
}

void TestStorageExample::everyStorageKeyIsGiven_data()
{
    QTest::addColumn<QString>("key");
    // Each key is its own row, named after the key, so a failure says which one the laptop lacks.
    // A new storage key needs an entry here to be covered.
    for (const char *key : {"major", "minor", "device", "bus", "driveType", "isRemovable", "isHotpluggable", "size", "isIgnored", "usage", "fsType",
                            "label", "uuid", "isMounted", "mountPoint", "isEncrypted", "supportedMedia", "readSpeed", "writeSpeed", "writeSpeeds",
                            "availableContent", "discType", "isAppendable", "isBlank", "isRewritable", "capacity"}) {
        QTest::newRow(key) << QString::fromLatin1(key);
    }
}

void TestStorageExample::everyStorageKeyIsGiven()
{
    QFETCH(QString, key);

    Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    bool given = false;
    for (const QString &udi : manager->allDevices()) {
        // One device with the key is enough, and once it is found the || no longer calls
        // propertyExists(). Only the presence counts here; the tests below look at values.
        given = given || manager->deviceByUdi(udi)->propertyExists(key);
    }
    QVERIFY(given);
}

void TestStorageExample::drives()
{
    Device ssd = laptopDevice("storage_serial_HD56890I");
    StorageDrive *drive = ssd.asInterface<StorageDrive>();
    QVERIFY(drive);
    // Sata differs from Platform, the answer for a drive without a bus key, so this shows that the
    // word was read.
    QCOMPARE(drive->bus(), StorageDrive::Sata);
    QCOMPARE(drive->driveType(), StorageDrive::HardDisk);
    // A drive without the size key reports 0.
    QVERIFY(drive->size() > 0);
    QVERIFY(drive->isInUse());
    Block *block = ssd.asInterface<Block>();
    QVERIFY(block);
    QCOMPARE(block->device(), QStringLiteral("/dev/sda"));
}

void TestStorageExample::volumes()
{
    Device table = laptopDevice("volume_part_table_sda");
    StorageVolume *volume = table.asInterface<StorageVolume>();
    QVERIFY(volume);
    QCOMPARE(volume->usage(), StorageVolume::PartitionTable);

    Device home = laptopDevice("volume_uuid_home");
    volume = home.asInterface<StorageVolume>();
    StorageAccess *access = home.asInterface<StorageAccess>();
    QVERIFY(volume && access);
    QCOMPARE(volume->usage(), StorageVolume::FileSystem);
    QCOMPARE(volume->uuid(), QStringLiteral("6a3b9c1e-2f40-4d8b-9e51-7c0d2a9f4b13"));
    QVERIFY(access->isAccessible());

    Device rescue = laptopDevice("volume_uuid_rescue");
    volume = rescue.asInterface<StorageVolume>();
    access = rescue.asInterface<StorageAccess>();
    QVERIFY(volume && access);
    QCOMPARE(volume->usage(), StorageVolume::FileSystem);
    // The path is known although the volume is not mounted, so a filePath() that is not empty does
    // not mean that the volume can be used. Callers have to ask isAccessible().
    QVERIFY(!access->isAccessible());
    QCOMPARE(access->filePath(), QStringLiteral("/media/rescue"));
}

void TestStorageExample::opticalDriveAndDisc()
{
    Device dvd = laptopDevice("storage_model_DVDRW");
    // Has to exist before asInterface(), so that it hears warnings given while the drive object is
    // made. They are compared before the getters below run.
    KaldoTest::WarningCollector collector;
    OpticalDrive *drive = dvd.asInterface<OpticalDrive>();
    QVERIFY(drive);
    QCOMPARE(collector.warnings(), QStringList());
    QCOMPARE(drive->driveType(), StorageDrive::CdromDrive);
    QVERIFY(drive->supportedMedia().testFlag(OpticalDrive::Dvdplusdl));
    QCOMPARE(drive->writeSpeeds().count(), 4);
    // Qt's number conversions return 0 for text that is no number, so a 0 would point at a bad
    // entry. The count of 4 alone would not show it.
    QVERIFY(!drive->writeSpeeds().contains(0));
    // The current speed has to be one of the speeds that the drive lists.
    QVERIFY(drive->writeSpeeds().contains(drive->writeSpeed()));
    QVERIFY(drive->isInUse());

    Device holiday = laptopDevice("volume_label_HOLIDAY_2026");
    OpticalDisc *disc = holiday.asInterface<OpticalDisc>();
    QVERIFY(disc);
    QCOMPARE(disc->discType(), OpticalDisc::DvdRom);
    // QCOMPARE needs the same type on both sides, hence the flags type around the single value.
    // Equality also rules out further content, which testFlag() would let pass.
    QCOMPARE(disc->availableContent(), OpticalDisc::ContentTypes(OpticalDisc::Data));
    // The size comes from the volume side of the disc and the capacity from the disc side; the
    // example has to keep the two consistent.
    QVERIFY(disc->capacity() >= disc->size());
}

QTEST_GUILESS_MAIN(TestStorageExample)

#include "tst_storageexample.moc"
