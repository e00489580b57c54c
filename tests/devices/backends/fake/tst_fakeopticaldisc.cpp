// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeopticaldisc.h>
#include <Kaldo/ifaces/block.h>
#include <Kaldo/ifaces/storagevolume.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::OpticalDisc;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeOpticalDisc;

// A fake device offering Block, StorageVolume and OpticalDisc, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> discWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume,OpticalDisc"));
    // Called without arguments, this passes an empty key and an invalid value, which gives
    // keylessDisc() a device with none of the disc's keys.
    KaldoTest::putProperty(device.get(), key, value);
    return device;
}

// The cast gives null when the device returns null or an object of another class, so callers must
// verify the pointer before they use it.
static FakeOpticalDisc *createDisc(FakeDevice &device)
{
    return qobject_cast<FakeOpticalDisc *>(device.createDeviceInterface(Kaldo::DeviceInterface::OpticalDisc));
}

class TestFakeOpticalDisc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as tests and calls the slot with the "_data" suffix first, to
    // build the rows of its namesake.
    void availableContent_data();
    void availableContent();
    void discType_data();
    void discType();
    void flagsAndCapacity();
    void keylessDisc();
    void answersTheVolumeAndBlockKeys();
};

void TestFakeOpticalDisc::availableContent_data()
{
    // The column holds a QVariant and not a QString, so that a row can tell an empty text from a
    // missing key.
    QTest::addColumn<QVariant>("text");
    // A plain int can hold a sum of flags, which no single enumerator would express.
    QTest::addColumn<int>("expected");

    QTest::newRow("audio") << QVariant(QStringLiteral("audio")) << int(OpticalDisc::Audio);
    QTest::newRow("data") << QVariant(QStringLiteral("data")) << int(OpticalDisc::Data);
    QTest::newRow("vcd") << QVariant(QStringLiteral("vcd")) << int(OpticalDisc::VideoCd);
    QTest::newRow("svcd") << QVariant(QStringLiteral("svcd")) << int(OpticalDisc::SuperVideoCd);
    QTest::newRow("videodvd") << QVariant(QStringLiteral("videodvd")) << int(OpticalDisc::VideoDvd);
    // No word stands for VideoBluRay.
    QTest::newRow("videobluray") << QVariant(QStringLiteral("videobluray")) << 0;
    // Flags are combined: 1 for audio and 2 for data make 3.
    QTest::newRow("audio and data") << QVariant(QStringLiteral("audio,data")) << 3;
    // The text is split at the comma alone, so the second part is " data" with its blank. That
    // matches no word, and the 1 of audio is left.
    QTest::newRow("comma and space") << QVariant(QStringLiteral("audio, data")) << 1;
    // Not simplified first, unlike the optical drive's lists.
    QTest::newRow("space before the first word") << QVariant(QStringLiteral(" audio,data")) << 2;
    // Here the last part is "data ", which is unknown, so again the 1 of audio remains.
    QTest::newRow("space after the last word") << QVariant(QStringLiteral("audio,data ")) << 1;
    // Empty parts add nothing and do not end the reading: 2 for data and 4 for vcd make 6.
    QTest::newRow("empty parts") << QVariant(QStringLiteral(",data,,vcd,")) << 6;
    // Words are matched with regard to case, so neither part counts.
    QTest::newRow("capitals") << QVariant(QStringLiteral("AUDIO,Data")) << 0;
    // Five words set five separate bits: 1 + 2 + 4 + 8 + 16 = 31.
    QTest::newRow("every word") << QVariant(QStringLiteral("audio,data,vcd,svcd,videodvd")) << 31;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("absent") << QVariant() << 0;
}

void TestFakeOpticalDisc::availableContent()
{
    QFETCH(QVariant, text);
    QFETCH(int, expected);

    const std::unique_ptr<FakeDevice> device = discWith(QStringLiteral("availableContent"), text);
    FakeOpticalDisc *disc = createDisc(*device);
    // QVERIFY leaves the test function on failure, so the null pointer is not dereferenced below.
    QVERIFY(disc);
    // The flags are cast to int to match the type of the "expected" column.
    QCOMPARE(int(disc->availableContent()), expected);
}

