// SPDX-License-Identifier: MIT
// The value conversions of the key descriptors, which every fake interface
// class answers with. How the fake interface base and its subclasses answer
// casts by name is tested over all of them in tst_fakecapabilities.

#include <Kaldo/backends/fake/fakedevice.h>

#include "fakekey_p.h"

#include <QtTest/QtTest>

#include <limits>

using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeKey;

// Descriptors of test keys, one per kind, read as the fake classes read
// their own keys.
static FakeKey testKey(const char *name, FakeKey::Kind kind, bool simplified = false)
{
    // The last three members are the word table, its length and the fall-back value. These test
    // keys have no words, so the table is null and both numbers are 0.
    return FakeKey{name, kind, simplified, nullptr, 0, 0};
}

// The three colours are separate bits, so that flags can be combined and told apart: Red | Blue is
// 5. NoColour has no word in the table below and serves as a fall-back.
enum Colour { Red = 1, Green = 2, Blue = 4, NoColour = 0 };

static const FakeKey::Entry colourWords[] = {
    {"red", Red},
    {"green", Green},
    {"blue", Blue},
};

// A key over the colour table. The fall-back is what readWord() answers when the property is
// absent, so each caller picks one that it can recognise.
static FakeKey colourKey(FakeKey::Kind kind, bool simplified, int fallback)
{
    // The length is taken from the array, 3 at present, so a row added to the table is counted
    // without a change here.
    return FakeKey{"colour", kind, simplified, colourWords, int(sizeof(colourWords) / sizeof(colourWords[0])), fallback};
}

// One object runs all the test functions, so they share one device. Each function keeps to
// property keys of its own, and values left by an earlier row stay until they are overwritten or
// removed.
class FakeDeviceInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void integers_data();
    void integers();
    void booleansAndDoubles_data();
    void booleansAndDoubles();
    void lists_data();
    void lists();
    void words();
    void readsAreNotCached();

private:
    FakeDevice device{QStringLiteral("/org/zorv/kaldo/fakehw/dev"), {{QStringLiteral("name"), QStringLiteral("x")}}};
};

// Each row is one stored value and what the three integer readings make of it. A value that does
// not parse or does not fit the type reads as 0; it is neither clamped nor cut to its low bits.
void FakeDeviceInterfaceTest::integers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<qlonglong>("asLongLong");
    QTest::addColumn<qulonglong>("asULongLong");

    const qlonglong maxLong = std::numeric_limits<qlonglong>::max();
    // An invalid variant stands for a missing property: integers() removes the key instead of
    // setting it.
    QTest::newRow("absent") << QVariant() << 0 << 0LL << 0ULL;
    QTest::newRow("45") << QVariant(QStringLiteral("45")) << 45 << 45LL << 45ULL;
    // As unsigned this is 0, not the 18446744073709551615 that a plain cast of -1 would give.
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << -1 << -1LL << 0ULL;
    QTest::newRow("padded") << QVariant(QStringLiteral(" 12 ")) << 12 << 12LL << 12ULL;
    QTest::newRow("empty") << QVariant(QString()) << 0 << 0LL << 0ULL;
    // The whole text has to be a number: the leading 12 is not used.
    QTest::newRow("not a number") << QVariant(QStringLiteral("12abc")) << 0 << 0LL << 0ULL;
    QTest::newRow("hexadecimal") << QVariant(QStringLiteral("0x10")) << 0 << 0LL << 0ULL;
    QTest::newRow("decimal point") << QVariant(QStringLiteral("1.5")) << 0 << 0LL << 0ULL;
    QTest::newRow("int max") << QVariant(QStringLiteral("2147483647")) << 2147483647 << 2147483647LL << 2147483647ULL;
    QTest::newRow("just above int") << QVariant(QStringLiteral("2147483648")) << 0 << 2147483648LL << 2147483648ULL;
    // 4294967297 is 2^32 + 1. Parsing it as 64 bits and then casting to int would give 1, so the
    // expected 0 shows that the range is checked.
    QTest::newRow("wraps to 1 in 32 bits") << QVariant(QStringLiteral("4294967297")) << 0 << 4294967297LL << 4294967297ULL;
    QTest::newRow("int min") << QVariant(QStringLiteral("-2147483648")) << int(std::numeric_limits<int>::min()) << -2147483648LL << 0ULL;
    QTest::newRow("64-bit max") << QVariant(QStringLiteral("9223372036854775807")) << 0 << maxLong << qulonglong(maxLong);
    // 2^63 is one more than the signed maximum, so only the unsigned reading can hold it. The next
    // row, 2^64, fits none of the three.
    QTest::newRow("above 64-bit signed") << QVariant(QStringLiteral("9223372036854775808")) << 0 << 0LL << 9223372036854775808ULL;
    QTest::newRow("above 64 bits") << QVariant(QStringLiteral("18446744073709551616")) << 0 << 0LL << 0ULL;
    QTest::newRow("set as int") << QVariant(7) << 7 << 7LL << 7ULL;
    QTest::newRow("set as negative int") << QVariant(-7) << -7 << -7LL << 0ULL;
    // 2^40 is stored as a number, not as text, and is held to the same range check: it is too
    // large for an int and fits both 64-bit types.
    QTest::newRow("set as big long long") << QVariant(qlonglong(1) << 40) << 0 << (qlonglong(1) << 40) << (qulonglong(1) << 40);
    QTest::newRow("set as huge unsigned") << QVariant(std::numeric_limits<qulonglong>::max()) << 0 << 0LL << std::numeric_limits<qulonglong>::max();
    QTest::newRow("set as bool") << QVariant(true) << 1 << 1LL << 1ULL;
}

