// SPDX-License-Identifier: MIT
// Runs the QML test cases tst_*.qml of this directory in a real QML engine
// that imports org.zorv.kaldo from the build tree, on the machine
// data/machine.xml. Each test case sees the fake backend's test surface:
// "fakeManager" (plug and unplug, called by name), "notifier" (the device
// notifier, whose signals a test may raise itself) and
// "hardware.fakeDevice(udi)" (a fake device, to change its properties),
// "hardware.watch(object)" with "hardware.watchedExists()", and
// "hardware.finish(udi, type, signal, error, data)", which makes a device's
// interface object announce the end of an operation as it does when a backend
// reports one.

#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/opticaldrive.h>

#include "kaldotest.h"

#include <QtCore/QPointer>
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

    // Tells whether an object handed to QML still exists, without QML
    // touching it again.
    Q_INVOKABLE void watch(QObject *object)
    {
        m_watched = object;
    }
    Q_INVOKABLE bool watchedExists() const
    {
        return !m_watched.isNull();
    }

    // The fake backend declares setupDone, teardownDone and ejectDone but
    // never emits them: the device's interface object announces the outcome
    // as it passes on a backend's report.
    Q_INVOKABLE bool finish(const QString &udi, const QString &type, const QString &signal, int error, const QVariant &data) const
    {
        Kaldo::Device device(udi);
        Kaldo::DeviceInterface *iface = device.asDeviceInterface(Kaldo::DeviceInterface::stringToType(type));
        return iface
            && QMetaObject::invokeMethod(iface, signal.toLatin1().constData(), Qt::DirectConnection, Q_ARG(Kaldo::ErrorType, Kaldo::ErrorType(error)),
                                         Q_ARG(QVariant, data), Q_ARG(QString, udi));
    }

private:
    QPointer<QObject> m_watched;
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("machine.xml").toLocal8Bit());
        // As an application that queues these values does: a property read
        // through QVariant then gives variants of these types.
        qRegisterMetaType<Kaldo::OpticalDrive::MediumTypes>();
        qRegisterMetaType<Kaldo::Battery::ChargeState>();
        // No OpenGL without a display.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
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
