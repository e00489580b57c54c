// SPDX-License-Identifier: MIT
// The example application examples/qml/devicebrowser.qml, shown in an
// offscreen window on the example laptop: it loads without any warning, shows
// each matching device with its product, vendor and icon, says when a query
// is wrong, follows the query field and hot-plugging, shows every property of
// the selected device and mounts and unmounts it.

#include "devicebrowsertest.h"
#include "kaldotest.h"

#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/storageaccess.h>

#include <QtGui/QIcon>
#include <QtTest/QtTest>

// Drives the device browser example through its window and checks what it shows against the fake
// laptop. Each test opens a fresh view, acts through a click, a property of an item or a change in
// the fake backend, then reads the texts back from the visible items. The fake devices are shared
// by all the tests, so what a test changes has to be put back before the next one. Texts that must
// change within the triggering call are compared at once, while list entries and property rows,
// which may come later, are waited for.
static const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
// The UDIs below are built from prefix, which therefore has to stay above them: the globals of one
// source file are initialised in the order they are written.
static const QString batteryUdi = prefix + QStringLiteral("acpi_BAT0");
static const QString homeUdi = prefix + QStringLiteral("volume_uuid_home");
static const QString rescueUdi = prefix + QStringLiteral("volume_uuid_rescue");
// Compared in full with the recorded warning, so it has to match to the last character. This one
// ends without a newline, unlike the warnings about unrecognized tokens.
static const QString syntaxError = QStringLiteral("ERROR from kaldo predicate parser: syntax error");

using KaldoTest::itemsOf;

// Qt Test finds the tests through the slots declared here and runs them in this order. init() and
// cleanup() surround each test function, and surround it once per row where a function of the same
// name ending in _data supplies rows.
class DeviceBrowserTest : public KaldoTest::BrowserTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheMatchingDevices();
    void showsIcons();
    void reportsAQueryThatDoesNotParse_data();
    void reportsAQueryThatDoesNotParse();
    void followsTheQueryField();
    void followsThePresets();
    void followsHotPlug_data();
    void followsHotPlug();
    void showsTheChargeInTheBatteryIcon();
    void showsEveryProperty();
    void followsTheSelectedDevice();
    void showsTheParent();
    void mountsAndUnmounts();
    void mountsAsARealBackendDoes();
    void showsWhyMountingFailed();
    void ejects();

};

// Runs once, before the first init() opens a view. The fake machine, the drawing backend and the
// icon theme are all chosen here, so that no view is made without them; Qt takes the scene graph
// backend only before the first QQuickWindow exists.
void DeviceBrowserTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
    // No OpenGL without a display.
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    // A theme that has an icon for one of the icon names of the laptop.
    QIcon::setThemeSearchPaths(QStringList(KaldoTest::testData("icons")));
    // Also the theme that cleanup() goes back to, so a change of the name here has to be made
    // there too.
    QIcon::setThemeName(QStringLiteral("kaldotest"));
}

// Gives each test, and each row of a data-driven one, its own view with nothing selected and the
// starting query, along with empty lists of recorded and expected warnings.
void DeviceBrowserTest::init()
{
    open();
}

// Runs after a failed test too, so the state is put back here rather than at the end of the tests.
// The view goes first, so that it does not react to the devices being restored. The warnings are
// checked last, which makes a warning written while the view is destroyed or the devices are reset
// count against the test as well.
void DeviceBrowserTest::cleanup()
{
    closeView();
    Kaldo::Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    manager->plug(batteryUdi);
    manager->plug(homeUdi);
    KaldoTest::fakeDevice(rescueUdi)->setBroken(false);
    KaldoTest::fakeDevice(rescueUdi)->setProperty(QStringLiteral("isMounted"), QStringLiteral("false"));
    KaldoTest::fakeDevice(batteryUdi)->setProperty(QStringLiteral("chargeState"), QStringLiteral("discharging"));
    QIcon::setThemeName(QStringLiteral("kaldotest"));
    checkWarnings();
}

