// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/device.h>
#include <Kaldo/opticaldisc.h>

#include "device_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::OpticalDisc;
using Kaldo::StorageVolume;

// Checks the optical disc interface against a fake Blu-ray volume, first through a device handle
// from the machine file and then on an interface built by hand. The handle-based slots read the
// same disc as an optical disc and as a storage volume, by accessor and by Qt property, and change
// nothing. The slot that deletes a backend builds its own device and interface, so the objects the
// others share stay whole.
static const char movieUdi[] = "/org/zorv/kaldo/fakehw/volume_disc_MOVIE";

class TestOpticalDisc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void isAStorageVolume();
    void separateFromTheStorageVolumeObject();
    void enumerations();
    void defaultsWithoutBackend();
};

void TestOpticalDisc::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
}

void TestOpticalDisc::readsTheBackend()
{
    // Braces are needed here: with parentheses the line would declare a function taking a
    // QLatin1String named movieUdi, not a device.
    Device device{QLatin1String(movieUdi)};
    OpticalDisc *disc = device.asInterface<OpticalDisc>();
    QVERIFY(disc);
    QCOMPARE(disc->availableContent(), OpticalDisc::Data | OpticalDisc::VideoDvd);
    QCOMPARE(disc->discType(), OpticalDisc::BluRayRewritable);
    QCOMPARE(disc->isAppendable(), true);
    QCOMPARE(disc->isBlank(), false);
    QCOMPARE(disc->isRewritable(), true);
    // The value is beyond the 32-bit limit of 4294967295, so a narrower type anywhere on the way
    // would show up here. It also differs from the 23652007936 that size() gives for the same
    // disc, which keeps the two from being mixed up.
    QCOMPARE(disc->capacity(), Q_UINT64_C(25025314816));

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 reads a flags property as its int value.
    QCOMPARE(disc->property("availableContent"), QVariant(int(OpticalDisc::Data | OpticalDisc::VideoDvd)));
#else
    // Qt 6 as its own type.
    QCOMPARE(disc->property("availableContent"), QVariant::fromValue(OpticalDisc::ContentTypes(OpticalDisc::Data | OpticalDisc::VideoDvd)));
#endif
    QCOMPARE(disc->property("discType").value<OpticalDisc::DiscType>(), OpticalDisc::BluRayRewritable);
    QCOMPARE(disc->property("appendable"), QVariant(true));
    QCOMPARE(disc->property("blank"), QVariant(false));
    QCOMPARE(disc->property("rewritable"), QVariant(true));
    QCOMPARE(disc->property("capacity"), QVariant(Q_UINT64_C(25025314816)));
}

void TestOpticalDisc::isAStorageVolume()
{
    Device device{QLatin1String(movieUdi)};
    StorageVolume *volume = device.asInterface<OpticalDisc>();
    QVERIFY(volume);
    QCOMPARE(volume->usage(), StorageVolume::FileSystem);
    QCOMPARE(volume->fsType(), QStringLiteral("udf"));
    QCOMPARE(volume->label(), QStringLiteral("MOVIE"));
    QCOMPARE(volume->uuid(), QStringLiteral("5f3c2a1b0e9d8c7b"));
    QCOMPARE(volume->size(), Q_UINT64_C(23652007936));
    QCOMPARE(volume->isIgnored(), false);
    QVERIFY(volume->encryptedContainer().udi().isEmpty());
    QCOMPARE(volume->property("usage").value<StorageVolume::UsageType>(), StorageVolume::FileSystem);
}

// One device gives two distinct objects, depending on the interface asked for. The plain volume
// object must not cast to a disc, although a disc is a volume by inheritance; code that needs disc
// data has to ask for OpticalDisc.
void TestOpticalDisc::separateFromTheStorageVolumeObject()
{
    Device device{QLatin1String(movieUdi)};
    StorageVolume *volume = device.asInterface<StorageVolume>();
    OpticalDisc *disc = device.asInterface<OpticalDisc>();
    QVERIFY(volume && disc);
    QVERIFY(!qobject_cast<OpticalDisc *>(volume));
    QVERIFY(static_cast<StorageVolume *>(disc) != volume);
}

void TestOpticalDisc::enumerations()
{
    const QMetaObject *metaObject = &OpticalDisc::staticMetaObject;
    const QMetaEnum content = metaObject->enumerator(metaObject->indexOfEnumerator("ContentType"));
    QVERIFY(content.isValid());
    QCOMPARE(content.keyCount(), 7);
    // The single values and the flag set are registered under separate names, and the set is the
    // one that must report itself as a flag.
    const QMetaEnum contents = metaObject->enumerator(metaObject->indexOfEnumerator("ContentTypes"));
    QVERIFY(contents.isValid());
    QVERIFY(contents.isFlag());
    // Keys joined with a bar are combined bit by bit: 33 is 32 | 1.
    QCOMPARE(contents.keysToValue("Audio|VideoBluRay"), 33);

    const QMetaEnum discType = metaObject->enumerator(metaObject->indexOfEnumerator("DiscType"));
    QVERIFY(discType.isValid());
    QVERIFY(!discType.isFlag());
    // The values run from -1 to 16, and that range holds exactly 18 integers.
    QCOMPARE(discType.keyCount(), 18);
    QCOMPARE(discType.keyToValue("UnknownDiscType"), -1);
    QCOMPARE(discType.keyToValue("HdDvdRewritable"), 16);
}

void TestOpticalDisc::defaultsWithoutBackend()
{
    // The properties leave out the usage on purpose, so that the fallback of a living backend can
    // be told from the one used without a backend.
    Kaldo::Backends::Fake::FakeDevice fake(QLatin1String(movieUdi), {{QStringLiteral("interfaces"), QStringLiteral("OpticalDisc")},
                                                                     {QStringLiteral("discType"), QStringLiteral("cd_r")},
                                                                     {QStringLiteral("availableContent"), QStringLiteral("audio")}});
    QObject *backend = fake.createDeviceInterface(DeviceInterface::OpticalDisc);
    // The unique_ptr owns the public object alone. The backend stays a raw pointer because the
    // test deletes it first, while the public object lives on.
    std::unique_ptr<DeviceInterface> iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::OpticalDisc, backend));
    auto *disc = qobject_cast<OpticalDisc *>(iface.get());
    QVERIFY(disc);
    QCOMPARE(disc->discType(), OpticalDisc::CdRecordable);
    // With a backend but no usage key the answer is Other; once the backend is gone the same call
    // answers Unused.
    QCOMPARE(disc->usage(), StorageVolume::Other);

    delete backend;
    QVERIFY(!disc->isValid());
    // A lone enumerator is not a flag set, so it is wrapped to give both sides of the comparison
    // one type.
    QCOMPARE(disc->availableContent(), OpticalDisc::ContentTypes(OpticalDisc::NoContent));
    QCOMPARE(disc->discType(), OpticalDisc::UnknownDiscType);
    QCOMPARE(disc->isAppendable(), false);
    QCOMPARE(disc->isBlank(), false);
    QCOMPARE(disc->isRewritable(), false);
    QCOMPARE(disc->capacity(), Q_UINT64_C(0));
    // The storage volume defaults hold for the disc too.
    QCOMPARE(disc->usage(), StorageVolume::Unused);
    QCOMPARE(disc->isIgnored(), true);
}

QTEST_GUILESS_MAIN(TestOpticalDisc)

#include "tst_opticaldisc.moc"
