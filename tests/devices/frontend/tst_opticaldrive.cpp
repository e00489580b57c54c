// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/device.h>
#include <Kaldo/opticaldrive.h>

#include "device_p.h"

#include <capabilitytest.h>
#include <kaldotest.h>

#include "qtcompat_p.h"

#include <QtTest/QtTest>

#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::OpticalDrive;
using Kaldo::StorageDrive;
using Kaldo::Backends::Fake::FakeCdrom;
using Kaldo::Backends::Fake::FakeDevice;

// Checks the optical drive interface of a fake Blu-ray drive: its values, its storage drive side,
// and how eject requests and signals pass through it. Slots that just read share the drive from
// the machine file. Those that emit backend signals, vary the properties or delete the backend
// build a detached drive of their own, so they cannot disturb the shared one. The shared object is
// first made while warnings are collected, since its signal connections are set up at that point.
static const char blurayUdi[] = "/org/zorv/kaldo/fakehw/storage_bluray";

namespace
{
// A fake device, its backend and the public object on top, built without the device manager.
// Members are initialised in declaration order, and the backend is created from the fake, so the
// fake has to stay first. Destruction runs the other way, so the public object goes before the
// fake.
struct DetachedDrive {
    explicit DetachedDrive(const QMap<QString, QVariant> &properties)
        : fake(QLatin1String(blurayUdi), properties)
        , backend(qobject_cast<FakeCdrom *>(fake.createDeviceInterface(DeviceInterface::OpticalDrive)))
    {
        // The fake drive declares no ejectRequested: the public object
        // forwards the signals it has, and says nothing of the other.
        KaldoTest::WarningCollector collector;
        iface.reset(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::OpticalDrive, backend));
        warnings = collector.warnings();
    }

    // Gives null when no public object was made or it is of another type, so callers verify the
    // result before use. The pointer is valid as long as this struct lives.
    OpticalDrive *drive() const
    {
        return qobject_cast<OpticalDrive *>(iface.get());
    }

    FakeDevice fake;
    // Not owned here: a test may delete it to see how the public object behaves without it, and
    // must not use this pointer afterwards.
    FakeCdrom *backend;
    std::unique_ptr<DeviceInterface> iface;
    QStringList warnings;
};

// The bare minimum for a drive. Every other key is missing, so tests see the fallbacks unless they
// insert values into their copy.
QMap<QString, QVariant> driveProperties()
{
    return {{QStringLiteral("interfaces"), QStringLiteral("OpticalDrive")}};
}
}

class TestOpticalDrive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheBackend();
    void isAStorageDrive();
    void separateFromTheStorageDriveObject();
    void ejectIsRefusedSilently();
    void forwardsEjectSignals();
    void writeSpeedsWithoutKey();
    void enumerations();
    void defaultsWithoutBackend();

private:
    OpticalDrive *bluray();
};

void TestOpticalDrive::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("storage.xml").toLocal8Bit());
    // The first request makes the public object, which the device then
    // keeps; nothing is said of the ejectRequested that the fake drive
    // does not declare.
    KaldoTest::WarningCollector collector;
    // Has to be the first request for this drive and within the collector's lifetime; a later one
    // would get the kept object and could not show a warning from its creation.
    QVERIFY(bluray());
    QCOMPARE(collector.warnings(), QStringList());
}

OpticalDrive *TestOpticalDrive::bluray()
{
    Device device{QLatin1String(blurayUdi)};
    return device.asInterface<OpticalDrive>();
}

void TestOpticalDrive::readsTheBackend()
{
    OpticalDrive *drive = bluray();
    QVERIFY(drive);
    QCOMPARE(drive->supportedMedia(), OpticalDrive::Cdr | OpticalDrive::Cdrw | OpticalDrive::Dvd | OpticalDrive::Dvdplusdl | OpticalDrive::Bd
                                          | OpticalDrive::Bdr | OpticalDrive::Bdre);
    QCOMPARE(drive->readSpeed(), 8990);
    // The write speed is the second entry of the list below and not its head, so an accessor that
    // merely took the first or fastest speed would fail.
    QCOMPARE(drive->writeSpeed(), 4495);
    QCOMPARE(drive->writeSpeeds(), QList<int>({8990, 4495, 2247}));

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 reads a flags property as its int value.
    QCOMPARE(drive->property("supportedMedia"), QVariant(int(drive->supportedMedia())));
#else
    // Qt 6 as its own type.
    QCOMPARE(drive->property("supportedMedia"), QVariant::fromValue(drive->supportedMedia()));
#endif
    QCOMPARE(drive->property("readSpeed"), QVariant(8990));
    QCOMPARE(drive->property("writeSpeed"), QVariant(4495));
    // The list is taken out of the variant first, so the comparison is made between plain integer
    // lists.
    QCOMPARE(drive->property("writeSpeeds").value<QList<int>>(), QList<int>({8990, 4495, 2247}));
}

void TestOpticalDrive::isAStorageDrive()
{
    StorageDrive *drive = bluray();
    QVERIFY(drive);
    QCOMPARE(drive->bus(), StorageDrive::Scsi);
    QCOMPARE(drive->driveType(), StorageDrive::CdromDrive);
    QCOMPARE(drive->isRemovable(), true);
    QCOMPARE(drive->isHotpluggable(), false);
    QCOMPARE(drive->size(), Q_UINT64_C(0));
    QCOMPARE(drive->property("bus").value<StorageDrive::Bus>(), StorageDrive::Scsi);
    // The disc in it is mounted.
    QCOMPARE(drive->isInUse(), true);
}

