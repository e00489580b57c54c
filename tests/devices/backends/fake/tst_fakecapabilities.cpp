// SPDX-License-Identifier: MIT
// What the twelve fake interface classes share, as one table: which class
// the fake device creates for each type, the names each object answers to
// when the frontend casts it by name, and the methods a caller reaches by
// name. Each class's own file tests how it converts its keys.

#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/backends/fake/fakecamera.h>
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakegenericinterface.h>
#include <Kaldo/backends/fake/fakenetworkshare.h>
#include <Kaldo/backends/fake/fakeopticaldisc.h>
#include <Kaldo/backends/fake/fakeportablemediaplayer.h>
#include <Kaldo/backends/fake/fakeprocessor.h>
#include <Kaldo/backends/fake/fakestorage.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>
#include <Kaldo/backends/fake/fakevolume.h>

#include "capabilitytest.h"
#include "kaldotest.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <functional>

using Kaldo::DeviceInterface;
using namespace Kaldo::Backends::Fake;

Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

namespace
{
// A method called by name on an object of the family, and the check of
// what it answers.
struct Call {
    // Used only in the failure message of methodsByName(). The check carries its own copy of the
    // pointer.
    const char *method;
    // QVERIFY and QCOMPARE leave only the function they stand in. After a failed check the caller
    // goes on running, so it must ask QTest::currentTestFailed() itself.
    std::function<void(QObject *)> check;
};

// A call of @p method, whose return type is @p typeName, that answers @p expected.
template<class T>
Call returns(const char *method, const char *typeName, const T &expected)
{
    // Captures both char pointers as they are, so callers must pass string literals or other text
    // that outlives the table. The expected value is copied into the closure.
    return Call{method, [method, typeName, expected](QObject *object) {
                    T result{};
                    // The return type's name is passed by hand because Q_RETURN_ARG(T, result)
                    // would turn the template parameter itself into the text "T" in Qt 5.
                    // invokeMethod() matches the name against the declared return type, so an enum
                    // needs its full spelling, such as "Kaldo::StorageDrive::Bus".
                    QVERIFY(QMetaObject::invokeMethod(object, method, QReturnArgument<T>(typeName, result)));
                    QCOMPARE(result, expected);
                }};
}

// One fake interface class: its names, how to reach it by C++ casts (which,
// unlike casts by name, do not ask the object), its own methods, and a
// device to call them on.
struct Family {
    // Also selects the device: deviceOf() turns it into the name for the interface list, and the
    // tests pass it to createDeviceInterface().
    DeviceInterface::Type type;
    const char *fakeClass;
    // The C++ name of the abstract interface and, below it, the versioned identifier. castByName()
    // expects both to lead to the same address.
    const char *contract;
    const char *identifier;
    // Must be the exact meta-object of the created object. The method checks also take their
    // offsets from it, so they see what this class adds and not what it inherits.
    const QMetaObject *meta;
    // Gives the address of the object as the fake class, or null when the object is not of that
    // class or one derived from it.
    void *(*asFake)(QObject *);
    // Kept apart from asFake because the contract is another base class of the fake one. Its part
    // of the object can lie at a different address, and a void pointer no longer knows how to
    // adjust.
    void *(*asContract)(QObject *);
    // As "kind returnType signature parameters", the return type left out for void.
    QStringList methods;
    // Plain signatures without kind, return type or parameter names, since they are compared with
    // QMetaMethod::methodSignature(). Such a method is listed in methods as well.
    QStringList privateMethods;
    // Names that are no method of the class, not even an inherited one.
    QStringList absent;
    // Put on the device by deviceOf(), so the answers expected in calls must follow from these
    // texts.
    QVariantMap properties;
    QList<Call> calls;
};

// Fills in what follows from the two classes and leaves the method lists, properties and calls to
// the caller. The lambdas capture nothing, which lets them convert to plain function pointers, and
// each instantiation gets its own pair. Both names are stored as pointers, so pass literals.
template<class Fake, class Contract>
Family family(DeviceInterface::Type type, const char *contract, const char *identifier)
{
    Family f;
    f.type = type;
    f.fakeClass = Fake::staticMetaObject.className();
    f.contract = contract;
    f.identifier = identifier;
    f.meta = &Fake::staticMetaObject;
    f.asFake = [](QObject *object) -> void * {
        return qobject_cast<Fake *>(object);
    };
    f.asContract = [](QObject *object) -> void * {
        // The path goes from QObject to the fake class and only then to the contract. The second
        // step is a static_cast, which applies the address offset known at compile time without
        // asking the object by name. The result can therefore serve as an independent expectation
        // for qt_metacast().
        Fake *fake = qobject_cast<Fake *>(object);
        return fake ? static_cast<Contract *>(fake) : nullptr;
    };
    return f;
}

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Built once, on the first call, and constant from then on, so tests may keep references to rows.
// A row's position is the "index" that the data functions hand to the tests. The strings in
// methods must follow the order of the meta-object, where moc puts signals before slots, because
// methodsByName() compares the lists entry by entry.
const QVector<Family> &families()
{
    static const QVector<Family> all = [] {
        QVector<Family> table;

        Family generic = family<FakeGenericInterface, Kaldo::Ifaces::GenericInterface>(DeviceInterface::GenericInterface, "Kaldo::Ifaces::GenericInterface",
                                                                                         "org.zorv.Kaldo.Ifaces.GenericInterface/0.1");
        // Signals return void, so no type stands between the kind and the signature.
        generic.methods = QStringList{text("signal propertyChanged(QMap<QString,int>) changes"), text("signal conditionRaised(QString,QString) condition,reason")};
        table.append(generic);

        Family processor = family<FakeProcessor, Kaldo::Ifaces::Processor>(DeviceInterface::Processor, "Kaldo::Ifaces::Processor",
                                                                           "org.zorv.Kaldo.Ifaces.Processor/0.1");
        processor.methods = QStringList{text("slot int number()"), text("slot int maxSpeed()"), text("slot bool canChangeFrequency()"),
                                        text("slot Kaldo::Processor::InstructionSets instructionSets()")};
        // Properties are texts, as a device description would hold them. The call shows that the
        // class converts "2400" to the number 2400.
        processor.properties = {{text("maxSpeed"), text("2400")}};
        processor.calls = {returns("maxSpeed", "int", 2400)};
        table.append(processor);

        Family block = family<FakeBlock, Kaldo::Ifaces::Block>(DeviceInterface::Block, "Kaldo::Ifaces::Block", "org.zorv.Kaldo.Ifaces.Block/0.1");
        block.methods = QStringList{text("slot int deviceMajor()"), text("slot int deviceMinor()"), text("slot QString device()")};
        block.properties = {{text("major"), text("8")}, {text("minor"), text("17")}, {text("device"), text("/dev/sdb1")}};
        block.calls = {returns("deviceMajor", "int", 8), returns("deviceMinor", "int", 17), returns("device", "QString", text("/dev/sdb1"))};
        table.append(block);

        Family access = family<FakeStorageAccess, Kaldo::Ifaces::StorageAccess>(DeviceInterface::StorageAccess, "Kaldo::Ifaces::StorageAccess",
                                                                                "org.zorv.Kaldo.Ifaces.StorageAccess/0.1");
        access.methods = QStringList{text("signal accessibilityChanged(bool,QString) accessible,udi"),
                                     text("signal setupDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                     text("signal teardownDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                     text("signal setupRequested(QString) udi"),
                                     text("signal teardownRequested(QString) udi"),
                                     text("slot bool setup()"),
                                     text("slot bool teardown()"),
                                     text("slot onPropertyChanged(QMap<QString,int>) changes")};
        // moc records private slots too, so this one appears among the class's methods and can be
        // told apart only by its access.
        access.privateMethods = QStringList{text("onPropertyChanged(QMap<QString,int>)")};
        access.calls = {returns("setup", "bool", true)};
        table.append(access);

        Family drive = family<FakeStorage, Kaldo::Ifaces::StorageDrive>(DeviceInterface::StorageDrive, "Kaldo::Ifaces::StorageDrive",
                                                                        "org.zorv.Kaldo.Ifaces.StorageDrive/0.1");
        drive.methods = QStringList{text("slot Kaldo::StorageDrive::Bus bus()"), text("slot Kaldo::StorageDrive::DriveType driveType()"),
                                    text("slot bool isRemovable()"), text("slot bool isHotpluggable()"), text("slot qulonglong size()")};
        drive.properties = {{text("bus"), text("usb")}};
        // The text "usb" must come back as the enumerator. The comparison is made on the enum type
        // itself, not on an int.
        drive.calls = {returns("bus", "Kaldo::StorageDrive::Bus", Kaldo::StorageDrive::Usb)};
        table.append(drive);

        Family optical = family<FakeCdrom, Kaldo::Ifaces::OpticalDrive>(DeviceInterface::OpticalDrive, "Kaldo::Ifaces::OpticalDrive",
                                                                        "org.zorv.Kaldo.Ifaces.OpticalDrive/0.1");
        optical.methods = QStringList{text("signal ejectPressed(QString) udi"), text("signal ejectDone(Kaldo::ErrorType,QVariant,QString) error,errorData,udi"),
                                      text("slot Kaldo::OpticalDrive::MediumTypes supportedMedia()"), text("slot int readSpeed()"),
                                      text("slot int writeSpeed()"), text("slot QList<int> writeSpeeds()"), text("slot bool eject()")};
        // The public class has a signal that the fake never sends.
        optical.absent = QStringList{text("ejectRequested(QString)")};
        optical.properties = {{text("writeSpeeds"), text("4,2")}};
        // The speeds keep the order of the text: "4,2" gives 4 and then 2, with no sorting.
        optical.calls = {returns("writeSpeeds", "QList<int>", QList<int>{4, 2})};
        table.append(optical);

        Family volume = family<FakeVolume, Kaldo::Ifaces::StorageVolume>(DeviceInterface::StorageVolume, "Kaldo::Ifaces::StorageVolume",
                                                                         "org.zorv.Kaldo.Ifaces.StorageVolume/0.1");
        volume.methods = QStringList{text("slot bool isIgnored()"), text("slot Kaldo::StorageVolume::UsageType usage()"), text("slot QString fsType()"),
                                     text("slot QString label()"),  text("slot QString uuid()"), text("slot qulonglong size()"),
                                     text("slot QString encryptedContainerUdi()")};
        volume.properties = {{text("usage"), text("raid")}};
        volume.calls = {returns("usage", "Kaldo::StorageVolume::UsageType", Kaldo::StorageVolume::Raid)};
        table.append(volume);

        Family disc = family<FakeOpticalDisc, Kaldo::Ifaces::OpticalDisc>(DeviceInterface::OpticalDisc, "Kaldo::Ifaces::OpticalDisc",
                                                                          "org.zorv.Kaldo.Ifaces.OpticalDisc/0.1");
        disc.methods = QStringList{text("slot Kaldo::OpticalDisc::ContentTypes availableContent()"), text("slot Kaldo::OpticalDisc::DiscType discType()"),
                                   text("slot bool isAppendable()"), text("slot bool isBlank()"), text("slot bool isRewritable()"),
                                   text("slot qulonglong capacity()")};
        disc.properties = {{text("discType"), text("bd_re")}};
        disc.calls = {returns("discType", "Kaldo::OpticalDisc::DiscType", Kaldo::OpticalDisc::BluRayRewritable)};
        table.append(disc);

        // The camera and the media player have the same methods.
        const QStringList player = {text("slot QStringList supportedProtocols()"), text("slot QStringList supportedDrivers(QString) protocol"),
                                    text("slot QVariant driverHandle(QString) driver")};
        Family camera = family<FakeCamera, Kaldo::Ifaces::Camera>(DeviceInterface::Camera, "Kaldo::Ifaces::Camera", "org.zorv.Kaldo.Ifaces.Camera/0.1");
        camera.methods = player;
        // The camera reads its protocol from accessMethod, while the media player below has a key
        // named like the method.
        camera.properties = {{text("accessMethod"), text("ptp")}};
        camera.calls = {returns("supportedProtocols", "QStringList", QStringList{text("ptp")})};
        table.append(camera);

        Family media = family<FakePortableMediaPlayer, Kaldo::Ifaces::PortableMediaPlayer>(
            DeviceInterface::PortableMediaPlayer, "Kaldo::Ifaces::PortableMediaPlayer", "org.zorv.Kaldo.Ifaces.PortableMediaPlayer/0.1");
        media.methods = player;
        media.properties = {{text("supportedProtocols"), text("mtp,ums")}};
        // The player splits its text at the comma, so "mtp,ums" gives two protocols. The camera
        // would return such a text as one entry.
        media.calls = {returns("supportedProtocols", "QStringList", QStringList{text("mtp"), text("ums")})};
        table.append(media);

        // The identifier ends in 0.3, where the other rows have 0.1. castByName_data() has to
        // allow for both.
        Family battery = family<FakeBattery, Kaldo::Ifaces::Battery>(DeviceInterface::Battery, "Kaldo::Ifaces::Battery", "org.zorv.Kaldo.Ifaces.Battery/0.3");
        battery.methods = QStringList{
            text("signal presentStateChanged(bool,QString) newState,udi"),
            text("signal chargePercentChanged(int,QString) value,udi"),
            text("signal capacityChanged(int,QString) value,udi"),
            text("signal powerSupplyStateChanged(bool,QString) newState,udi"),
            text("signal chargeStateChanged(int,QString) newState,udi"),
            text("signal timeToEmptyChanged(qlonglong,QString) time,udi"),
            text("signal timeToFullChanged(qlonglong,QString) time,udi"),
            text("signal energyChanged(double,QString) energy,udi"),
            text("signal energyFullChanged(double,QString) energyFull,udi"),
            text("signal energyFullDesignChanged(double,QString) energyFullDesign,udi"),
            text("signal energyRateChanged(double,QString) energyRate,udi"),
            text("signal voltageChanged(double,QString) voltage,udi"),
            text("signal temperatureChanged(double,QString) temperature,udi"),
            text("signal remainingTimeChanged(qlonglong,QString) time,udi"),
            text("slot bool isPresent()"),
            text("slot Kaldo::Battery::BatteryType type()"),
            text("slot int chargePercent()"),
            text("slot int capacity()"),
            text("slot bool isRechargeable()"),
            text("slot bool isPowerSupply()"),
            text("slot Kaldo::Battery::ChargeState chargeState()"),
            text("slot qlonglong timeToEmpty()"),
            text("slot qlonglong timeToFull()"),
            text("slot Kaldo::Battery::Technology technology()"),
            text("slot double energy()"),
            text("slot double energyFull()"),
            text("slot double energyFullDesign()"),
            text("slot double energyRate()"),
            text("slot double voltage()"),
            text("slot double temperature()"),
            text("slot QString serial()"),
            text("slot qlonglong remainingTime()"),
            text("slot setChargeState(Kaldo::Battery::ChargeState) newState"),
            text("slot setChargeLevel(int) newLevel"),
        };
        battery.properties = {{text("currentLevel"), text("45")}, {text("lastFullLevel"), text("90")}};
        // The percentage is derived from two keys: a level of 45 out of a last full level of 90
        // gives 100 * 45 / 90 = 50.
        battery.calls = {returns("chargePercent", "int", 50)};
        table.append(battery);

        // Unlike the other fake classes, its operations are no slots.
        Family share = family<FakeNetworkShare, Kaldo::Ifaces::NetworkShare>(DeviceInterface::NetworkShare, "Kaldo::Ifaces::NetworkShare",
                                                                             "org.zorv.Kaldo.Ifaces.NetworkShare/0.1");
        // Since methods stays empty, methodsByName() also demands that the class adds no signal or
        // slot at all. The type property set below is then out of reach for a call by name.
        share.absent = QStringList{text("type()"), text("url()")};
        share.properties = {{text("type"), text("nfs")}};
        table.append(share);

        return table;
    }();
    return all;
}

// The methods that @p meta declares itself, as Family::methods lists them.
QStringList methodsWithTypes(const QMetaObject *meta)
{
    // Relies on ownMethods() giving one entry per method of the class itself, in meta-object
    // order. Entry i is then the method at methodOffset() + i.
    QStringList methods = KaldoTest::ownMethods(meta);
    for (int i = 0; i < methods.size(); ++i) {
        const QMetaMethod method = meta->method(meta->methodOffset() + i);
        if (method.returnType() != QMetaType::Void) {
            // The first space ends the kind, so the type goes right behind it: "slot maxSpeed()"
            // becomes "slot int maxSpeed()".
            const int space = methods[i].indexOf(QLatin1Char(' '));
            methods[i].insert(space + 1, QLatin1String(method.typeName()) + QLatin1Char(' '));
        }
    }
    return methods;
}

// The interface list names just this family's type. The caller owns the device and has to keep it
// for as long as it uses an object created from it.
std::unique_ptr<FakeDevice> deviceOf(const Family &family)
{
    return KaldoTest::makeFakeDevice(DeviceInterface::typeToString(family.type), family.properties);
}
}

// Runs the rows of families() through three kinds of checks: creation and ownership, casts by
// name, and calls by name. The data functions pass only a row's index, and each test looks up the
// row and builds a fresh device from it, so no state carries over from one row to the next.
class TestFakeCapabilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The table has a row for every interface type, so that a type added to
    // the enumeration shows up here.
    void everyTypeHasARow()
    {
        // Compares the types found in the table with those of the enumeration. A new type
        // therefore fails here until it gets a row, and the other tests then cover it too.
        QCOMPARE(KaldoTest::rowTypes(families()), KaldoTest::interfaceTypes());
    }

