// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;


// Feeds texts to Predicate::fromString() and checks what comes out: the predicate, the exact
// warnings and the offset of an error. Warnings are caught by a message handler for the whole
// process that writes into one shared list, so two captures at a time do not keep separate
// records. Small helpers build the expected messages and deeply nested texts in the same form that
// toString() writes, which allows direct comparison. Later tests turn to limits: nesting depth, a
// small thread stack, growth of the running time, state left by a failed parse, parallel use and
// random input.
static const char *const batteryUdi = "/org/zorv/kaldo/fakehw/battery";
static const char *const cameraUdi = "/org/zorv/kaldo/fakehw/camera";

/** Records every message, from any thread, while it exists. */
class MessageCapture
{
public:
    // The list is emptied before the handler is installed, so that it holds only messages sent
    // during this capture. As the list is shared, creating a second capture while one exists also
    // erases what the first has recorded.
    MessageCapture()
    {
        QMutexLocker locker(&s_mutex);
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        // Puts back the handler found at construction. Captures that overlap must therefore end in
        // the reverse order of their creation, as local variables do.
        qInstallMessageHandler(m_previous);
    }

    QStringList messages() const
    {
        // Returns a copy made under the lock, because other threads may still be appending to the
        // list.
        QMutexLocker locker(&s_mutex);
        return s_messages;
    }

private:
    // Static because qInstallMessageHandler() takes a plain function pointer, which cannot carry
    // an object. It may be called on several threads at once, hence the lock.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker locker(&s_mutex);
        // Marks anything that is not a warning, so that a message with the right text but the
        // wrong severity still fails the comparison with the expected list.
        s_messages.append(type == QtWarningMsg ? message : QStringLiteral("(not a warning) ") + message);
    }

    // Shared by all captures, since the static handler has no instance to write to.
    static QMutex s_mutex;
    static QStringList s_messages;
    QtMessageHandler m_previous;
};

QMutex MessageCapture::s_mutex;
QStringList MessageCapture::s_messages;

static QString syntaxError()
{
    // Ends without a line feed, unlike the messages about unrecognized tokens. The tests compare
    // whole messages, so the difference matters.
    return QStringLiteral("ERROR from kaldo predicate parser: syntax error");
}

static QString memoryExhausted()
{
    return QStringLiteral("ERROR from kaldo predicate parser: memory exhausted");
}

static QString unrecognized(const QString &character, const QString &text)
{
    return QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '") + character + QStringLiteral("' in predicate '") + text
        + QStringLiteral("'\n");
}

// A text longer than 1024 characters is quoted up to there.
static QString unrecognizedInLongText(const QString &character, const QString &text)
{
    // arg() applies to the last literal only, not to the joined text, so a "%1" inside the quoted
    // predicate would stay untouched. The number given is the full length, not the 1024 characters
    // shown.
    return QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '") + character + QStringLiteral("' in predicate '")
        + text.left(1024) + QStringLiteral("' (the first 1024 of %1 characters)\n").arg(text.size());
}

// The closing line of a parse that met more than 16 unrecognized characters.
static QString unrecognizedLeftOut(int count)
{
    return QStringLiteral("ERROR from kaldo predicate parser: %1 more unrecognized tokens left out\n").arg(count);
}

// "[[[IS Block OR IS Block] OR IS Block] ... OR <last>]": depth brackets, each
// opened before the first leaf.
static QString leftNested(int depth, const QString &op, const QString &leaf, const QString &last)
{
    // All brackets come first, then each round adds an operator, an operand and one closing
    // bracket. Depth 2 with OR, IS Block and IS Battery gives "[[IS Block OR IS Block] OR IS
    // Battery]". The spacing is that of toString(), so a parsed result can be compared with the
    // text itself.
    QString text = QString(depth, QLatin1Char('[')) + leaf;
    for (int i = 1; i <= depth; ++i) {
        text += QLatin1Char(' ') + op + QLatin1Char(' ') + (i == depth ? last : leaf) + QLatin1Char(']');
    }
    return text;
}

// "[IS Block OR [IS Block OR ... <last>]]": every bracket opened after a first operand and its keyword.
static QString rightNested(int depth, const QString &op, const QString &leaf, const QString &last)
{
    // The brackets close together at the end. Depth 2 gives "[IS Block OR [IS Block OR IS
    // Battery]]", so each level keeps its first operand waiting until the last leaf has been read.
    QString text;
    for (int i = 0; i < depth; ++i) {
        text += QLatin1Char('[') + leaf + QLatin1Char(' ') + op + QLatin1Char(' ');
    }
    return text + last + QString(depth, QLatin1Char(']'));
}

// The parser's stack holds its start state, one entry per open bracket, two
// more for a bracket whose first operand and keyword have been read, and the
// two of the leaf being read ("IS" and the name); it may hold 9999 entries,
// not 10000. At the deepest point of a left nesting of depth n only the
// innermost bracket has its first operand: 1 + n + 2 + 2 entries. In a right
// nesting every bracket has: 1 + 3n + 2.
static const int deepestLeftNesting = 9999 - 1 - 2 - 2;
// The left limit is 9994, as 1 + 9994 + 2 + 2 = 9999. The right one is 9996 / 3 = 3332, as 1 + 3 *
// 3332 + 2 = 9999; a depth of 3333 would need 10002 entries. Both fill the stack exactly, so one
// level more has to fail.
static const int deepestRightNesting = (9999 - 1 - 2) / 3;

class PredicateParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void values_data();
    void values();
    void readsBackWhatItWrites_data();
    void readsBackWhatItWrites();
    void nestingLimit_data();
    void nestingLimit();
    void errorOffset_data();
    void errorOffset();
    void deepPredicatesOnSmallStack_data();
    void deepPredicatesOnSmallStack();
    void parsingIsLinear();
    void strayCharactersOfAHostileText();
    void nextParseStartsClean();
    void parsesOnSeveralThreads();
    void anyBytes();
};

void PredicateParserTest::initTestCase()
{
    // Parsing needs no devices; the machine description is there for deepPredicatesOnSmallStack(),
    // which also matches what it parsed. The variable is set before the first Device is made.
    qputenv("KALDO_FAKEHW", KaldoTest::testData("machine.xml").toLocal8Bit());
    QVERIFY(Device(QLatin1String(batteryUdi)).isValid());
}

void PredicateParserTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("written"); // toString() of the result
    QTest::addColumn<QStringList>("warnings");

    // For texts that give a valid predicate without a single warning; the last argument is the
    // normalized form, which may differ from the input.
    const auto accepted = [](const char *name, const QString &text, const QString &written) {
        QTest::newRow(name) << text << true << written << QStringList();
    };
    // For texts that break the grammar. By default exactly one syntax error is expected, and the
    // invalid result is written as "False".
    const auto failed = [](const char *name, const QString &text, const QStringList &warnings = {syntaxError()}) {
        QTest::newRow(name) << text << false << QStringLiteral("False") << warnings;
    };

    accepted("interface check", QStringLiteral("IS StorageVolume"), QStringLiteral("IS StorageVolume"));
    accepted("keyword in lower case", QStringLiteral("is StorageVolume"), QStringLiteral("IS StorageVolume"));
    accepted("keywords in mixed case", QStringLiteral("[iS Battery aNd [Is Camera oR IS Block]]"),
             QStringLiteral("[IS Battery AND [IS Camera OR IS Block]]"));
    accepted("white space of every kind", QStringLiteral("\t[ IS\nBattery   OR\tIS Camera\n]\n"), QStringLiteral("[IS Battery OR IS Camera]"));
    accepted("no white space where not needed", QStringLiteral("[IS Battery OR Block.major==8]"), QStringLiteral("[IS Battery OR Block.major == 8]"));
    accepted("conjunction with a bool", QStringLiteral("[IS StorageAccess AND StorageVolume.ignored == false]"),
             QStringLiteral("[IS StorageAccess AND StorageVolume.ignored == false]"));
    // One space before the ampersand is read and two are written. The next row shows that the
    // written form is read as well.
    accepted("mask", QStringLiteral("Block.major & 8"), QStringLiteral("Block.major  & 8"));
    accepted("mask as written", QStringLiteral("Block.major  & 8"), QStringLiteral("Block.major  & 8"));
    accepted("string", QStringLiteral("StorageVolume.usage == 'FileSystem'"), QStringLiteral("StorageVolume.usage == 'FileSystem'"));
    accepted("property name as written", QStringLiteral("Block.Major == 1"), QStringLiteral("Block.Major == 1"));
    accepted("property name with digits and dashes", QStringLiteral("Block.a-1 == 1"), QStringLiteral("Block.a-1 == 1"));
    accepted("three operands need nesting", QStringLiteral("[[IS Battery AND IS Block] OR IS Camera]"),
             QStringLiteral("[[IS Battery AND IS Block] OR IS Camera]"));
    // A wrong interface name is not a syntax error: the operand becomes invalid, the compound
    // around it stays valid and no warning is given.
    accepted("unknown interface inside a compound", QStringLiteral("[IS Batery OR IS Camera]"), QStringLiteral("[False OR IS Camera]"));
    accepted("a real is written quoted", QStringLiteral("Block.major == .5"), QStringLiteral("Block.major == '0.5'"));
    // The parser returns list entries in the opposite order, so the written text is the reverse of
    // the input.
    accepted("list written in reverse", QStringLiteral("Camera.supportedDrivers == {'gphoto', 'usb'}"),
             QStringLiteral("Camera.supportedDrivers == {'usb', 'gphoto'}"));

    // Keywords win over identifiers of their own length only.
    QTest::newRow("unknown interface") << QStringLiteral("IS storagevolume") << false << QStringLiteral("False") << QStringList();
    // The scanner takes the longest word, so "ISO" is one identifier and not the keyword IS
    // followed by "O". The text follows the grammar but names no interface, hence an invalid
    // predicate without a warning, which neither helper above covers.
    QTest::newRow("identifier starting with a keyword") << QStringLiteral("IS ISO") << false << QStringLiteral("False") << QStringList();
    QTest::newRow("identifiers around keywords") << QStringLiteral("andromeda.true2 == 1") << false << QStringLiteral("False") << QStringList();
    // The same rule from the other side: without a space this is the single identifier
    // "ISBattery", and no predicate starts with a lone name.
    failed("keyword and name run together", QStringLiteral("ISBattery"));
    // Keywords are recognized in any case, so "and" cannot serve as a name here.
    failed("keyword as interface name", QStringLiteral("IS and"));
    failed("keyword as property name", QStringLiteral("Block.or == 1"));

    failed("empty text", QString());
    failed("white space only", QStringLiteral("   "));
    failed("three operands in one bracket", QStringLiteral("[IS Battery AND IS Block AND IS Camera]"));
    failed("one operand in brackets", QStringLiteral("[IS Battery]"));
    failed("compound without brackets", QStringLiteral("IS Battery AND IS Block"));
    failed("text after the predicate", QStringLiteral("IS Battery IS Camera"));
    failed("closing bracket too many", QStringLiteral("IS Battery]"));
    failed("bracket not closed", QStringLiteral("[IS Battery OR IS Camera"));
    // Scanned as the bool literal, which is a value and not a predicate. An invalid predicate
    // therefore cannot make the trip through its text.
    failed("what an invalid predicate writes", QStringLiteral("False"));
    failed("real without fraction digits", QStringLiteral("Block.major == 3."));
    failed("negative real", QStringLiteral("Block.major == -1.5"));
    failed("exponent", QStringLiteral("Block.major == 1e5"));
    failed("identifier as value", QStringLiteral("Block.major == eight"));
    failed("list of numbers", QStringLiteral("Camera.drivers == {1, 2}"));
    failed("list without commas", QStringLiteral("Camera.drivers == {'a' 'b'}"));
    failed("list with a lone comma", QStringLiteral("Camera.drivers == {,}"));
    // The text holds a backslash and a quote. The quote ends the string even after a backslash, so
    // the s that follows is a token too many.
    failed("quote inside a string", QStringLiteral("Block.label == 'it\\'s'"));
    failed("mask without value", QStringLiteral("Block.major &"));

    // Integer literals are 32 bits wide; one beyond is an error, not another number.
    accepted("largest integer", QStringLiteral("Block.major == 2147483647"), QStringLiteral("Block.major == 2147483647"));
    accepted("smallest integer", QStringLiteral("Block.major == -2147483648"), QStringLiteral("Block.major == -2147483648"));
    failed("integer just too large", QStringLiteral("Block.major == 2147483648"));
    failed("integer just too small", QStringLiteral("Block.major == -2147483649"));
    // Cut down to 32 bits this number would become 1 and quietly ask for a different mask, so it
    // has to be refused.
    failed("integer of 2^32 + 1", QStringLiteral("Block.major & 4294967297"));
    // Too long even for a 64-bit conversion, so the range check cannot rest on converting to a
    // wider integer alone.
    failed("integer beyond 64 bits", QStringLiteral("Block.major == 123456789012345678901234567890"));

    // Characters outside the language are warned about and skipped.
    const QString bang = QStringLiteral("IS Battery!");
    // The character is dropped after its warning and the parse goes on, so a text can be valid and
    // have warnings at once.
    QTest::newRow("skipped character") << bang << true << QStringLiteral("IS Battery") << QStringList{unrecognized(QStringLiteral("!"), bang)};
    const QString plus = QStringLiteral("Block.major == +1");
    QTest::newRow("plus sign") << plus << true << QStringLiteral("Block.major == 1") << QStringList{unrecognized(QStringLiteral("+"), plus)};
    const QString carriageReturn = QStringLiteral("IS\r\nBattery");
    QTest::newRow("carriage return") << carriageReturn << true << QStringLiteral("IS Battery")
                                     << QStringList{unrecognized(QStringLiteral("\r"), carriageReturn)};
    const QString latin1 = QStringLiteral("IS Battery\u00e9");
    QTest::newRow("Latin-1 character") << latin1 << true << QStringLiteral("IS Battery")
                                       << QStringList{unrecognized(QStringLiteral("\u00e9"), latin1)};
    // The text is read as Latin-1, where a character without an equivalent turns into a question
    // mark. Both the reported token and the quoted text show the replacement.
    QTest::newRow("character beyond Latin-1 reads as a question mark")
        << QStringLiteral("IS Battery\u20ac") << true << QStringLiteral("IS Battery")
        << QStringList{unrecognized(QStringLiteral("?"), QStringLiteral("IS Battery?"))};
    // A NUL inside the text does not end it; it is reported like any other unrecognized character,
    // and the expected message contains it.
    const QString nul = QStringLiteral("IS Battery") + QChar(0);
    QTest::newRow("NUL character") << nul << true << QStringLiteral("IS Battery") << QStringList{unrecognized(QString(QChar(0)), nul)};
    const QString underscore = QStringLiteral("IS my_iface");
    // Skipping the underscore leaves the two names "my" and "iface", and the second is one token
    // too many. The list also fixes the order: the scanner's warning comes before the syntax
    // error.
    failed("underscore splits an identifier", underscore, {unrecognized(QStringLiteral("_"), underscore), syntaxError()});
    const QString loneQuote = QStringLiteral("'abc");
    failed("lone quote", loneQuote, {unrecognized(QStringLiteral("'"), loneQuote), syntaxError()});
    const QString singleEquals = QStringLiteral("Block.major = 1");
    // A lone equals sign is no token. Once it is skipped, the number follows the property name
    // directly, which the grammar does not take.
    failed("single equals sign", singleEquals, {unrecognized(QStringLiteral("="), singleEquals), syntaxError()});
    const QString lonely = QStringLiteral("Block.major == - 1");
    // A minus sign belongs to a number only when the digits follow at once. Apart from them it is
    // skipped with a warning, and the value read is 1.
    QTest::newRow("minus apart from its digits") << lonely << true << QStringLiteral("Block.major == 1")
                                                 << QStringList{unrecognized(QStringLiteral("-"), lonely)};
    // The parse ends at the first syntax error: what follows is never scanned.
    failed("nothing scanned after an error", QStringLiteral("IS IS !"));

    // Sixteen unrecognized characters are reported one by one, quoting a
    // text of up to 1024 characters whole; beyond, the rest are counted and
    // a longer text is quoted in part.
    const QString sixteen = QStringLiteral("IS Battery") + QString(16, QLatin1Char('!'));
    QTest::newRow("sixteen unrecognized characters") << sixteen << true << QStringLiteral("IS Battery")
                                                     << QStringList(QVector<QString>(16, unrecognized(QStringLiteral("!"), sixteen)).toList());
    const QString seventeen = QStringLiteral("IS Battery") + QString(17, QLatin1Char('!'));
    // The 17th character gets no message of its own. The closing line that replaces it has to say
    // 1, the number left out and not the total.
    QTest::newRow("seventeen unrecognized characters")
        << seventeen << true << QStringLiteral("IS Battery")
        << QStringList(QVector<QString>(16, unrecognized(QStringLiteral("!"), seventeen)).toList()) + QStringList{unrecognizedLeftOut(1)};
    // Padding with blanks makes the text longer without adding tokens or warnings. The 11
    // characters are filled up to exactly 1024, the last length that is quoted whole; the next row
    // goes one beyond it.
    const QString longest = QStringLiteral("IS Battery!").leftJustified(1024, QLatin1Char(' '));
    QTest::newRow("text of 1024 characters") << longest << true << QStringLiteral("IS Battery")
                                             << QStringList{unrecognized(QStringLiteral("!"), longest)};
    const QString longer = QStringLiteral("IS Battery!").leftJustified(1025, QLatin1Char(' '));
    QTest::newRow("text of 1025 characters") << longer << true << QStringLiteral("IS Battery")
                                             << QStringList{unrecognizedInLongText(QStringLiteral("!"), longer)};
    const QString longerAfterAnError = QStringLiteral("IS my_iface").leftJustified(2000, QLatin1Char(' '));
    // The shortened quotation and the closing syntax error have to work together: an error at the
    // end must not change how the stray character was reported.
    failed("text of 2000 characters with a syntax error", longerAfterAnError,
           {unrecognizedInLongText(QStringLiteral("_"), longerAfterAnError), syntaxError()});
}

