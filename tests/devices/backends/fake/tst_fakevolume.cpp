// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakevolume.h>
#include <Kaldo/ifaces/block.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::StorageVolume;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeVolume;

// A fake device offering Block and StorageVolume, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> volumeWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    // The names in the text decide which interfaces createDeviceInterface() can make. Block is
    // listed beside StorageVolume because the volume object has to answer the block keys too, as
    // answersTheBlockKeys() checks.
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume"));
    KaldoTest::putProperty(device.get(), key, value);
    return device;
}

// Each test builds its own device, asks it for the StorageVolume interface and casts the result to
// FakeVolume. The class holds no state, so the tests can run in any order. The usage_data() and
// size_data() slots fill the rows that usage() and size() fetch.
class TestFakeVolume : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usage_data();
    void usage();
    void describesTheVolume();
    void keylessVolume();
    void size_data();
    void size();
    void answersTheBlockKeys();
};

void TestFakeVolume::usage_data()
{
    // The column is a QVariant, not a QString, so that a row can tell a key that is absent (an
    // invalid QVariant) from a key whose text is empty (a valid QVariant holding QString()).
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<StorageVolume::UsageType>("expected");

    QTest::newRow("filesystem") << QVariant(QStringLiteral("filesystem")) << StorageVolume::FileSystem;
    QTest::newRow("partitiontable") << QVariant(QStringLiteral("partitiontable")) << StorageVolume::PartitionTable;
    QTest::newRow("raid") << QVariant(QStringLiteral("raid")) << StorageVolume::Raid;
    QTest::newRow("unused") << QVariant(QStringLiteral("unused")) << StorageVolume::Unused;
    // No word stands for Encrypted.
    QTest::newRow("encrypted") << QVariant(QStringLiteral("encrypted")) << StorageVolume::Other;
    // The words are matched exactly: another case, or a blank inside the word, gives Other and not
    // the nearest match.
    QTest::newRow("capitals") << QVariant(QStringLiteral("FileSystem")) << StorageVolume::Other;
    QTest::newRow("two words") << QVariant(QStringLiteral("partition table")) << StorageVolume::Other;
    // A text holding a number is not taken as the value of an enumerator; it is an unknown word
    // like the others.
    QTest::newRow("number of a value") << QVariant(QStringLiteral("2")) << StorageVolume::Other;
    QTest::newRow("empty") << QVariant(QString()) << StorageVolume::Other;
    QTest::newRow("absent") << QVariant() << StorageVolume::Other;
}

void TestFakeVolume::usage()
{
    QFETCH(QVariant, text);
    QFETCH(StorageVolume::UsageType, expected);

    // The device is kept in a local for the whole test because the volume reads its keys from it.
    // The test does not delete the interface object itself.
    const std::unique_ptr<FakeDevice> device = volumeWith(QStringLiteral("usage"), text);
    auto *volume = qobject_cast<FakeVolume *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageVolume));
    QVERIFY(volume);
    QCOMPARE(volume->usage(), expected);
}

void TestFakeVolume::describesTheVolume()
{
    QVariantMap properties;
    properties.insert(QStringLiteral("fsType"), QStringLiteral("ext4"));
    properties.insert(QStringLiteral("label"), QStringLiteral("home"));
    properties.insert(QStringLiteral("uuid"), QStringLiteral("6A3B9C1E-2F40-4D8B-9E51-7C0D2A9F4B13"));
    // The key holds the text "true", not a bool; isIgnored() has to turn it into the bool compared
    // below.
    properties.insert(QStringLiteral("isIgnored"), QStringLiteral("true"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume"), properties);
    auto *volume = qobject_cast<FakeVolume *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageVolume));
    QVERIFY(volume);

    QCOMPARE(volume->fsType(), QStringLiteral("ext4"));
    QCOMPARE(volume->label(), QStringLiteral("home"));
    // As written: only the public class lower-cases it.
    QCOMPARE(volume->uuid(), QStringLiteral("6A3B9C1E-2F40-4D8B-9E51-7C0D2A9F4B13"));
    QCOMPARE(volume->isIgnored(), true);
    // No key for a container was put in, so the UDI has to be empty rather than made up from the
    // others.
    QVERIFY(volume->encryptedContainerUdi().isEmpty());
}

// The defaults of a volume whose device tells nothing about it: not ignored, usage Other, size 0
// and empty texts.
void TestFakeVolume::keylessVolume()
{
    const std::unique_ptr<FakeDevice> device = volumeWith(QString(), QVariant());
    auto *volume = qobject_cast<FakeVolume *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageVolume));
    QVERIFY(volume);

    QCOMPARE(volume->isIgnored(), false);
    QCOMPARE(volume->usage(), StorageVolume::Other);
    QVERIFY(volume->fsType().isEmpty());
    QVERIFY(volume->label().isEmpty());
    QVERIFY(volume->uuid().isEmpty());
    QCOMPARE(volume->size(), Q_UINT64_C(0));
    QVERIFY(volume->encryptedContainerUdi().isEmpty());
}

void TestFakeVolume::size_data()
{
    QTest::addColumn<QVariant>("value");
    // QFETCH needs the very type named here, and QCOMPARE needs both sides of one type, so the
    // expected sizes are written with Q_UINT64_C.
    QTest::addColumn<qulonglong>("expected");

    QTest::newRow("decimal") << QVariant(QStringLiteral("480103981056")) << Q_UINT64_C(480103981056);
    // This is 2^64 - 1, the largest size that fits. The next row is one more, 2^64, and reads as
    // 0: it neither wraps round nor sticks at the largest value.
    QTest::newRow("largest") << QVariant(QStringLiteral("18446744073709551615")) << Q_UINT64_C(18446744073709551615);
    QTest::newRow("one too many") << QVariant(QStringLiteral("18446744073709551616")) << Q_UINT64_C(0);
    // The sign makes the text unreadable as a size; it does not become a huge unsigned number.
    QTest::newRow("negative") << QVariant(QStringLiteral("-4096")) << Q_UINT64_C(0);
    // The whole text must be a number: "480G" gives 0, not the 480 it starts with.
    QTest::newRow("with a unit") << QVariant(QStringLiteral("480G")) << Q_UINT64_C(0);
    QTest::newRow("absent") << QVariant() << Q_UINT64_C(0);
}

void TestFakeVolume::size()
{
    QFETCH(QVariant, value);
    QFETCH(qulonglong, expected);

    const std::unique_ptr<FakeDevice> device = volumeWith(QStringLiteral("size"), value);
    auto *volume = qobject_cast<FakeVolume *>(device->createDeviceInterface(Kaldo::DeviceInterface::StorageVolume));
    QVERIFY(volume);
    QCOMPARE(volume->size(), expected);
}

void TestFakeVolume::answersTheBlockKeys()
{
    QVariantMap properties;
    properties.insert(QStringLiteral("major"), QStringLiteral("8"));
    properties.insert(QStringLiteral("minor"), QStringLiteral("2"));
    properties.insert(QStringLiteral("device"), QStringLiteral("/dev/sda2"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageVolume"), properties);
    // Kept as a plain QObject, since the cast below asks for the Block interface of the object
    // that was made for StorageVolume. One object has to serve both.
    QObject *object = device->createDeviceInterface(Kaldo::DeviceInterface::StorageVolume);

    auto *block = qobject_cast<Kaldo::Ifaces::Block *>(object);
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 8);
    QCOMPARE(block->deviceMinor(), 2);
    QCOMPARE(block->device(), QStringLiteral("/dev/sda2"));
}

QTEST_GUILESS_MAIN(TestFakeVolume)

#include "tst_fakevolume.moc"