    void createdClass_data()
    {
        KaldoTest::addTypeRows(families());
    }

    void createdClass()
    {
        QFETCH(int, index);
        const Family &family = families().at(index);

        auto device = deviceOf(family);
        QObject *first = device->createDeviceInterface(family.type);
        QVERIFY(first);
        // Compares the meta-object itself, because a qobject_cast would also accept a derived
        // class.
        QCOMPARE(first->metaObject(), family.meta);
        // The device is the parent, so callers do not delete the interface object.
        QCOMPARE(first->parent(), device.get());
        QCOMPARE(qobject_cast<FakeDeviceInterface *>(first)->owningDevice(), device.get());
        // Each request makes a new object; the device does not hand out the first one again.
        QObject *second = device->createDeviceInterface(family.type);
        QVERIFY(second && second != first);

        // A device whose interface list does not name the type makes nothing;
        // every device offers the generic interface.
        if (family.type != DeviceInterface::GenericInterface) {
            // Taking the type's name out of the text leaves a list without it: for Block the rest
            // is ",Battery", for Battery it is "Block,". For other types, such as Camera, nothing
            // is removed and the list simply does not name them.
            auto other = KaldoTest::makeFakeDevice(QStringLiteral("Block,Battery").remove(DeviceInterface::typeToString(family.type)));
            QVERIFY(!other->createDeviceInterface(family.type));
            // Type names in the list are case-sensitive: "camera" does not offer Camera.
            auto lowerCase = KaldoTest::makeFakeDevice(DeviceInterface::typeToString(family.type).toLower());
            QVERIFY(!lowerCase->createDeviceInterface(family.type));
        }

        // The objects go with their device.
        QPointer<QObject> tracked(first);
        // Deletes the device and with it its children. A QPointer turns null when its object is
        // destroyed, so the check below does not touch freed memory. Neither first nor second may
        // be used after this.
        device.reset();
        QVERIFY(tracked.isNull());
    }