void PredicateParserTest::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, written);
    QFETCH(QStringList, warnings);

    MessageCapture capture;
    const Predicate predicate = Predicate::fromString(text);
    // Compares the complete list, so missing, additional, reordered or differently worded messages
    // all fail. It is checked before the predicate because it tells more about a failed parse.
    QCOMPARE(capture.messages(), warnings);
    QCOMPARE(predicate.isValid(), valid);
    QCOMPARE(predicate.toString(), written);
}

void PredicateParserTest::values_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("string") << QStringLiteral("'FileSystem'") << QVariant(QStringLiteral("FileSystem"));
    // Expects a value of type string that is empty, which is not the same as an invalid QVariant.
    QTest::newRow("empty string") << QStringLiteral("''") << QVariant(QString());
    QTest::newRow("line feed inside") << QStringLiteral("'two\nlines'") << QVariant(QStringLiteral("two\nlines"));
    QTest::newRow("keywords inside") << QStringLiteral("'IS [a AND b]'") << QVariant(QStringLiteral("IS [a AND b]"));
    // The doubled backslashes are C++ notation. The parser sees a\\b\nc\rd\te and turns the four
    // escapes into a backslash, a line feed, a carriage return and a tab.
    QTest::newRow("escapes") << QStringLiteral("'a\\\\b\\nc\\rd\\te'") << QVariant(QStringLiteral("a\\b\nc\rd\te"));
    // An escape outside the known four vanishes completely: \q and \" leave neither the backslash
    // nor the character, so only abc remains.
    QTest::newRow("unknown escape goes with its character") << QStringLiteral("'a\\qb\\\"c'") << QVariant(QStringLiteral("abc"));
    QTest::newRow("backslash before the closing quote") << QStringLiteral("'abc\\'") << QVariant(QStringLiteral("abc"));
    QTest::newRow("Latin-1 text") << QStringLiteral("'caf\u00e9'") << QVariant(QStringLiteral("caf\u00e9"));
    QTest::newRow("true") << QStringLiteral("true") << QVariant(true);
    QTest::newRow("FALSE") << QStringLiteral("FALSE") << QVariant(false);
    QTest::newRow("True") << QStringLiteral("True") << QVariant(true);
    QTest::newRow("negative int") << QStringLiteral("-12") << QVariant(-12);
    QTest::newRow("leading zeros") << QStringLiteral("007") << QVariant(7);
    QTest::newRow("minus zero") << QStringLiteral("-0") << QVariant(0);
    // 402 digits with the value 42. The range check has to look at the value, because one that
    // counted digits would refuse this text.
    QTest::newRow("long run of zeros") << QString(QString(400, QLatin1Char('0')) + QStringLiteral("42")) << QVariant(42);
    QTest::newRow("real") << QStringLiteral("1.5") << QVariant(1.5);
    QTest::newRow("real without integer digits") << QStringLiteral(".5") << QVariant(0.5);
    QTest::newRow("real with leading zeros") << QStringLiteral("007.25") << QVariant(7.25);
    // The expected list is reversed too, so the order is part of what this row fixes and not an
    // accident of writing it out.
    QTest::newRow("string list in reverse") << QStringLiteral("{'a', 'b', 'c'}")
                                            << QVariant(QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")});
    // One comma may follow the last entry and adds no empty string; a comma with nothing before it
    // is a syntax error in parse_data().
    QTest::newRow("trailing comma") << QStringLiteral("{'a',}") << QVariant(QStringList{QStringLiteral("a")});
    QTest::newRow("empty list") << QStringLiteral("{}") << QVariant(QStringList());
}

