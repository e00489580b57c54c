// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/battery.h>

#include "capabilitytest.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <limits>

using Kaldo::Battery;
using Kaldo::Backends::Fake::FakeBattery;
using Kaldo::Backends::Fake::FakeDevice;

// These tests check how FakeBattery turns the properties of a FakeDevice, mostly texts as a
// machine file holds them, into typed battery values, and how its setters write back and announce
// changes. Each test makes its own device and battery through makeBattery(), changes properties on
// the device and reads through the battery. The setter tests call recordSignals() before the
// change, so that the order of the device's signal and the battery's signal can be compared as one
// list.
class TestFakeBattery : public QObject
{
    Q_OBJECT

private:
    // The fixture owns the device only. The battery is a plain pointer that it never deletes.
    struct Fixture {
        std::unique_ptr<FakeDevice> device;
        FakeBattery *battery;
    };

    // The device has to exist before the battery can be asked for, so that member starts as null
    // and is filled afterwards. Returning the fixture may move the unique_ptr, but the device
    // stays at its address on the heap.
    static Fixture makeBattery(const QVariantMap &properties = QVariantMap())
    {
        Fixture f{KaldoTest::makeFakeDevice(QStringLiteral("Battery"), properties), nullptr};
        f.battery = qobject_cast<FakeBattery *>(f.device->createDeviceInterface(Kaldo::DeviceInterface::Battery));
        return f;
    }

