// SPDX-License-Identifier: MIT
#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/predicate.h>
#include <Kaldo/processor.h>

#include "kaldotest.h"
#include "predicate_p.h"

#include "qtcompat_p.h"

#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;

// Exercises Predicate through its public interface and through PredicatePrivate: how it is built,
// written as text, copied, compared and matched against the devices of a test data file. Several
// tests come in pairs, where a _data slot fills a table and the slot of the same name runs once
// for each row. initTestCase() has to succeed first, because it points the library at the machine
// description that the device tests look up. Meta-type registration is state of the whole process,
// so the two tests that register types depend on the order of their rows.
Q_DECLARE_METATYPE(Kaldo::Predicate::ComparisonOperator)

/**
 * An interface-like object with enumeration and flags properties, for the
 * property comparison that matches() runs on a device's interface object.
 */
class Lamp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Colour colour READ colour)
    Q_PROPERTY(Features features READ features)
    Q_PROPERTY(int watts READ watts)
    Q_PROPERTY(QString label READ label)

public:
    // The values are single bits, so one enumeration serves both operators. Masking Green (2) with
    // "Green|Blue" (2 | 4 = 6) gives 2 and matches, while masking it with "Red" (1) gives 0 and
    // does not.
    enum Colour {
        Red = 1,
        Green = 2,
        Blue = 4,
    };
    // Puts the key names into the meta-object, without which a text such as "Green" could not be
    // turned into the number 2.
    Q_ENUM(Colour)

    enum Feature {
        // One bit for each feature, so that a combination has a number of its own and can be told
        // from each of its parts.
        Dimmable = 0x1,
        Timer = 0x2,
        Remote = 0x4,
    };
    // Features is the QFlags type over Feature. Declaring it with Q_FLAG as well lets combined
    // keys such as "Dimmable|Remote" be looked up under the name of the property's type.
    Q_DECLARE_FLAGS(Features, Feature)
    Q_FLAG(Features)

    Colour colour() const
    {
        // The rows of checkProperty_data() are computed for this value, 2; another colour changes
        // which keys, numbers and masks match.
        return Green;
    }
    Features features() const
    {
        // 1 | 4 = 5, with the Timer bit left clear on purpose of the mask rows: "Timer|Remote" is
        // 6 and shares bit 4 with it, "Timer" alone is 2 and shares nothing.
        return Features(Dimmable | Remote);
    }
    int watts() const
    {
        // 60 is 32 + 16 + 8 + 4, so a mask of 4 hits a set bit and a mask of 64 hits none.
        return 60;
    }
    QString label() const
    {
        return QStringLiteral("desk");
    }
};

// Needed to instantiate qRegisterMetaType() with the flags types. The declaration alone registers
// no name at run time, which is why the tests can still see the unregistered state in their first
// rows.
Q_DECLARE_METATYPE(Lamp::Features)
Q_DECLARE_METATYPE(Kaldo::Processor::InstructionSets)

static const char *const batteryUdi = "/org/zorv/kaldo/fakehw/battery";
// This device has to offer both Camera and PortableMediaPlayer, since the conjunction rows of
// matches_data() need one device that satisfies two interface checks.
static const char *const cameraUdi = "/org/zorv/kaldo/fakehw/camera";
static const char *const cpuUdi = "/org/zorv/kaldo/fakehw/cpu";

// Qt Test runs the private slots in the order of their declaration, and runs initTestCase() before
// the others wherever it is declared. A slot whose name ends in _data is not a test but supplies
// the rows of the slot it is named after.
class PredicateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaultPredicate();
    void constructors();
    void toString_data();
    void toString();
    void copiesAreIndependent();
    void assigningLeafToCompound();
    void copiesShareTheirTree();
    void equality_data();
    void equality();
    void movesAndSwaps();
    void usedTypes_data();
    void usedTypes();
    void matches_data();
    void matches();
    void checkProperty_data();
    void checkProperty();
    void enumPropertiesOfDevices_data();
    void enumPropertiesOfDevices();
};

