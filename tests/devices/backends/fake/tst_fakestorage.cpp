// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorage.h>
#include <Kaldo/ifaces/block.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::StorageDrive;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeStorage;

// A fake device offering StorageDrive and Block, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> driveWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    // Block is listed beside StorageDrive because the drive object answers for block keys too, as
    // answersTheBlockKeys checks.
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("StorageDrive,Block"));
    KaldoTest::putProperty(device.get(), key, value);
    // The caller owns the device and keeps it alive for as long as it uses an interface created
    // from it.
    return device;
}

// Checks how the fake storage drive reads bus, drive type, flags and size from device properties,
// and that the same object serves as a block device. QtTest pairs each test with the function of
// the same name ending in _data and runs it once per row. Every row builds a new device through
// driveWith, so a key set in one row can't affect another. The rows cover the accepted words as
// well as the fallback for text that doesn't match.
class TestFakeStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bus_data();
    void bus();
    void driveType_data();
    void driveType();
    void flags_data();
    void flags();
    void size_data();
    void size();
    void answersTheBlockKeys();
};

void TestFakeStorage::bus_data()
{
    // Holding the input as a QVariant lets the "absent" row pass an invalid value, distinct from
    // the valid but empty text of the row before it.
    QTest::addColumn<QVariant>("text");
    // The enum is a column type of its own, so Qt's meta type system must know it, and QFETCH in
    // bus() must name exactly this type.
    QTest::addColumn<StorageDrive::Bus>("expected");

    QTest::newRow("ide") << QVariant(QStringLiteral("ide")) << StorageDrive::Ide;
    QTest::newRow("usb") << QVariant(QStringLiteral("usb")) << StorageDrive::Usb;
    QTest::newRow("ieee1394") << QVariant(QStringLiteral("ieee1394")) << StorageDrive::Ieee1394;
    QTest::newRow("scsi") << QVariant(QStringLiteral("scsi")) << StorageDrive::Scsi;
    QTest::newRow("sata") << QVariant(QStringLiteral("sata")) << StorageDrive::Sata;
    // Words match only in lower case and without extra blanks; anything else falls back to
    // Platform, not to an error.
    QTest::newRow("capitals") << QVariant(QStringLiteral("SATA")) << StorageDrive::Platform;
    QTest::newRow("leading space") << QVariant(QStringLiteral(" usb")) << StorageDrive::Platform;
    QTest::newRow("enumerator name") << QVariant(QStringLiteral("Platform")) << StorageDrive::Platform;
    // Digits aren't turned into the enumerator with that number; they count as an unknown word.
    QTest::newRow("number of a value") << QVariant(QStringLiteral("1")) << StorageDrive::Platform;
    QTest::newRow("unknown word") << QVariant(QStringLiteral("pcie")) << StorageDrive::Platform;
    QTest::newRow("empty") << QVariant(QString()) << StorageDrive::Platform;
    QTest::newRow("absent") << QVariant() << StorageDrive::Platform;
}

void TestFakeStorage::bus()
{
    QFETCH(QVariant, text);
    QFETCH(StorageDrive::Bus, expected);

    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("bus"), text);
    auto *drive = qobject_cast<FakeStorage *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive));
    // QVERIFY leaves the function when the cast gave null, so the next line never dereferences a
    // null pointer.
    QVERIFY(drive);
    QCOMPARE(drive->bus(), expected);
}

void TestFakeStorage::driveType_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<StorageDrive::DriveType>("expected");

    QTest::newRow("disk") << QVariant(QStringLiteral("disk")) << StorageDrive::HardDisk;
    QTest::newRow("cdrom") << QVariant(QStringLiteral("cdrom")) << StorageDrive::CdromDrive;
    QTest::newRow("floppy") << QVariant(QStringLiteral("floppy")) << StorageDrive::Floppy;
    QTest::newRow("tape") << QVariant(QStringLiteral("tape")) << StorageDrive::Tape;
    // The words of two parts are joined by an underscore, while the enumerators run them together.
    QTest::newRow("compact_flash") << QVariant(QStringLiteral("compact_flash")) << StorageDrive::CompactFlash;
    QTest::newRow("memory_stick") << QVariant(QStringLiteral("memory_stick")) << StorageDrive::MemoryStick;
    QTest::newRow("smart_media") << QVariant(QStringLiteral("smart_media")) << StorageDrive::SmartMedia;
    QTest::newRow("sd_mmc") << QVariant(QStringLiteral("sd_mmc")) << StorageDrive::SdMmc;
    // No word stands for Xd.
    QTest::newRow("xd") << QVariant(QStringLiteral("xd")) << StorageDrive::HardDisk;
    // HardDisk is both the meaning of "disk" and the fallback, so a caller can't tell an
    // unrecognised word from a real disk entry.
    QTest::newRow("capitals") << QVariant(QStringLiteral("CDROM")) << StorageDrive::HardDisk;
    QTest::newRow("trailing space") << QVariant(QStringLiteral("cdrom ")) << StorageDrive::HardDisk;
    QTest::newRow("empty") << QVariant(QString()) << StorageDrive::HardDisk;
    QTest::newRow("absent") << QVariant() << StorageDrive::HardDisk;
}