void DeviceBrowserTest::showsTheMatchingDevices()
{
    // The state before any input: the query field and the preset have to agree with each other,
    // and the message with the number of entries.
    QCOMPARE(text("queryField"), QStringLiteral("IS GenericInterface"));
    QCOMPARE(text("presets"), QStringLiteral("All devices"));
    QCOMPARE(text("queryMessage"), QStringLiteral("13 matching devices"));
    // The list's own count includes entries it has not made yet, so it can be compared before the
    // texts below are there.
    QCOMPARE(item("deviceList")->property("count").toInt(), 13);

    // Each entry: the product, then the vendor and what the device's main
    // interface tells. Every device offers the generic interface, and they
    // come by UDI.
    const QStringList expected = {
        QStringLiteral("Main battery"),
        QStringLiteral("Northcell \u00b7 Battery at 80 %"),
        QStringLiteral("Quad-Core Processor 2.4 GHz"),
        QStringLiteral("Larkspur Silicon"),
        QStringLiteral("Quad-Core Processor 2.4 GHz"),
        QStringLiteral("Larkspur Silicon"),
        QStringLiteral("Voyager 14 Laptop"),
        QStringLiteral("Larkspur Computing"),
        QStringLiteral("Projects on fileserver"),
        QStringLiteral("Mounted at /net/projects"),
        QStringLiteral("DVD+-RW Drive"),
        QStringLiteral("Brightdisc"),
        QStringLiteral("SSD 512G"),
        QStringLiteral("Duneway"),
        QStringLiteral("Pocket Zoom 20"),
        QStringLiteral("Optiva"),
        QStringLiteral("Tunebox 8"),
        QStringLiteral("Songline"),
        QStringLiteral("HOLIDAY_2026"),
        QStringLiteral("3.8 GB \u00b7 Mounted at /media/HOLIDAY_2026"),
        QStringLiteral("GPT partition table"),
        QStringLiteral("512.1 GB"),
        QStringLiteral("Home"),
        QStringLiteral("480.1 GB \u00b7 Mounted at /home"),
        QStringLiteral("Rescue"),
        QStringLiteral("32.0 GB \u00b7 Not mounted"),
    };
    // The texts of all entries are compared as one flat list, 13 entries of two texts each, 26 in
    // all. A missing, additional or misplaced text anywhere fails the test.
    QTRY_COMPARE(listTexts(), expected);
}

// The theme's icon where the theme has the device's icon name, else the
// drawing of what the device is.
void DeviceBrowserTest::showsIcons()
{
    // Product and end of the picture's address. Only the end is compared, since what comes before
    // it depends on where the example and the test data lie. The two processors share a product
    // name, and entry() returns the first visible one it meets.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("Main battery"), KaldoTest::testData("icons/kaldotest/32x32/devices/hwinfo.png")},
        {QStringLiteral("Projects on fileserver"), KaldoTest::testData("icons/kaldotest/32x32/devices/hwinfo.png")},
        {QStringLiteral("Quad-Core Processor 2.4 GHz"), QStringLiteral("icons/processor.svg")},
        {QStringLiteral("Voyager 14 Laptop"), QStringLiteral("icons/computer.svg")},
        {QStringLiteral("DVD+-RW Drive"), QStringLiteral("icons/optical-drive.svg")},
        {QStringLiteral("SSD 512G"), QStringLiteral("icons/drive.svg")},
        {QStringLiteral("Pocket Zoom 20"), QStringLiteral("icons/camera.svg")},
        {QStringLiteral("Tunebox 8"), QStringLiteral("icons/media-player.svg")},
        {QStringLiteral("HOLIDAY_2026"), QStringLiteral("icons/optical-disc.svg")},
        {QStringLiteral("Home"), QStringLiteral("icons/volume.svg")},
    };
    for (const auto &product : expected) {
        QTRY_VERIFY2(entry(product.first), qPrintable(product.first));
        // When there is no single loaded picture, iconOf() returns a text such as "2 pictures" or
        // "not loaded". That never ends in a file name from the table, so the check fails and its
        // message tells the reason.
        QVERIFY2(iconOf(product.first).endsWith(product.second), qPrintable(product.first + QStringLiteral(": ") + iconOf(product.first)));
    }
}

