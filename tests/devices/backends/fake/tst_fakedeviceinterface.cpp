// The fake interface base: casts by name, and the value readers that every
// fake interface class answers with.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/backends/fake/fakegenericinterface.h>
#include <Kaldo/ifaces/genericinterface.h>

#include <QtTest/QtTest>

#include <limits>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeDeviceInterface;

// Opens the protected readers to the test.
class Reader : public FakeDeviceInterface
{
public:
    using FakeDeviceInterface::FakeDeviceInterface;
    using FakeDeviceInterface::lookupWord;
    using FakeDeviceInterface::readBool;
    using FakeDeviceInterface::readDouble;
    using FakeDeviceInterface::readInt;
    using FakeDeviceInterface::readList;
    using FakeDeviceInterface::readLongLong;
    using FakeDeviceInterface::readString;
    using FakeDeviceInterface::readULongLong;
    using FakeDeviceInterface::readWord;
    using FakeDeviceInterface::readWordFlags;
    using FakeDeviceInterface::Word;
    using FakeDeviceInterface::ListForm;
    using FakeDeviceInterface::SplitAsWritten;
    using FakeDeviceInterface::SimplifyThenSplit;
};

enum Colour { Red = 1, Green = 2, Blue = 4, NoColour = 0 };
Q_DECLARE_FLAGS(Colours, Colour)
Q_DECLARE_OPERATORS_FOR_FLAGS(Colours)

static const Reader::Word<Colour> colourWords[] = {
    {"red", Red},
    {"green", Green},
    {"blue", Blue},
};

class FakeDeviceInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void castsByName();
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

void FakeDeviceInterfaceTest::castsByName()
{
    QObject *object = device.createDeviceInterface(DeviceInterface::GenericInterface);
    auto *generic = static_cast<Kaldo::Backends::Fake::FakeGenericInterface *>(object);

    QCOMPARE(object->qt_metacast("Kaldo::Backends::Fake::FakeGenericInterface"), static_cast<void *>(generic));
    QCOMPARE(object->qt_metacast("Kaldo::Backends::Fake::FakeDeviceInterface"), static_cast<void *>(static_cast<FakeDeviceInterface *>(generic)));
    void *root = static_cast<Kaldo::Ifaces::DeviceInterface *>(generic);
    QCOMPARE(object->qt_metacast("Kaldo::Ifaces::DeviceInterface"), root);
    QCOMPARE(object->qt_metacast("org.zorv.Kaldo.Ifaces.DeviceInterface/0.1"), root);
    void *contract = static_cast<Kaldo::Ifaces::GenericInterface *>(generic);
    QCOMPARE(object->qt_metacast("Kaldo::Ifaces::GenericInterface"), contract);
    QCOMPARE(object->qt_metacast("org.zorv.Kaldo.Ifaces.GenericInterface/0.1"), contract);
    QCOMPARE(object->qt_metacast("QObject"), static_cast<void *>(object));
    QVERIFY(!object->qt_metacast("org.zorv.Kaldo.Ifaces.Block/0.1"));
    QVERIFY(!object->qt_metacast("org.zorv.Kaldo.Ifaces.Battery/0.3"));

    QCOMPARE(qobject_cast<Kaldo::Ifaces::GenericInterface *>(object), generic);
    QCOMPARE(qobject_cast<Kaldo::Ifaces::DeviceInterface *>(object), static_cast<Kaldo::Ifaces::DeviceInterface *>(generic));
    QCOMPARE(static_cast<FakeDeviceInterface *>(generic)->owningDevice(), &device);
}

