// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Backends::Fake::FakeBlock;
using Kaldo::Backends::Fake::FakeDevice;

// A fake device offering Block, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> blockWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block"));
    KaldoTest::putProperty(device.get(), key, value);
    return device;
}

class TestFakeBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceNumbers_data();
    void deviceNumbers();
    void deviceNode();
    void readsAnewOnEveryCall();
};

// A number counts if the whole text is an integer within the range of int. Anything else gives 0,
// which is then the same as a real 0.
void TestFakeBlock::deviceNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QVariant(QStringLiteral("8")) << 8;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0;
    QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << -1;
    QTest::newRow("largest int") << QVariant(QStringLiteral("2147483647")) << 2147483647;
    QTest::newRow("just above int") << QVariant(QStringLiteral("2147483648")) << 0;
    QTest::newRow("just below int") << QVariant(QStringLiteral("-2147483649")) << 0;
    // Qt 5's variant conversion would wrap this one to 1.
    QTest::newRow("wraps to 1") << QVariant(QStringLiteral("4294967297")) << 0;
    QTest::newRow("beyond 64 bits") << QVariant(QStringLiteral("99999999999999999999")) << 0;
    QTest::newRow("non-numeric") << QVariant(QStringLiteral("eight")) << 0;
    // The leading 8 is not used: a text that is a number just in part is refused as a whole.
    QTest::newRow("trailing garbage") << QVariant(QStringLiteral("8a")) << 0;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("set at run time as int") << QVariant(11) << 11;
    // The value is 2^40, stored as a 64-bit number and not as text, so the range must be checked
    // for numbers too.
    QTest::newRow("set at run time, too large") << QVariant(qlonglong(1) << 40) << 0;
    // All 64 bits are set, so a plain cut to int would give -1 instead of 0.
    QTest::newRow("set at run time, unsigned huge") << QVariant(~qulonglong(0)) << 0;
}

// Runs each row once for the major and once for the minor number, each on a device that has just
// that one key. The other number must then be 0, which fails if the two keys were mixed up.
void TestFakeBlock::deviceNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);

    const std::unique_ptr<FakeDevice> majorDevice = blockWith(QStringLiteral("major"), value);
    auto *major = qobject_cast<FakeBlock *>(majorDevice->createDeviceInterface(Kaldo::DeviceInterface::Block));
    QVERIFY(major);
    QCOMPARE(major->deviceMajor(), expected);
    QCOMPARE(major->deviceMinor(), 0);

    const std::unique_ptr<FakeDevice> minorDevice = blockWith(QStringLiteral("minor"), value);
    auto *minor = qobject_cast<FakeBlock *>(minorDevice->createDeviceInterface(Kaldo::DeviceInterface::Block));
    QVERIFY(minor);
    QCOMPARE(minor->deviceMinor(), expected);
    QCOMPARE(minor->deviceMajor(), 0);
}

void TestFakeBlock::deviceNode()
{
    const std::unique_ptr<FakeDevice> device = blockWith(QStringLiteral("device"), QStringLiteral("/dev/sdb1"));
    auto *block = qobject_cast<FakeBlock *>(device->createDeviceInterface(Kaldo::DeviceInterface::Block));
    QVERIFY(block);
    QCOMPARE(block->device(), QStringLiteral("/dev/sdb1"));

    // An invalid value leaves the key out. isEmpty() accepts a null string as well as an empty
    // one, so the test does not fix which of them is returned.
    const std::unique_ptr<FakeDevice> bare = blockWith(QStringLiteral("device"), QVariant());
    auto *bareBlock = qobject_cast<FakeBlock *>(bare->createDeviceInterface(Kaldo::DeviceInterface::Block));
    QVERIFY(bareBlock);
    QVERIFY(bareBlock->device().isEmpty());
}

void TestFakeBlock::readsAnewOnEveryCall()
{
    const std::unique_ptr<FakeDevice> device = blockWith(QStringLiteral("major"), QStringLiteral("8"));
    auto *block = qobject_cast<FakeBlock *>(device->createDeviceInterface(Kaldo::DeviceInterface::Block));
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 8);

    // A change through another copy of the device is seen at once.
    FakeDevice copy(*device);
    // The copy shares its state with the original, so setting the key here replaces the 8 that the
    // block has just returned.
    QVERIFY(copy.setProperty(QStringLiteral("major"), QStringLiteral("259")));
    // This key did not exist when the interface was created, so new keys must be seen as well as
    // changed ones.
    QVERIFY(copy.setProperty(QStringLiteral("device"), QStringLiteral("/dev/nvme0n1")));
    QCOMPARE(block->deviceMajor(), 259);
    QCOMPARE(block->device(), QStringLiteral("/dev/nvme0n1"));
}

QTEST_GUILESS_MAIN(TestFakeBlock)

#include "tst_fakeblock.moc"