void DeviceBrowserTest::reportsAQueryThatDoesNotParse_data()
{
    // An empty where means that no place is marked, as in the rows whose query parses but names an
    // unknown type.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expectedWarnings");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("where"); // the query, what the parser could not take marked
    QTest::newRow("type in lower case") << QStringLiteral("IS battery") << QStringList()
                                        << QStringLiteral("The query names an interface type that does not exist (names are case-sensitive)") << QString();
    // The offset counts from 0: "IS Battery " takes up 0 to 10, so the parser stops at the A of
    // AND, at 11. Everything from there on is marked.
    QTest::newRow("syntax error") << QStringLiteral("IS Battery AND IS Block") << QStringList(syntaxError)
                                  << QStringLiteral("The query does not parse: the parser stopped at offset 11")
                                  << QStringLiteral("IS Battery <b><u>AND IS Block</u></b>");
    // Nothing is left to mark when the query ends too early, so an ellipsis is appended and marked
    // instead.
    QTest::newRow("too short") << QStringLiteral("[IS Battery AND") << QStringList(syntaxError)
                               << QStringLiteral("The query does not parse: it ends where more is needed") << QStringLiteral("[IS Battery AND<b><u>\u2026</u></b>");
    QTest::newRow("markup in the query") << QStringLiteral("IS <b>") << QStringList{QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '<' in predicate 'IS <b>'\n"),
                                                                                  QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '>' in predicate 'IS <b>'\n")}
                                         << QStringLiteral("The query names an interface type that does not exist (names are case-sensitive)") << QString();
    // The offset refers to the query as typed, angle brackets included: [ is at 0, < at 4, > at 12
    // and the closing ] at 13. The marked text is rich text, so the brackets of the query have to
    // appear escaped, or they would be taken for tags.
    QTest::newRow("markup where it stops") << QStringLiteral("[IS <Battery>]") << QStringList{QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '<' in predicate '[IS <Battery>]'\n"),
                                                                                            QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '>' in predicate '[IS <Battery>]'\n"),
                                                                                            syntaxError}
                                           << QStringLiteral("The query does not parse: the parser stopped at offset 13") << QStringLiteral("[IS &lt;Battery&gt;<b><u>]</u></b>");
}

// Why a query lists nothing, and where the parser stopped.
void DeviceBrowserTest::reportsAQueryThatDoesNotParse()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expectedWarnings);
    QFETCH(QString, why);
    QFETCH(QString, where);
    m_expectedWarnings = expectedWarnings;

    // Setting the property stands in for typing. Its result is checked because setProperty()
    // returns false for a property the item does not declare.
    QVERIFY(item("queryField")->setProperty("text", query));
    // A query that is none of the presets has to be shown as such, even when it is wrong.
    QCOMPARE(text("presets"), QStringLiteral("Custom query"));
    QCOMPARE(text("queryMessage"),
             why + QStringLiteral(". Queries look like IS Battery, Battery.chargePercent == 80 or [IS Block OR IS Camera]; names are case-sensitive."));
    // Visibility is checked in both directions, so a mark left standing for a query that parses
    // fails too.
    QCOMPARE(item("queryErrorPlace")->isVisible(), !where.isEmpty());
    if (!where.isEmpty()) {
        QCOMPARE(text("queryErrorPlace"), where);
    }
    QTRY_COMPARE(listTexts(), QStringList());

    // Mended, the query lists again.
    QVERIFY(item("queryField")->setProperty("text", QStringLiteral("IS Battery")));
    // This query must add no warning: cleanup() compares the whole list, in order, with the
    // warnings of the wrong query alone.
    QCOMPARE(text("queryMessage"), QStringLiteral("1 matching device"));
}