void PredicateParserTest::values()
{
    QFETCH(QString, value);
    QFETCH(QVariant, expected);

    // A value must read the same after either operator, so each row is parsed once with each of
    // them.
    for (const char *op : {"==", "&"}) {
        const Predicate predicate = Predicate::fromString(QStringLiteral("Block.major ") + QLatin1String(op) + QLatin1Char(' ') + value);
        QVERIFY(predicate.isValid());
        QCOMPARE(predicate.type(), Predicate::PropertyCheck);
        QCOMPARE(predicate.interfaceType(), DeviceInterface::Block);
        QCOMPARE(predicate.propertyName(), QStringLiteral("major"));
        // The first character is enough to tell the two operators apart.
        QCOMPARE(predicate.comparisonOperator(), *op == '=' ? Predicate::Equals : Predicate::Mask);
        // The types are compared on their own because QVariant's == may convert between them; in
        // Qt 5 the number 7 and the text "7" would pass as equal.
        QCOMPARE(predicate.matchingValue().userType(), expected.userType());
        QCOMPARE(predicate.matchingValue(), expected);
    }
}

void PredicateParserTest::readsBackWhatItWrites_data()
{
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QString>("readBack"); // toString() of what the text form reads as

    const auto check = [](const QVariant &value, Predicate::ComparisonOperator op = Predicate::Equals) {
        return Predicate(DeviceInterface::StorageVolume, QStringLiteral("usage"), value, op);
    };
    // Mixes both connectives, both operators and nesting on either side, so that one row covers
    // the brackets that toString() has to write for the parser to restore the same shape.
    const Predicate tree = (Predicate(DeviceInterface::StorageVolume) & check(QStringLiteral("FileSystem")))
        | (check(3, Predicate::Mask) & (Predicate(DeviceInterface::Battery) | check(false)));
    QTest::newRow("tree") << tree << tree.toString();
    QTest::newRow("string with a line feed") << check(QStringLiteral("a\nb")) << QStringLiteral("StorageVolume.usage == 'a\nb'");
    // Doubles are written in quotes, so the second reading finds a string and the type is lost,
    // though the text stays the same.
    QTest::newRow("double comes back as a string") << check(2.5) << QStringLiteral("StorageVolume.usage == '2.5'");
    QTest::newRow("list comes back reversed") << check(QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                              << QStringLiteral("StorageVolume.usage == {'b', 'a'}");
    // The value holds a backslash and an n. It is written without escaping, so reading it back
    // finds the escape for a line feed and gives another string.
    QTest::newRow("backslash does not survive") << check(QStringLiteral("a\\nb")) << QStringLiteral("StorageVolume.usage == 'a\nb'");
}

void PredicateParserTest::readsBackWhatItWrites()
{
    QFETCH(Predicate, predicate);
    QFETCH(QString, readBack);
    // Compares the text of the second predicate with the expected text rather than with the first
    // predicate, since several rows are known to change on the way.
    QCOMPARE(Predicate::fromString(predicate.toString()).toString(), readBack);
}

void PredicateParserTest::nestingLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    const QString block = QStringLiteral("IS Block");
    const QString battery = QStringLiteral("IS Battery");
    QTest::newRow("deepest left nesting") << leftNested(deepestLeftNesting, QStringLiteral("OR"), block, battery) << true;
    QTest::newRow("left nesting one deeper") << leftNested(deepestLeftNesting + 1, QStringLiteral("OR"), block, battery) << false;
    QTest::newRow("deepest right nesting") << rightNested(deepestRightNesting, QStringLiteral("AND"), block, battery) << true;
    QTest::newRow("right nesting one deeper") << rightNested(deepestRightNesting + 1, QStringLiteral("AND"), block, battery) << false;
    // The limit counts what is open at once, not brackets in all.
    QString chain = battery;
    // Each round wraps the whole text in one more bracket and appends a closed one. That makes
    // 6000 brackets in all, but no more than 3001 are open at the same time, far below the limit.
    for (int i = 0; i < 3000; ++i) {
        chain = QStringLiteral("[") + chain + QStringLiteral(" AND [IS Camera OR IS Block]]");
    }
    QTest::newRow("many brackets, few open at once") << chain << true;
    QTest::newRow("far beyond the limit") << QString(100000, QLatin1Char('[')) << false;
}