void TestFakeOpticalDisc::discType_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<OpticalDisc::DiscType>("expected");

    QTest::newRow("cd_rom") << QVariant(QStringLiteral("cd_rom")) << OpticalDisc::CdRom;
    QTest::newRow("cd_r") << QVariant(QStringLiteral("cd_r")) << OpticalDisc::CdRecordable;
    QTest::newRow("cd_rw") << QVariant(QStringLiteral("cd_rw")) << OpticalDisc::CdRewritable;
    QTest::newRow("dvd_rom") << QVariant(QStringLiteral("dvd_rom")) << OpticalDisc::DvdRom;
    QTest::newRow("dvd_ram") << QVariant(QStringLiteral("dvd_ram")) << OpticalDisc::DvdRam;
    QTest::newRow("dvd_r") << QVariant(QStringLiteral("dvd_r")) << OpticalDisc::DvdRecordable;
    QTest::newRow("dvd_rw") << QVariant(QStringLiteral("dvd_rw")) << OpticalDisc::DvdRewritable;
    QTest::newRow("dvd_plus_r") << QVariant(QStringLiteral("dvd_plus_r")) << OpticalDisc::DvdPlusRecordable;
    QTest::newRow("dvd_plus_rw") << QVariant(QStringLiteral("dvd_plus_rw")) << OpticalDisc::DvdPlusRewritable;
    QTest::newRow("dvd_plus_r_dl") << QVariant(QStringLiteral("dvd_plus_r_dl")) << OpticalDisc::DvdPlusRecordableDuallayer;
    QTest::newRow("dvd_plus_rw_dl") << QVariant(QStringLiteral("dvd_plus_rw_dl")) << OpticalDisc::DvdPlusRewritableDuallayer;
    QTest::newRow("bd_rom") << QVariant(QStringLiteral("bd_rom")) << OpticalDisc::BluRayRom;
    QTest::newRow("bd_r") << QVariant(QStringLiteral("bd_r")) << OpticalDisc::BluRayRecordable;
    QTest::newRow("bd_re") << QVariant(QStringLiteral("bd_re")) << OpticalDisc::BluRayRewritable;
    QTest::newRow("hddvd_rom") << QVariant(QStringLiteral("hddvd_rom")) << OpticalDisc::HdDvdRom;
    QTest::newRow("hddvd_r") << QVariant(QStringLiteral("hddvd_r")) << OpticalDisc::HdDvdRecordable;
    QTest::newRow("hddvd_rw") << QVariant(QStringLiteral("hddvd_rw")) << OpticalDisc::HdDvdRewritable;
    QTest::newRow("capitals") << QVariant(QStringLiteral("DVD_ROM")) << OpticalDisc::UnknownDiscType;
    // Digits are not taken as the numeric value of an enumerator; they are one more unknown word.
    QTest::newRow("number of a value") << QVariant(QStringLiteral("3")) << OpticalDisc::UnknownDiscType;
    // The rewritable Blu-ray word is "bd_re", so this near miss falls back to the unknown type.
    QTest::newRow("unknown word") << QVariant(QStringLiteral("bd_rw")) << OpticalDisc::UnknownDiscType;
    QTest::newRow("empty") << QVariant(QString()) << OpticalDisc::UnknownDiscType;
    QTest::newRow("absent") << QVariant() << OpticalDisc::UnknownDiscType;
}

void TestFakeOpticalDisc::discType()
{
    QFETCH(QVariant, text);
    QFETCH(OpticalDisc::DiscType, expected);

    const std::unique_ptr<FakeDevice> device = discWith(QStringLiteral("discType"), text);
    FakeOpticalDisc *disc = createDisc(*device);
    QVERIFY(disc);
    QCOMPARE(disc->discType(), expected);
}

