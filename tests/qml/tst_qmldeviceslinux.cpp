// SPDX-License-Identifier: MIT
// QML's Devices on the Linux backend, on a umockdev test bed of the
// backend's fixture machine: what a live list holds when the machine
// changed just before it was made.

#include "linuxtestbed.h"

#include <Kaldo/device.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

namespace
{
const QString stick = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-5/1-5:1.0/host3/target3:0:0/3:0:0:0/block/sdc");

// A USB stick with a file system on the whole disk, and its parent.
QByteArray stickDevices()
{
    return "P: " + stick.toUtf8() + "\n"
           "N: sdc\nE: DEVNAME=/dev/sdc\nE: DEVTYPE=disk\nE: MAJOR=8\nE: MINOR=32\nE: SUBSYSTEM=block\nE: ID_BUS=usb\n"
           "E: ID_FS_TYPE=exfat\nE: ID_FS_USAGE=filesystem\nE: ID_FS_LABEL=TRAVEL\nA: removable=1\nA: size=62521344\n\n"
           "P: /devices/pci0000:00/0000:00:14.0/usb1/1-5\nE: DEVTYPE=usb_device\nE: SUBSYSTEM=usb\n";
}
}

class QmlDevicesLinuxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deviceArrivingAsTheListIsMade();

private:
    std::unique_ptr<KaldoTest::LinuxTestbed> m_testbed;
};

void QmlDevicesLinuxTest::initTestCase()
{
    qputenv("KALDO_BACKENDS", "linux");
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QVERIFY(m_testbed->loadFixtureMachine());
}

// The stick's uevent waits on the backend's socket when the list is made:
// the backend takes it during the list's first listing and announces the
// stick from inside it, then lists it as well. The list holds it once.
void QmlDevicesLinuxTest::deviceArrivingAsTheListIsMade()
{
    const int volumesBefore = Kaldo::Device::listFromType(Kaldo::DeviceInterface::StorageVolume).size();
    QVERIFY(volumesBefore > 0);
    QVERIFY(m_testbed->loadText(stickDevices()));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData("import org.zorv.kaldo 1.0\nDevices { query: \"IS StorageVolume\" }\n", QUrl());
    const std::unique_ptr<QObject> devices(component.create());
    QVERIFY2(devices, qPrintable(component.errorString()));

    const QStringList listed = devices->property("devices").toStringList();
    QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()).size(), listed.size());
    QCOMPARE(listed.size(), volumesBefore + 1);
    // In the order of a listing.
    QStringList expected;
    for (const Kaldo::Device &device : Kaldo::Device::listFromType(Kaldo::DeviceInterface::StorageVolume)) {
        expected.append(device.udi());
    }
    QCOMPARE(listed, expected);
    QCOMPARE(devices->property("count").toInt(), listed.size());
}

QTEST_MAIN(QmlDevicesLinuxTest)

#include "tst_qmldeviceslinux.moc"