void FakeDeviceInterfaceTest::integers()
{
    QFETCH(QVariant, value);
    QFETCH(int, asInt);
    QFETCH(qlonglong, asLongLong);
    QFETCH(qulonglong, asULongLong);
    // The device still holds the value of the row before, so an absent property has to be removed
    // explicitly.
    if (value.isValid()) {
        QVERIFY(device.setProperty(QStringLiteral("n"), value));
    } else {
        device.removeProperty(QStringLiteral("n"));
    }
    // The one stored value is read through three descriptors: the kind of the key decides the
    // conversion, not the type that was stored.
    QCOMPARE(testKey("n", FakeKey::Int).readInt(&device), asInt);
    QCOMPARE(testKey("n", FakeKey::LongLong).readLongLong(&device), asLongLong);
    QCOMPARE(testKey("n", FakeKey::ULongLong).readULongLong(&device), asULongLong);
}

// As a boolean, an absent or empty value, "0" and "false" in any case are false, and other texts
// are true, even "no". As a double, whatever does not convert completely is 0.0.
void FakeDeviceInterfaceTest::booleansAndDoubles_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<double>("asDouble");

    QTest::newRow("absent") << QVariant() << false << 0.0;
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true << 0.0;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false << 0.0;
    QTest::newRow("FaLsE") << QVariant(QStringLiteral("FaLsE")) << false << 0.0;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << false << 0.0;
    QTest::newRow("empty") << QVariant(QString()) << false << 0.0;
    QTest::newRow("no") << QVariant(QStringLiteral("no")) << true << 0.0;
    QTest::newRow("38.5") << QVariant(QStringLiteral("38.5")) << true << 38.5;
    // A decimal comma does not convert, so the double is 0.0 and not 38. The text is still neither
    // empty, "0" nor "false", hence true.
    QTest::newRow("comma decimal") << QVariant(QStringLiteral("38,5")) << true << 0.0;
    // Qt turns these into infinities while reporting that they did not convert.
    QTest::newRow("too large for a double") << QVariant(QStringLiteral("1e999")) << true << 0.0;
    QTest::newRow("too small for a double") << QVariant(QStringLiteral("-1e999")) << true << 0.0;
    QTest::newRow("set as bool") << QVariant(false) << false << 0.0;
}

void FakeDeviceInterfaceTest::booleansAndDoubles()
{
    QFETCH(QVariant, value);
    QFETCH(bool, asBool);
    QFETCH(double, asDouble);
    if (value.isValid()) {
        QVERIFY(device.setProperty(QStringLiteral("v"), value));
    } else {
        device.removeProperty(QStringLiteral("v"));
    }
    QCOMPARE(testKey("v", FakeKey::Bool).readBool(&device), asBool);
    QCOMPARE(testKey("v", FakeKey::Double).readDouble(&device), asDouble);
}

