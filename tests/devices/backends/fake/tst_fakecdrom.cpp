// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/ifaces/block.h>
#include <Kaldo/ifaces/storagedrive.h>

#include <capabilitytest.h>
#include <kaldotest.h>

#include <QtTest/QtTest>

#include <memory>

using Kaldo::OpticalDrive;
using Kaldo::Backends::Fake::FakeCdrom;
using Kaldo::Backends::Fake::FakeDevice;

// A fake device offering Block, StorageDrive and OpticalDrive, with @p key set to @p value (absent when @p value is invalid).
static std::unique_ptr<FakeDevice> driveWith(const QString &key = QString(), const QVariant &value = QVariant())
{
    // The caller owns the device and has to keep it in a named variable while it uses an interface
    // object made from it, because that object is a child of the device and is destroyed with it.
    std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageDrive,OpticalDrive"));
    KaldoTest::putProperty(device.get(), key, value);
    return device;
}

// Asks for the OpticalDrive interface and narrows the answer to FakeCdrom. The cast gives null
// both when the device makes no object and when the object is of another class, so the tests check
// the pointer before they use it.
static FakeCdrom *createDrive(FakeDevice &device)
{
    return qobject_cast<FakeCdrom *>(device.createDeviceInterface(Kaldo::DeviceInterface::OpticalDrive));
}

// Qt Test calls each slot whose name ends in _data first and then runs the slot of the same name
// once per row. The tests share no state, since each one makes its own devices.
class TestFakeCdrom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediumWords_data();
    void mediumWords();
    void supportedMedia_data();
    void supportedMedia();
    void writeSpeeds_data();
    void writeSpeeds();
    void speeds_data();
    void speeds();
    void ejectDoesNothing();
    void answersTheStorageDriveAndBlockKeys();
};

// One word per row with the single flag it has to set. A new medium word needs a row here and also
// a place in the "every word" row of supportedMedia_data().
void TestFakeCdrom::mediumWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<OpticalDrive::MediumType>("flag");

    QTest::newRow("cdr") << QStringLiteral("cdr") << OpticalDrive::Cdr;
    QTest::newRow("cdrw") << QStringLiteral("cdrw") << OpticalDrive::Cdrw;
    QTest::newRow("dvd") << QStringLiteral("dvd") << OpticalDrive::Dvd;
    QTest::newRow("dvdr") << QStringLiteral("dvdr") << OpticalDrive::Dvdr;
    QTest::newRow("dvdrw") << QStringLiteral("dvdrw") << OpticalDrive::Dvdrw;
    QTest::newRow("dvdram") << QStringLiteral("dvdram") << OpticalDrive::Dvdram;
    QTest::newRow("dvdplusr") << QStringLiteral("dvdplusr") << OpticalDrive::Dvdplusr;
    QTest::newRow("dvdplusrw") << QStringLiteral("dvdplusrw") << OpticalDrive::Dvdplusrw;
    // The words of the two dual layer types are not the enumerators in lower case: dvdplusrdl
    // gives Dvdplusdl and dvdplusrwdl gives Dvdplusdlrw. The spelling "dvdplusdl" is no known
    // word, as the "unknown words" row shows.
    QTest::newRow("dvdplusrdl") << QStringLiteral("dvdplusrdl") << OpticalDrive::Dvdplusdl;
    QTest::newRow("dvdplusrwdl") << QStringLiteral("dvdplusrwdl") << OpticalDrive::Dvdplusdlrw;
    QTest::newRow("bd") << QStringLiteral("bd") << OpticalDrive::Bd;
    QTest::newRow("bdr") << QStringLiteral("bdr") << OpticalDrive::Bdr;
    QTest::newRow("bdre") << QStringLiteral("bdre") << OpticalDrive::Bdre;
    QTest::newRow("hddvd") << QStringLiteral("hddvd") << OpticalDrive::HdDvd;
    QTest::newRow("hddvdr") << QStringLiteral("hddvdr") << OpticalDrive::HdDvdr;
    QTest::newRow("hddvdrw") << QStringLiteral("hddvdrw") << OpticalDrive::HdDvdrw;
}

// Compares the whole set and not just one bit, so a word that sets a second flag besides its own
// fails as well.
void TestFakeCdrom::mediumWords()
{
    QFETCH(QString, word);
    QFETCH(OpticalDrive::MediumType, flag);

    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("supportedMedia"), word);
    FakeCdrom *drive = createDrive(*device);
    QVERIFY(drive);
    QCOMPARE(drive->supportedMedia(), OpticalDrive::MediumTypes(flag));

    // Words are matched with their case. The same word in capitals is skipped like an unknown one
    // and leaves the set empty.
    const std::unique_ptr<FakeDevice> capitals = driveWith(QStringLiteral("supportedMedia"), word.toUpper());
    drive = createDrive(*capitals);
    QVERIFY(drive);
    QCOMPARE(drive->supportedMedia(), OpticalDrive::MediumTypes());
}