void PredicateParserTest::nestingLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    MessageCapture capture;
    const Predicate predicate = Predicate::fromString(text);
    QCOMPARE(predicate.isValid(), valid);
    // Running out of parser stack gives exactly one message, and it differs from a syntax error. A
    // text just within the limit must give none.
    QCOMPARE(capture.messages(), valid ? QStringList() : QStringList{memoryExhausted()});
    if (valid) {
        // The helpers write in the form of toString(), so the whole deep tree can be checked
        // against its own source.
        QCOMPARE(predicate.toString(), text);
    }
}

// Where the parser stops: the start of the token it could not take.
void PredicateParserTest::errorOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");

    // An offset of -1 means that the text followed the grammar. The next row shows that this is
    // not the same as a valid predicate: an unknown interface name is no syntax error.
    QTest::newRow("parses") << QStringLiteral("[IS Battery OR IS Camera]") << -1;
    QTest::newRow("parses into an invalid predicate") << QStringLiteral("IS battery") << -1;
    QTest::newRow("a third operand") << QStringLiteral("[IS Battery AND IS Block AND IS Camera]") << 25;
    QTest::newRow("no bracket around AND") << QStringLiteral("IS Battery AND IS Block") << 11;
    QTest::newRow("one operand") << QStringLiteral("[IS Battery]") << 11;
    // When the text ends too early, the offset is its length: 15 characters here, 0 for the empty
    // text and 3 for the blanks, although these contain no token.
    QTest::newRow("ends too early") << QStringLiteral("[IS Battery OR ") << 15;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << 3;
    // The offset points at "iface", the token that was not accepted, and not at the skipped
    // underscore before it at 5.
    QTest::newRow("after skipped characters") << QStringLiteral("IS my_iface") << 6;
    QTest::newRow("integer out of range") << QStringLiteral("Block.major == 99999999999") << 15;
    // Offsets count characters of the QString, so the two before the last blank take positions 11
    // and 12 and IS starts at 14. Counted in UTF-8 bytes, of which they need two and three, it
    // would be 17.
    QTest::newRow("characters beyond Latin-1 count one each") << QStringLiteral("IS Battery \u00e9\u4e2d IS") << 14;
    // The start state and 9998 brackets fill the 9999 entries. The bracket at offset 9998 is the
    // first one that finds no room.
    QTest::newRow("too deep") << QString(100000, QLatin1Char('[')) << 9998;
}

