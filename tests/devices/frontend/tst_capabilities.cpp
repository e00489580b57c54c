// SPDX-License-Identifier: MIT
// What the twelve public interface classes share, as one table: their
// meta-objects (class, base, properties, signals, enumerations), the factory
// row that wraps each backend object in its public class, and the example
// laptop's values for the capabilities. Each class's own file tests what it
// answers for its keys.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/camera.h>
#include <Kaldo/device.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include "capabilitytest.h"
#include "device_p.h"
#include "kaldotest.h"

#include <QtTest/QTest>

using namespace Kaldo;

// Holds the public interface classes to one table, families(), whose rows give a type, its class,
// the expected meta-object content and a laptop device that offers it. metaObject() and
// publicClass() run once per row and fetch an index into that table: the first compares the static
// meta-object, the second asks a real Device for the interface. The remaining tests cover the
// typed calls, the refusal of another capability's backend object and the laptop's exact values.
// initTestCase() selects capabilities.xml, and tests that need the laptop switch to it through
// runWithMachine().
Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

namespace
{
// One public interface class.
struct Family {
    // The type that is asked of the device, given by hand in each row so that it can be checked
    // against the class's own answer.
    DeviceInterface::Type type;
    // What the class's interfaceType() answers.
    DeviceInterface::Type interfaceType;
    // Includes the namespace, as QMetaObject::className() reports it.
    const char *className;
    // Compared by address with the meta-object of the interface a device hands out, so a base
    // class in its place does not pass.
    const QMetaObject *meta;
    // The direct base. It is DeviceInterface except for OpticalDrive, which derives from
    // StorageDrive, and OpticalDisc, which derives from StorageVolume.
    const QMetaObject *base;
    // A device of examples/machines/laptop.xml that offers the type.
    const char *laptopDevice;
    // As KaldoTest::ownProperties() and ownMethods() list them.
    QStringList properties;
    // Each entry is the kind, the normalized signature and then the parameter names, as in "signal
    // ejectPressed(QString) udi". Renaming a parameter therefore fails the test as much as
    // changing its type.
    QStringList methods;
    // A flags type has an entry of its own beside its enumeration, such as InstructionSets after
    // InstructionSet.
    QStringList enumerators;
    // The properties that are constant, and those with a change signal; no
    // property is writable.
    QStringList constant;
    // Names alone, without the type that the entries of properties carry. A name absent from this
    // list is expected to have no change signal.
    QStringList notifying;
};

// Starts a row with what can be taken from the class itself. The string lists stay empty for the
// caller to fill, and an empty list is an expectation too: the class must then declare nothing of
// that kind.
template<class Public>
Family family(DeviceInterface::Type type, const char *className, const QMetaObject *base, const char *laptopDevice)
{
    Family f;
    f.type = type;
    f.interfaceType = Public::interfaceType();
    f.className = className;
    f.meta = &Public::staticMetaObject;
    f.base = base;
    f.laptopDevice = laptopDevice;
    return f;
}

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// The table is built once, on the first call, and lives until the program ends. Tests can
// therefore hold a reference to a row, also inside a lambda. The expected lists are compared entry
// by entry, so the order within each of them matters.
const QVector<Family> &families()
{
    static const QVector<Family> all = [] {
        const QMetaObject *root = &DeviceInterface::staticMetaObject;
        QVector<Family> table;

        // This class has signals and an enumeration but no properties, so that list stays empty.
        Family generic = family<GenericInterface>(DeviceInterface::GenericInterface, "Kaldo::GenericInterface", root, "computer");
        generic.methods = QStringList{text("signal propertyChanged(QMap<QString,int>) changes"), text("signal conditionRaised(QString,QString) condition,reason")};
        generic.enumerators = QStringList{text("PropertyChange")};
        table.append(generic);

        Family processor = family<Processor>(DeviceInterface::Processor, "Kaldo::Processor", root, "acpi_CPU0");
        processor.properties = QStringList{text("int number"), text("qulonglong maxSpeed"), text("bool canChangeFrequency"), text("InstructionSets instructionSets")};
        processor.enumerators = QStringList{text("InstructionSet"), text("InstructionSets")};
        table.append(processor);

        // Names the same laptop disk as the StorageDrive row; one device can offer several types.
        Family block = family<Block>(DeviceInterface::Block, "Kaldo::Block", root, "storage_serial_HD56890I");
        block.properties = QStringList{text("int major"), text("int minor"), text("QString device")};
        table.append(block);

        // The home volume serves here and in the StorageVolume row. Both classes declare an
        // "ignored" property, and each row lists its own.
        Family access = family<StorageAccess>(DeviceInterface::StorageAccess, "Kaldo::StorageAccess", root, "volume_uuid_home");
        access.properties = QStringList{text("bool accessible"), text("QString filePath"), text("bool ignored"), text("bool encrypted")};
        access.methods = QStringList{text("signal accessibilityChanged(bool,QString) accessible,udi"),
                                     text("signal setupDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                     text("signal teardownDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                     text("signal setupRequested(QString) udi"), text("signal teardownRequested(QString) udi")};
        table.append(access);

        Family drive = family<StorageDrive>(DeviceInterface::StorageDrive, "Kaldo::StorageDrive", root, "storage_serial_HD56890I");
        drive.properties = QStringList{text("Bus bus"),          text("DriveType driveType"), text("bool removable"),
                                       text("bool hotpluggable"), text("bool inUse"),          text("qulonglong size")};
        drive.enumerators = QStringList{text("Bus"), text("DriveType")};
        table.append(drive);

        // The base is StorageDrive, and the lists hold only what OpticalDrive adds. The six
        // inherited properties, such as "removable" and "size", belong to the StorageDrive row and
        // must not be repeated here.
        Family optical = family<OpticalDrive>(DeviceInterface::OpticalDrive, "Kaldo::OpticalDrive", &StorageDrive::staticMetaObject, "storage_model_DVDRW");
        optical.properties = QStringList{text("MediumTypes supportedMedia"), text("int readSpeed"), text("int writeSpeed"), text("QList<int> writeSpeeds")};
        optical.methods = QStringList{text("signal ejectPressed(QString) udi"), text("signal ejectDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                      text("signal ejectRequested(QString) udi")};
        optical.enumerators = QStringList{text("MediumType"), text("MediumTypes")};
        table.append(optical);

        Family volume = family<StorageVolume>(DeviceInterface::StorageVolume, "Kaldo::StorageVolume", root, "volume_uuid_home");
        volume.properties = QStringList{text("bool ignored"), text("UsageType usage"), text("QString fsType"),
                                        text("QString label"), text("QString uuid"),    text("qulonglong size")};
        volume.enumerators = QStringList{text("UsageType")};
        table.append(volume);

        // As with the optical drive, what comes from the base, here StorageVolume, is left out.
        // "capacity" is the disc's own property, while "size" is inherited.
        Family disc = family<OpticalDisc>(DeviceInterface::OpticalDisc, "Kaldo::OpticalDisc", &StorageVolume::staticMetaObject, "volume_label_HOLIDAY_2026");
        disc.properties = QStringList{text("ContentTypes availableContent"), text("DiscType discType"), text("bool appendable"),
                                      text("bool blank"),                    text("bool rewritable"), text("qulonglong capacity")};
        disc.enumerators = QStringList{text("ContentType"), text("ContentTypes"), text("DiscType")};
        table.append(disc);

        // The camera and the media player have the same properties.
        const QStringList player = {text("QStringList supportedProtocols"), text("QStringList supportedDrivers")};
        // The class has no signals or enumerations of its own, so only the properties are filled
        // in.
        Family camera = family<Camera>(DeviceInterface::Camera, "Kaldo::Camera", root, "usb_device_camera");
        camera.properties = player;
        table.append(camera);

        Family media = family<PortableMediaPlayer>(DeviceInterface::PortableMediaPlayer, "Kaldo::PortableMediaPlayer", root, "usb_device_player");
        media.properties = player;
        table.append(media);

        // The one row with constant and notifying properties; in the others both lists are empty,
        // which demands that no property is either.
        Family battery = family<Battery>(DeviceInterface::Battery, "Kaldo::Battery", root, "acpi_BAT0");
        battery.properties = QStringList{
            text("bool present"),         text("BatteryType type"),     text("int chargePercent"),    text("int capacity"),
            text("bool rechargeable"),    text("bool powerSupply"),     text("ChargeState chargeState"), text("qlonglong timeToEmpty"),
            text("qlonglong timeToFull"), text("double energy"),        text("double energyFull"),    text("double energyFullDesign"),
            text("double energyRate"),    text("double voltage"),       text("double temperature"),   text("Technology technology"),
            text("bool recalled"),        text("QString recallVendor"), text("QString recallUrl"),    text("QString serial"),
            text("qlonglong remainingTime"),
        };
        // There are fifteen signals for fourteen notifying properties, because chargeStateChanged
        // exists with and without the udi. Both overloads carry the state as an int, not as a
        // ChargeState.
        battery.methods = QStringList{
            text("signal presentStateChanged(bool,QString) newState,udi"),
            text("signal chargePercentChanged(int,QString) value,udi"),
            text("signal capacityChanged(int,QString) value,udi"),
            text("signal powerSupplyStateChanged(bool,QString) newState,udi"),
            text("signal chargeStateChanged(int,QString) newState,udi"),
            text("signal chargeStateChanged(int) newState"),
            text("signal timeToEmptyChanged(qlonglong,QString) time,udi"),
            text("signal timeToFullChanged(qlonglong,QString) time,udi"),
            text("signal energyChanged(double,QString) energy,udi"),
            text("signal energyFullChanged(double,QString) energy,udi"),
            text("signal energyFullDesignChanged(double,QString) energy,udi"),
            text("signal energyRateChanged(double,QString) energyRate,udi"),
            text("signal voltageChanged(double,QString) voltage,udi"),
            text("signal temperatureChanged(double,QString) temperature,udi"),
            text("signal remainingTimeChanged(qlonglong,QString) time,udi"),
        };
        battery.enumerators = QStringList{text("BatteryType"), text("ChargeState"), text("Technology")};
        // These four and the fourteen notifying ones make eighteen of the twenty-one properties.
        // The three about a recall are in neither list, so they must be neither constant nor have
        // a change signal.
        battery.constant = QStringList{text("type"), text("rechargeable"), text("technology"), text("serial")};
        battery.notifying = QStringList{text("present"),     text("chargePercent"), text("capacity"),         text("powerSupply"),
                                        text("chargeState"), text("timeToEmpty"),   text("timeToFull"),       text("energy"),
                                        text("energyFull"),  text("energyFullDesign"), text("energyRate"),    text("voltage"),
                                        text("temperature"), text("remainingTime")};
        table.append(battery);

        Family share = family<NetworkShare>(DeviceInterface::NetworkShare, "Kaldo::NetworkShare", root, "nfs_share_projects");
        share.properties = QStringList{text("ShareType type"), text("QUrl url")};
        share.enumerators = QStringList{text("ShareType")};
        table.append(share);

        return table;
    }();
    return all;
}
}

class TestCapabilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the manager is first asked for, which the next line does.
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    // The table has a row for every interface type, so that a type added to
    // the enumeration shows up here.
    void everyTypeHasARow()
    {
        // Compares the whole lists, so a missing row and a surplus one both fail.
        QCOMPARE(KaldoTest::rowTypes(families()), KaldoTest::interfaceTypes());
    }

    // What QML and predicates see: properties read through the meta-object,
    // signals connected by name, enumeration keys resolved by name.
    void metaObject_data()
    {
        KaldoTest::addTypeRows(families());
    }

    void metaObject()
    {
        // The row is fetched as an index, which keeps Family itself out of the test data and needs
        // no meta type for it.
        QFETCH(int, index);
        const Family &family = families().at(index);
        const QMetaObject *meta = family.meta;

        // QCOMPARE compares the characters of two C strings, not their addresses. The base on the
        // next line is compared by address, which works because a class has one static
        // meta-object.
        QCOMPARE(meta->className(), family.className);
        QCOMPARE(meta->superClass(), family.base);
        // Catches a class that answers with another class's type, or a row that pairs a type with
        // the wrong class.
        QCOMPARE(family.interfaceType, family.type);

        QCOMPARE(KaldoTest::ownProperties(meta), family.properties);
        // Starting at the offset skips inherited properties, objectName among them. For
        // OpticalDrive the loop visits its own four and leaves those of StorageDrive to that
        // class's row.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QString::fromLatin1(property.name());
            QVERIFY2(property.isReadable(), property.name());
            QVERIFY2(!property.isWritable(), property.name());
            // Checks both directions: a listed property has to be constant, and one that is not
            // listed must not be.
            QCOMPARE(property.isConstant(), family.constant.contains(name));
            QCOMPARE(property.hasNotifySignal(), family.notifying.contains(name));
        }

        QCOMPARE(KaldoTest::ownMethods(meta), family.methods);

        QStringList enumerators;
        // Here too the offset leaves out what the base classes declare.
        for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i) {
            enumerators.append(QString::fromLatin1(meta->enumerator(i).name()));
        }
        QCOMPARE(enumerators, family.enumerators);
    }