void TestFakeCdrom::supportedMedia_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<int>("expected");

    // The rows below show cdr as 1 and dvd as 4. The other two words add 258 between them, so the
    // sum is 1 + 4 + 258 = 263.
    QTest::newRow("four words") << QVariant(QStringLiteral("cdr,cdrw,dvd,dvdplusrdl")) << 263;
    // The parts after the first keep their leading space.
    QTest::newRow("comma and space") << QVariant(QStringLiteral("cdr, cdrw, dvd, dvdplusrdl")) << 1;
    // Simplified first: white space at the ends goes.
    QTest::newRow("space around the text") << QVariant(QStringLiteral("  cdr,dvd  ")) << 5;
    // Simplifying turns the line break and the tab into one space, which leaves "cdr, dvd". The
    // second part is then " dvd" with its space and matches nothing, so only the 1 of cdr remains.
    QTest::newRow("line break after a comma") << QVariant(QStringLiteral("cdr,\n\tdvd")) << 1;
    // Here the first part is "cdr " with a trailing space and is lost, while dvd still counts with
    // its 4.
    QTest::newRow("space before a comma") << QVariant(QStringLiteral("cdr ,dvd")) << 4;
    // Empty parts add nothing and do not end the reading: 1 for cdr and 4 for dvd give 5.
    QTest::newRow("empty parts") << QVariant(QStringLiteral(",cdr,,dvd,")) << 5;
    // Flags are joined and not added up, so naming bd twice still gives 1024 and not 2048.
    QTest::newRow("repeated word") << QVariant(QStringLiteral("bd,bd")) << 1024;
    QTest::newRow("unknown words") << QVariant(QStringLiteral("cd,dvdplusdl,bluray")) << 0;
    // Sixteen words with one bit each fill the low sixteen bits. A word that is dropped, or two
    // words that share a bit, would leave a gap in 0xffff.
    QTest::newRow("every word") << QVariant(QStringLiteral("cdr,cdrw,dvd,dvdr,dvdrw,dvdram,dvdplusr,dvdplusrw,dvdplusrdl,dvdplusrwdl,bd,bdr,bdre,"
                                                           "hddvd,hddvdr,hddvdrw"))
                                << 0xffff;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("absent") << QVariant() << 0;
}

void TestFakeCdrom::supportedMedia()
{
    // Fetched as a QVariant and not as a QString, because only an invalid variant can stand for a
    // key that is absent.
    QFETCH(QVariant, text);
    QFETCH(int, expected);

    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("supportedMedia"), text);
    FakeCdrom *drive = createDrive(*device);
    QVERIFY(drive);
    // Comparing as a number pins the values of the flags too, where mediumWords() compares them by
    // name only.
    QCOMPARE(int(drive->supportedMedia()), expected);
}

// The text is split at the commas and empty parts are kept, so the list has one number more than
// the text has commas. A part that cannot be read as an int becomes 0 and keeps its place.
void TestFakeCdrom::writeSpeeds_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("four numbers") << QVariant(QStringLiteral("1,2,4,8")) << QList<int>({1, 2, 4, 8});
    QTest::newRow("empty part") << QVariant(QStringLiteral("1,,4")) << QList<int>({1, 0, 4});
    QTest::newRow("trailing comma") << QVariant(QStringLiteral("5645,")) << QList<int>({5645, 0});
    QTest::newRow("space around the text") << QVariant(QStringLiteral(" 5645,4234 ")) << QList<int>({5645, 4234});
    QTest::newRow("non-numeric part") << QVariant(QStringLiteral("8,fast,2")) << QList<int>({8, 0, 2});
    // Parts are read in base ten only, so the prefix makes this one unreadable and it does not
    // become 16.
    QTest::newRow("hexadecimal part") << QVariant(QStringLiteral("0x10")) << QList<int>({0});
    // A sign is accepted, and negative numbers are handed on without being clamped.
    QTest::newRow("negative part") << QVariant(QStringLiteral("-4")) << QList<int>({-4});
    // The largest int is 2147483647, so the first part is one too large. It becomes 0 and does not
    // spoil the part after it.
    QTest::newRow("too large for int") << QVariant(QStringLiteral("2147483648,1")) << QList<int>({0, 1});
    // Qt 5's variant conversion would wrap this one to 1.
    QTest::newRow("wraps to 1") << QVariant(QStringLiteral("4294967297")) << QList<int>({0});
    // Splitting an empty text still yields one empty part, hence a list holding a single 0 and not
    // an empty list.
    QTest::newRow("empty") << QVariant(QString()) << QList<int>({0});
    QTest::newRow("absent") << QVariant() << QList<int>({0});
}

