// SPDX-License-Identifier: MIT
// The objects of the QML module against the order in which things go: a
// Device whose engine is deleted first, one whose device is unplugged
// first, and the interface objects it handed to QML, which belong to the
// device whatever the engine does. Run under AddressSanitizer and valgrind,
// these show use after free and leaks.

#include <Kaldo/device.h>

#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

static const QString volumeUdi = QStringLiteral("/org/zorv/kaldo/fakehw/volume");
static const QString batteryUdi = QStringLiteral("/org/zorv/kaldo/fakehw/battery0");

// A Device that binds to and handles what it shows, and keeps its interface
// objects in properties of both kinds.
static const char deviceDocument[] = R"(
import QtQml 2.15
import org.zorv.kaldo 1.0

Device {
    id: device
    udi: "/org/zorv/kaldo/fakehw/volume"
    // interface is a reserved word of JavaScript: it is called on the object.
    property QtObject access: device.interface("StorageAccess")
    property var generic: device.interface("GenericInterface")
    property var entries: interfaceProperties("StorageVolume")
    property string shown: product + " " + emblems.join(",")
    property int changes: 0
    onEmblemsChanged: ++changes
    onValidChanged: ++changes
    property Connections watcher: Connections {
        target: device.access
        function onAccessibilityChanged(accessible) { ++device.changes; }
    }
}
)";

class QmlLifetimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void engineGoesFirst();
    void deviceGoesFirst();
    void interfaceObjectsOutliveTheEngine();

private:
    std::unique_ptr<QQmlEngine> newEngine() const;
    QObject *create(QQmlEngine *engine) const;
};

void QmlLifetimeTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("machine.xml").toLocal8Bit());
}

void QmlLifetimeTest::cleanup()
{
    KaldoTest::fakeManager()->plug(volumeUdi);
    KaldoTest::fakeDevice(volumeUdi)->removeProperty(QStringLiteral("isMounted"));
}

std::unique_ptr<QQmlEngine> QmlLifetimeTest::newEngine() const
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    return engine;
}

QObject *QmlLifetimeTest::create(QQmlEngine *engine) const
{
    QQmlComponent component(engine);
    component.setData(deviceDocument, QUrl(QStringLiteral("file:///lifetime.qml")));
    QObject *object = component.create();
    if (!object) {
        qWarning() << component.errorString();
    }
    return object;
}

// The object made by the component is the caller's; its engine may go before
// it, and it still follows its device, calls and is deleted cleanly.
void QmlLifetimeTest::engineGoesFirst()
{
    auto engine = newEngine();
    std::unique_ptr<QObject> device(create(engine.get()));
    QVERIFY(device);
    QCOMPARE(device->property("shown").toString(), QStringLiteral("Data emblem-unmounted"));
    engine.reset();

    bool mounted = false;
    QVERIFY(QMetaObject::invokeMethod(device.get(), "setup", Q_RETURN_ARG(bool, mounted)));
    QVERIFY(mounted);
    QCOMPARE(device->property("emblems").toStringList(), QStringList(QStringLiteral("emblem-mounted")));
    KaldoTest::fakeManager()->unplug(volumeUdi);
    QCOMPARE(device->property("valid").toBool(), false);
    KaldoTest::fakeManager()->plug(volumeUdi);
    QCOMPARE(device->property("valid").toBool(), true);
    QVERIFY(device->setProperty("udi", batteryUdi));
    QCOMPARE(device->property("product").toString(), QStringLiteral("Main battery"));
}

// The device's interface objects go while QML holds them: the properties that
// held them turn null, and the engine and the Device go afterwards.
void QmlLifetimeTest::deviceGoesFirst()
{
    auto engine = newEngine();
    std::unique_ptr<QObject> device(create(engine.get()));
    QVERIFY(device);
    QPointer<QObject> access = device->property("access").value<QObject *>();
    QVERIFY(access);

    KaldoTest::fakeManager()->unplug(volumeUdi);
    QVERIFY(!access);
    QCOMPARE(device->property("access").value<QObject *>(), nullptr);
    QCOMPARE(device->property("shown").toString(), QStringLiteral(" "));
    bool started = true;
    QVERIFY(QMetaObject::invokeMethod(device.get(), "teardown", Q_RETURN_ARG(bool, started)));
    QVERIFY(!started);
    engine->collectGarbage();

    engine.reset();
    device.reset();
    KaldoTest::fakeManager()->plug(volumeUdi);
}

// Neither the engine nor the garbage collector deletes what the device owns.
void QmlLifetimeTest::interfaceObjectsOutliveTheEngine()
{
    QPointer<QObject> access;
    QPointer<QObject> generic;
    {
        auto engine = newEngine();
        std::unique_ptr<QObject> device(create(engine.get()));
        QVERIFY(device);
        access = device->property("access").value<QObject *>();
        generic = device->property("generic").value<QObject *>();
        device.reset();
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(access);
    QVERIFY(generic);
    Kaldo::Device volume(volumeUdi);
    QCOMPARE(volume.asDeviceInterface(Kaldo::DeviceInterface::StorageAccess), access.data());

    KaldoTest::fakeManager()->unplug(volumeUdi);
    QVERIFY(!access);
    QVERIFY(!generic);
}

QTEST_GUILESS_MAIN(QmlLifetimeTest)

#include "tst_qmllifetime.moc"