void DeviceBrowserTest::followsTheQueryField()
{
    QVERIFY(item("queryField")->setProperty("text", QStringLiteral("IS Camera")));
    // Looks at the model itself, to tell a query that never reached it from a list that failed to
    // follow.
    QCOMPARE(m_view->rootObject()->findChild<QObject *>(QStringLiteral("devices"))->property("query").toString(),
             QStringLiteral("IS Camera"));
    QCOMPARE(text("queryMessage"), QStringLiteral("1 matching device"));
    QTRY_COMPARE(listTexts(), QStringList({QStringLiteral("Pocket Zoom 20"), QStringLiteral("Optiva")}));

    // The empty query lists every device, and follows them.
    m_expectedWarnings = QStringList(syntaxError);
    // The empty text does not parse either, hence the one expected syntax error, yet it is shown
    // as a query for everything. Exactly one is allowed, so parsing it again with another warning
    // when the battery goes away would fail the test.
    QVERIFY(item("queryField")->setProperty("text", QString()));
    QCOMPARE(text("queryMessage"), QStringLiteral("13 matching devices: the empty query lists every device."));
    QVERIFY(!item("queryErrorPlace")->isVisible());
    KaldoTest::fakeManager()->unplug(batteryUdi);
    // Compared without waiting: the message has to be right as soon as unplug() returns. cleanup()
    // plugs the battery in again.
    QCOMPARE(text("queryMessage"), QStringLiteral("12 matching devices: the empty query lists every device."));
}

void DeviceBrowserTest::followsThePresets()
{
    QQuickItem *presets = item("presets");
    // Emits the signal a combo box sends when a person picks an entry; setting currentIndex from
    // code would not send it. The index counts from 0, so 5 is the sixth preset, which has to be
    // the batteries.
    QVERIFY(QMetaObject::invokeMethod(presets, "activated", Q_ARG(int, 5)));
    QCOMPARE(text("queryField"), QStringLiteral("IS Battery"));
    QCOMPARE(text("presets"), QStringLiteral("Batteries"));
    QTRY_COMPARE(listTexts(), QStringList({QStringLiteral("Main battery"), QStringLiteral("Northcell \u00b7 Battery at 80 %")}));
}

void DeviceBrowserTest::followsHotPlug_data()
{
    // One device from the front of the list and one from near its end: the battery is at index 0
    // and Home at index 11 of 13, with Rescue after it. An entry put back at the bottom is
    // therefore noticed in both rows.
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("shown");
    QTest::newRow("battery") << batteryUdi << QStringLiteral("Main battery");
    QTest::newRow("volume") << homeUdi << QStringLiteral("480.1 GB \u00b7 Mounted at /home");
}

void DeviceBrowserTest::followsHotPlug()
{
    QFETCH(QString, udi);
    QFETCH(QString, shown);
    QTRY_VERIFY(listTexts().contains(shown));
    // Every entry made and filled in: a new entry shows its device's data
    // an instant after it appears.
    QTRY_VERIFY(listProducts().size() == 13 && !listProducts().contains(QString()));
    // The order to return to. It is taken only once all 13 products are known, since an entry not
    // made yet would be recorded as an empty text and the later comparison could not succeed.
    const QStringList before = listProducts();

    KaldoTest::fakeManager()->unplug(udi);
    QCOMPARE(text("queryMessage"), QStringLiteral("12 matching devices"));
    // The message is compared at once but the list is waited for, as its entries may be removed
    // later than the model's rows.
    QTRY_COMPARE(item("deviceList")->property("count").toInt(), 12);
    QTRY_VERIFY(!listTexts().contains(shown));

    // Back in its place, not at the bottom.
    KaldoTest::fakeManager()->plug(udi);
    QCOMPARE(text("queryMessage"), QStringLiteral("13 matching devices"));
    QTRY_COMPARE(item("deviceList")->property("count").toInt(), 13);
    QTRY_COMPARE(listProducts(), before);
    QTRY_VERIFY(listTexts().contains(shown));
}