    void publicClass_data()
    {
        KaldoTest::addTypeRows(families());
    }

    void publicClass()
    {
        QFETCH(int, index);
        const Family &family = families().at(index);

        // Runs the checks with the laptop as the machine in place of capabilities.xml. A failing
        // QVERIFY or QCOMPARE returns from the lambda only, so code placed after this call would
        // still run.
        KaldoTest::runWithMachine(KaldoTest::exampleMachine("laptop.xml"), [&family] {
            const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(family.laptopDevice);
            Device device(udi);
            // The cheap question and the actual interface have to agree: the device says yes here
            // and must then hand out an object.
            QVERIFY(device.isDeviceInterface(family.type));
            DeviceInterface *iface = device.asDeviceInterface(family.type);
            QVERIFY(iface);
            // An exact match of class. An optical drive wrapped as a plain StorageDrive would be a
            // valid interface but would fail here.
            QCOMPARE(iface->metaObject(), family.meta);
            QVERIFY(iface->isValid());
            // Cached: the same object again, also through another handle.
            QCOMPARE(device.asDeviceInterface(family.type), iface);
            QCOMPARE(Device(udi).asDeviceInterface(family.type), iface);

            // A device that does not offer the type has no such interface;
            // every device offers the generic interface.
            if (family.type != DeviceInterface::GenericInterface) {
                // The computer is the counterexample for the other eleven types. It is itself the
                // device of the generic row, which is why that row skips this part.
                Device computer(QStringLiteral("/org/zorv/kaldo/fakehw/computer"));
                QVERIFY(!computer.isDeviceInterface(family.type));
                QVERIFY(!computer.asDeviceInterface(family.type));
            }
        });
    }