// Asking for the storage drive gives another object than asking for the optical drive, and it
// cannot be cast to one. Both still read the same device, as the equal bus shows.
void TestOpticalDrive::separateFromTheStorageDriveObject()
{
    Device device{QLatin1String(blurayUdi)};
    StorageDrive *storage = device.asInterface<StorageDrive>();
    QVERIFY(storage);
    QVERIFY(!qobject_cast<OpticalDrive *>(storage));
    QVERIFY(static_cast<StorageDrive *>(bluray()) != storage);
    QCOMPARE(storage->bus(), StorageDrive::Scsi);
}

void TestOpticalDrive::ejectIsRefusedSilently()
{
    OpticalDrive *drive = bluray();
    QVERIFY(drive);
    QSignalSpy pressed(drive, &OpticalDrive::ejectPressed);
    QSignalSpy done(drive, &OpticalDrive::ejectDone);
    QSignalSpy requested(drive, &OpticalDrive::ejectRequested);

    QVERIFY(!drive->eject());
    // Gives queued signals a chance to arrive before the counts are read; without it a late one
    // would go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(done.count(), 0);
    QCOMPARE(requested.count(), 0);
}

void TestOpticalDrive::forwardsEjectSignals()
{
    DetachedDrive detached(driveProperties());
    OpticalDrive *drive = detached.drive();
    QVERIFY(drive);
    QCOMPARE(detached.warnings, QStringList());
    QSignalSpy pressed(drive, &OpticalDrive::ejectPressed);
    QSignalSpy done(drive, &OpticalDrive::ejectDone);

    const QString udi = QLatin1String(blurayUdi);
    // Emitted on the backend and expected on the public object. The count is read straight after,
    // with no event loop in between, so the forwarding has to be a direct call.
    emit detached.backend->ejectPressed(udi);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0), QVariantList({udi}));
    // The counts of the other signal are checked as well, here and after the second emission, to
    // catch a crossed connection.
    QCOMPARE(done.count(), 0);

    emit detached.backend->ejectDone(Kaldo::UnauthorizedOperation, QStringLiteral("not allowed"), udi);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0), QVariantList({QVariant::fromValue(Kaldo::UnauthorizedOperation), QStringLiteral("not allowed"), udi}));
    QCOMPARE(pressed.count(), 1);
}

void TestOpticalDrive::writeSpeedsWithoutKey()
{
    DetachedDrive detached(driveProperties());
    OpticalDrive *drive = detached.drive();
    QVERIFY(drive);
    // The fake reads a missing list as one part that is no number.
    QCOMPARE(drive->writeSpeeds(), QList<int>({0}));
    QCOMPARE(drive->supportedMedia(), OpticalDrive::MediumTypes());
}

void TestOpticalDrive::enumerations()
{
    const QMetaObject *metaObject = &OpticalDrive::staticMetaObject;
    // writeSpeeds is read through the meta-object as a registered type.
    QVERIFY(Kaldo::Compat::registeredTypeId("QList<int>") != QMetaType::UnknownType);

    const QMetaEnum medium = metaObject->enumerator(metaObject->indexOfEnumerator("MediumType"));
    QVERIFY(medium.isValid());
    QCOMPARE(medium.keyCount(), 17);
    // This is bit 15 (0x8000), so the flag set needs more than 15 bits.
    QCOMPARE(medium.keyToValue("HdDvdrw"), 32768);
    const QMetaEnum media = metaObject->enumerator(metaObject->indexOfEnumerator("MediumTypes"));
    QVERIFY(media.isValid());
    QVERIFY(media.isFlag());
    // 257 is 256 | 1, two separate bits joined by the bar.
    QCOMPARE(media.keysToValue("Cdr|Dvdplusdl"), 257);
}

void TestOpticalDrive::defaultsWithoutBackend()
{
    // The inserted values differ from the defaults expected after the deletion, so a value
    // remembered from the backend would be caught: a bus given as usb must end as Platform.
    QMap<QString, QVariant> properties = driveProperties();
    properties.insert(QStringLiteral("supportedMedia"), QStringLiteral("cdr"));
    properties.insert(QStringLiteral("writeSpeeds"), QStringLiteral("4"));
    properties.insert(QStringLiteral("bus"), QStringLiteral("usb"));
    DetachedDrive detached(properties);
    OpticalDrive *drive = detached.drive();
    QVERIFY(drive);
    QCOMPARE(drive->supportedMedia(), OpticalDrive::MediumTypes(OpticalDrive::Cdr));

    // The public object belongs to the detached drive and survives this, so the calls below run on
    // a live object without a backend.
    delete detached.backend;
    QVERIFY(!drive->isValid());
    QCOMPARE(drive->supportedMedia(), OpticalDrive::MediumTypes());
    QCOMPARE(drive->readSpeed(), 0);
    QCOMPARE(drive->writeSpeed(), 0);
    QCOMPARE(drive->writeSpeeds(), QList<int>());
    QVERIFY(!drive->eject());
    QCOMPARE(drive->bus(), StorageDrive::Platform);
}

QTEST_GUILESS_MAIN(TestOpticalDrive)

#include "tst_opticaldrive.moc"