void FakeDeviceInterfaceTest::lists_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("asWritten");
    QTest::addColumn<QStringList>("simplified");

    // Splitting an empty text gives one empty part, so an absent list reads as a list of one empty
    // string and not as an empty list.
    QTest::newRow("absent") << QVariant() << QStringList{QString()} << QStringList{QString()};
    QTest::newRow("plain") << QVariant(QStringLiteral("a,b")) << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                           << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Simplifying works on the whole text before it is split, not on the parts. The single blank
    // after the comma is therefore kept in both columns.
    QTest::newRow("comma and space") << QVariant(QStringLiteral("a, b")) << QStringList{QStringLiteral("a"), QStringLiteral(" b")}
                                     << QStringList{QStringLiteral("a"), QStringLiteral(" b")};
    QTest::newRow("padded") << QVariant(QStringLiteral(" a,b\t\n")) << QStringList{QStringLiteral(" a"), QStringLiteral("b\t\n")}
                            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The run of two blanks, a tab and a blank becomes one blank: "a, b", which splits into "a"
    // and " b".
    QTest::newRow("inner runs") << QVariant(QStringLiteral("a,  \t b")) << QStringList{QStringLiteral("a"), QStringLiteral("  \t b")}
                                << QStringList{QStringLiteral("a"), QStringLiteral(" b")};
    // Empty parts are kept, also the one after the last comma, so "a,,b," has four parts.
    QTest::newRow("empty parts") << QVariant(QStringLiteral("a,,b,")) << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}
                                 << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()};
}

void FakeDeviceInterfaceTest::lists()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, asWritten);
    QFETCH(QStringList, simplified);
    if (value.isValid()) {
        QVERIFY(device.setProperty(QStringLiteral("l"), value));
    } else {
        device.removeProperty(QStringLiteral("l"));
    }
    // Both descriptors read the same property, so the difference comes from the simplified member
    // alone.
    QCOMPARE(testKey("l", FakeKey::List, false).readList(&device), asWritten);
    QCOMPARE(testKey("l", FakeKey::List, true).readList(&device), simplified);
}

void FakeDeviceInterfaceTest::words()
{
    const FakeKey colour = colourKey(FakeKey::Word, false, NoColour);
    bool found = false;
    QCOMPARE(colour.lookup(QStringLiteral("green"), &found), int(Green));
    QVERIFY(found);
    // Words are compared with their case. Only the flag is checked here, since it is what tells a
    // missing word from a found one.
    colour.lookup(QStringLiteral("Green"), &found);
    QVERIFY(!found);
    colour.lookup(QString(), &found);
    QVERIFY(!found);

    QVERIFY(device.setProperty(QStringLiteral("colour"), QStringLiteral("blue")));
    QCOMPARE(colour.readWord(&device), int(Blue));
    device.removeProperty(QStringLiteral("colour"));
    // With Red as the fall-back, the answer 1 can't be mistaken for a plain zero.
    QCOMPARE(colourKey(FakeKey::Word, false, Red).readWord(&device), int(Red));

    QVERIFY(device.setProperty(QStringLiteral("colour"), QStringLiteral(" red,blue, green,RED,,pink ")));
    // Simplified, the text loses its outer blanks and splits into "red", "blue", " green", "RED",
    // "" and "pink". Only the first two match a word, which gives 1 | 4 = 5; the others are
    // skipped without spoiling the result.
    QCOMPARE(colourKey(FakeKey::WordFlags, true, NoColour).readWordFlags(&device), Red | Blue);
    // Unsimplified, the leading blank keeps "red" from matching too.
    QCOMPARE(colourKey(FakeKey::WordFlags, false, NoColour).readWordFlags(&device), int(Blue));
}

void FakeDeviceInterfaceTest::readsAreNotCached()
{
    const FakeKey text = testKey("s", FakeKey::String);
    QVERIFY(device.setProperty(QStringLiteral("s"), QStringLiteral("one")));
    QCOMPARE(text.readString(&device), QStringLiteral("one"));
    // A copy of a device shares its properties with the original. Writing through the copy and
    // reading through the original shows that neither the descriptor nor the device object keeps
    // the "one" that was read before.
    QScopedPointer<QObject> copy(new FakeDevice(device));
    QVERIFY(static_cast<FakeDevice *>(copy.data())->setProperty(QStringLiteral("s"), QStringLiteral("two")));
    QCOMPARE(text.readString(&device), QStringLiteral("two"));
}

QTEST_GUILESS_MAIN(FakeDeviceInterfaceTest)

#include "tst_fakedeviceinterface.moc"