void FakeDeviceInterfaceTest::integers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<qlonglong>("asLongLong");
    QTest::addColumn<qulonglong>("asULongLong");

    const qlonglong maxLong = std::numeric_limits<qlonglong>::max();
    QTest::newRow("absent") << QVariant() << 0 << 0LL << 0ULL;
    QTest::newRow("45") << QVariant(QStringLiteral("45")) << 45 << 45LL << 45ULL;
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << -1 << -1LL << 0ULL;
    QTest::newRow("padded") << QVariant(QStringLiteral(" 12 ")) << 12 << 12LL << 12ULL;
    QTest::newRow("empty") << QVariant(QString()) << 0 << 0LL << 0ULL;
    QTest::newRow("not a number") << QVariant(QStringLiteral("12abc")) << 0 << 0LL << 0ULL;
    QTest::newRow("hexadecimal") << QVariant(QStringLiteral("0x10")) << 0 << 0LL << 0ULL;
    QTest::newRow("decimal point") << QVariant(QStringLiteral("1.5")) << 0 << 0LL << 0ULL;
    QTest::newRow("int max") << QVariant(QStringLiteral("2147483647")) << 2147483647 << 2147483647LL << 2147483647ULL;
    QTest::newRow("just above int") << QVariant(QStringLiteral("2147483648")) << 0 << 2147483648LL << 2147483648ULL;
    QTest::newRow("wraps to 1 in 32 bits") << QVariant(QStringLiteral("4294967297")) << 0 << 4294967297LL << 4294967297ULL;
    QTest::newRow("int min") << QVariant(QStringLiteral("-2147483648")) << int(std::numeric_limits<int>::min()) << -2147483648LL << 0ULL;
    QTest::newRow("64-bit max") << QVariant(QStringLiteral("9223372036854775807")) << 0 << maxLong << qulonglong(maxLong);
    QTest::newRow("above 64-bit signed") << QVariant(QStringLiteral("9223372036854775808")) << 0 << 0LL << 9223372036854775808ULL;
    QTest::newRow("above 64 bits") << QVariant(QStringLiteral("18446744073709551616")) << 0 << 0LL << 0ULL;
    QTest::newRow("set as int") << QVariant(7) << 7 << 7LL << 7ULL;
    QTest::newRow("set as negative int") << QVariant(-7) << -7 << -7LL << 0ULL;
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
    if (value.isValid()) {
        QVERIFY(device.setProperty(QStringLiteral("n"), value));
    } else {
        device.removeProperty(QStringLiteral("n"));
    }
    Reader reader(&device);
    QCOMPARE(reader.readInt(QStringLiteral("n")), asInt);
    QCOMPARE(reader.readLongLong(QStringLiteral("n")), asLongLong);
    QCOMPARE(reader.readULongLong(QStringLiteral("n")), asULongLong);
}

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
    Reader reader(&device);
    QCOMPARE(reader.readBool(QStringLiteral("v")), asBool);
    QCOMPARE(reader.readDouble(QStringLiteral("v")), asDouble);
}

void FakeDeviceInterfaceTest::lists_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("asWritten");
    QTest::addColumn<QStringList>("simplified");

    QTest::newRow("absent") << QVariant() << QStringList{QString()} << QStringList{QString()};
    QTest::newRow("plain") << QVariant(QStringLiteral("a,b")) << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                           << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comma and space") << QVariant(QStringLiteral("a, b")) << QStringList{QStringLiteral("a"), QStringLiteral(" b")}
                                     << QStringList{QStringLiteral("a"), QStringLiteral(" b")};
    QTest::newRow("padded") << QVariant(QStringLiteral(" a,b\t\n")) << QStringList{QStringLiteral(" a"), QStringLiteral("b\t\n")}
                            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("inner runs") << QVariant(QStringLiteral("a,  \t b")) << QStringList{QStringLiteral("a"), QStringLiteral("  \t b")}
                                << QStringList{QStringLiteral("a"), QStringLiteral(" b")};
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
    Reader reader(&device);
    QCOMPARE(reader.readList(QStringLiteral("l"), Reader::SplitAsWritten), asWritten);
    QCOMPARE(reader.readList(QStringLiteral("l"), Reader::SimplifyThenSplit), simplified);
}

void FakeDeviceInterfaceTest::words()
{
    Reader reader(&device);
    QCOMPARE(Reader::lookupWord(QStringLiteral("green"), colourWords, NoColour), Green);
    QCOMPARE(Reader::lookupWord(QStringLiteral("Green"), colourWords, NoColour), NoColour);
    QCOMPARE(Reader::lookupWord(QString(), colourWords, NoColour), NoColour);

    QVERIFY(device.setProperty(QStringLiteral("colour"), QStringLiteral("blue")));
    QCOMPARE(reader.readWord(QStringLiteral("colour"), colourWords, NoColour), Blue);
    device.removeProperty(QStringLiteral("colour"));
    QCOMPARE(reader.readWord(QStringLiteral("colour"), colourWords, Red), Red);

    QVERIFY(device.setProperty(QStringLiteral("colours"), QStringLiteral(" red,blue, green,RED,,pink ")));
    QCOMPARE(reader.readWordFlags<Colours>(QStringLiteral("colours"), Reader::SimplifyThenSplit, colourWords), Colours(Red | Blue));
    // Unsimplified, the leading blank keeps "red" from matching too.
    QCOMPARE(reader.readWordFlags<Colours>(QStringLiteral("colours"), Reader::SplitAsWritten, colourWords), Colours(Blue));
}

void FakeDeviceInterfaceTest::readsAreNotCached()
{
    Reader reader(&device);
    QVERIFY(device.setProperty(QStringLiteral("s"), QStringLiteral("one")));
    QCOMPARE(reader.readString(QStringLiteral("s")), QStringLiteral("one"));
    QScopedPointer<QObject> copy(new FakeDevice(device));
    QVERIFY(static_cast<FakeDevice *>(copy.data())->setProperty(QStringLiteral("s"), QStringLiteral("two")));
    QCOMPARE(reader.readString(QStringLiteral("s")), QStringLiteral("two"));
}

QTEST_GUILESS_MAIN(FakeDeviceInterfaceTest)

#include "tst_fakedeviceinterface.moc"