void PredicateTest::initTestCase()
{
    // Set before this program makes its first Device. Checking the battery right after makes a
    // missing data file fail here, and Qt Test then skips the tests instead of reporting many
    // puzzling mismatches.
    qputenv("KALDO_FAKEHW", KaldoTest::testData("machine.xml").toLocal8Bit());
    QVERIFY(Device(QLatin1String(batteryUdi)).isValid());
}

void PredicateTest::defaultPredicate()
{
    const Predicate predicate;
    QVERIFY(!predicate.isValid());
    // An invalid predicate still reports PropertyCheck, so type() alone cannot tell it from a real
    // property check; callers have to ask isValid() first.
    QCOMPARE(predicate.type(), Predicate::PropertyCheck);
    QCOMPARE(predicate.interfaceType(), DeviceInterface::Unknown);
    QCOMPARE(predicate.comparisonOperator(), Predicate::Equals);
    QVERIFY(predicate.propertyName().isEmpty());
    QVERIFY(!predicate.matchingValue().isValid());
    QVERIFY(predicate.usedTypes().isEmpty());
    // This text is for reading only: the parser takes "False" as a bool literal and rejects it as
    // a predicate.
    QCOMPARE(predicate.toString(), QStringLiteral("False"));
    QVERIFY(!predicate.matches(Device(QLatin1String(batteryUdi))));
    QVERIFY(!predicate.firstOperand().isValid());
    QVERIFY(!predicate.secondOperand().isValid());
}

void PredicateTest::constructors()
{
    // Mask is passed rather than the default Equals, so that a constructor that ignored its last
    // argument would be noticed.
    const Predicate check(QStringLiteral("Battery"), QStringLiteral("chargePercent"), 5, Predicate::Mask);
    QVERIFY(check.isValid());
    QCOMPARE(check.type(), Predicate::PropertyCheck);
    QCOMPARE(check.interfaceType(), DeviceInterface::Battery);
    QCOMPARE(check.propertyName(), QStringLiteral("chargePercent"));
    QCOMPARE(check.matchingValue(), QVariant(5));
    QCOMPARE(check.comparisonOperator(), Predicate::Mask);

    // Interface names are case-sensitive; an unknown one stores nothing.
    const Predicate unknownCheck(QStringLiteral("battery"), QStringLiteral("chargePercent"), 5, Predicate::Mask);
    QVERIFY(!unknownCheck.isValid());
    QCOMPARE(unknownCheck.type(), Predicate::PropertyCheck);
    QCOMPARE(unknownCheck.interfaceType(), DeviceInterface::Unknown);
    QVERIFY(unknownCheck.propertyName().isEmpty());
    QVERIFY(!unknownCheck.matchingValue().isValid());
    // The Mask passed in is dropped along with the name and the value. The result therefore equals
    // a default-constructed predicate, which a row of equality_data() checks.
    QCOMPARE(unknownCheck.comparisonOperator(), Predicate::Equals);

    const Predicate iface(QStringLiteral("Camera"));
    QVERIFY(iface.isValid());
    QCOMPARE(iface.type(), Predicate::InterfaceCheck);
    QCOMPARE(iface.interfaceType(), DeviceInterface::Camera);

    const Predicate unknownIface(QStringLiteral("Cam"));
    QVERIFY(!unknownIface.isValid());
    // The constructor taking only a name yields an InterfaceCheck only if the name resolves;
    // otherwise the type falls back to that of an invalid predicate.
    QCOMPARE(unknownIface.type(), Predicate::PropertyCheck);

    // "Unknown" and "Last" are names of the type table, so they resolve.
    QVERIFY(Predicate(QStringLiteral("Unknown")).isValid());
    QCOMPARE(Predicate(QStringLiteral("Last")).interfaceType(), DeviceInterface::Last);

    // The type-taking constructors store the type unchecked.
    const auto unnamed = static_cast<DeviceInterface::Type>(11);
    // Validity says nothing about the type having a name. Such a predicate is written as "Unknown"
    // and, as matches_data() shows, matches no device interface.
    QVERIFY(Predicate(unnamed).isValid());
    QCOMPARE(Predicate(unnamed, QStringLiteral("p"), 1).interfaceType(), unnamed);
}

