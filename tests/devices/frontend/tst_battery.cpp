// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/genericinterface.h>

#include "capabilitytest.h"
#include "kaldotest.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kaldo::Battery;
using Kaldo::Device;

namespace
{
// Checks Battery, the public object, against the fake backend that answers from capabilities.xml.
// Three batteries serve as data: a fully described one, one with missing keys and one with
// malformed values. Reads go from a getter or a meta-object property through Battery to the
// backend; signals go the other way, emitted or provoked on the object that
// KaldoTest::backendObject() gives and caught on the public one. The tests share the fake devices,
// so a change made by one can be seen by later ones, and the one that deletes a backend has to
// stay last.
const QString fullUdi = QStringLiteral("/org/zorv/kaldo/fakehw/battery_full");
const QString bareUdi = QStringLiteral("/org/zorv/kaldo/fakehw/battery_bare");
const QString oddUdi = QStringLiteral("/org/zorv/kaldo/fakehw/battery_odd");

// The Device here ends with the function while the tests go on using the pointer, so the interface
// must outlive the handle it came from. Callers check the pointer before use.
Battery *batteryOf(const QString &udi)
{
    Device device(udi);
    return device.asInterface<Battery>();
}
}

class TestBattery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The map is the argument of propertyChanged; a QSignalSpy can store it only once the type
        // is known to the meta-type system.
        qRegisterMetaType<QMap<QString, int>>();
        // Set before the first call that asks for the fake manager. If the check below fails, Qt
        // Test runs none of the test functions.
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    void readsTheBackend()
    {
        Battery *battery = batteryOf(fullUdi);
        QVERIFY(battery);
        QVERIFY(battery->isValid());
        QCOMPARE(battery->isPresent(), true);
        QCOMPARE(battery->type(), Battery::PrimaryBattery);
        QCOMPARE(battery->chargePercent(), 50);
        QCOMPARE(battery->capacity(), 87);
        QCOMPARE(battery->isRechargeable(), true);
        QCOMPARE(battery->isPowerSupply(), true);
        QCOMPARE(battery->chargeState(), Battery::Discharging);
        QCOMPARE(battery->timeToEmpty(), qlonglong(5400));
        QCOMPARE(battery->timeToFull(), qlonglong(0));
        QCOMPARE(battery->technology(), Battery::LithiumPolymer);
        // QCOMPARE compares doubles with a small relative tolerance, so literals such as 58.6 need
        // not match bit for bit.
        QCOMPARE(battery->energy(), 25.5);
        QCOMPARE(battery->energyFull(), 51.0);
        QCOMPARE(battery->energyFullDesign(), 58.6);
        QCOMPARE(battery->energyRate(), -9.75);
        QCOMPARE(battery->voltage(), 11.1);
        QCOMPARE(battery->temperature(), 29.5);
        QCOMPARE(battery->serial(), QStringLiteral("SN-0042"));
        QCOMPARE(battery->remainingTime(), qlonglong(5400));
        QCOMPARE(battery->isRecalled(), false);
        QCOMPARE(battery->recallVendor(), QString());
        QCOMPARE(battery->recallUrl(), QString());
    }

    // The fake answers a missing key with 0 and false, not with the
    // frontend's own defaults (100, true, -1).
    void missingKeysReadAsZero()
    {
        Battery *battery = batteryOf(bareUdi);
        QVERIFY(battery);
        QCOMPARE(battery->isPresent(), false);
        // The enumerations start at 0 with UnknownBattery, NoCharge and UnknownTechnology, so
        // these are what a 0 from the backend reads as.
        QCOMPARE(battery->type(), Battery::UnknownBattery);
        QCOMPARE(battery->chargePercent(), 0);
        QCOMPARE(battery->capacity(), 0);
        QCOMPARE(battery->isPowerSupply(), false);
        QCOMPARE(battery->chargeState(), Battery::NoCharge);
        QCOMPARE(battery->technology(), Battery::UnknownTechnology);
        QCOMPARE(battery->energy(), 0.0);
        QCOMPARE(battery->serial(), QString());
        QCOMPARE(battery->remainingTime(), qlonglong(0));
    }

    void malformedValues()
    {
        Battery *battery = batteryOf(oddUdi);
        QVERIFY(battery);
        QCOMPARE(battery->isPresent(), false);
        QCOMPARE(battery->type(), Battery::UnknownBattery);
        // 4294967297 does not fit an int; Qt alone would read it as 1.
        QCOMPARE(battery->chargePercent(), 0);
        QCOMPARE(battery->capacity(), 0);
        QCOMPARE(battery->isPowerSupply(), false);
        QCOMPARE(battery->chargeState(), Battery::NoCharge);
        QCOMPARE(battery->timeToEmpty(), qlonglong(0));
        // The named keys end at 6, so 9 has no enumerator: the getter hands out the number without
        // clamping it to a known key, and the test compares it as an int.
        QCOMPARE(int(battery->technology()), 9);
        QCOMPARE(battery->energy(), 0.0);
        QCOMPARE(battery->voltage(), 0.0);
        QCOMPARE(battery->remainingTime(), qlonglong(0));
    }

    void properties_data()
    {
        // An empty notify means that the property must have no notify signal. The value column
        // holds a QVariant, so the type of each literal counts as well as its number.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("typeName");
        QTest::addColumn<bool>("constant");
        QTest::addColumn<QByteArray>("notify");
        QTest::addColumn<QVariant>("value");

        // Uses the property's name both as the row's tag and as the data to look it up, so a
        // failing row names its property.
        const auto row = [](const char *name, const char *type, bool constant, const char *notify, const QVariant &value) {
            QTest::newRow(name) << QByteArray(name) << QByteArray(type) << constant << QByteArray(notify) << value;
        };
        row("present", "bool", false, "presentStateChanged(bool,QString)", true);
        // Enumerations are listed as int because properties() turns what it reads into an int
        // before comparing.
        row("type", "BatteryType", true, "", int(Battery::PrimaryBattery));
        row("chargePercent", "int", false, "chargePercentChanged(int,QString)", 50);
        row("capacity", "int", false, "capacityChanged(int,QString)", 87);
        row("rechargeable", "bool", true, "", true);
        row("powerSupply", "bool", false, "powerSupplyStateChanged(bool,QString)", true);
        row("chargeState", "ChargeState", false, "chargeStateChanged(int,QString)", int(Battery::Discharging));
        row("timeToEmpty", "qlonglong", false, "timeToEmptyChanged(qlonglong,QString)", qlonglong(5400));
        // A plain 0 would be stored as an int and fail the comparison of types.
        row("timeToFull", "qlonglong", false, "timeToFullChanged(qlonglong,QString)", qlonglong(0));
        row("energy", "double", false, "energyChanged(double,QString)", 25.5);
        row("energyFull", "double", false, "energyFullChanged(double,QString)", 51.0);
        row("energyFullDesign", "double", false, "energyFullDesignChanged(double,QString)", 58.6);
        row("energyRate", "double", false, "energyRateChanged(double,QString)", -9.75);
        row("voltage", "double", false, "voltageChanged(double,QString)", 11.1);
        row("temperature", "double", false, "temperatureChanged(double,QString)", 29.5);
        row("technology", "Technology", true, "", int(Battery::LithiumPolymer));
        // The recall properties are neither constant nor announced by a signal, so a reader cannot
        // learn of a change through them.
        row("recalled", "bool", false, "", false);
        row("recallVendor", "QString", false, "", QString());
        row("recallUrl", "QString", false, "", QString());
        row("serial", "QString", true, "", QStringLiteral("SN-0042"));
        row("remainingTime", "qlonglong", false, "remainingTimeChanged(qlonglong,QString)", qlonglong(5400));
    }

    // Read through the meta-object, as QML and predicates read them.
    void properties()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, typeName);
        QFETCH(bool, constant);
        QFETCH(QByteArray, notify);
        QFETCH(QVariant, value);

        const QMetaObject *meta = &Battery::staticMetaObject;
        const int index = meta->indexOfProperty(name.constData());
        // indexOfProperty() gives -1 for an unknown name and an index below the offset for an
        // inherited property, so this passes only for one that Battery itself declares.
        QVERIFY(index >= meta->propertyOffset());
        const QMetaProperty property = meta->property(index);
        QCOMPARE(KaldoTest::declaredTypeName(property), typeName);
        QVERIFY(property.isReadable());
        QVERIFY(!property.isWritable());
        QCOMPARE(property.isConstant(), constant);
        QCOMPARE(property.hasNotifySignal(), !notify.isEmpty());
        if (property.hasNotifySignal()) {
            QCOMPARE(property.notifySignal().methodSignature(), notify);
        }

        Battery *battery = batteryOf(fullUdi);
        QVERIFY(battery);
        QVariant read = battery->property(name.constData());
        if (property.isEnumType()) {
            QVERIFY(!property.enumerator().isFlag());
            read = read.toInt();
        }
        // Types first: QVariant's comparison may convert between numbers, so an int 0 and a
        // qlonglong 0 could count as equal.
        QCOMPARE(read.userType(), value.userType());
        QCOMPARE(read, value);
    }

    void enumerations_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QStringList>("keys");

        // The place in the list is the expected value: PrimaryBattery stands fourth, so it must be
        // 3.
        QTest::newRow("BatteryType") << QByteArray("BatteryType")
                                     << QStringList{QStringLiteral("UnknownBattery"),   QStringLiteral("PdaBattery"),      QStringLiteral("UpsBattery"),
                                                    QStringLiteral("PrimaryBattery"),   QStringLiteral("MouseBattery"),    QStringLiteral("KeyboardBattery"),
                                                    QStringLiteral("KeyboardMouseBattery"), QStringLiteral("CameraBattery"), QStringLiteral("PhoneBattery"),
                                                    QStringLiteral("MonitorBattery"),   QStringLiteral("GamingInputBattery"), QStringLiteral("BluetoothBattery"),
                                                    QStringLiteral("TabletBattery")};
        QTest::newRow("ChargeState") << QByteArray("ChargeState")
                                     << QStringList{QStringLiteral("NoCharge"), QStringLiteral("Charging"), QStringLiteral("Discharging"), QStringLiteral("FullyCharged")};
        QTest::newRow("Technology") << QByteArray("Technology")
                                    << QStringList{QStringLiteral("UnknownTechnology"), QStringLiteral("LithiumIon"), QStringLiteral("LithiumPolymer"),
                                                   QStringLiteral("LithiumIronPhosphate"), QStringLiteral("LeadAcid"), QStringLiteral("NickelCadmium"),
                                                   QStringLiteral("NickelMetalHydride")};
    }

    // Registered, so that predicates resolve their keys; the values count up from 0.
    void enumerations()
    {
        QFETCH(QByteArray, name);
        QFETCH(QStringList, keys);

        const int index = Battery::staticMetaObject.indexOfEnumerator(name.constData());
        QVERIFY(index >= 0);
        const QMetaEnum metaEnum = Battery::staticMetaObject.enumerator(index);
        QVERIFY(!metaEnum.isFlag());
        QCOMPARE(metaEnum.keyCount(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(QString::fromLatin1(metaEnum.key(i)), keys.at(i));
            QCOMPARE(metaEnum.value(i), i);
        }
    }

    void signalsAreForwarded_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("presentStateChanged") << QByteArray("presentStateChanged(bool,QString)") << QVariant(true);
        QTest::newRow("chargePercentChanged") << QByteArray("chargePercentChanged(int,QString)") << QVariant(61);
        // Some rows carry values outside the usual range, where clamping or narrowing would show:
        // -3 for a capacity, 7 for a charge state whose keys end at 3, and 1 shifted left by 40,
        // whose low 32 bits are all 0.
        QTest::newRow("capacityChanged") << QByteArray("capacityChanged(int,QString)") << QVariant(-3);
        QTest::newRow("powerSupplyStateChanged") << QByteArray("powerSupplyStateChanged(bool,QString)") << QVariant(false);
        QTest::newRow("chargeStateChanged") << QByteArray("chargeStateChanged(int,QString)") << QVariant(7);
        QTest::newRow("timeToEmptyChanged") << QByteArray("timeToEmptyChanged(qlonglong,QString)") << QVariant(qlonglong(1) << 40);
        QTest::newRow("timeToFullChanged") << QByteArray("timeToFullChanged(qlonglong,QString)") << QVariant(qlonglong(-1));
        QTest::newRow("energyChanged") << QByteArray("energyChanged(double,QString)") << QVariant(1.5);
        QTest::newRow("energyFullChanged") << QByteArray("energyFullChanged(double,QString)") << QVariant(2.5);
        QTest::newRow("energyFullDesignChanged") << QByteArray("energyFullDesignChanged(double,QString)") << QVariant(3.5);
        QTest::newRow("energyRateChanged") << QByteArray("energyRateChanged(double,QString)") << QVariant(-4.5);
        QTest::newRow("voltageChanged") << QByteArray("voltageChanged(double,QString)") << QVariant(12.5);
        QTest::newRow("temperatureChanged") << QByteArray("temperatureChanged(double,QString)") << QVariant(-20.25);
        QTest::newRow("remainingTimeChanged") << QByteArray("remainingTimeChanged(qlonglong,QString)") << QVariant(qlonglong(60));
    }

    // What the backend emits arrives with its arguments unchanged.
    void signalsAreForwarded()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QVariant, value);

        Battery *battery = batteryOf(bareUdi);
        QVERIFY(battery);
        QObject *backend = KaldoTest::backendObject(battery);
        QVERIFY(backend);
        const int backendIndex = backend->metaObject()->indexOfSignal(signature.constData());
        QVERIFY(backendIndex >= 0);
        // SIGNAL() works on literal text only; here the same text is built at run time, as the
        // signal code digit followed by the signature, for example 2energyChanged(double,QString).
        QSignalSpy spy(battery, QByteArray(QByteArray::number(QSIGNAL_CODE) + signature).constData());
        QVERIFY(spy.isValid());

        // Not the battery's own UDI, so the check below shows that the argument is passed through
        // and not filled in again on the way.
        const QString udi = QStringLiteral("/some/udi");
        // Invoking a signal's QMetaMethod emits it. The value goes in as a type name and a raw
        // pointer, so the type in the row must be the one in the signature: 60 without qlonglong
        // would hand over an int where a qlonglong is expected. The direct connection makes the
        // call finish before the spy is read.
        QVERIFY(backend->metaObject()->method(backendIndex).invoke(backend, Qt::DirectConnection, QGenericArgument(value.typeName(), value.constData()),
                                                                   Q_ARG(QString, udi)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QVariantList{value, udi}));
    }

    // setChargeLevel stores the level, so a generic interface on the same
    // device hears of it first; then the percent arrives on the public object.
    void chargeLevelFromTheFakeBackend()
    {
        Device device(QStringLiteral("/org/zorv/kaldo/fakehw/battery_full"));
        Battery *battery = device.asInterface<Battery>();
        auto *generic = device.asInterface<Kaldo::GenericInterface>();
        QVERIFY(battery && generic);
        QStringList events;
        connect(generic, &Kaldo::GenericInterface::propertyChanged, this, [&events](const QMap<QString, int> &changes) {
            events.append(QStringLiteral("propertyChanged ") + changes.firstKey());
        });
        connect(battery, &Battery::chargePercentChanged, this, [&events](int percent, const QString &udi) {
            events.append(QStringLiteral("chargePercentChanged %1 %2").arg(percent).arg(udi));
        });

        // The level and the percentage are different numbers: level 30 gives 33 percent. The list
        // shows both the order and the values of the two signals, while the generic interface
        // still reads the raw 30.
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(battery), "setChargeLevel", Q_ARG(int, 30)));
        QCOMPARE(events, (QStringList{QStringLiteral("propertyChanged currentLevel"), QStringLiteral("chargePercentChanged 33 ") + fullUdi}));
        QCOMPARE(battery->chargePercent(), 33);
        QCOMPARE(generic->property(QStringLiteral("currentLevel")), QVariant(30));

        // Both lambdas hold a reference to the local events list, while their context object, the
        // test, lives on. The connections must end before the function returns, or a later change
        // would write to a list that is gone. Level 45 is set after that, so it is not noted.
        generic->disconnect(this);
        battery->disconnect(this);
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(battery), "setChargeLevel", Q_ARG(int, 45)));
    }

    void chargeStateFromTheFakeBackend()
    {
        Battery *battery = batteryOf(fullUdi);
        QVERIFY(battery);
        // The signature texts say which form of the signal each spy listens to, since the same
        // name exists with one and with two arguments.
        QSignalSpy full(battery, SIGNAL(chargeStateChanged(int, QString)));
        // The one-argument form carries the same changes.
        QSignalSpy shortForm(battery, SIGNAL(chargeStateChanged(int)));
        QVERIFY(full.isValid() && shortForm.isValid());

        // invokeMethod() finds the slot by name and argument types and gives false when nothing
        // fits, so the check also covers the slot's existence.
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(battery), "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Battery::Charging)));
        QCOMPARE(full.count(), 1);
        QCOMPARE(full.at(0), (QVariantList{int(Battery::Charging), fullUdi}));
        QCOMPARE(shortForm.count(), 1);
        QCOMPARE(shortForm.at(0), QVariantList{int(Battery::Charging)});
        QCOMPARE(battery->chargeState(), Battery::Charging);
        QCOMPARE(battery->property("chargeState").toInt(), int(Battery::Charging));

        // Sets Discharging again, the state readsTheBackend() expects, and gives the short form
        // its second change.
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(battery), "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Battery::Discharging)));
        QCOMPARE(shortForm.count(), 2);
        QCOMPARE(battery->chargeState(), Battery::Discharging);
    }

    // A broken device stores nothing, so nothing is announced: not the
    // property change, not the battery's signal.
    void brokenDeviceAnnouncesNothing()
    {
        Device device(bareUdi);
        Battery *battery = device.asInterface<Battery>();
        auto *generic = device.asInterface<Kaldo::GenericInterface>();
        QVERIFY(battery && generic);
        QSignalSpy changes(generic, &Kaldo::GenericInterface::propertyChanged);
        QSignalSpy state(battery, SIGNAL(chargeStateChanged(int, QString)));
        QSignalSpy percent(battery, &Battery::chargePercentChanged);
        QVERIFY(changes.isValid() && state.isValid() && percent.isValid());

        KaldoTest::fakeDevice(bareUdi)->setBroken(true);
        QObject *backend = KaldoTest::backendObject(battery);
        // A true result only says that the slot was called; that it stored nothing shows in the
        // counts and reads below.
        QVERIFY(QMetaObject::invokeMethod(backend, "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Battery::FullyCharged)));
        QVERIFY(QMetaObject::invokeMethod(backend, "setChargeLevel", Q_ARG(int, 10)));
        // Taken back before the checks, so the reads below come from a device that is no longer
        // broken, and later tests find it so.
        KaldoTest::fakeDevice(bareUdi)->setBroken(false);

        QCOMPARE(changes.count(), 0);
        QCOMPARE(state.count(), 0);
        QCOMPARE(percent.count(), 0);
        QCOMPARE(battery->chargeState(), Battery::NoCharge);
        // Asked for by its key, since a missing level and a stored 0 could both read as 0 percent.
        QVERIFY(!generic->propertyExists(QStringLiteral("currentLevel")));
    }

    // Runs last: it leaves the full battery's public object without a backend.
    void defaultsWithoutBackend()
    {
        Battery *battery = batteryOf(fullUdi);
        QVERIFY(battery);
        // Deletes the backend under the living public object, which must notice it: isValid()
        // turns false and the getters fall back to defaults instead of reaching the deleted
        // object. Qt Test runs the functions in the order of declaration, so a new test that needs
        // this battery belongs above.
        delete KaldoTest::backendObject(battery);
        QVERIFY(!battery->isValid());
        QCOMPARE(battery->isPresent(), false);
        QCOMPARE(battery->type(), Battery::UnknownBattery);
        QCOMPARE(battery->chargePercent(), 0);
        // This default, the true of isPowerSupply() and the -1 of remainingTime() tell a battery
        // without a backend from one whose backend answers 0 or false for a missing key.
        QCOMPARE(battery->capacity(), 100);
        QCOMPARE(battery->isRechargeable(), false);
        QCOMPARE(battery->isPowerSupply(), true);
        QCOMPARE(battery->chargeState(), Battery::NoCharge);
        QCOMPARE(battery->timeToEmpty(), qlonglong(0));
        QCOMPARE(battery->timeToFull(), qlonglong(0));
        QCOMPARE(battery->technology(), Battery::UnknownTechnology);
        QCOMPARE(battery->energy(), 0.0);
        QCOMPARE(battery->energyFull(), 0.0);
        QCOMPARE(battery->energyFullDesign(), 0.0);
        QCOMPARE(battery->energyRate(), 0.0);
        QCOMPARE(battery->voltage(), 0.0);
        QCOMPARE(battery->temperature(), 0.0);
        QCOMPARE(battery->serial(), QString());
        QCOMPARE(battery->remainingTime(), qlonglong(-1));
        QCOMPARE(battery->isRecalled(), false);
        QCOMPARE(battery->recallVendor(), QString());
        QCOMPARE(battery->recallUrl(), QString());
        // Read through the meta-object, the defaults must be the same as from the getters.
        QCOMPARE(battery->property("capacity"), QVariant(100));
        QCOMPARE(battery->property("powerSupply"), QVariant(true));
        QCOMPARE(battery->property("remainingTime"), QVariant(qlonglong(-1)));
    }
};

QTEST_GUILESS_MAIN(TestBattery)
#include "tst_battery.moc"