void TestFakeOpticalDisc::flagsAndCapacity()
{
    QVariantMap properties;
    // The three flags use three spellings of true, which must all be accepted: lower case,
    // capitals and the digit 1.
    properties.insert(QStringLiteral("isAppendable"), QStringLiteral("true"));
    properties.insert(QStringLiteral("isBlank"), QStringLiteral("TRUE"));
    properties.insert(QStringLiteral("isRewritable"), QStringLiteral("1"));
    // This is above 4294967295, the largest unsigned 32-bit number, so the capacity has to be read
    // and returned in 64 bits.
    properties.insert(QStringLiteral("capacity"), QStringLiteral("4707319808"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume,OpticalDisc"), properties);
    FakeOpticalDisc *disc = createDisc(*device);
    QVERIFY(disc);
    QCOMPARE(disc->isAppendable(), true);
    QCOMPARE(disc->isBlank(), true);
    QCOMPARE(disc->isRewritable(), true);
    QCOMPARE(disc->capacity(), Q_UINT64_C(4707319808));

    // The disc already exists when the key changes, so the 0 below also shows that capacity is
    // read anew. A negative text gives 0 and is not wrapped to a huge unsigned number.
    QVERIFY(device->setProperty(QStringLiteral("capacity"), QStringLiteral("-4707319808")));
    QCOMPARE(disc->capacity(), Q_UINT64_C(0));
    // Twenty nines exceed the 64-bit maximum of 18446744073709551615. The result is 0, not the
    // maximum.
    QVERIFY(device->setProperty(QStringLiteral("capacity"), QStringLiteral("99999999999999999999")));
    QCOMPARE(disc->capacity(), Q_UINT64_C(0));
}

void TestFakeOpticalDisc::keylessDisc()
{
    const std::unique_ptr<FakeDevice> device = discWith();
    FakeOpticalDisc *disc = createDisc(*device);
    QVERIFY(disc);
    QCOMPARE(disc->isAppendable(), false);
    QCOMPARE(disc->isBlank(), false);
    QCOMPARE(disc->isRewritable(), false);
    QCOMPARE(disc->capacity(), Q_UINT64_C(0));
    // A missing key gives the empty flag set, the same as an empty text does in the table.
    QCOMPARE(disc->availableContent(), OpticalDisc::ContentTypes());
    QCOMPARE(disc->discType(), OpticalDisc::UnknownDiscType);
}

void TestFakeOpticalDisc::answersTheVolumeAndBlockKeys()
{
    QVariantMap properties;
    properties.insert(QStringLiteral("usage"), QStringLiteral("filesystem"));
    properties.insert(QStringLiteral("fsType"), QStringLiteral("iso9660"));
    properties.insert(QStringLiteral("label"), QStringLiteral("HOLIDAY_2026"));
    properties.insert(QStringLiteral("uuid"), QStringLiteral("2026-08-14-10-22-31-00"));
    // Too large for a signed 32-bit int, whose maximum is 2147483647, but within the unsigned
    // 64-bit result.
    properties.insert(QStringLiteral("size"), QStringLiteral("3821993984"));
    properties.insert(QStringLiteral("major"), QStringLiteral("11"));
    properties.insert(QStringLiteral("device"), QStringLiteral("/dev/sr0"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume,OpticalDisc"), properties);
    // Kept as a plain QObject so that both casts below start from the same object: the interface
    // made for OpticalDisc must also implement StorageVolume and Block.
    QObject *object = device->createDeviceInterface(Kaldo::DeviceInterface::OpticalDisc);

    auto *volume = qobject_cast<Kaldo::Ifaces::StorageVolume *>(object);
    QVERIFY(volume);
    QCOMPARE(volume->usage(), Kaldo::StorageVolume::FileSystem);
    QCOMPARE(volume->fsType(), QStringLiteral("iso9660"));
    QCOMPARE(volume->label(), QStringLiteral("HOLIDAY_2026"));
    QCOMPARE(volume->uuid(), QStringLiteral("2026-08-14-10-22-31-00"));
    QCOMPARE(volume->size(), Q_UINT64_C(3821993984));
    // Neither this key nor one for the encrypted container was set, so these two checks cover the
    // defaults: not ignored, and an empty identifier.
    QCOMPARE(volume->isIgnored(), false);
    QVERIFY(volume->encryptedContainerUdi().isEmpty());

    auto *block = qobject_cast<Kaldo::Ifaces::Block *>(object);
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 11);
    QCOMPARE(block->device(), QStringLiteral("/dev/sr0"));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFakeOpticalDisc)

#include "tst_fakeopticaldisc.moc"