// Without a theme icon, the drawing of a battery shows the bolt while it
// charges, and only then.
void DeviceBrowserTest::showsTheChargeInTheBatteryIcon()
{
    // init() has already opened a view with the test theme, which has an icon for the battery. The
    // view is closed and opened again so that the whole browser starts under a theme name that
    // does not exist; cleanup() sets the usual one again.
    closeView();
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    open();
    const QString battery = QStringLiteral("Main battery");
    QTRY_VERIFY(entry(battery));
    QVERIFY2(iconOf(battery).endsWith(QStringLiteral("/icons/battery.svg")), qPrintable(iconOf(battery)));

    // The fake backend announces no change of state by itself; a backend would.
    Kaldo::Device device(batteryUdi);
    // The value is set before the signal is sent, so that whoever reads the property on the signal
    // finds the new state.
    KaldoTest::fakeDevice(batteryUdi)->setProperty(QStringLiteral("chargeState"), QStringLiteral("charging"));
    QVERIFY(QMetaObject::invokeMethod(device.asInterface<Kaldo::Battery>(), "chargeStateChanged", Q_ARG(int, Kaldo::Battery::Charging), Q_ARG(QString, batteryUdi)));
    QTRY_VERIFY2(iconOf(battery).endsWith(QStringLiteral("/icons/battery-charging.svg")), qPrintable(iconOf(battery)));

    // The way back matters as much: without it, a bolt that stays once it has been shown would
    // pass.
    KaldoTest::fakeDevice(batteryUdi)->setProperty(QStringLiteral("chargeState"), QStringLiteral("discharging"));
    QVERIFY(QMetaObject::invokeMethod(device.asInterface<Kaldo::Battery>(), "chargeStateChanged", Q_ARG(int, Kaldo::Battery::Discharging), Q_ARG(QString, batteryUdi)));
    QTRY_VERIFY2(iconOf(battery).endsWith(QStringLiteral("/icons/battery.svg")), qPrintable(iconOf(battery)));
}

// The generic data, then each interface with every property, as a person
// reads them, and the raw properties last.
void DeviceBrowserTest::showsEveryProperty()
{
    // With nothing selected the pane shows this hint and no other text.
    QCOMPARE(detailsTexts(), QStringList(QStringLiteral("Select a device to see what it tells.")));
    select(QStringLiteral("Main battery"));
    const QStringList texts = detailsTexts();
    QCOMPARE(texts.mid(0, 2), QStringList({QStringLiteral("Main battery"), QStringLiteral("Northcell")}));

    const QStringList sections = {QStringLiteral("Device"), QStringLiteral("Battery"), QStringLiteral("Raw properties")};
    // indexOf() gives -1 for a missing section, which is never greater than previous, so one
    // comparison catches both a missing section and one out of order. It matches whole texts:
    // "Main battery" or "GenericInterface, Battery" is not taken for the heading "Battery".
    int previous = -1;
    for (const QString &section : sections) {
        const int at = texts.indexOf(section);
        QVERIFY2(at > previous, qPrintable(section));
        previous = at;
    }
    // A name and the text that has to follow it directly. The dash for recallVendor is what a
    // property without a value to show looks like; the last row is a raw property, shown as the
    // backend has it.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("udi"), batteryUdi},
        {QStringLiteral("parent"), prefix + QStringLiteral("computer")},
        {QStringLiteral("icon"), QStringLiteral("hwinfo")},
        {QStringLiteral("interfaces"), QStringLiteral("GenericInterface, Battery")},
        {QStringLiteral("type"), QStringLiteral("PrimaryBattery")},
        {QStringLiteral("chargePercent"), QStringLiteral("80 %")},
        {QStringLiteral("chargeState"), QStringLiteral("Discharging")},
        {QStringLiteral("technology"), QStringLiteral("LithiumIon")},
        {QStringLiteral("timeToEmpty"), QStringLiteral("3 h 30 min")},
        {QStringLiteral("recallVendor"), QStringLiteral("\u2014")},
        {QStringLiteral("serial"), QStringLiteral("NC-4410-22871")},
        {QStringLiteral("currentLevel"), QStringLiteral("41200")},
    };
    for (const auto &row : rows) {
        const int at = texts.indexOf(row.first);
        QVERIFY2(at >= 0, qPrintable(row.first));
        // value() gives an empty string past the end of the list, so a name without anything after
        // it fails the comparison instead of reading out of range.
        QCOMPARE(texts.value(at + 1), row.second);
    }

    // A change of a figure shows at once.
    KaldoTest::fakeDevice(batteryUdi)->setProperty(QStringLiteral("serial"), QStringLiteral("NC-1"));
    QTRY_VERIFY(detailsTexts().contains(QStringLiteral("NC-1")));
    // cleanup() does not reset the serial, so it is put back here.
    KaldoTest::fakeDevice(batteryUdi)->setProperty(QStringLiteral("serial"), QStringLiteral("NC-4410-22871"));
}