    // Uses devices of capabilities.xml, since it runs outside runWithMachine(). The template calls
    // take the type from the class, so no enumerator is passed.
    void typedConveniences()
    {
        Device battery(QStringLiteral("/org/zorv/kaldo/fakehw/battery_full"));
        QVERIFY(battery.hasInterface<Battery>());
        QVERIFY(!battery.hasInterface<Processor>());
        QVERIFY(battery.asInterface<Battery>());
        QVERIFY(!battery.asInterface<Camera>());
        // A const handle has to give out the interface as well.
        const Device constHandle(QStringLiteral("/org/zorv/kaldo/fakehw/share_nfs"));
        const NetworkShare *share = constHandle.asInterface<NetworkShare>();
        QVERIFY(share);
        QCOMPARE(share->type(), NetworkShare::Nfs);
    }

    // A backend object that implements another capability's contract is not
    // wrapped: each capability only through its own class.
    void foreignBackendIsRefused_data()
    {
        // A column of this type needs the Q_DECLARE_METATYPE at the top. "wanted" is the type
        // given to the factory, "offered" the type of the backend object handed to it.
        QTest::addColumn<DeviceInterface::Type>("wanted");
        QTest::addColumn<DeviceInterface::Type>("offered");

        QTest::newRow("camera from a player") << DeviceInterface::Camera << DeviceInterface::PortableMediaPlayer;
        QTest::newRow("player from a camera") << DeviceInterface::PortableMediaPlayer << DeviceInterface::Camera;
        QTest::newRow("battery from a processor") << DeviceInterface::Battery << DeviceInterface::Processor;
        QTest::newRow("processor from a share") << DeviceInterface::Processor << DeviceInterface::NetworkShare;
        QTest::newRow("share from a battery") << DeviceInterface::NetworkShare << DeviceInterface::Battery;
        QTest::newRow("battery from a generic interface") << DeviceInterface::Battery << DeviceInterface::GenericInterface;
        // The storage pairs are tried in both directions, so neither class may accept the other's
        // object.
        QTest::newRow("block from a storage access") << DeviceInterface::Block << DeviceInterface::StorageAccess;
        QTest::newRow("storage access from a block") << DeviceInterface::StorageAccess << DeviceInterface::Block;
        QTest::newRow("storage drive from a volume") << DeviceInterface::StorageDrive << DeviceInterface::StorageVolume;
        QTest::newRow("volume from a storage drive") << DeviceInterface::StorageVolume << DeviceInterface::StorageDrive;
        // A base's object is not one of the derived class.
        QTest::newRow("optical drive from a storage drive") << DeviceInterface::OpticalDrive << DeviceInterface::StorageDrive;
        QTest::newRow("optical disc from a volume") << DeviceInterface::OpticalDisc << DeviceInterface::StorageVolume;
    }

