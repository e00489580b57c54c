// What the five capabilities' fake classes share: which class the fake
// device creates for each type, and the names each object answers to when
// the frontend casts it by name.

#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakecamera.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakenetworkshare.h>
#include <Kaldo/backends/fake/fakeportablemediaplayer.h>
#include <Kaldo/backends/fake/fakeprocessor.h>

#include "capabilitytest.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

using Kaldo::DeviceInterface;
using namespace Kaldo::Backends::Fake;

Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

class TestFakeCapabilities : public QObject
{
    Q_OBJECT

private:
    enum Answer {
        Null,
        Self,
        Contract,
        Root,
    };

    // What a cast of @p object by @p name should give for @p answer.
    static void *expectedCast(QObject *object, DeviceInterface::Type type, Answer answer)
    {
        switch (answer) {
        case Null:
            return nullptr;
        case Self:
            return object;
        case Root:
            return static_cast<Kaldo::Ifaces::DeviceInterface *>(qobject_cast<FakeDeviceInterface *>(object));
        case Contract:
            break;
        }
        switch (type) {
        case DeviceInterface::Battery:
            return static_cast<Kaldo::Ifaces::Battery *>(qobject_cast<FakeBattery *>(object));
        case DeviceInterface::Processor:
            return static_cast<Kaldo::Ifaces::Processor *>(qobject_cast<FakeProcessor *>(object));
        case DeviceInterface::Camera:
            return static_cast<Kaldo::Ifaces::Camera *>(qobject_cast<FakeCamera *>(object));
        case DeviceInterface::PortableMediaPlayer:
            return static_cast<Kaldo::Ifaces::PortableMediaPlayer *>(qobject_cast<FakePortableMediaPlayer *>(object));
        case DeviceInterface::NetworkShare:
            return static_cast<Kaldo::Ifaces::NetworkShare *>(qobject_cast<FakeNetworkShare *>(object));
        default:
            return nullptr;
        }
    }

private Q_SLOTS:
    void createdClass_data()
    {
        QTest::addColumn<DeviceInterface::Type>("type");
        QTest::addColumn<QString>("className");

        QTest::newRow("Battery") << DeviceInterface::Battery << QStringLiteral("Kaldo::Backends::Fake::FakeBattery");
        QTest::newRow("Processor") << DeviceInterface::Processor << QStringLiteral("Kaldo::Backends::Fake::FakeProcessor");
        QTest::newRow("Camera") << DeviceInterface::Camera << QStringLiteral("Kaldo::Backends::Fake::FakeCamera");
        QTest::newRow("PortableMediaPlayer") << DeviceInterface::PortableMediaPlayer << QStringLiteral("Kaldo::Backends::Fake::FakePortableMediaPlayer");
        QTest::newRow("NetworkShare") << DeviceInterface::NetworkShare << QStringLiteral("Kaldo::Backends::Fake::FakeNetworkShare");
    }

    void createdClass()
    {
        QFETCH(DeviceInterface::Type, type);
        QFETCH(QString, className);

        auto device = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(type));
        QObject *first = device->createDeviceInterface(type);
        QVERIFY(first);
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
        QCOMPARE(first->parent(), device.get());
        QCOMPARE(qobject_cast<FakeDeviceInterface *>(first)->owningDevice(), device.get());
        QObject *second = device->createDeviceInterface(type);
        QVERIFY(second && second != first);

        // A device whose interface list does not name the type makes nothing.
        auto other = KaldoTest::makeFakeDevice(QStringLiteral("Block"));
        QVERIFY(!other->createDeviceInterface(type));
        auto lowerCase = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(type).toLower());
        QVERIFY(!lowerCase->createDeviceInterface(type));

        // The objects go with their device.
        QPointer<QObject> tracked(first);
        device.reset();
        QVERIFY(tracked.isNull());
    }

    void castByName_data()
    {
        QTest::addColumn<DeviceInterface::Type>("type");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("answer");

        struct Family {
            DeviceInterface::Type type;
            const char *fakeClass;
            const char *contract;
            const char *identifier;
        };
        const Family families[] = {
            {DeviceInterface::Battery, "Kaldo::Backends::Fake::FakeBattery", "Kaldo::Ifaces::Battery", "org.zorv.Kaldo.Ifaces.Battery/0.3"},
            {DeviceInterface::Processor, "Kaldo::Backends::Fake::FakeProcessor", "Kaldo::Ifaces::Processor", "org.zorv.Kaldo.Ifaces.Processor/0.1"},
            {DeviceInterface::Camera, "Kaldo::Backends::Fake::FakeCamera", "Kaldo::Ifaces::Camera", "org.zorv.Kaldo.Ifaces.Camera/0.1"},
            {DeviceInterface::PortableMediaPlayer, "Kaldo::Backends::Fake::FakePortableMediaPlayer", "Kaldo::Ifaces::PortableMediaPlayer",
             "org.zorv.Kaldo.Ifaces.PortableMediaPlayer/0.1"},
            {DeviceInterface::NetworkShare, "Kaldo::Backends::Fake::FakeNetworkShare", "Kaldo::Ifaces::NetworkShare", "org.zorv.Kaldo.Ifaces.NetworkShare/0.1"},
        };
        for (const Family &family : families) {
            const auto row = [&family](const char *name, Answer answer) {
                QTest::addRow("%s by %s", family.fakeClass + 23, name) << family.type << QByteArray(name) << int(answer);
            };
            row(family.fakeClass, Self);
            row(family.contract, Contract);
            row(family.identifier, Contract);
            row("Kaldo::Backends::Fake::FakeDeviceInterface", Self);
            row("Kaldo::Ifaces::DeviceInterface", Root);
            row("org.zorv.Kaldo.Ifaces.DeviceInterface/0.1", Root);
            row("QObject", Self);
            row("org.zorv.Kaldo.Ifaces.Block/0.1", Null);
            row("org.zorv.Kaldo.Ifaces.GenericInterface/0.1", Null);
            // Each capability only through its own class.
            for (const Family &other : families) {
                if (other.type != family.type) {
                    row(other.identifier, Null);
                    row(other.fakeClass, Null);
                }
            }
        }
        // Identifiers are exact: the battery's ends in /0.3.
        QTest::newRow("Battery by /0.1") << DeviceInterface::Battery << QByteArray("org.zorv.Kaldo.Ifaces.Battery/0.1") << int(Null);
        QTest::newRow("Processor by lower case") << DeviceInterface::Processor << QByteArray("org.zorv.kaldo.ifaces.processor/0.1") << int(Null);
    }

    void castByName()
    {
        QFETCH(DeviceInterface::Type, type);
        QFETCH(QByteArray, name);
        QFETCH(int, answer);

        auto device = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(type));
        QObject *object = device->createDeviceInterface(type);
        QVERIFY(object);
        QVERIFY(expectedCast(object, type, Self) != nullptr);
        QCOMPARE(object->qt_metacast(name.constData()), expectedCast(object, type, Answer(answer)));
    }
};

QTEST_GUILESS_MAIN(TestFakeCapabilities)
#include "tst_fakecapabilities.moc"
