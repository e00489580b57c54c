// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/device.h>
#include <Kaldo/storagevolume.h>

#include "device_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::StorageVolume;

// Checks what the public StorageVolume object makes of the fake backend's keys: the usage words,
// the case of the uuid, the encrypted container and the defaults. initTestCase() first names the
// machine description, then most tests go from a udi through Device::asInterface() to the volume.
// defaultsWithoutBackend() joins a hand-made fake device to a public object instead, so that it
// can delete the backend half. The tests only read the machine, so none depends on what another
// left behind.
static const char cardUdi[] = "/org/zorv/kaldo/fakehw/volume_label_CARD";

class TestStorageVolume : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void usage_data();
    void usage();
    void uuidInLowerCase();
    void noEncryptedContainer();
    void enumerations();
    void defaultsWithoutBackend();
};

void TestStorageVolume::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
}

void TestStorageVolume::readsTheBackend()
{
    // Braces again, since parentheses would turn this into the declaration of a function with a
    // parameter called cardUdi.
    Device device{QLatin1String(cardUdi)};
    StorageVolume *volume = device.asInterface<StorageVolume>();
    QVERIFY(volume);
    QCOMPARE(volume->isIgnored(), false);
    QCOMPARE(volume->usage(), StorageVolume::FileSystem);
    QCOMPARE(volume->fsType(), QStringLiteral("vfat"));
    QCOMPARE(volume->label(), QStringLiteral("CARD"));
    QCOMPARE(volume->size(), Q_UINT64_C(31913934848));

    // Property names drop the "is" of the getter: isIgnored() is read as "ignored".
    QCOMPARE(volume->property("ignored"), QVariant(false));
    QCOMPARE(volume->property("usage").value<StorageVolume::UsageType>(), StorageVolume::FileSystem);
    QCOMPARE(volume->property("fsType"), QVariant(QStringLiteral("vfat")));
    QCOMPARE(volume->property("label"), QVariant(QStringLiteral("CARD")));
    // The property gives the lower-case form as well, not the spelling that the backend holds.
    QCOMPARE(volume->property("uuid"), QVariant(QStringLiteral("a1b2-c3d4")));
    QCOMPARE(volume->property("size"), QVariant(Q_UINT64_C(31913934848)));
}

void TestStorageVolume::usage_data()
{
    QTest::addColumn<QString>("udi");
    // A column type has to be known to QMetaType, so this also needs UsageType to be registered.
    QTest::addColumn<StorageVolume::UsageType>("usage");
    QTest::addColumn<bool>("ignored");

    QTest::newRow("raid") << QStringLiteral("/org/zorv/kaldo/fakehw/volume_raid_member") << StorageVolume::Raid << true;
    QTest::newRow("unused") << QStringLiteral("/org/zorv/kaldo/fakehw/volume_encrypted") << StorageVolume::Unused << true;
    // Without keys a volume is Other and not ignored. That differs from a volume that has lost its
    // backend object, which is Unused and ignored.
    QTest::newRow("no keys") << QStringLiteral("/org/zorv/kaldo/fakehw/storage_bare") << StorageVolume::Other << false;
}

void TestStorageVolume::usage()
{
    // QFETCH finds a column by the name of the variable, so these names have to match those given
    // to addColumn().
    QFETCH(QString, udi);
    QFETCH(StorageVolume::UsageType, usage);
    QFETCH(bool, ignored);

    Device device(udi);
    StorageVolume *volume = device.asInterface<StorageVolume>();
    QVERIFY(volume);
    QCOMPARE(volume->usage(), usage);
    QCOMPARE(volume->isIgnored(), ignored);
}

void TestStorageVolume::uuidInLowerCase()
{
    Device device{QLatin1String(cardUdi)};
    StorageVolume *volume = device.asInterface<StorageVolume>();
    QVERIFY(volume);
    // A1B2-C3D4 comes out as a1b2-c3d4, so whoever compares uuids from this getter has to compare
    // with lower-case text.
    QCOMPARE(volume->uuid(), QStringLiteral("a1b2-c3d4"));
    // The fake backend keeps it as written.
    QCOMPARE(KaldoTest::fakeDevice(QLatin1String(cardUdi))->property(QStringLiteral("uuid")), QVariant(QStringLiteral("A1B2-C3D4")));
}

void TestStorageVolume::noEncryptedContainer()
{
    // Even the volume unlocked from an encrypted one: the fake backend never names a container.
    Device device(QStringLiteral("/org/zorv/kaldo/fakehw/volume_unlocked"));
    StorageVolume *volume = device.asInterface<StorageVolume>();
    QVERIFY(volume);
    const Device container = volume->encryptedContainer();
    // "No container" is an invalid Device with an empty udi. The getter returns a Device by value,
    // so there is no null pointer to test for.
    QVERIFY(!container.isValid());
    QVERIFY(container.udi().isEmpty());
}

void TestStorageVolume::enumerations()
{
    const QMetaObject *metaObject = &StorageVolume::staticMetaObject;
    const QMetaEnum usage = metaObject->enumerator(metaObject->indexOfEnumerator("UsageType"));
    QVERIFY(usage.isValid());
    QVERIFY(!usage.isFlag());
    // With 6 keys and Encrypted at 5, a usage put in before it or added after it changes one of
    // the two numbers.
    QCOMPARE(usage.keyCount(), 6);
    QCOMPARE(usage.keyToValue("Encrypted"), 5);
}

void TestStorageVolume::defaultsWithoutBackend()
{
    // "filesystem" gives a usage that is neither Other nor Unused, and the label is not empty, so
    // both visibly change when the backend object goes. No key says whether the volume is ignored,
    // which reads as false while the backend lives.
    Kaldo::Backends::Fake::FakeDevice fake(QLatin1String(cardUdi), {{QStringLiteral("interfaces"), QStringLiteral("StorageVolume")},
                                                                    {QStringLiteral("usage"), QStringLiteral("filesystem")},
                                                                    {QStringLiteral("label"), QStringLiteral("CARD")}});
    QObject *backend = fake.createDeviceInterface(DeviceInterface::StorageVolume);
    std::unique_ptr<DeviceInterface> iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::StorageVolume, backend));
    auto *volume = qobject_cast<StorageVolume *>(iface.get());
    QVERIFY(volume);
    QCOMPARE(volume->usage(), StorageVolume::FileSystem);
    QCOMPARE(volume->isIgnored(), false);

    delete backend;
    QVERIFY(!volume->isValid());
    // Ignored and unused, not a volume of kind Other.
    QCOMPARE(volume->isIgnored(), true);
    QCOMPARE(volume->usage(), StorageVolume::Unused);
    // isNull() asks for more than isEmpty(): the default is a QString() and not an empty text such
    // as "".
    QVERIFY(volume->fsType().isNull());
    QVERIFY(volume->label().isNull());
    QVERIFY(volume->uuid().isNull());
    QCOMPARE(volume->size(), Q_UINT64_C(0));
    // Can still be called without a backend object, and answers as for a volume that has no
    // container.
    QVERIFY(volume->encryptedContainer().udi().isEmpty());
}

QTEST_GUILESS_MAIN(TestStorageVolume)

#include "tst_storagevolume.moc"