    // Every object against the names of every family, and the names that
    // all fake objects or none answer to.
    void castByName_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("name");

        // With twelve families, each object is asked for 3 * 12 names from the table, 4 common
        // names and 2 altered identifiers. That makes 42 rows per object and 504 in total.
        for (int i = 0; i < families().size(); ++i) {
            const Family &family = families().at(i);
            const QByteArray typeName = DeviceInterface::typeToString(family.type).toLatin1();
            QList<QByteArray> names;
            // Includes the object's own family and the foreign ones, so the rows cover casts that
            // must succeed as well as casts that must give null.
            for (const Family &other : families()) {
                names << other.fakeClass << other.contract << other.identifier;
            }
            names << "Kaldo::Backends::Fake::FakeDeviceInterface"
                  << "Kaldo::Ifaces::DeviceInterface"
                  << "org.zorv.Kaldo.Ifaces.DeviceInterface/0.1"
                  << "QObject";
            // Identifiers are exact: letter case and version count.
            QByteArray otherVersion(family.identifier);
            // Swaps the versions 0.1 and 0.3 by way of the placeholder 0.x. "/0.1" becomes "/0.x"
            // and then "/0.3", while the battery's "/0.3" becomes "/0.1". Without the placeholder,
            // a 0.1 changed to 0.3 would be changed straight back by the next replacement, and the
            // name would be the valid one again.
            otherVersion.replace("/0.1", "/0.x").replace("/0.3", "/0.1").replace("/0.x", "/0.3");
            names << QByteArray(family.identifier).toLower() << otherVersion;
            for (const QByteArray &name : qAsConst(names)) {
                QTest::addRow("%s by %s", typeName.constData(), name.constData()) << i << name;
            }
        }
    }

    void castByName()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, name);
        const Family &family = families().at(index);

        auto device = deviceOf(family);
        QObject *object = device->createDeviceInterface(family.type);
        QVERIFY(object);
        // Makes sure the C++ cast works for the object's own class. Otherwise a null expectation
        // could agree with a null answer, and the row would pass without proving anything.
        QVERIFY(family.asFake(object));

        // Stays null for names that match nothing below, such as an identifier in lower case or
        // with another version. The object must refuse those.
        void *expected = nullptr;
        // The family that owns the name decides, not the family of the object. If the object's
        // class derives from another family's fake class, the casts of that family find it, so no
        // list of such relations is needed here.
        for (const Family &other : families()) {
            if (name == other.fakeClass) {
                expected = other.asFake(object);
            } else if (name == other.contract || name == other.identifier) {
                expected = other.asContract(object);
            }
        }
        auto *base = qobject_cast<FakeDeviceInterface *>(object);
        if (name == "Kaldo::Backends::Fake::FakeDeviceInterface") {
            expected = base;
        } else if (name == "Kaldo::Ifaces::DeviceInterface" || name == "org.zorv.Kaldo.Ifaces.DeviceInterface/0.1") {
            // Each base class needs its own cast before the value becomes a void pointer, because
            // the parts of an object with several bases can start at different addresses.
            expected = static_cast<Kaldo::Ifaces::DeviceInterface *>(base);
        } else if (name == "QObject") {
            expected = object;
        }
        // Compares addresses, not just null against non-null. Whoever casts by name reinterprets
        // this pointer as the requested type, so the address of the wrong base would lead to calls
        // through the wrong function table.
        QCOMPARE(object->qt_metacast(name.constData()), expected);
    }

    void methodsByName_data()
    {
        KaldoTest::addTypeRows(families());
    }

    void methodsByName()
    {
        QFETCH(int, index);
        const Family &family = families().at(index);

        // The whole list must match, so a method added, removed, reordered or given another return
        // type shows up here.
        QCOMPARE(methodsWithTypes(family.meta), family.methods);
        // The count includes inherited properties and the offset is the number of inherited ones.
        // Equal numbers mean that the class declares no property of its own.
        QCOMPARE(family.meta->propertyCount(), family.meta->propertyOffset());
        for (int i = family.meta->methodOffset(); i < family.meta->methodCount(); ++i) {
            const QMetaMethod method = family.meta->method(i);
            const bool isPrivate = family.privateMethods.contains(QString::fromLatin1(method.methodSignature()));
            // Signals count as public in the meta-object since Qt 5, so they need no entry in
            // privateMethods.
            QCOMPARE(method.access(), isPrivate ? QMetaMethod::Private : QMetaMethod::Public);
        }

        auto device = deviceOf(family);
        QObject *object = device->createDeviceInterface(family.type);
        QVERIFY(object);
        for (const QString &signature : family.absent) {
            // The lookup covers base classes too, so -1 means that no class in the object's
            // hierarchy has this signature.
            QCOMPARE(object->metaObject()->indexOfMethod(signature.toLatin1().constData()), -1);
            // Has to be announced before the call that prints the warning. QtTest also fails the
            // test if the message does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
            // invokeMethod() takes a bare name, so the signature is cut at the bracket: "type()"
            // becomes "type".
            QVERIFY(!QMetaObject::invokeMethod(object, signature.left(signature.indexOf(QLatin1Char('('))).toLatin1().constData()));
        }
        for (const Call &call : family.calls) {
            call.check(object);
            // A failed check has only left its lambda. This stops the loop and adds the name of
            // the method, which the comparison inside the lambda does not print.
            if (QTest::currentTestFailed()) {
                QFAIL(call.method);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFakeCapabilities)
#include "tst_fakecapabilities.moc"