    // Records the device's propertyChanged and the battery's charge signals in
    // the order they arrive.
    static void recordSignals(const Fixture &f, QStringList *events)
    {
        // The connection has no context object, so the lambda runs directly within the emission,
        // which is what makes the recorded order the real one. It holds only the pointer to the
        // list, so the list has to be alive whenever a signal is emitted. The number recorded is 0
        // for a key that already had a value and 1 for a key that is new, as the setter tests
        // show.
        connect(f.device.get(), &FakeDevice::propertyChanged, [events](const QMap<QString, int> &changes) {
            for (auto it = changes.begin(); it != changes.end(); ++it) {
                events->append(QStringLiteral("propertyChanged %1=%2").arg(it.key()).arg(it.value()));
            }
        });
        // The state is recorded as a plain number, so a value without an enumerator can be seen
        // too.
        connect(f.battery, &FakeBattery::chargeStateChanged, [events](int state, const QString &udi) {
            events->append(QStringLiteral("chargeStateChanged %1 %2").arg(state).arg(udi));
        });
        connect(f.battery, &FakeBattery::chargePercentChanged, [events](int percent, const QString &udi) {
            events->append(QStringLiteral("chargePercentChanged %1 %2").arg(percent).arg(udi));
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Lets the slots be called by name with their enumeration results.
        qRegisterMetaType<Kaldo::Battery::BatteryType>();
        // setChargeState() passes its argument through Q_ARG under this fully qualified name.
        qRegisterMetaType<Kaldo::Battery::ChargeState>();
        qRegisterMetaType<Kaldo::Battery::Technology>();
    }

    void batteryType_data()
    {
        // The column is a QVariant so that a row can tell a missing property, an invalid variant,
        // from one that is there with empty text.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("expected");

        QTest::newRow("pda") << QVariant(QStringLiteral("pda")) << int(Battery::PdaBattery);
        QTest::newRow("ups") << QVariant(QStringLiteral("ups")) << int(Battery::UpsBattery);
        QTest::newRow("primary") << QVariant(QStringLiteral("primary")) << int(Battery::PrimaryBattery);
        QTest::newRow("mouse") << QVariant(QStringLiteral("mouse")) << int(Battery::MouseBattery);
        QTest::newRow("keyboard") << QVariant(QStringLiteral("keyboard")) << int(Battery::KeyboardBattery);
        QTest::newRow("keyboard_mouse") << QVariant(QStringLiteral("keyboard_mouse")) << int(Battery::KeyboardMouseBattery);
        QTest::newRow("camera") << QVariant(QStringLiteral("camera")) << int(Battery::CameraBattery);
        QTest::newRow("gaminginput") << QVariant(QStringLiteral("gaminginput")) << int(Battery::GamingInputBattery);
        QTest::newRow("bluetooth") << QVariant(QStringLiteral("bluetooth")) << int(Battery::BluetoothBattery);
        QTest::newRow("tablet") << QVariant(QStringLiteral("tablet")) << int(Battery::TabletBattery);
        // The words are matched exactly: a different case or a blank in front gives
        // UnknownBattery.
        QTest::newRow("capital letter") << QVariant(QStringLiteral("Primary")) << int(Battery::UnknownBattery);
        QTest::newRow("upper case") << QVariant(QStringLiteral("UPS")) << int(Battery::UnknownBattery);
        QTest::newRow("leading blank") << QVariant(QStringLiteral(" primary")) << int(Battery::UnknownBattery);
        QTest::newRow("phone has no word") << QVariant(QStringLiteral("phone")) << int(Battery::UnknownBattery);
        QTest::newRow("monitor has no word") << QVariant(QStringLiteral("monitor")) << int(Battery::UnknownBattery);
        QTest::newRow("enumerator name") << QVariant(QStringLiteral("PrimaryBattery")) << int(Battery::UnknownBattery);
        // The numeric value of an enumerator is not accepted as text here, unlike for technology,
        // where the number is the only accepted form.
        QTest::newRow("number") << QVariant(QStringLiteral("3")) << int(Battery::UnknownBattery);
        QTest::newRow("empty") << QVariant(QString()) << int(Battery::UnknownBattery);
        QTest::newRow("missing") << QVariant() << int(Battery::UnknownBattery);
    }

    void batteryType()
    {
        QFETCH(QVariant, text);
        QFETCH(int, expected);

        Fixture f = makeBattery();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("batteryType"), text);
        // Compared as int because the table's column is int, which needs no registered enumeration
        // type.
        QCOMPARE(int(f.battery->type()), expected);
    }

    void chargeState_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("expected");

        QTest::newRow("charging") << QVariant(QStringLiteral("charging")) << int(Battery::Charging);
        QTest::newRow("discharging") << QVariant(QStringLiteral("discharging")) << int(Battery::Discharging);
        QTest::newRow("fullyCharged") << QVariant(QStringLiteral("fullyCharged")) << int(Battery::FullyCharged);
        // The word noCharge and any text that is not recognised give the same result, so a caller
        // cannot tell the two apart.
        QTest::newRow("noCharge") << QVariant(QStringLiteral("noCharge")) << int(Battery::NoCharge);
        QTest::newRow("capital letter") << QVariant(QStringLiteral("Charging")) << int(Battery::NoCharge);
        QTest::newRow("lower case") << QVariant(QStringLiteral("fullycharged")) << int(Battery::NoCharge);
        // Charging has the value 1, as the signal expected in setChargeStateAddsTheKey() shows,
        // yet the text "1" is not taken for it.
        QTest::newRow("number") << QVariant(QStringLiteral("1")) << int(Battery::NoCharge);
        QTest::newRow("empty") << QVariant(QString()) << int(Battery::NoCharge);
        QTest::newRow("missing") << QVariant() << int(Battery::NoCharge);
    }