void PredicateTest::toString_data()
{
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QString>("text");

    const Predicate battery(DeviceInterface::Battery);
    const Predicate camera(DeviceInterface::Camera);
    // Interface and property stay fixed, so that the rows built with it differ only in the
    // operator and in how the value is written.
    const auto check = [](const QVariant &value, Predicate::ComparisonOperator op = Predicate::Equals) {
        return Predicate(DeviceInterface::Block, QStringLiteral("major"), value, op);
    };

    QTest::newRow("interface check") << Predicate(DeviceInterface::StorageAccess) << "IS StorageAccess";
    QTest::newRow("type without a name") << Predicate(static_cast<DeviceInterface::Type>(13)) << "IS Unknown";
    QTest::newRow("property check on a type without a name")
        << Predicate(static_cast<DeviceInterface::Type>(11), QStringLiteral("p"), 1) << "Unknown.p == 1";
    QTest::newRow("mask: two spaces before the ampersand") << check(8, Predicate::Mask) << "Block.major  & 8";
    QTest::newRow("int") << check(-3) << "Block.major == -3";
    // 4000000000 is above the largest signed 32-bit integer, 2147483647; written by way of an int
    // it would come out as -294967296.
    QTest::newRow("uint") << check(4000000000u) << "Block.major == 4000000000";
    QTest::newRow("long long") << check(qlonglong(-9000000000)) << "Block.major == -9000000000";
    // This is 2^64 - 1, which would be written as -1 if the value passed through a signed 64-bit
    // integer.
    QTest::newRow("unsigned long long") << check(qulonglong(18446744073709551615ull)) << "Block.major == 18446744073709551615";
    QTest::newRow("bool") << check(true) << "Block.major == true";
    // The inner quote is written as it is, with no escape before it.
    QTest::newRow("string") << check(QStringLiteral("it's")) << "Block.major == 'it's'";
    QTest::newRow("double is quoted") << check(1.5) << "Block.major == '1.5'";
    // An invalid value is written like an empty string, so the two cannot be told apart in the
    // text.
    QTest::newRow("invalid value") << check(QVariant()) << "Block.major == ''";
    QTest::newRow("string list")
        << check(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << "Block.major == {'a', 'b'}";
    QTest::newRow("empty string list") << check(QStringList()) << "Block.major == {}";
    QTest::newRow("conjunction") << (Predicate(DeviceInterface::StorageVolume)
                                     & Predicate(DeviceInterface::StorageVolume, QStringLiteral("usage"), QStringLiteral("FileSystem")))
                                 << "[IS StorageVolume AND StorageVolume.usage == 'FileSystem']";
    QTest::newRow("disjunction") << (battery | camera) << "[IS Battery OR IS Camera]";
    QTest::newRow("nested") << ((battery & camera) | (camera | battery)) << "[[IS Battery AND IS Camera] OR [IS Camera OR IS Battery]]";
    // The brackets are written even when neither operand is valid; each operand contributes its
    // own "False".
    QTest::newRow("invalid operands") << (Predicate() & Predicate()) << "[False AND False]";

    Predicate grown = battery;
    // Each compound assignment makes the tree built so far the first operand of a new root, so a
    // chain of them nests to the left.
    grown &= camera;
    grown |= Predicate(DeviceInterface::Block);
    QTest::newRow("compound assignments") << grown << "[[IS Battery AND IS Camera] OR IS Block]";
}

void PredicateTest::toString()
{
    QFETCH(Predicate, predicate);
    QFETCH(QString, text);
    QCOMPARE(predicate.toString(), text);
}

void PredicateTest::copiesAreIndependent()
{
    const Predicate source = Predicate(DeviceInterface::Battery) & Predicate(DeviceInterface::Camera);
    const QString sourceText = source.toString();

    Predicate copy = source;
    // Combining gives the copy a new root. The source shares the old nodes and must still write
    // the same text afterwards.
    copy &= Predicate(DeviceInterface::Block);
    QCOMPARE(copy.toString(), QStringLiteral("[[IS Battery AND IS Camera] AND IS Block]"));
    QCOMPARE(source.toString(), sourceText);

    // firstOperand() hands out a predicate of its own; changing it must not reach back into the
    // tree it came from.
    Predicate first = copy.firstOperand();
    first |= Predicate(DeviceInterface::Processor);
    QCOMPARE(copy.toString(), QStringLiteral("[[IS Battery AND IS Camera] AND IS Block]"));
    QCOMPARE(copy.secondOperand().toString(), QStringLiteral("IS Block"));

    QVERIFY(!Predicate(DeviceInterface::Battery).firstOperand().isValid());
    QVERIFY(!Predicate(DeviceInterface::Battery).secondOperand().isValid());

    Predicate self = source;
    const Predicate &alias = self;
    // Assignment of an object to itself, made through a reference. It must not release the tree
    // before taking it over again.
    self = alias;
    QCOMPARE(self.toString(), sourceText);
    // The argument is the very object being changed, so its old tree has to be held before the new
    // root replaces it. The old tree then appears on both sides.
    self &= alias;
    QCOMPARE(self.toString(), QStringLiteral("[[IS Battery AND IS Camera] AND [IS Battery AND IS Camera]]"));
}

void PredicateTest::assigningLeafToCompound()
{
    Predicate predicate = Predicate(DeviceInterface::Battery) | Predicate(DeviceInterface::Camera);
    const Predicate leaf(DeviceInterface::Block, QStringLiteral("major"), 8);
    // Overwriting a compound with a leaf must drop both operands. Were they kept, usedTypes()
    // below would still report Battery and Camera next to Block.
    predicate = leaf;
    QCOMPARE(predicate.type(), Predicate::PropertyCheck);
    QCOMPARE(predicate.toString(), leaf.toString());
    QVERIFY(!predicate.firstOperand().isValid());
    QVERIFY(!predicate.secondOperand().isValid());
    QCOMPARE(predicate.usedTypes(), QSet<DeviceInterface::Type>{DeviceInterface::Block});

    // Made compound again, it owns the new operands only.
    predicate |= Predicate(DeviceInterface::Camera);
    QCOMPARE(predicate.toString(), QStringLiteral("[Block.major == 8 OR IS Camera]"));
}

// Implicitly shared: a copy or an operand is the same tree, not a copy of
// it, and combining makes new nodes over the old ones.
void PredicateTest::copiesShareTheirTree()
{
    const Predicate source = Predicate(DeviceInterface::Battery) & Predicate(DeviceInterface::Camera);
    const Predicate copy = source;
    // Compares the identity of the nodes, not their content; equality() would also hold for two
    // separate trees of the same shape.
    QCOMPARE(Kaldo::PredicatePrivate::of(copy), Kaldo::PredicatePrivate::of(source));
    const Predicate combined = copy | Predicate(DeviceInterface::Block);
    QCOMPARE(Kaldo::PredicatePrivate::of(combined.firstOperand()), Kaldo::PredicatePrivate::of(source));
    QCOMPARE(Kaldo::PredicatePrivate::of(source.firstOperand()), Kaldo::PredicatePrivate::of(copy.firstOperand()));

    // The shared tree outlives the predicate it was made for.
    Predicate operand;
    {
        // The parsed predicate is destroyed at the end of this block, while the operand taken from
        // it still needs its subtree. Each predicate thus has to keep its own share of the nodes
        // alive.
        const Predicate parsed = Predicate::fromString(QStringLiteral("[IS Battery OR [IS Camera AND NetworkShare.type == 'Nfs']]"));
        operand = parsed.secondOperand();
    }
    QCOMPARE(operand.toString(), QStringLiteral("[IS Camera AND NetworkShare.type == 'Nfs']"));
}

void PredicateTest::equality_data()
{
    QTest::addColumn<Predicate>("left");
    QTest::addColumn<Predicate>("right");
    QTest::addColumn<bool>("equal");

    const Predicate battery(DeviceInterface::Battery);
    const Predicate charge(DeviceInterface::Battery, QStringLiteral("chargePercent"), 50);
    QTest::newRow("invalid") << Predicate() << Predicate() << true;
    // A name that does not resolve leaves nothing behind, not even the property or the value, so
    // both sides are the same invalid predicate.
    QTest::newRow("invalid by name") << Predicate() << Predicate(QStringLiteral("Nothing"), QStringLiteral("x"), 1) << true;
    QTest::newRow("interface checks") << battery << Predicate(QStringLiteral("Battery")) << true;
    QTest::newRow("other interface") << battery << Predicate(DeviceInterface::Camera) << false;
    QTest::newRow("invalid and valid") << Predicate() << battery << false;
    QTest::newRow("property checks") << charge << Predicate::fromString(QStringLiteral("Battery.chargePercent == 50")) << true;
    QTest::newRow("other value") << charge << Predicate(DeviceInterface::Battery, QStringLiteral("chargePercent"), 51) << false;
    // 50 and "50" must count as different values. Qt 5's own QVariant comparison converts between
    // the two and would call them equal.
    QTest::newRow("value of another type") << charge << Predicate(DeviceInterface::Battery, QStringLiteral("chargePercent"), QStringLiteral("50")) << false;
    QTest::newRow("other property") << charge << Predicate(DeviceInterface::Battery, QStringLiteral("capacity"), 50) << false;
    QTest::newRow("other operator") << charge << Predicate(DeviceInterface::Battery, QStringLiteral("chargePercent"), 50, Predicate::Mask) << false;
    // Both sides have the type Battery, no property name and no value; only the kind of check sets
    // them apart.
    QTest::newRow("check and leaf of the same type") << battery << Predicate(DeviceInterface::Battery, QString(), QVariant()) << false;
    QTest::newRow("compounds") << (battery & charge) << Predicate::fromString(QStringLiteral("[IS Battery AND Battery.chargePercent == 50]"))
                               << true;
    QTest::newRow("AND and OR") << (battery & charge) << (battery | charge) << false;
    // Equality is that of structure, not of meaning: the two conjunctions match the same devices
    // and are still unequal.
    QTest::newRow("operands swapped") << (battery & charge) << (charge & battery) << false;
    // Read from left to right, the leaves of both sides are battery, charge, battery. A comparison
    // that looked at the leaves and not at the shape of the tree would call them equal.
    QTest::newRow("deeper on one side") << ((battery & charge) & battery) << (battery & (charge & battery)) << false;
    QTest::newRow("compound and leaf") << (battery & battery) << battery << false;
}

void PredicateTest::equality()
{
    QFETCH(Predicate, left);
    QFETCH(Predicate, right);
    QFETCH(bool, equal);
    QCOMPARE(left == right, equal);
    // Asked in both directions, because a comparison that followed only the left tree could miss
    // what the right one has in addition, as in the row that compares a compound with a leaf.
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
    QVERIFY(left == Predicate(left));
}

void PredicateTest::movesAndSwaps()
{
    const Predicate compound = Predicate(DeviceInterface::Battery) | Predicate(DeviceInterface::Camera);
    Predicate source = compound;
    Predicate moved(std::move(source));
    QCOMPARE(moved, compound);
    // The moved-from predicate is not inspected, only given a new value; that assigning to it
    // works is all the test relies on.
    source = Predicate(DeviceInterface::Block);
    QCOMPARE(source.toString(), QStringLiteral("IS Block"));

    Predicate target(DeviceInterface::Processor);
    target = std::move(moved);
    QCOMPARE(target, compound);
    moved = Predicate();
    QVERIFY(!moved.isValid());

    target.swap(source);
    QCOMPARE(target.toString(), QStringLiteral("IS Block"));
    QCOMPARE(source, compound);
    // Called without a qualifier, so argument-dependent lookup has to find a swap() for Predicate.
    // It undoes the member swap above, which left Block in target and the compound in source.
    swap(target, source);
    QCOMPARE(target, compound);

    // A value of the meta-type system.
    const QVariant variant = QVariant::fromValue(compound);
    QCOMPARE(variant.value<Predicate>(), compound);
    // Lets Qt containers relocate predicates as raw memory instead of moving them one by one.
    QVERIFY(QTypeInfo<Predicate>::isRelocatable);
}

void PredicateTest::usedTypes_data()
{
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QSet<DeviceInterface::Type>>("types");

    const Predicate battery(DeviceInterface::Battery);
    const Predicate volumeUsage(DeviceInterface::StorageVolume, QStringLiteral("usage"), 1);

    QTest::newRow("interface check") << battery << QSet<DeviceInterface::Type>{DeviceInterface::Battery};
    QTest::newRow("property check") << volumeUsage << QSet<DeviceInterface::Type>{DeviceInterface::StorageVolume};
    // An invalid operand has no interface type to report; Unknown must not turn up in the set.
    QTest::newRow("invalid operand contributes nothing") << (Predicate() | battery) << QSet<DeviceInterface::Type>{DeviceInterface::Battery};
    QTest::newRow("no valid leaf") << (Predicate() & Predicate()) << QSet<DeviceInterface::Type>();
    // Battery occurs in both halves of the tree but once in the expected set, which has three
    // types for four leaves.
    QTest::newRow("union, each type once")
        << ((battery | volumeUsage) & (Predicate(DeviceInterface::Camera) | battery))
        << QSet<DeviceInterface::Type>{DeviceInterface::Battery, DeviceInterface::StorageVolume, DeviceInterface::Camera};
    QTest::newRow("from text") << Predicate::fromString(QStringLiteral("[IS Battery OR [IS Camera AND NetworkShare.type == 'Nfs']]"))
                               << QSet<DeviceInterface::Type>{DeviceInterface::Battery, DeviceInterface::Camera, DeviceInterface::NetworkShare};
}

void PredicateTest::usedTypes()
{
    QFETCH(Predicate, predicate);
    QFETCH(QSet<DeviceInterface::Type>, types);
    QCOMPARE(predicate.usedTypes(), types);
}

void PredicateTest::matches_data()
{
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QString>("udi");
    QTest::addColumn<bool>("result");

    const QString battery = QLatin1String(batteryUdi);
    const QString camera = QLatin1String(cameraUdi);
    const Predicate isBattery(DeviceInterface::Battery);
    const Predicate isCamera(DeviceInterface::Camera);
    const Predicate isPlayer(DeviceInterface::PortableMediaPlayer);
    // Every interface object is a QObject, so "objectName" is a readable property of each.
    const Predicate unnamed(DeviceInterface::GenericInterface, QStringLiteral("objectName"), QString());
    const auto generic = [](const char *property, const QVariant &value, Predicate::ComparisonOperator op = Predicate::Equals) {
        return Predicate(DeviceInterface::GenericInterface, QLatin1String(property), value, op);
    };

    QTest::newRow("interface offered") << isBattery << battery << true;
    QTest::newRow("interface not offered") << isCamera << battery << false;
    QTest::newRow("absent device") << isBattery << QStringLiteral("/org/zorv/kaldo/fakehw/none") << false;
    QTest::newRow("invalid device") << isBattery << QString() << false;
    // The camera device offers both interfaces; the rows after it exchange one of them for
    // Battery, on either side, so that a result taken from one operand alone would be wrong in one
    // of them.
    QTest::newRow("conjunction, both") << (isCamera & isPlayer) << camera << true;
    QTest::newRow("conjunction, first only") << (isCamera & isBattery) << camera << false;
    QTest::newRow("conjunction, second only") << (isBattery & isCamera) << camera << false;
    QTest::newRow("disjunction, first only") << (isCamera | isBattery) << camera << true;
    QTest::newRow("disjunction, second only") << (isBattery | isCamera) << camera << true;
    QTest::newRow("disjunction, neither") << (isBattery | Predicate(DeviceInterface::Block)) << camera << false;
    // An invalid predicate matches nothing, but it does not spoil a disjunction whose other
    // operand holds.
    QTest::newRow("invalid operand of a disjunction") << (Predicate() | isBattery) << battery << true;
    QTest::newRow("invalid operands") << (Predicate() & Predicate()) << battery << false;
    // For the camera the first half fails at Battery. In the second half the player check holds
    // and so does the inner disjunction, through its first operand.
    QTest::newRow("nested") << ((isBattery & isCamera) | (isPlayer & (isCamera | isBattery))) << camera << true;
    QTest::newRow("property of an interface object") << unnamed << battery << true;
    QTest::newRow("property, different value") << generic("objectName", QStringLiteral("x")) << battery << false;
    // objectName exists on each interface object, so this row is false only because the camera has
    // no Battery interface to read it from.
    QTest::newRow("property check without the interface")
        << Predicate(DeviceInterface::Battery, QStringLiteral("objectName"), QString()) << camera << false;
    // Reading a property that does not exist gives an invalid QVariant, and that equals the
    // invalid value asked for.
    QTest::newRow("missing property equals an invalid value") << generic("noSuchProperty", QVariant()) << battery << true;
    QTest::newRow("missing property against a value") << generic("noSuchProperty", 0) << battery << false;
    // -1 has all its bits set and would hit any number other than zero, so the result shows that a
    // missing property is not treated as a number with bits.
    QTest::newRow("missing property never masks") << generic("noSuchProperty", -1, Predicate::Mask) << battery << false;
    QTest::newRow("unnamed type offers nothing")
        << Predicate(static_cast<DeviceInterface::Type>(11), QStringLiteral("objectName"), QString()) << battery << false;
}

void PredicateTest::matches()
{
    QFETCH(Predicate, predicate);
    QFETCH(QString, udi);
    QFETCH(bool, result);
    QCOMPARE(predicate.matches(Device(udi)), result);
}

void PredicateTest::checkProperty_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Predicate::ComparisonOperator>("op");
    QTest::addColumn<bool>("result");

    // Every case runs twice: before and after the enumeration and flags
    // types are registered as meta-types, which changes what a property
    // read returns. Rows run in order, so registration happens in between.
    for (const bool registered : {false, true}) {
        const auto row = [registered](const char *name, const char *property, const QVariant &value, Predicate::ComparisonOperator op,
                                      bool result) {
            // The prefix keeps the row names of the two passes apart and shows in a failure report
            // which state the meta-types were in.
            QTest::addRow("%s: %s", registered ? "registered" : "unregistered", name)
                << registered << QString::fromLatin1(property) << value << op << result;
        };
        row("enum equals its key", "colour", QStringLiteral("Green"), Predicate::Equals, true);
        row("enum equals another key", "colour", QStringLiteral("Red"), Predicate::Equals, false);
        row("enum against no key", "colour", QStringLiteral("Purple"), Predicate::Equals, false);
        row("enum equals its number", "colour", 2, Predicate::Equals, true);
        // The keys are combined before masking: 2 | 4 = 6, and 6 & 2 = 2, which is not zero. One
        // common bit is enough.
        row("enum masked by two keys", "colour", QStringLiteral("Green|Blue"), Predicate::Mask, true);
        row("enum masked by another key", "colour", QStringLiteral("Red"), Predicate::Mask, false);
        row("flags equal their keys", "features", QStringLiteral("Dimmable|Remote"), Predicate::Equals, true);
        // Equality wants the whole combination: Dimmable is 1, the property is 5.
        row("flags equal one of their keys", "features", QStringLiteral("Dimmable"), Predicate::Equals, false);
        row("flags equal their number", "features", 5, Predicate::Equals, true);
        row("flags masked by either key", "features", QStringLiteral("Timer|Remote"), Predicate::Mask, true);
        row("flags masked by a key they lack", "features", QStringLiteral("Timer"), Predicate::Mask, false);
        row("flags masked by a number", "features", 4, Predicate::Mask, true);
        row("flags masked by no key", "features", QStringLiteral("Sparkle"), Predicate::Mask, false);
        // 0 & 5 is 0, so a mask of zero matches no value at all.
        row("mask with zero", "features", 0, Predicate::Mask, false);
        row("int masked", "watts", 4, Predicate::Mask, true);
        row("int masked by a clear bit", "watts", 64, Predicate::Mask, false);
        row("int masked by a word", "watts", QStringLiteral("abc"), Predicate::Mask, false);
        row("int equals", "watts", 60, Predicate::Equals, true);
        // Here the text is converted to the number before comparing. That is looser than comparing
        // two predicates, where 50 and "50" are different.
        row("int equals its text", "watts", QStringLiteral("60"), Predicate::Equals, true);
        row("string equals", "label", QStringLiteral("desk"), Predicate::Equals, true);
        row("string is case-sensitive", "label", QStringLiteral("Desk"), Predicate::Equals, false);
        row("missing property equals an invalid value", "shade", QVariant(), Predicate::Equals, true);
        row("missing property against a key", "shade", QStringLiteral("Green"), Predicate::Equals, false);
    }
}