void TestFakeStorage::driveType()
{
    QFETCH(QVariant, text);
    QFETCH(StorageDrive::DriveType, expected);

    // The device is declared before the drive pointer and lives to the end of the function,
    // covering every use of the drive.
    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("driveType"), text);
    auto *drive = qobject_cast<FakeStorage *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive));
    QVERIFY(drive);
    QCOMPARE(drive->driveType(), expected);
}

void TestFakeStorage::flags_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    // Text is false when it is empty, "0" or "false" in whatever case. Other text is true, even
    // "no" two rows below.
    QTest::newRow("false in capitals") << QVariant(QStringLiteral("FALSE")) << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("any other text") << QVariant(QStringLiteral("no")) << true;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("absent") << QVariant() << false;
    // A real boolean rather than text, as code may store it after the device has been created.
    QTest::newRow("set at run time") << QVariant(true) << true;
}

void TestFakeStorage::flags()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);

    // Each flag gets a device on which it is the only one set. The other flag must then stay
    // false, which shows that the two accessors don't read each other's key.
    const std::unique_ptr<FakeDevice> removable = driveWith(QStringLiteral("isRemovable"), value);
    auto *drive = qobject_cast<FakeStorage *>(removable->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive));
    QVERIFY(drive);
    QCOMPARE(drive->isRemovable(), expected);
    QCOMPARE(drive->isHotpluggable(), false);

    const std::unique_ptr<FakeDevice> hotpluggable = driveWith(QStringLiteral("isHotpluggable"), value);
    // The pointer is reused for the second device; the first one stays alive but isn't consulted
    // again.
    drive = qobject_cast<FakeStorage *>(hotpluggable->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive));
    QVERIFY(drive);
    QCOMPARE(drive->isHotpluggable(), expected);
    QCOMPARE(drive->isRemovable(), false);
}

void TestFakeStorage::size_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qulonglong>("expected");

    // Larger than 2^32, so a size cut to 32 bits anywhere on the way would fail here.
    QTest::newRow("half a terabyte") << QVariant(QStringLiteral("512110190592")) << Q_UINT64_C(512110190592);
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << Q_UINT64_C(0);
    // This is 2^64 - 1, the top of the range. The next row is one higher and gives 0 instead of
    // staying at the maximum.
    QTest::newRow("largest") << QVariant(QStringLiteral("18446744073709551615")) << Q_UINT64_C(18446744073709551615);
    QTest::newRow("one too many") << QVariant(QStringLiteral("18446744073709551616")) << Q_UINT64_C(0);
    QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << Q_UINT64_C(0);
    // Text has to be a number as a whole: the leading 512 isn't picked out, and the result is 0.
    QTest::newRow("non-numeric") << QVariant(QStringLiteral("512G")) << Q_UINT64_C(0);
    QTest::newRow("empty") << QVariant(QString()) << Q_UINT64_C(0);
    QTest::newRow("absent") << QVariant() << Q_UINT64_C(0);
    // The shift is done in 64 bits, since 40 places are more than a 32-bit int has. The result is
    // 1099511627776.
    QTest::newRow("set at run time") << QVariant(qulonglong(1) << 40) << (Q_UINT64_C(1) << 40);
    // A plain conversion of -5 to an unsigned 64-bit number would wrap to 18446744073709551611;
    // the accessor has to give 0 instead.
    QTest::newRow("set at run time, negative") << QVariant(-5) << Q_UINT64_C(0);
}

void TestFakeStorage::size()
{
    QFETCH(QVariant, value);
    QFETCH(qulonglong, expected);

    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("size"), value);
    auto *drive = qobject_cast<FakeStorage *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive));
    QVERIFY(drive);
    QCOMPARE(drive->size(), expected);
}

void TestFakeStorage::answersTheBlockKeys()
{
    QVariantMap properties;
    // The numbers are stored as text and must come back as ints. On Linux, 8 and 16 are the major
    // and minor number of /dev/sdb, and as the three values differ, a mix-up of keys would show.
    properties.insert(QStringLiteral("major"), QStringLiteral("8"));
    properties.insert(QStringLiteral("minor"), QStringLiteral("16"));
    properties.insert(QStringLiteral("device"), QStringLiteral("/dev/sdb"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("StorageDrive,Block"), properties);
    // Kept as a plain QObject because the test is about casting it to another interface than the
    // one asked for.
    QObject *object = device->createDeviceInterface(Kaldo::DeviceInterface::StorageDrive);

    // The object created for StorageDrive must itself be usable as Block, with no second interface
    // created for it.
    auto *block = qobject_cast<Kaldo::Ifaces::Block *>(object);
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 8);
    QCOMPARE(block->deviceMinor(), 16);
    QCOMPARE(block->device(), QStringLiteral("/dev/sdb"));
}

QTEST_GUILESS_MAIN(TestFakeStorage)

#include "tst_fakestorage.moc"
