// SPDX-License-Identifier: MIT
// The example device browser on the Linux backend, on a umockdev test bed
// of the backend's fixture machine, with a UDisks2 (the tests' mock) on a
// bus of the test's own: its buttons mount, unmount and eject, and it shows
// what came of it.

#include "devicebrowsertest.h"
#include "linuxtestbed.h"
#include "privatebus.h"

#include <QtGui/QIcon>
#include <QtTest/QtTest>

#include <memory>

namespace
{
const QString prefix = QStringLiteral("/org/zorv/kaldo/linux");
}

class DeviceBrowserLinuxTest : public KaldoTest::BrowserTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void showsWhatEachDriveIs();
    void mountsAndUnmounts();
    void showsWhyMountingFailed();
    void ejects();

private:
    KaldoTest::PrivateBus m_bus;
    std::unique_ptr<KaldoTest::LinuxTestbed> m_testbed;
    std::unique_ptr<KaldoTest::UDisksMock> m_udisks;
};

void DeviceBrowserLinuxTest::initTestCase()
{
    qputenv("KALDO_BACKENDS", "linux");
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    // The drawings of the example, not the icons of this machine's theme.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    const QString busError = m_bus.startForMocks();
    if (!busError.isEmpty()) {
        QSKIP(qPrintable(busError));
    }
    // One machine for every test: the browser's thread keeps its backend.
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QVERIFY(m_testbed->loadFixtureMachine());
    m_udisks.reset(new KaldoTest::UDisksMock(m_bus));
    QVERIFY2(m_udisks->start(), qPrintable(m_udisks->error()));
    m_udisks->addFixtureMachine(m_testbed->root() + QStringLiteral("/proc/self/mountinfo"), m_testbed->root() + QStringLiteral("/media"));
}

void DeviceBrowserLinuxTest::init()
{
    open();
}

void DeviceBrowserLinuxTest::cleanup()
{
    closeView();
    // Nothing mounted that a test left mounted, should it have failed half-way.
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo"));
    m_udisks->setOutcome(QStringLiteral("Mount"), QString());
    checkWarnings();
}

void DeviceBrowserLinuxTest::cleanupTestCase()
{
    m_udisks.reset();
    m_testbed.reset();
}

// A USB stick is drawn as one, not as a hard disk.
void DeviceBrowserLinuxTest::showsWhatEachDriveIs()
{
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("Flash Stick"), QStringLiteral("icons/flash-drive.svg")},
        {QStringLiteral("Duneway SSD 512G"), QStringLiteral("icons/drive.svg")},
        {QStringLiteral("DVD+-RW GH24NSD1"), QStringLiteral("icons/optical-drive.svg")},
        {QStringLiteral("Main battery"), QStringLiteral("icons/battery.svg")},
    };
    for (const auto &product : expected) {
        QTRY_VERIFY2(entry(product.first), qPrintable(product.first));
        QVERIFY2(iconOf(product.first).endsWith(product.second), qPrintable(product.first + QStringLiteral(": ") + iconOf(product.first)));
    }
}

void DeviceBrowserLinuxTest::mountsAndUnmounts()
{
    // Slow enough for the state between the request and the answer to show.
    m_udisks->setOutcome(QStringLiteral("Mount"), QString(), QString(), 1500);
    select(QStringLiteral("STICK"));
    QCOMPARE(text("mountStatus"), QStringLiteral("Not mounted"));
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));

    click(item("mountButton"));
    // Under way until UDisks2 answers.
    QCOMPARE(text("mountStatus"), QStringLiteral("Mounting\u2026"));
    const QString mountPoint = m_testbed->root() + QStringLiteral("/media/sdb");
    QTRY_COMPARE_WITH_TIMEOUT(text("mountStatus"), QStringLiteral("Mounted at ") + mountPoint, 20000);
    QCOMPARE(text("mountButton"), QStringLiteral("Unmount"));
    QTRY_VERIFY(detailsTexts().contains(QStringLiteral("emblem-mounted")));

    click(item("mountButton"));
    QTRY_COMPARE_WITH_TIMEOUT(text("mountStatus"), QStringLiteral("Not mounted"), 20000);
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));
    QCOMPARE(m_udisks->calls().mid(0, 2),
             (QStringList{QStringLiteral("Mount /org/freedesktop/UDisks2/block_devices/sdb"), QStringLiteral("Unmount /org/freedesktop/UDisks2/block_devices/sdb")}));
}

void DeviceBrowserLinuxTest::showsWhyMountingFailed()
{
    m_udisks->setOutcome(QStringLiteral("Mount"), QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain"),
                         QStringLiteral("Not authorized to perform operation"));
    select(QStringLiteral("STICK"));
    click(item("mountButton"));
    QTRY_COMPARE_WITH_TIMEOUT(text("mountStatus"), QStringLiteral("Mounting failed: not authorized (Not authorized to perform operation)"), 20000);
    QCOMPARE(text("mountButton"), QStringLiteral("Mount"));
}

void DeviceBrowserLinuxTest::ejects()
{
    select(QStringLiteral("DVD+-RW GH24NSD1"));
    QVERIFY(!item("mountButton")->isVisible());
    click(item("ejectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(text("mountStatus"), QStringLiteral("Ejected."), 20000);
    QVERIFY(m_udisks->calls().contains(QStringLiteral("Eject /org/freedesktop/UDisks2/drives/HL_DT_ST_DVD_RW")));
}

QTEST_MAIN(DeviceBrowserLinuxTest)

#include "tst_devicebrowserlinux.moc"