void PredicateParserTest::errorOffset()
{
    QFETCH(QString, text);
    QFETCH(int, offset);

    MessageCapture capture;
    // A value that no row expects, so a call that leaves the offset unset cannot pass as a
    // successful parse with -1.
    int errorOffset = -2;
    const Predicate predicate = Predicate::fromString(text, &errorOffset);
    QCOMPARE(errorOffset, offset);
    if (offset >= 0) {
        QVERIFY(!predicate.isValid());
    }
    // The same predicate, and the same messages, as without the offset.
    const QStringList messages = capture.messages();
    MessageCapture again;
    QCOMPARE(Predicate::fromString(text).toString(), predicate.toString());
    QCOMPARE(again.messages(), messages);
}

void PredicateParserTest::deepPredicatesOnSmallStack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchesBattery");
    QTest::addColumn<bool>("matchesCamera");

    const QString block = QStringLiteral("IS Block");
    const QString battery = QStringLiteral("IS Battery");
    const QString camera = QStringLiteral("IS Camera");
    // Disjunctions of failing leaves and conjunctions of holding ones are
    // matched down to their last leaf.
    QTest::newRow("left disjunction") << leftNested(deepestLeftNesting, QStringLiteral("OR"), block, battery) << true << false;
    QTest::newRow("left conjunction") << leftNested(deepestLeftNesting, QStringLiteral("AND"), battery, battery) << true << false;
    QTest::newRow("right disjunction") << rightNested(deepestRightNesting, QStringLiteral("OR"), block, camera) << false << true;
    QTest::newRow("right conjunction") << rightNested(deepestRightNesting, QStringLiteral("AND"), camera, camera) << false << true;
}

void PredicateParserTest::deepPredicatesOnSmallStack()
{
    QFETCH(QString, text);
    QFETCH(bool, matchesBattery);
    QFETCH(bool, matchesCamera);

    // Secondary threads get 1 MiB of stack on the target platform.
    struct {
        // The flags start out opposite to what is expected of them, so a thread that ended before
        // filling them in would fail the checks. The two match results have no such protection, as
        // either answer may be right.
        bool valid = false;
        QString written;
        QString copyWritten;
        QString assignedWritten;
        QString operandWritten;
        bool battery = false;
        bool camera = false;
        QSet<DeviceInterface::Type> types;
        bool equalToAnotherParse = false;
        bool equalToAnotherTree = true;
    } outcome;
    // QThread::create() only prepares the thread. The outcome is captured by reference, so it must
    // outlive the thread and may be read only after wait() has returned.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        const Predicate predicate = Predicate::fromString(text);
        outcome.valid = predicate.isValid();
        const Predicate copy(predicate);
        Predicate assigned(DeviceInterface::Block);
        // A leaf is replaced by the deep tree, then the tree is assigned to itself; neither step
        // may walk down the tree by recursion or give it up too early.
        assigned = copy;
        assigned = assigned;
        outcome.written = predicate.toString();
        outcome.copyWritten = copy.toString();
        outcome.assignedWritten = assigned.toString();
        // Adds one more level above the deepest tree the parser accepts, then takes the operand
        // back out. Nesting made by combining predicates is not bound by the parser's limit.
        outcome.operandWritten = (predicate & copy).firstOperand().toString();
        outcome.battery = predicate.matches(Device(QLatin1String(batteryUdi)));
        outcome.camera = assigned.matches(Device(QLatin1String(cameraUdi)));
        outcome.types = copy.usedTypes();
        // Compared node by node with a tree of its own.
        outcome.equalToAnotherParse = predicate == Predicate::fromString(text);
        // The right side has one root more than the left. The comparison has to report the
        // difference without running out of stack.
        outcome.equalToAnotherTree = predicate == (predicate | Predicate(DeviceInterface::Block));
        // The trees are destroyed here.
    }));
    // Has to be set before start() to take effect. At the deepest left nesting, 1 MiB leaves about
    // 104 bytes for each of the 9994 levels, too little for a function that calls itself once a
    // level.
    thread->setStackSize(1 << 20);
    thread->start();
    QVERIFY(thread->wait());

    // Checked here and not in the lambda, because a failing Qt Test macro returns from the
    // function it stands in, which there would be the lambda alone.
    QVERIFY(outcome.valid);
    QCOMPARE(outcome.written, text);
    QCOMPARE(outcome.copyWritten, text);
    QCOMPARE(outcome.assignedWritten, text);
    QCOMPARE(outcome.operandWritten, text);
    QCOMPARE(outcome.battery, matchesBattery);
    QCOMPARE(outcome.camera, matchesCamera);
    QSet<DeviceInterface::Type> types;
    for (const char *name : {"Block", "Battery", "Camera"}) {
        // The expected set is derived from the text, so a new row needs no additional column. This
        // works because none of the three names is part of another.
        if (text.contains(QLatin1String(name))) {
            types.insert(DeviceInterface::stringToType(QLatin1String(name)));
        }
    }
    QCOMPARE(outcome.types, types);
    QVERIFY(outcome.equalToAnotherParse);
    QVERIFY(!outcome.equalToAnotherTree);
}