    void chargeState()
    {
        QFETCH(QVariant, text);
        QFETCH(int, expected);

        Fixture f = makeBattery();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("chargeState"), text);
        QCOMPARE(int(f.battery->chargeState()), expected);
    }

    void chargePercent_data()
    {
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("lastFull");
        QTest::addColumn<int>("expected");

        const auto text = [](const char *s) { return QVariant(QString::fromLatin1(s)); };
        // The percentage is current * 100 / last full in whole numbers: 45 * 100 / 90 = 50.
        QTest::newRow("half") << text("45") << text("90") << 50;
        // 100 / 3 is 33.3 and 200 / 3 is 66.6. The fraction is cut off and not rounded, so the
        // second gives 66 and not 67.
        QTest::newRow("truncated 1/3") << text("1") << text("3") << 33;
        QTest::newRow("truncated 2/3") << text("2") << text("3") << 66;
        QTest::newRow("above full, not clamped") << text("120") << text("100") << 120;
        QTest::newRow("negative level, toward zero") << text("-5") << text("10") << -50;
        // -100 / 3 is -33.3, and cutting toward zero gives -33, where rounding down would give
        // -34.
        QTest::newRow("negative truncated toward zero") << text("-1") << text("3") << -33;
        // A last full level of zero or below gives 0 percent, which also keeps zero from being
        // used as a divisor.
        QTest::newRow("last full 0") << text("50") << text("0") << 0;
        QTest::newRow("last full negative") << text("50") << text("-10") << 0;
        QTest::newRow("last full missing") << text("50") << QVariant() << 0;
        QTest::newRow("last full empty") << text("50") << text("") << 0;
        QTest::newRow("last full not a number") << text("50") << text("full") << 0;
        QTest::newRow("current missing") << QVariant() << text("90") << 0;
        QTest::newRow("current not a number") << text("lots") << text("90") << 0;
        // A decimal is not read as an integer at all: the level counts as 0, not as 45.
        QTest::newRow("current decimal") << text("45.5") << text("90") << 0;
        // Qt would wrap 4294967297 to 1 and 4294967396 to 100.
        QTest::newRow("current too large for int") << text("4294967297") << text("100") << 0;
        // Wrapped to 100, this level would give 50 percent. The expected 0 shows that a number out
        // of range is dropped.
        QTest::newRow("last full too large for int") << text("50") << text("4294967396") << 0;
        QTest::newRow("largest levels") << text("2147483647") << text("2147483647") << 100;
        // 30000000 * 100 is 3000000000, above the int maximum of 2147483647, so the product needs
        // a wider type even though the result, 50, is small.
        QTest::newRow("level times 100 beyond int") << text("30000000") << text("60000000") << 50;
        // Here the result itself, 3000000000 percent, does not fit an int. It becomes 0 and is
        // neither wrapped nor cut to the maximum.
        QTest::newRow("percent beyond int") << text("30000000") << text("1") << 0;
        QTest::newRow("percent below int") << text("-2147483648") << text("1") << 0;
        // setChargeLevel() stores an int and not text, so the calculation has to accept both
        // kinds.
        QTest::newRow("set at run time as int") << QVariant(30) << QVariant(60) << 50;
    }

    void chargePercent()
    {
        QFETCH(QVariant, current);
        QFETCH(QVariant, lastFull);
        QFETCH(int, expected);

        Fixture f = makeBattery();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("currentLevel"), current);
        KaldoTest::putProperty(f.device.get(), QStringLiteral("lastFullLevel"), lastFull);
        QCOMPARE(f.battery->chargePercent(), expected);
    }

    // Every accessor reads its own key with its own conversion. The slots are
    // called by name, as a test harness reaches them.
    void accessors_data()
    {
        QTest::addColumn<QByteArray>("accessor");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("expected");

        // A null text stands for a missing property and becomes an invalid variant, while "" is a
        // property with empty text. The type inside expected matters as much as its value, because
        // accessors() compares both.
        const auto row = [](const char *accessor, const char *key, const char *text, const QVariant &expected) {
            const QVariant value = text ? QVariant(QString::fromLatin1(text)) : QVariant();
            QTest::addRow("%s %s", accessor, text ? text : "(missing)") << QByteArray(accessor) << QString::fromLatin1(key) << value << expected;
        };

        // For these accessors the property key has the same name as the method, so one string
        // serves as both.
        for (const char *accessor : {"isPresent", "isRechargeable", "isPowerSupply"}) {
            row(accessor, accessor, "true", true);
            row(accessor, accessor, "false", false);
            // The word false is recognised in any case, unlike the words for battery type and
            // charge state.
            row(accessor, accessor, "FALSE", false);
            row(accessor, accessor, "0", false);
            row(accessor, accessor, "", false);
            row(accessor, accessor, nullptr, false);
        }
        // Any text other than "", "0" and "false" is true.
        row("isPresent", "isPresent", "yes", true);
        row("isPresent", "isPresent", "0.0", true);

        row("capacity", "capacity", "92", 92);
        row("capacity", "capacity", "-5", -5);
        row("capacity", "capacity", "2147483647", std::numeric_limits<int>::max());
        row("capacity", "capacity", "-2147483648", std::numeric_limits<int>::min());
        // One above the int maximum. Like the decimal and the word below, it reads as 0, so 0 can
        // mean either a real zero or a value that could not be read.
        row("capacity", "capacity", "2147483648", 0);
        row("capacity", "capacity", "-2147483649", 0);
        row("capacity", "capacity", "4294967297", 0);
        row("capacity", "capacity", "9.5", 0);
        row("capacity", "capacity", "full", 0);
        row("capacity", "capacity", "", 0);
        row("capacity", "capacity", nullptr, 0);

        for (const char *accessor : {"timeToEmpty", "timeToFull", "remainingTime"}) {
            // The cast gives the variant the 64-bit type that these accessors return. A plain 3600
            // would be stored as int and fail the type comparison.
            row(accessor, accessor, "3600", qlonglong(3600));
            row(accessor, accessor, "-1", qlonglong(-1));
            row(accessor, accessor, "", qlonglong(0));
            row(accessor, accessor, nullptr, qlonglong(0));
        }
        // The same number reads as 0 for capacity, but fits here because times are 64 bits wide.
        row("timeToEmpty", "timeToEmpty", "4294967297", qlonglong(4294967297LL));
        row("timeToEmpty", "timeToEmpty", "9223372036854775807", std::numeric_limits<qlonglong>::max());
        row("timeToEmpty", "timeToEmpty", "-9223372036854775808", std::numeric_limits<qlonglong>::min());
        // One above the 64-bit maximum; past either end of the range the value is 0, as with the
        // int accessors.
        row("timeToEmpty", "timeToEmpty", "9223372036854775808", qlonglong(0));
        row("timeToEmpty", "timeToEmpty", "-9223372036854775809", qlonglong(0));
        row("timeToEmpty", "timeToEmpty", "an hour", qlonglong(0));

        // The file gives the Technology value itself; other numbers pass unchanged.
        row("technology", "technology", "1", int(Battery::LithiumIon));
        row("technology", "technology", "6", int(Battery::NickelMetalHydride));
        // There is no check against the known enumerators, so callers can meet a Technology value
        // that has no name.
        row("technology", "technology", "100", 100);
        row("technology", "technology", "-3", -3);
        row("technology", "technology", "LithiumIon", int(Battery::UnknownTechnology));
        row("technology", "technology", "4294967297", int(Battery::UnknownTechnology));
        row("technology", "technology", "", int(Battery::UnknownTechnology));
        row("technology", "technology", nullptr, int(Battery::UnknownTechnology));

        for (const char *accessor : {"energy", "energyFull", "energyFullDesign", "energyRate", "voltage", "temperature"}) {
            row(accessor, accessor, "38.5", 38.5);
            // 0.0 and not 0, so that the expected variant holds a double.
            row(accessor, accessor, nullptr, 0.0);
        }
        row("voltage", "voltage", "-12.25", -12.25);
        row("voltage", "voltage", "1e3", 1000.0);
        // A comma is not taken as a decimal separator, and the value is 0.0, not 11.
        row("voltage", "voltage", "11,9", 0.0);
        row("voltage", "voltage", "high", 0.0);
        row("voltage", "voltage", "", 0.0);
        // A number too large for a double gives 0.0 and not infinity.
        row("voltage", "voltage", "1e999", 0.0);
        row("voltage", "voltage", "-1e999", 0.0);

        row("serial", "serial", "NC-4410-22871", QStringLiteral("NC-4410-22871"));
        // Blanks around the serial are part of it and are not trimmed.
        row("serial", "serial", " spaced ", QStringLiteral(" spaced "));
        row("serial", "serial", nullptr, QString());
    }

    void accessors()
    {
        QFETCH(QByteArray, accessor);
        QFETCH(QString, key);
        QFETCH(QVariant, text);
        QFETCH(QVariant, expected);

        Fixture f = makeBattery();
        KaldoTest::putProperty(f.device.get(), key, text);
        const QVariant result = KaldoTest::invokeByName(f.battery, accessor.constData());
        // The type is checked on its own because comparing two variants may convert between number
        // types: an int 0 could pass for a 64-bit 0.
        QCOMPARE(result.userType(), expected.userType());
        QCOMPARE(result, expected);
    }

    void valuesAreReadOnEveryCall()
    {
        Fixture f = makeBattery({{QStringLiteral("batteryType"), QStringLiteral("ups")}});
        QCOMPARE(f.battery->type(), Battery::UpsBattery);
        // The property changes after the battery has already answered once, so a value kept from
        // the first call would show up as UpsBattery below.
        f.device->setProperty(QStringLiteral("batteryType"), QStringLiteral("mouse"));
        QCOMPARE(f.battery->type(), Battery::MouseBattery);
    }

    void setChargeState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("readBack");

        QTest::newRow("NoCharge") << int(Battery::NoCharge) << QStringLiteral("noCharge") << int(Battery::NoCharge);
        QTest::newRow("Charging") << int(Battery::Charging) << QStringLiteral("charging") << int(Battery::Charging);
        QTest::newRow("Discharging") << int(Battery::Discharging) << QStringLiteral("discharging") << int(Battery::Discharging);
        QTest::newRow("FullyCharged") << int(Battery::FullyCharged) << QStringLiteral("fullyCharged") << int(Battery::FullyCharged);
        // A state without a word is stored as empty text, and that reads back as NoCharge.
        QTest::newRow("no enumerator") << 7 << QString() << int(Battery::NoCharge);
        QTest::newRow("negative") << -1 << QString() << int(Battery::NoCharge);
    }

    void setChargeState()
    {
        QFETCH(int, state);
        QFETCH(QString, stored);
        QFETCH(int, readBack);

        // The key exists from the start, so the device reports a change (0) and not an addition
        // (1). In the Discharging row the new value equals the old one, and both signals are still
        // expected.
        Fixture f = makeBattery({{QStringLiteral("chargeState"), QStringLiteral("discharging")}});
        QStringList events;
        recordSignals(f, &events);

        // invokeMethod() returns false when no method fits the name and argument types, so this
        // also checks that the setter can be called by name.
        QVERIFY(QMetaObject::invokeMethod(f.battery, "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Battery::ChargeState(state))));

        const QVariant value = f.device->property(QStringLiteral("chargeState"));
        QCOMPARE(value.userType(), int(QMetaType::QString));
        QCOMPARE(value.toString(), stored);
        QCOMPARE(int(f.battery->chargeState()), readBack);
        // The device announces the stored property before the battery emits its own signal. The
        // battery's signal carries the number as it was passed: for 7 it says 7, although
        // chargeState() then returns NoCharge.
        const QStringList expected = {QStringLiteral("propertyChanged chargeState=0"), QStringLiteral("chargeStateChanged %1 %2").arg(state).arg(KaldoTest::fakeUdi)};
        QCOMPARE(events, expected);
    }

    void setChargeStateAddsTheKey()
    {
        // No charge state is given, so the setter has to add the key, which the device reports as
        // 1.
        Fixture f = makeBattery();
        QStringList events;
        recordSignals(f, &events);

        f.battery->setChargeState(Battery::Charging);
        const QStringList expected = {QStringLiteral("propertyChanged chargeState=1"), QStringLiteral("chargeStateChanged 1 ") + KaldoTest::fakeUdi};
        QCOMPARE(events, expected);
    }

    void setChargeLevel_data()
    {
        QTest::addColumn<QVariant>("lastFull");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("percent");

        // 30 * 100 / 60 = 50. The next rows give 9000 / 60 = 150 and -600 / 60 = -10, so the
        // setter does not limit the level to the range from zero to full.
        QTest::newRow("half of 60") << QVariant(QStringLiteral("60")) << 30 << 50;
        QTest::newRow("above full") << QVariant(QStringLiteral("60")) << 90 << 150;
        QTest::newRow("negative") << QVariant(QStringLiteral("60")) << -6 << -10;
        // Without a last full level the percentage is 0 whatever the level is. The level is still
        // stored and the signal still sent.
        QTest::newRow("last full missing") << QVariant() << 30 << 0;
    }

    void setChargeLevel()
    {
        QFETCH(QVariant, lastFull);
        QFETCH(int, level);
        QFETCH(int, percent);

        // The level starts as text, as a machine file gives it, and is an int after the call.
        Fixture f = makeBattery({{QStringLiteral("currentLevel"), QStringLiteral("10")}});
        KaldoTest::putProperty(f.device.get(), QStringLiteral("lastFullLevel"), lastFull);
        QStringList events;
        recordSignals(f, &events);

        QVERIFY(QMetaObject::invokeMethod(f.battery, "setChargeLevel", Q_ARG(int, level)));

        const QVariant value = f.device->property(QStringLiteral("currentLevel"));
        // Checked before the value, because toInt() would also turn the text "30" into 30.
        QCOMPARE(value.userType(), int(QMetaType::Int));
        QCOMPARE(value.toInt(), level);
        QCOMPARE(f.battery->chargePercent(), percent);
        // The signal carries the percentage worked out from the new level, not the level itself,
        // so the level has to be stored before it is calculated.
        const QStringList expected = {QStringLiteral("propertyChanged currentLevel=0"), QStringLiteral("chargePercentChanged %1 %2").arg(percent).arg(KaldoTest::fakeUdi)};
        QCOMPARE(events, expected);
    }

    // A broken device refuses the change, so there is nothing to announce.
    void brokenDeviceTakesNoCharge()
    {
        Fixture f = makeBattery({{QStringLiteral("chargeState"), QStringLiteral("discharging")},
                                 {QStringLiteral("currentLevel"), QStringLiteral("45")},
                                 {QStringLiteral("lastFullLevel"), QStringLiteral("90")}});
        QStringList events;
        recordSignals(f, &events);
        // The signals are connected before this call, so the empty list expected below also shows
        // that setBroken() itself emits none of the three.
        f.device->setBroken(true);

        f.battery->setChargeState(Battery::Charging);
        f.battery->setChargeLevel(90);
        QCOMPARE(events, QStringList());
        QCOMPARE(f.device->property(QStringLiteral("chargeState")), QVariant(QStringLiteral("discharging")));
        // Still the original text and not an int, so nothing was written. The percentage stays at
        // 45 * 100 / 90 = 50.
        QCOMPARE(f.device->property(QStringLiteral("currentLevel")), QVariant(QStringLiteral("45")));
        QCOMPARE(f.battery->chargeState(), Battery::Discharging);
        QCOMPARE(f.battery->chargePercent(), 50);

        // The same two calls now succeed, which ties the refusal to the broken state alone. The
        // four events expected are those of the new calls: the refused ones are not made up for
        // later.
        f.device->setBroken(false);
        f.battery->setChargeState(Battery::Charging);
        f.battery->setChargeLevel(90);
        const QStringList expected = {QStringLiteral("propertyChanged chargeState=0"),
                                      QStringLiteral("chargeStateChanged 1 ") + KaldoTest::fakeUdi,
                                      QStringLiteral("propertyChanged currentLevel=0"),
                                      QStringLiteral("chargePercentChanged 100 ") + KaldoTest::fakeUdi};
        // A level of 90 out of 90 gives the 100 in the last event.
        QCOMPARE(events, expected);
    }

    // The charge set through one copy of a device is stored in the shared
    // state: a battery made from another copy reads it.
    void chargeIsSharedBetweenCopies()
    {
        Fixture f = makeBattery({{QStringLiteral("lastFullLevel"), QStringLiteral("80")}});
        FakeDevice copy(*f.device);
        // This battery belongs to the copy, so what it reads below can only have come through the
        // state that both devices share.
        auto *other = qobject_cast<FakeBattery *>(copy.createDeviceInterface(Kaldo::DeviceInterface::Battery));
        QVERIFY(other);
        QSignalSpy otherPercent(other, &FakeBattery::chargePercentChanged);

        f.battery->setChargeLevel(20);
        f.battery->setChargeState(Battery::FullyCharged);
        // 20 * 100 / 80 = 25, from a level set through the first battery and a last full level
        // given to the first device.
        QCOMPARE(other->chargePercent(), 25);
        QCOMPARE(other->chargeState(), Battery::FullyCharged);
        // The battery signal comes from the object that was asked only.
        QCOMPARE(otherPercent.count(), 0);
    }
};

// Runs the tests without a GUI application. The moc include after it is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFakeBattery)
#include "tst_fakebattery.moc"
