// Runs the QML test cases tst_*.qml of this directory in a real QML engine
// that imports org.zorv.kaldo from the build tree, on the machine
// data/machine.xml. Each test case sees the fake backend's test surface:
// "fakeManager" (plug and unplug, called by name), "notifier" (the device
// notifier, whose signals a test may raise itself) and
// "hardware.fakeDevice(udi)" (a fake device, to change its properties).

#include <Kaldo/devicenotifier.h>

#include "kaldotest.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickTest/quicktest.h>

class FakeHardware : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QObject *fakeDevice(const QString &udi) const
    {
        QObject *device = KaldoTest::fakeDevice(udi);
        if (device) {
            // The fake manager owns it.
            QQmlEngine::setObjectOwnership(device, QQmlEngine::CppOwnership);
        }
        return device;
    }
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("machine.xml").toLocal8Bit());
        // No OpenGL without a display.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("fakeManager"), KaldoTest::fakeManager());
        context->setContextProperty(QStringLiteral("notifier"), Kaldo::DeviceNotifier::instance());
        context->setContextProperty(QStringLiteral("hardware"), &m_hardware);
    }

private:
    FakeHardware m_hardware;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qmldevices, Setup)

#include "tst_qmldevices.moc"