void TestFakeCdrom::writeSpeeds()
{
    QFETCH(QVariant, text);
    QFETCH(QList<int>, expected);

    const std::unique_ptr<FakeDevice> device = driveWith(QStringLiteral("writeSpeeds"), text);
    FakeCdrom *drive = createDrive(*device);
    QVERIFY(drive);
    QCOMPARE(drive->writeSpeeds(), expected);
}

// One table for both speeds: speeds() stores each value first as readSpeed and then as writeSpeed.
void TestFakeCdrom::speeds_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QVariant(QStringLiteral("7056")) << 7056;
    QTest::newRow("too large for int") << QVariant(QStringLiteral("4294967297")) << 0;
    // The whole text has to be a number. The digits before the unit are not picked out.
    QTest::newRow("with a unit") << QVariant(QStringLiteral("7056kB/s")) << 0;
    QTest::newRow("absent") << QVariant() << 0;
}

void TestFakeCdrom::speeds()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);

    const std::unique_ptr<FakeDevice> reading = driveWith(QStringLiteral("readSpeed"), value);
    FakeCdrom *drive = createDrive(*reading);
    QVERIFY(drive);
    QCOMPARE(drive->readSpeed(), expected);
    // The other speed has no key on this device and must stay 0, which catches a getter that reads
    // the wrong key.
    QCOMPARE(drive->writeSpeed(), 0);

    const std::unique_ptr<FakeDevice> writing = driveWith(QStringLiteral("writeSpeed"), value);
    drive = createDrive(*writing);
    QVERIFY(drive);
    QCOMPARE(drive->writeSpeed(), expected);
    QCOMPARE(drive->readSpeed(), 0);
}

// This device has none of the eject keys. With ejectDelay or ejectError set, as in
// tst_fakecompletion.cpp, eject() returns true and signals follow.
void TestFakeCdrom::ejectDoesNothing()
{
    const std::unique_ptr<FakeDevice> device = driveWith();
    FakeCdrom *drive = createDrive(*device);
    QVERIFY(drive);
    QSignalSpy pressed(drive, &FakeCdrom::ejectPressed);
    QSignalSpy done(drive, &FakeCdrom::ejectDone);
    QSignalSpy properties(device.get(), &FakeDevice::propertyChanged);

    QVERIFY(!drive->eject());
    // Gives signals that were queued a chance to arrive, so the zero counts below cover more than
    // what happens inside eject() itself.
    QCoreApplication::processEvents();
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(done.count(), 0);
    QCOMPARE(properties.count(), 0);
}

void TestFakeCdrom::answersTheStorageDriveAndBlockKeys()
{
    // All values are texts, also the numbers and the truth value, so the getters below have to
    // convert them.
    QVariantMap properties;
    properties.insert(QStringLiteral("bus"), QStringLiteral("sata"));
    properties.insert(QStringLiteral("driveType"), QStringLiteral("cdrom"));
    properties.insert(QStringLiteral("isRemovable"), QStringLiteral("true"));
    properties.insert(QStringLiteral("size"), QStringLiteral("0"));
    properties.insert(QStringLiteral("major"), QStringLiteral("11"));
    properties.insert(QStringLiteral("device"), QStringLiteral("/dev/sr0"));
    const std::unique_ptr<FakeDevice> device = KaldoTest::makeFakeDevice(QStringLiteral("Block,StorageDrive,OpticalDrive"), properties);
    // Kept as a plain QObject so that both casts below start from the same object: one interface
    // object answers for the drive and for the block device.
    QObject *object = device->createDeviceInterface(Kaldo::DeviceInterface::OpticalDrive);

    auto *drive = qobject_cast<Kaldo::Ifaces::StorageDrive *>(object);
    QVERIFY(drive);
    QCOMPARE(drive->bus(), Kaldo::StorageDrive::Sata);
    QCOMPARE(drive->driveType(), Kaldo::StorageDrive::CdromDrive);
    QCOMPARE(drive->isRemovable(), true);
    // There is no isHotpluggable key on this device, and an absent key reads as false.
    QCOMPARE(drive->isHotpluggable(), false);
    QCOMPARE(drive->size(), Q_UINT64_C(0));

    auto *block = qobject_cast<Kaldo::Ifaces::Block *>(object);
    QVERIFY(block);
    QCOMPARE(block->deviceMajor(), 11);
    // The minor key is left out as well and reads as 0, while major is converted from the text
    // "11".
    QCOMPARE(block->deviceMinor(), 0);
    QCOMPARE(block->device(), QStringLiteral("/dev/sr0"));
}

// Runs the tests under a QCoreApplication, so they have an event loop but need no display.
QTEST_GUILESS_MAIN(TestFakeCdrom)

#include "tst_fakecdrom.moc"
