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
    QVERIFY(m_testbed->loadText(KaldoTest::stickDevices()));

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