    void foreignBackendIsRefused()
    {
        QFETCH(DeviceInterface::Type, wanted);
        QFETCH(DeviceInterface::Type, offered);

        // The fake device lists both types, as in "Camera,PortableMediaPlayer", so it can create a
        // backend object for either. A refusal below then comes from the factory and not from a
        // device that lacks the type.
        auto device = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(wanted) + QLatin1Char(',') + DeviceInterface::typeToString(offered));
        QObject *foreign = device->createDeviceInterface(offered);
        QVERIFY(foreign);
        // Refusal is a null pointer, not an invalid interface.
        QVERIFY(!DevicePrivate::createPublicInterface(wanted, foreign));

        // The counter-check: the same device and the same wanted type succeed with the matching
        // object, so a factory that refused everything would not pass.
        QObject *own = device->createDeviceInterface(wanted);
        DeviceInterface *wrapped = DevicePrivate::createPublicInterface(wanted, own);
        QVERIFY(wrapped);
        // The factory returns a plain pointer, and the test disposes of the wrapper itself.
        delete wrapped;
    }

    // The bundled example machine reads without surprises.
    void exampleLaptop()
    {
        KaldoTest::runWithMachine(KaldoTest::exampleMachine("laptop.xml"), [] {
            const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

            // The order of the list matters here, because the loop expects the processor at
            // position i to have the number i.
            const QList<Device> processors = Device::listFromType(DeviceInterface::Processor);
            // Also guards the loop, which reads positions 0 and 1 without a check of its own.
            QCOMPARE(processors.size(), 2);
            for (int i = 0; i < 2; ++i) {
                const Processor *processor = processors.at(i).asInterface<Processor>();
                QVERIFY(processor);
                QCOMPARE(processor->number(), i);
                QCOMPARE(processor->maxSpeed(), 2400);
                QVERIFY(processor->canChangeFrequency());
                // The flags are compared as a number: 0x1f is 31, or 16 + 8 + 4 + 2 + 1, so the
                // five lowest bits are set and no other.
                QCOMPARE(int(processor->instructionSets()), 0x1f);
            }

            Device batteryDevice(prefix + QStringLiteral("acpi_BAT0"));
            const Battery *battery = batteryDevice.asInterface<Battery>();
            QVERIFY(battery);
            QVERIFY(battery->isPresent());
            QCOMPARE(battery->type(), Battery::PrimaryBattery);
            // The charge and the capacity are separate values: this battery has 80 for the first
            // and 92 for the second.
            QCOMPARE(battery->chargePercent(), 80);
            QCOMPARE(battery->chargeState(), Battery::Discharging);
            QCOMPARE(battery->technology(), Battery::LithiumIon);
            QCOMPARE(battery->capacity(), 92);
            QCOMPARE(battery->timeToEmpty(), qlonglong(12600));
            // For this discharging battery the remaining time equals the time to empty.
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
            // The extra parentheses are needed because the preprocessor does not treat braces as
            // grouping; the comma between the two entries would otherwise split the macro's
            // arguments. The one-entry lists of the camera need none.
            QCOMPARE(player->supportedProtocols(), (QStringList{QStringLiteral("mtp"), QStringLiteral("storage")}));
            QCOMPARE(player->supportedDrivers(), (QStringList{QStringLiteral("mtp"), QStringLiteral("usb-storage")}));

            Device shareDevice(prefix + QStringLiteral("nfs_share_projects"));
            const NetworkShare *share = shareDevice.asInterface<NetworkShare>();
            QVERIFY(share);
            QCOMPARE(share->type(), NetworkShare::Nfs);
            // Compared as a QUrl, the type of the property, and not as text.
            QCOMPARE(share->url(), QUrl(QStringLiteral("nfs://fileserver.example.net/export/projects")));
        });
    }
};

QTEST_GUILESS_MAIN(TestCapabilities)
#include "tst_capabilities.moc"
