// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecamera.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "capabilitytest.h"

#include <QtTest/QTest>

using Kaldo::Backends::Fake::FakeCamera;
using Kaldo::Backends::Fake::FakeDevice;

class TestFakeCamera : public QObject
{
    Q_OBJECT

private:
    // The device owns the camera as its QObject child, so the raw pointer is valid only as long as
    // the fixture that holds the device.
    struct Fixture {
        std::unique_ptr<FakeDevice> device;
        FakeCamera *camera;
    };

    static Fixture makeCamera(const QVariantMap &properties = QVariantMap())
    {
        Fixture f{KaldoTest::makeFakeDevice(QStringLiteral("Camera"), properties), nullptr};
        f.camera = qobject_cast<FakeCamera *>(f.device->createDeviceInterface(Kaldo::DeviceInterface::Camera));
        return f;
    }

private Q_SLOTS:
    void supportedProtocols_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("ptp") << QVariant(QStringLiteral("ptp")) << QStringList{QStringLiteral("ptp")};
        // One protocol, whatever the text holds: it is not a list.
        QTest::newRow("commas kept") << QVariant(QStringLiteral("ptp,usb")) << QStringList{QStringLiteral("ptp,usb")};
        QTest::newRow("blanks kept") << QVariant(QStringLiteral(" ptp ")) << QStringList{QStringLiteral(" ptp ")};
        // An empty text still counts as one protocol, so the list has one empty string. The driver
        // list, in contrast, is empty for an empty text.
        QTest::newRow("empty") << QVariant(QString()) << QStringList{QString()};
        QTest::newRow("missing") << QVariant() << QStringList{QString()};
    }

    void supportedProtocols()
    {
        QFETCH(QVariant, text);
        QFETCH(QStringList, expected);

        Fixture f = makeCamera();
        // The property goes in after the camera was created, so the expected answer depends on the
        // camera reading the device at call time.
        KaldoTest::putProperty(f.device.get(), QStringLiteral("accessMethod"), text);
        QCOMPARE(f.camera->supportedProtocols(), expected);
        QCOMPARE(KaldoTest::invokeByName(f.camera, "supportedProtocols").toStringList(), expected);
    }

    void supportedDrivers_data()
    {
        QTest::addColumn<QVariant>("gphotoSupport");
        QTest::addColumn<QStringList>("expected");

        const QStringList gphoto{QStringLiteral("gphoto")};
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << gphoto;
        // The text follows QVariant's conversion to bool: only an empty text, "0" and "false" in
        // any letter case are false, so "yes" and even "no" would be true.
        QTest::newRow("any other text") << QVariant(QStringLiteral("yes")) << gphoto;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << QStringList();
        QTest::newRow("FALSE") << QVariant(QStringLiteral("FALSE")) << QStringList();
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << QStringList();
        QTest::newRow("empty") << QVariant(QString()) << QStringList();
        QTest::newRow("missing") << QVariant() << QStringList();
    }

    // The protocol is not looked at.
    void supportedDrivers()
    {
        QFETCH(QVariant, gphotoSupport);
        QFETCH(QStringList, expected);

        Fixture f = makeCamera({{QStringLiteral("accessMethod"), QStringLiteral("ptp")}});
        KaldoTest::putProperty(f.device.get(), QStringLiteral("gphotoSupport"), gphotoSupport);
        // The accessMethod value, another protocol and a null string must all give the same
        // drivers.
        for (const QString &protocol : {QStringLiteral("ptp"), QStringLiteral("usb"), QString()}) {
            QCOMPARE(f.camera->supportedDrivers(protocol), expected);
            QStringList byName;
            QVERIFY(QMetaObject::invokeMethod(f.camera, "supportedDrivers", Q_RETURN_ARG(QStringList, byName), Q_ARG(QString, protocol)));
            QCOMPARE(byName, expected);
        }
    }

    void driverHandleIsInvalid()
    {
        Fixture f = makeCamera({{QStringLiteral("gphotoSupport"), QStringLiteral("true")}, {QStringLiteral("driverHandle"), QStringLiteral("x")}});
        QCOMPARE(f.camera->driverHandle(QStringLiteral("gphoto")), QVariant());
        QCOMPARE(f.camera->driverHandle(QString()), QVariant());
        // Starts as a valid 42, so that an invalid result proves the call wrote its answer. A
        // default QVariant would already be invalid before the call.
        QVariant byName(42);
        QVERIFY(QMetaObject::invokeMethod(f.camera, "driverHandle", Q_RETURN_ARG(QVariant, byName), Q_ARG(QString, QStringLiteral("gphoto"))));
        QVERIFY(!byName.isValid());
    }

    void valuesAreReadOnEveryCall()
    {
        Fixture f = makeCamera({{QStringLiteral("accessMethod"), QStringLiteral("ptp")}});
        QCOMPARE(f.camera->supportedDrivers(QString()), QStringList());
        // A real bool here, where the table above uses texts.
        f.device->setProperty(QStringLiteral("gphotoSupport"), true);
        f.device->setProperty(QStringLiteral("accessMethod"), QStringLiteral("usb"));
        QCOMPARE(f.camera->supportedDrivers(QString()), QStringList{QStringLiteral("gphoto")});
        QCOMPARE(f.camera->supportedProtocols(), QStringList{QStringLiteral("usb")});
    }
};

QTEST_GUILESS_MAIN(TestFakeCamera)
#include "tst_fakecamera.moc"