void PredicateTest::checkProperty()
{
    QFETCH(bool, registered);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(Predicate::ComparisonOperator, op);
    QFETCH(bool, result);

    // A registration lasts until the process ends and cannot be taken back, which is why the
    // unregistered rows must all come first.
    if (registered) {
        qRegisterMetaType<Lamp::Colour>("Lamp::Colour");
        qRegisterMetaType<Lamp::Features>("Lamp::Features");
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) // Qt 6 knows every enumeration of a meta-object by its name
    // Confirms that the row really runs in the state it is named for. If something registered the
    // types earlier, the first pass would otherwise test the same path as the second without
    // anyone noticing.
    QCOMPARE(Kaldo::Compat::registeredTypeId("Lamp::Colour") != QMetaType::UnknownType, registered);
    QCOMPARE(Kaldo::Compat::registeredTypeId("Lamp::Features") != QMetaType::UnknownType, registered);
#endif

    const Lamp lamp;
    // Calls the comparison directly on a plain QObject, so neither a device nor an interface
    // lookup takes part in the result.
    QCOMPARE(Kaldo::PredicatePrivate::checkProperty(&lamp, property, value, op), result);
}

void PredicateTest::enumPropertiesOfDevices_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("udi");
    QTest::addColumn<bool>("result");

    // The same through the interface objects of devices; as above, every
    // case runs before and after the types are registered.
    for (const bool registered : {false, true}) {
        const auto row = [registered](const char *query, const char *udi, bool result) {
            QTest::addRow("%s: %s", registered ? "registered" : "unregistered", query)
                << registered << QString::fromLatin1(query) << QString::fromLatin1(udi) << result;
        };
        // The data file describes a discharging battery; this row and the two after it depend on
        // that.
        row("Battery.chargeState == 'Discharging'", batteryUdi, true);
        row("Battery.chargeState == 'Charging'", batteryUdi, false);
        row("Battery.chargeState & 'Charging|Discharging'", batteryUdi, true);
        row("Processor.instructionSets == 'IntelMmx|IntelSse2'", cpuUdi, true);
        row("Processor.instructionSets == 'IntelMmx'", cpuUdi, false);
        // The number of the two keys combined. The rows above ask for the same value by name, so
        // together they check that keys and numbers agree.
        row("Processor.instructionSets == 5", cpuUdi, true);
        row("Processor.instructionSets & 'IntelSse2|AltiVec'", cpuUdi, true);
        row("Processor.instructionSets & 'AltiVec'", cpuUdi, false);
    }
}

void PredicateTest::enumPropertiesOfDevices()
{
    QFETCH(bool, registered);
    QFETCH(QString, query);
    QFETCH(QString, udi);
    QFETCH(bool, result);

    if (registered) {
        qRegisterMetaType<Kaldo::Battery::ChargeState>("Kaldo::Battery::ChargeState");
        qRegisterMetaType<Kaldo::Processor::InstructionSets>("Kaldo::Processor::InstructionSets");
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) // Qt 6 knows every enumeration of a meta-object by its name
    QCOMPARE(Kaldo::Compat::registeredTypeId("Kaldo::Battery::ChargeState") != QMetaType::UnknownType, registered);
    QCOMPARE(Kaldo::Compat::registeredTypeId("Kaldo::Processor::InstructionSets") != QMetaType::UnknownType, registered);
#endif

    const Predicate predicate = Predicate::fromString(query);
    // Needed for the rows that expect false: an invalid predicate matches nothing, so a query that
    // failed to parse would pass them.
    QVERIFY(predicate.isValid());
    QCOMPARE(predicate.matches(Device(udi)), result);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(PredicateTest)

#include "tst_predicate.moc"