void PredicateParserTest::parsingIsLinear()
{
    // Compound nodes take over their operands; copying them instead would
    // make a parse quadratic in the nesting depth (a ratio near 64 here).
    const int shallow = 1000;
    // Eight times the shallow depth, so linear work costs about 8 times as much and quadratic work
    // about 64 times. Both depths stay below the nesting limit of 9994.
    const int deep = 8000;
    const QString block = QStringLiteral("IS Block");
    const std::array<QString, 2> texts{leftNested(shallow, QStringLiteral("OR"), block, block),
                                       leftNested(deep, QStringLiteral("OR"), block, block)};
    std::array<qint64, 2> best{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    // The best of seven rounds counts, as other load on the machine can only make a run slower.
    // Alternating the two texts spreads such load over both.
    for (int round = 0; round < 7; ++round) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            const Predicate predicate = Predicate::fromString(texts[i]);
            // The time is taken before the checks and before the predicate is destroyed, so only
            // the parse is measured.
            best[i] = std::min(best[i], timer.nsecsElapsed());
            QVERIFY(predicate.isValid());
        }
    }
    const double ratio = double(best[1]) / double(std::max<qint64>(best[0], 1));
    // The limit is 3 * 8 = 24, three times the linear cost to allow for noise and still well below
    // 64. The divisor above is at least 1, so a timer too coarse for the short text cannot cause a
    // division by zero.
    QVERIFY2(ratio < 3.0 * deep / shallow, qPrintable(QStringLiteral("depth %1 costs %2 times depth %3").arg(deep).arg(ratio).arg(shallow)));
}

void PredicateParserTest::strayCharactersOfAHostileText()
{
    // Each unrecognized character used to be reported with a copy of the
    // whole text: n of them cost n times the text's length.
    auto hostile = [](int stray) -> QString { return QStringLiteral("IS Battery") + QString(stray, QLatin1Char('!')); };
    auto written = [](const QStringList &messages) {
        qint64 characters = 0;
        for (const QString &message : messages) {
            characters += message.size();
        }
        return characters;
    };
    {
        MessageCapture capture;
        const Predicate predicate = Predicate::fromString(hostile(4096));
        QCOMPARE(predicate.toString(), QStringLiteral("IS Battery"));
        // Sixteen single reports and one closing line, whatever the number of stray characters;
        // the closing line here has to say 4080.
        QCOMPARE(capture.messages().size(), 17);
        QCOMPARE(capture.messages().last(), unrecognizedLeftOut(4096 - 16));
        // Each message quotes at most 1024 characters and adds some words, which 1200 covers.
        // Quoting the whole text of 4106 characters 16 times would give 65696 characters, against
        // a bound of 20400.
        QVERIFY(written(capture.messages()) < 17 * 1200);
    }

    // A megabyte: the same bounded report, in time linear in the length (a
    // quadratic parse would make the ratio near 64).
    const int shorter = 128 * 1024;
    // 1048576 / 131072 = 8, the same factor as in parsingIsLinear(), so the same limit of 24
    // separates linear from quadratic growth.
    const int longer = 1024 * 1024;
    const std::array<QString, 2> texts{hostile(shorter), hostile(longer)};
    std::array<qint64, 2> best{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // A fresh capture for each parse empties the list, so the count of 17 below belongs to
            // this text alone.
            MessageCapture capture;
            QElapsedTimer timer;
            timer.start();
            const Predicate predicate = Predicate::fromString(texts[i]);
            best[i] = std::min(best[i], timer.nsecsElapsed());
            QCOMPARE(predicate.toString(), QStringLiteral("IS Battery"));
            QCOMPARE(capture.messages().size(), 17);
            QCOMPARE(capture.messages().last(), unrecognizedLeftOut((i == 0 ? shorter : longer) - 16));
            QVERIFY(written(capture.messages()) < 17 * 1200);
        }
    }
    const double ratio = double(best[1]) / double(std::max<qint64>(best[0], 1));
    QVERIFY2(ratio < 3.0 * longer / shorter, qPrintable(QStringLiteral("%1 characters cost %2 times %3").arg(longer).arg(ratio).arg(shorter)));
}

void PredicateParserTest::nextParseStartsClean()
{
    // The three texts stop the parser in different states: with operands waiting in open brackets,
    // with a full stack, and with a finished predicate followed by more tokens.
    const QStringList failures{
        QStringLiteral("[IS Battery AND [IS Camera OR Block.major == 99999999999]]"),
        QString(20000, QLatin1Char('[')),
        QStringLiteral("[[IS Battery AND IS Camera] OR IS Block] IS Battery"),
    };
    for (const QString &failure : failures) {
        {
            MessageCapture capture;
            QVERIFY(!Predicate::fromString(failure).isValid());
            // One message each, even for the out-of-range number deep inside brackets: a failed
            // parse does not go on to report errors that follow from the first.
            QCOMPARE(capture.messages().size(), 1);
        }
        // Created only after the first capture has ended with its block. Anything carried over
        // from the failed parse would show here as a warning or as a different predicate.
        MessageCapture capture;
        const Predicate next = Predicate::fromString(QStringLiteral("IS Camera"));
        QVERIFY(capture.messages().isEmpty());
        QCOMPARE(next.toString(), QStringLiteral("IS Camera"));
    }
}

