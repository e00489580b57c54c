// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/block.h>
#include <Kaldo/device.h>

#include "device_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Block;
using Kaldo::Device;
using Kaldo::DeviceInterface;

// Tests the public Block class over the fake backend: its getters, the same values as meta-object
// properties, and its answers after the backend object is deleted. Tests reach a Block through a
// Device opened by udi, except the last, which wraps a backend object by hand. initTestCase() must
// run first, as it names the machine file in the environment. The tests share the fake devices, so
// one that changes a property has to put it back.
static const char cardUdi[] = "/org/zorv/kaldo/fakehw/volume_label_CARD";

class TestBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void metaObjectProperties();
    void followsTheBackend();
    void offeredByTheDrivesThatListIt();
    void defaultsWithoutBackend();
};

void TestBlock::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
}

void TestBlock::readsTheBackend()
{
    Device device{QLatin1String(cardUdi)};
    Block *block = device.asInterface<Block>();
    QVERIFY(block);
    QVERIFY(block->isValid());
    QCOMPARE(block->deviceMajor(), 8);
    QCOMPARE(block->deviceMinor(), 17);
    QCOMPARE(block->device(), QStringLiteral("/dev/sdb1"));
}

void TestBlock::metaObjectProperties()
{
    Device device{QLatin1String(cardUdi)};
    Block *block = device.asInterface<Block>();
    QVERIFY(block);
    QCOMPARE(block->property("major"), QVariant(8));
    QCOMPARE(block->property("minor"), QVariant(17));
    QCOMPARE(block->property("device"), QVariant(QStringLiteral("/dev/sdb1")));
}

void TestBlock::followsTheBackend()
{
    Device device{QLatin1String(cardUdi)};
    Block *block = device.asInterface<Block>();
    QVERIFY(block);

    // The block fetched above is kept across the changes, so a new value has to reach an interface
    // that already exists.
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(cardUdi))->setProperty(QStringLiteral("minor"), QStringLiteral("18")));
    QCOMPARE(block->deviceMinor(), 18);
    // Text that is no number reads as 0, not as the last good value, 18.
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(cardUdi))->setProperty(QStringLiteral("minor"), QStringLiteral("minor")));
    QCOMPARE(block->deviceMinor(), 0);
    // Restores the 17 that the tests above expect of this card.
    QVERIFY(KaldoTest::fakeDevice(QLatin1String(cardUdi))->setProperty(QStringLiteral("minor"), QStringLiteral("17")));
}

void TestBlock::offeredByTheDrivesThatListIt()
{
    // The card reader lists Block; the idle disk is a storage drive only.
    Device reader(QStringLiteral("/org/zorv/kaldo/fakehw/storage_card_reader"));
    Block *block = reader.asInterface<Block>();
    QVERIFY(block);
    QCOMPARE(block->device(), QStringLiteral("/dev/sdb"));

    Device idle(QStringLiteral("/org/zorv/kaldo/fakehw/storage_idle_disk"));
    // Without this check an unknown udi would pass the two refusals below as well.
    QVERIFY(idle.isValid());
    QVERIFY(!idle.hasInterface<Block>());
    QVERIFY(!idle.asInterface<Block>());
}

void TestBlock::defaultsWithoutBackend()
{
    // A private fake device, so that deleting its backend object leaves the shared card alone.
    Kaldo::Backends::Fake::FakeDevice fake(QLatin1String(cardUdi), {{QStringLiteral("interfaces"), QStringLiteral("Block")},
                                                                    {QStringLiteral("major"), QStringLiteral("8")},
                                                                    {QStringLiteral("device"), QStringLiteral("/dev/sdb1")}});
    QObject *backend = fake.createDeviceInterface(DeviceInterface::Block);
    // The pointer owns the public object only; the backend object is deleted by hand below, while
    // the public one lives on.
    std::unique_ptr<DeviceInterface> iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::Block, backend));
    auto *block = qobject_cast<Block *>(iface.get());
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 8);

    delete backend;
    QVERIFY(!block->isValid());
    // The 8 read a moment ago falls back to 0, so the getter must not answer from a remembered
    // value.
    QCOMPARE(block->deviceMajor(), 0);
    QCOMPARE(block->deviceMinor(), 0);
    QVERIFY(block->device().isNull());
}

QTEST_GUILESS_MAIN(TestBlock)

#include "tst_block.moc"
