// What the battery, processor, camera, media player and network share share
// in the frontend: the factory row that wraps each backend object in its
// public class, and the example laptop's values for them.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>
#include <Kaldo/camera.h>
#include <Kaldo/device.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/processor.h>

#include "capabilitytest.h"
#include "device_p.h"
#include "kaldotest.h"

#include <QtTest/QTest>

using namespace Kaldo;

Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

class TestCapabilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    void publicClass_data()
    {
        QTest::addColumn<QString>("udi");
        QTest::addColumn<DeviceInterface::Type>("type");
        QTest::addColumn<int>("interfaceType");
        QTest::addColumn<QByteArray>("className");

        const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
        QTest::newRow("Battery") << prefix + QStringLiteral("battery_full") << DeviceInterface::Battery << int(Battery::interfaceType())
                                 << QByteArray("Kaldo::Battery");
        QTest::newRow("Processor") << prefix + QStringLiteral("cpu0") << DeviceInterface::Processor << int(Processor::interfaceType())
                                   << QByteArray("Kaldo::Processor");
        QTest::newRow("Camera") << prefix + QStringLiteral("camera") << DeviceInterface::Camera << int(Camera::interfaceType()) << QByteArray("Kaldo::Camera");
        QTest::newRow("PortableMediaPlayer") << prefix + QStringLiteral("player") << DeviceInterface::PortableMediaPlayer
                                             << int(PortableMediaPlayer::interfaceType()) << QByteArray("Kaldo::PortableMediaPlayer");
        QTest::newRow("NetworkShare") << prefix + QStringLiteral("share_nfs") << DeviceInterface::NetworkShare << int(NetworkShare::interfaceType())
                                      << QByteArray("Kaldo::NetworkShare");
    }

    void publicClass()
    {
        QFETCH(QString, udi);
        QFETCH(DeviceInterface::Type, type);
        QFETCH(int, interfaceType);
        QFETCH(QByteArray, className);

        QCOMPARE(interfaceType, int(type));
        Device device(udi);
        QVERIFY(device.isDeviceInterface(type));
        DeviceInterface *iface = device.asDeviceInterface(type);
        QVERIFY(iface);
        QCOMPARE(QByteArray(iface->metaObject()->className()), className);
        QVERIFY(iface->isValid());
        // Cached: the same object again, also through another handle.
        QCOMPARE(device.asDeviceInterface(type), iface);
        QCOMPARE(Device(udi).asDeviceInterface(type), iface);

        // A device that does not offer the type has no such interface.
        Device computer(QStringLiteral("/org/zorv/kaldo/fakehw/computer"));
        QVERIFY(!computer.isDeviceInterface(type));
        QVERIFY(!computer.asDeviceInterface(type));
    }

    void typedConveniences()
    {
        Device battery(QStringLiteral("/org/zorv/kaldo/fakehw/battery_full"));
        QVERIFY(battery.hasInterface<Battery>());
        QVERIFY(!battery.hasInterface<Processor>());
        QVERIFY(battery.asInterface<Battery>());
        QVERIFY(!battery.asInterface<Camera>());
        const Device constHandle(QStringLiteral("/org/zorv/kaldo/fakehw/share_nfs"));
        const NetworkShare *share = constHandle.asInterface<NetworkShare>();
        QVERIFY(share);
        QCOMPARE(share->type(), NetworkShare::Nfs);
    }

    // A backend object that implements another capability's contract is not
    // wrapped: each capability only through its own class.
    void foreignBackendIsRefused_data()
    {
        QTest::addColumn<DeviceInterface::Type>("wanted");
        QTest::addColumn<DeviceInterface::Type>("offered");

        QTest::newRow("camera from a player") << DeviceInterface::Camera << DeviceInterface::PortableMediaPlayer;
        QTest::newRow("player from a camera") << DeviceInterface::PortableMediaPlayer << DeviceInterface::Camera;
        QTest::newRow("battery from a processor") << DeviceInterface::Battery << DeviceInterface::Processor;
        QTest::newRow("processor from a share") << DeviceInterface::Processor << DeviceInterface::NetworkShare;
        QTest::newRow("share from a battery") << DeviceInterface::NetworkShare << DeviceInterface::Battery;
        QTest::newRow("battery from a generic interface") << DeviceInterface::Battery << DeviceInterface::GenericInterface;
    }

    void foreignBackendIsRefused()
    {
        QFETCH(DeviceInterface::Type, wanted);
        QFETCH(DeviceInterface::Type, offered);

        auto device = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(wanted) + QLatin1Char(',') + DeviceInterface::typeToString(offered));
        QObject *foreign = device->createDeviceInterface(offered);
        QVERIFY(foreign);
        QVERIFY(!DevicePrivate::createPublicInterface(wanted, foreign));

        QObject *own = device->createDeviceInterface(wanted);
        DeviceInterface *wrapped = DevicePrivate::createPublicInterface(wanted, own);
        QVERIFY(wrapped);
        delete wrapped;
    }

    // The bundled example machine reads without surprises.
    void exampleLaptop()
    {
        KaldoTest::runWithMachine(KaldoTest::exampleMachine("laptop.xml"), [] {
            const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

            const QList<Device> processors = Device::listFromType(DeviceInterface::Processor);
            QCOMPARE(processors.size(), 2);
            for (int i = 0; i < 2; ++i) {
                const Processor *processor = processors.at(i).asInterface<Processor>();
                QVERIFY(processor);
                QCOMPARE(processor->number(), i);
                QCOMPARE(processor->maxSpeed(), 2400);
                QVERIFY(processor->canChangeFrequency());
                QCOMPARE(int(processor->instructionSets()), 0x1f);
            }

            Device batteryDevice(prefix + QStringLiteral("acpi_BAT0"));
            const Battery *battery = batteryDevice.asInterface<Battery>();
            QVERIFY(battery);
            QVERIFY(battery->isPresent());
            QCOMPARE(battery->type(), Battery::PrimaryBattery);
            QCOMPARE(battery->chargePercent(), 80);
            QCOMPARE(battery->chargeState(), Battery::Discharging);
            QCOMPARE(battery->technology(), Battery::LithiumIon);
            QCOMPARE(battery->capacity(), 92);
            QCOMPARE(battery->timeToEmpty(), qlonglong(12600));
            QCOMPARE(battery->remainingTime(), qlonglong(12600));
            QCOMPARE(battery->energyFull(), 51.5);
            QCOMPARE(battery->serial(), QStringLiteral("NC-4410-22871"));

            Device cameraDevice(prefix + QStringLiteral("usb_device_camera"));
            const Camera *camera = cameraDevice.asInterface<Camera>();
            QVERIFY(camera);
            QCOMPARE(camera->supportedProtocols(), QStringList{QStringLiteral("ptp")});
            QCOMPARE(camera->supportedDrivers(), QStringList{QStringLiteral("gphoto")});

            Device playerDevice(prefix + QStringLiteral("usb_device_player"));
            const PortableMediaPlayer *player = playerDevice.asInterface<PortableMediaPlayer>();
            QVERIFY(player);
            QCOMPARE(player->supportedProtocols(), (QStringList{QStringLiteral("mtp"), QStringLiteral("storage")}));
            QCOMPARE(player->supportedDrivers(), (QStringList{QStringLiteral("mtp"), QStringLiteral("usb-storage")}));

            Device shareDevice(prefix + QStringLiteral("nfs_share_projects"));
            const NetworkShare *share = shareDevice.asInterface<NetworkShare>();
            QVERIFY(share);
            QCOMPARE(share->type(), NetworkShare::Nfs);
            QCOMPARE(share->url(), QUrl(QStringLiteral("nfs://fileserver.example.net/export/projects")));
        });
    }
};

QTEST_GUILESS_MAIN(TestCapabilities)
#include "tst_capabilities.moc"