void PredicateParserTest::parsesOnSeveralThreads()
{
    const QStringList texts{
        QStringLiteral("[IS Battery OR [IS Camera AND NetworkShare.type == 'Nfs']]"),
        QStringLiteral("Camera.supportedDrivers == {'gphoto', 'usb'}"),
        QStringLiteral("[IS Battery OR"),
        QStringLiteral("Block.major & 8"),
        QStringLiteral("IS Battery!"),
        leftNested(500, QStringLiteral("AND"), QStringLiteral("IS Block"), QStringLiteral("IS Camera")),
    };
    // The reference results come from a single thread and are computed before the capture exists,
    // so their warnings do not enter the counts at the end.
    QStringList expected;
    for (const QString &text : texts) {
        expected.append(Predicate::fromString(text).toString());
    }

    MessageCapture capture;
    const int threadCount = 8;
    // One element for each thread, so the threads write to separate places and need no lock; the
    // vector is not resized while they run.
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop changes it before the thread runs. Everything
        // else is shared by reference and outlives the threads, which are waited for below.
        threads.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < 100; ++round) {
                for (int i = 0; i < texts.size(); ++i) {
                    // Shifts the starting point by thread and round: in round 0, thread 0 begins
                    // with text 0 and thread 1 with text 1. Different texts thus tend to be parsed
                    // side by side, and each thread still parses all six once a round.
                    const int index = (i + t + round) % texts.size();
                    if (Predicate::fromString(texts.at(index)).toString() != expected.at(index)) {
                        ++mismatches[t];
                    }
                }
            }
        }));
    }
    // All threads are created before the first is started, so they overlap as much as possible.
    for (const auto &thread : threads) {
        thread->start();
    }
    for (const auto &thread : threads) {
        QVERIFY(thread->wait());
    }
    QCOMPARE(mismatches, std::vector<int>(threadCount, 0));
    // Each thread's warnings are whole: one syntax error and one skipped "!" per round.
    const QStringList messages = capture.messages();
    // Two of the six texts cause a warning, one each: the unfinished bracket and the stray "!".
    // With 8 threads and 100 rounds that is 800 of either kind.
    QCOMPARE(messages.count(syntaxError()), threadCount * 100);
    QCOMPARE(messages.count(unrecognized(QStringLiteral("!"), QStringLiteral("IS Battery!"))), threadCount * 100);
    // 1600 in total leaves no room for a further message, such as one whose text was mixed from
    // two threads and so missed by both counts.
    QCOMPARE(messages.size(), threadCount * 200);
}

void PredicateParserTest::anyBytes()
{
    // Random texts, mostly made of the language's own pieces so that they
    // get far into the grammar, and some raw bytes: every one ends in a
    // predicate or an invalid one, with warnings of the parser only.
    static const char *const pieces[] = {"[", "]", "IS", " ", "Battery", "Block", "AND", "OR", ".", "major", "==", "&", "'x'", "{",
                                         "}", ",", "12", "-", ".5", "true", "!", "'", "\\", "\n", "[IS Camera OR ", "9999999999"};
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(20241222);
    MessageCapture capture;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        // Gives 0 to 39 pieces, so empty texts are among the input as well.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i) {
            // About one piece in eight is a raw byte of any value; the others come from the table
            // and keep the text close to the grammar.
            if (random.bounded(8) == 0) {
                bytes.append(char(random.bounded(256)));
            } else {
                bytes.append(pieces[random.bounded(int(sizeof pieces / sizeof *pieces))]);
            }
        }
        // Latin-1 maps a byte to the character of the same number, so bytes above 127 reach the
        // parser too instead of being refused as malformed text.
        const Predicate predicate = Predicate::fromString(QString::fromLatin1(bytes));
        if (predicate.isValid()) {
            QVERIFY(!predicate.toString().isEmpty());
        }
    }
    // The capture spans all rounds, so this looks at the messages of all 3000 texts. A warning
    // from elsewhere, for instance from Qt itself, would lack the prefix and fail.
    for (const QString &message : capture.messages()) {
        QVERIFY2(message.startsWith(QLatin1String("ERROR from kaldo predicate parser: ")), qPrintable(message));
    }

    // Long texts: one long identifier, one long string, one long unterminated string.
    const QString longName(1 << 20, QLatin1Char('a'));
    // A name of 1048576 letters is a proper identifier, but no interface is called that, so the
    // result is invalid.
    QVERIFY(!Predicate::fromString(QStringLiteral("IS ") + longName).isValid());
    const Predicate longString = Predicate::fromString(QStringLiteral("Block.label == '") + longName + QLatin1Char('\''));
    // The value must come back complete: a token buffer of fixed size would cut it short.
    QCOMPARE(longString.matchingValue().toString(), longName);
    // Without its closing quote this is no string. The quote is skipped as a stray character and
    // the letters become an identifier, which is not accepted as a value.
    QVERIFY(!Predicate::fromString(QStringLiteral("Block.label == '") + longName).isValid());
}

// Needs no display, as only a QCoreApplication is created. The .moc include below it supplies the
// meta-object code for the test class defined in this source file.
QTEST_GUILESS_MAIN(PredicateParserTest)

#include "tst_predicateparser.moc"