// The selected device stays selected while it is away, and is shown again
// when it comes back.
void DeviceBrowserTest::followsTheSelectedDevice()
{
    select(QStringLiteral("Home"));
    QCOMPARE(text("detailsTitle"), QStringLiteral("Home"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounted at /home"));

    KaldoTest::fakeManager()->unplug(homeUdi);
    // The title and the button have to change within unplug(), whereas the sections of the pane
    // may go a little later and are waited for.
    QCOMPARE(text("detailsTitle"), QStringLiteral("Device not present"));
    QVERIFY(!item("mountButton")->isVisible());
    QTRY_VERIFY(!detailsTexts().contains(QStringLiteral("Storage access")));

    KaldoTest::fakeManager()->plug(homeUdi);
    QCOMPARE(text("detailsTitle"), QStringLiteral("Home"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounted at /home"));
    QTRY_VERIFY(detailsTexts().contains(QStringLiteral("Storage access")));
}

void DeviceBrowserTest::showsTheParent()
{
    select(QStringLiteral("Home"));
    // The parent is shown as its UDI, without an object name to find it by, so it is looked up by
    // its text among the visible ones.
    const QList<QQuickItem *> texts = itemsOf(item("details"), "QQuickText");
    QQuickItem *parentLink = nullptr;
    for (QQuickItem *candidate : texts) {
        if (candidate->property("text").toString() == prefix + QStringLiteral("storage_serial_HD56890I")) {
            parentLink = candidate;
            break;
        }
    }
    // If the UDI was not found, parentLink is still null and the check in click() reports it.
    // Otherwise the click has to move the selection from the volume to its drive.
    click(parentLink);
    QCOMPARE(text("detailsTitle"), QStringLiteral("SSD 512G"));
}

void DeviceBrowserTest::mountsAndUnmounts()
{
    select(QStringLiteral("Rescue"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Not mounted"));
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));

    click(item("mountButton"));
    // No delay is set for this volume here, so the mount is over by the time the click returns and
    // can be compared at once.
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounted at /media/rescue"));
    QCOMPARE(text("mountButton"), QStringLiteral("Unmount"));
    // Asks the library as well, so that a browser that merely changes its texts does not pass.
    QVERIFY(Kaldo::Device(rescueUdi).asInterface<Kaldo::StorageAccess>()->isAccessible());
    QTRY_VERIFY(listTexts().contains(QStringLiteral("32.0 GB \u00b7 Mounted at /media/rescue")));
    QVERIFY(detailsTexts().contains(QStringLiteral("emblem-mounted")));

    // The same button now unmounts: what it does follows the state its text shows.
    click(item("mountButton"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Not mounted"));
    QTRY_VERIFY(listTexts().contains(QStringLiteral("32.0 GB \u00b7 Not mounted")));

    // A device that refuses says so.
    KaldoTest::fakeDevice(rescueUdi)->setBroken(true);
    click(item("mountButton"));
    // A refusal at the start has its own text, unlike a mount that begins and then fails, which
    // reads "Mounting failed: ...". The button still offers to mount, and cleanup() ends the
    // refusal.
    QCOMPARE(text("mountStatus"), QStringLiteral("Could not start mounting this device."));
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));
}

// A volume that tells of its mounts after a while, as a real backend does:
// the mount is under way until the backend has done it, or says why not.
void DeviceBrowserTest::mountsAsARealBackendDoes()
{
    Kaldo::Backends::Fake::FakeDevice *rescue = KaldoTest::fakeDevice(rescueUdi);
    // The laptop's volume answers at once; the keys are its own again after the test.
    struct Restore {
        Kaldo::Backends::Fake::FakeDevice *device;
        // A destructor, because a failing check returns from the test at once and would skip any
        // restoring at its end. cleanup() does not touch these three keys.
        ~Restore()
        {
            device->setProperty(QStringLiteral("setupDelay"), QStringLiteral("0"));
            device->removeProperty(QStringLiteral("setupError"));
            device->removeProperty(QStringLiteral("setupMessage"));
        }
    } restore{rescue};
    rescue->setProperty(QStringLiteral("setupDelay"), QStringLiteral("300"));
    select(QStringLiteral("Rescue"));
    click(item("mountButton"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounting\u2026"));
    QTRY_COMPARE(text("mountStatus"), QStringLiteral("Mounted at /media/rescue"));
    QCOMPARE(text("mountButton"), QStringLiteral("Unmount"));

    // Takes the volume back to unmounted without the button, then prepares the next attempt to
    // fail.
    rescue->setProperty(QStringLiteral("isMounted"), QStringLiteral("false"));
    rescue->setProperty(QStringLiteral("setupError"), QStringLiteral("DeviceBusy"));
    rescue->setProperty(QStringLiteral("setupMessage"), QStringLiteral("target is busy"));
    // The click has to wait for this: while the button still says Unmount, it would start an
    // unmount instead of the failing mount.
    QTRY_COMPARE(text("mountButton"), QStringLiteral("Mount"));
    click(item("mountButton"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounting\u2026"));
    // The error gives the first part of the reason, and the backend's own message follows in
    // brackets.
    QTRY_COMPARE(text("mountStatus"), QStringLiteral("Mounting failed: the device is busy (target is busy)"));
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));
}

// A backend that reports the outcome of a setup (the storage access passes the
// report on): what it says is shown.
void DeviceBrowserTest::showsWhyMountingFailed()
{
    select(QStringLiteral("Rescue"));
    Kaldo::Device rescue(rescueUdi);
    // Nothing has been clicked: the report alone has to reach the pane. The argument types are
    // matched by name when the signal is looked up, and invokeMethod() returns false if none fits,
    // so a changed signature fails here instead of passing unnoticed.
    QVERIFY(QMetaObject::invokeMethod(rescue.asInterface<Kaldo::StorageAccess>(), "setupDone", Q_ARG(Kaldo::ErrorType, Kaldo::DeviceBusy),
                                      Q_ARG(QVariant, QStringLiteral("target is busy")), Q_ARG(QString, rescueUdi)));
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounting failed: the device is busy (target is busy)"));
}

// The fake drive starts no eject; a backend's report of one is shown.
void DeviceBrowserTest::ejects()
{
    select(QStringLiteral("DVD+-RW Drive"));
    // The drive offers ejecting instead of mounting, but its outcome appears in the same status
    // text.
    QVERIFY(!item("mountButton")->isVisible());
    click(item("ejectButton"));
    QCOMPARE(text("mountStatus"), QStringLiteral("This drive cannot be ejected from here."));

    const QString drive = prefix + QStringLiteral("storage_model_DVDRW");
    Kaldo::Device device(drive);
    // The report of a success: NoError with an empty QVariant, as there is no message to add. It
    // has to replace the refusal shown just before.
    QVERIFY(QMetaObject::invokeMethod(device.asDeviceInterface(Kaldo::DeviceInterface::OpticalDrive), "ejectDone", Q_ARG(Kaldo::ErrorType, Kaldo::NoError), Q_ARG(QVariant, QVariant()),
                                      Q_ARG(QString, drive)));
    QCOMPARE(text("mountStatus"), QStringLiteral("Ejected."));
}

// Provides main(), which creates the application object before initTestCase() runs. The moc file
// has to be included after it because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(DeviceBrowserTest)

#include "tst_devicebrowser.moc"
