// SPDX-License-Identifier: MIT
// The camera and the portable media player: two public classes of one shape.

#include <Kaldo/camera.h>
#include <Kaldo/device.h>
#include <Kaldo/portablemediaplayer.h>

#include "capabilitytest.h"
#include "kaldotest.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QTest>

using Kaldo::Camera;
using Kaldo::Device;
using Kaldo::PortableMediaPlayer;

// Tests the public camera and media player classes over the fake devices of capabilities.xml:
// protocol and driver lists, driver handles, and the same lists read as properties. initTestCase()
// names the file in the environment before a test opens a Device by udi and asks it for its
// interface. Qt Test runs the slots in the order of their declaration, and the last one deletes
// backend objects of devices that earlier tests read, so it belongs at the end.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace
{
QString udiOf(const char *name)
{
    return QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(name);
}
}

class TestCameraAndPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        // If this fails, Qt Test runs none of the tests below, which all need the fake devices.
        QVERIFY(KaldoTest::fakeManager());
    }

    void camera()
    {
        Device device(udiOf("camera"));
        Camera *camera = device.asInterface<Camera>();
        QVERIFY(camera);
        const QStringList gphoto{QStringLiteral("gphoto")};
        QCOMPARE(camera->supportedProtocols(), QStringList{QStringLiteral("ptp")});
        QCOMPARE(camera->supportedDrivers(), gphoto);
        QCOMPARE(camera->supportedDrivers(QStringLiteral("ptp")), gphoto);
        // The protocol does not filter the drivers: "usb" is not among this camera's protocols,
        // yet the answer is the full list.
        QCOMPARE(camera->supportedDrivers(QStringLiteral("usb")), gphoto);
        // The handle is an invalid QVariant even for a driver that the camera lists.
        QCOMPARE(camera->driverHandle(QStringLiteral("gphoto")), QVariant());
        QCOMPARE(camera->property("supportedProtocols").toStringList(), QStringList{QStringLiteral("ptp")});
        QCOMPARE(camera->property("supportedDrivers").toStringList(), gphoto);
    }

    void cameraWithoutKeys()
    {
        Device device(udiOf("camera_bare"));
        Camera *camera = device.asInterface<Camera>();
        QVERIFY(camera);
        // Without the key the protocols are a list of one empty string, as splitting an empty text
        // gives, while the drivers are an empty list.
        QCOMPARE(camera->supportedProtocols(), QStringList{QString()});
        QCOMPARE(camera->supportedDrivers(), QStringList());
    }

    void player()
    {
        Device device(udiOf("player"));
        PortableMediaPlayer *player = device.asInterface<PortableMediaPlayer>();
        QVERIFY(player);
        // Split as written: the blank after the comma stays, the empty part too.
        const QStringList protocols{QStringLiteral("mtp"), QStringLiteral(" ums")};
        // A text such as "mtp,,usb-storage" gives these three entries, with an empty one in the
        // middle.
        const QStringList drivers{QStringLiteral("mtp"), QString(), QStringLiteral("usb-storage")};
        QCOMPARE(player->supportedProtocols(), protocols);
        QCOMPARE(player->supportedDrivers(), drivers);
        QCOMPARE(player->supportedDrivers(QStringLiteral("mtp")), drivers);
        QCOMPARE(player->driverHandle(QStringLiteral("mtp")), QVariant());
        QCOMPARE(player->property("supportedProtocols").toStringList(), protocols);
        QCOMPARE(player->property("supportedDrivers").toStringList(), drivers);
    }

    // One device may offer both; each capability answers from its own keys.
    void bothOnOneDevice()
    {
        Device device(udiOf("camera_player"));
        Camera *camera = device.asInterface<Camera>();
        PortableMediaPlayer *player = device.asInterface<PortableMediaPlayer>();
        QVERIFY(camera && player);
        // The two classes are unrelated to the compiler, so the pointers are compared as their
        // common base, QObject.
        QVERIFY(static_cast<QObject *>(camera) != static_cast<QObject *>(player));
        QCOMPARE(camera->supportedProtocols(), QStringList{QStringLiteral("ptp")});
        QCOMPARE(player->supportedProtocols(), QStringList{QStringLiteral("mtp")});
    }

    void defaultsWithoutBackend()
    {
        Device cameraDevice(udiOf("camera"));
        Camera *camera = cameraDevice.asInterface<Camera>();
        Device playerDevice(udiOf("player"));
        PortableMediaPlayer *player = playerDevice.asInterface<PortableMediaPlayer>();
        QVERIFY(camera && player);
        // Only the backend objects go; the public objects stay and have to answer with defaults
        // from here on.
        delete KaldoTest::backendObject(camera);
        delete KaldoTest::backendObject(player);

        QVERIFY(!camera->isValid());
        // With no backend the list has no entry at all, unlike the bare camera's list, which holds
        // one empty string.
        QCOMPARE(camera->supportedProtocols(), QStringList());
        QCOMPARE(camera->supportedDrivers(), QStringList());
        QCOMPARE(camera->driverHandle(QStringLiteral("gphoto")), QVariant());
        QCOMPARE(camera->property("supportedDrivers").toStringList(), QStringList());
        QVERIFY(!player->isValid());
        QCOMPARE(player->supportedProtocols(), QStringList());
        QCOMPARE(player->supportedDrivers(QStringLiteral("mtp")), QStringList());
        QCOMPARE(player->driverHandle(QStringLiteral("mtp")), QVariant());
        QCOMPARE(player->property("supportedProtocols").toStringList(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCameraAndPlayer)
#include "tst_cameraandplayer.moc"
