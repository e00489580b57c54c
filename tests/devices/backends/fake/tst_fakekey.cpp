// SPDX-License-Identifier: MIT
// The key descriptors against what the public interfaces answer: every key
// that a type's table lists must change what that type's public interface
// reports, or the checker would vouch for keys that nothing reads.

#include <Kaldo/device.h>

#include "fakekey_p.h"
#include "kaldotest.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeKey;

// Lets the type travel in a QVariant, which the test's data column and QFETCH need. It has to
// stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(DeviceInterface::Type)

namespace
{
// Two values of a key's kind that read differently.
QString sample(const FakeKey &key, int which)
{
    switch (key.kind) {
    case FakeKey::Bool:
        return which ? QStringLiteral("true") : QStringLiteral("false");
    case FakeKey::Int:
    case FakeKey::LongLong:
    case FakeKey::ULongLong:
    case FakeKey::NumberList:
        // Digits suit the number list too, which then has one entry.
        return which ? QStringLiteral("3") : QStringLiteral("7");
    case FakeKey::Double:
        return which ? QStringLiteral("1.5") : QStringLiteral("2.5");
    case FakeKey::Url:
        return which ? QStringLiteral("nfs://b/y") : QStringLiteral("nfs://a/x");
    case FakeKey::Word:
    case FakeKey::WordFlags: {
        // Words that stand for something other than the fall-back.
        QStringList words;
        // Keeps the words that can make a difference. A flag of value 0 sets no bit, and a word
        // equal to the fall-back reads like a text that is no word at all.
        for (int i = 0; i < key.wordCount; ++i) {
            if (key.kind == FakeKey::WordFlags ? key.words[i].value != 0 : key.words[i].value != key.fallback) {
                words.append(QLatin1String(key.words[i].text));
            }
        }
        // value() answers an empty string past the end. With a single suitable word the two
        // samples are that word and the empty text, which still differ.
        return words.value(which);
    }
    // These kinds take any text and share the samples below. There is no default label, so a
    // compiler that checks switches over enumerations can point out a kind added without a sample.
    case FakeKey::String:
    case FakeKey::List:
    case FakeKey::InterfaceList:
        break;
    }
    return which ? QStringLiteral("b") : QStringLiteral("a");
}

// A property value as text, enumerations and flags by number.
QString describe(const QVariant &value)
{
    // QVariant has no text form for a list of integers, so without this branch different lists
    // could look the same. A list of 3 and 7 becomes "3,7".
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QStringList numbers;
        for (int number : value.value<QList<int>>()) {
            numbers.append(QString::number(number));
        }
        return numbers.join(QLatin1Char(','));
    }
    // Registered types of the size of an int are taken to be enumerations or flags. Copying the
    // bytes gives the number without naming the C++ type, which is not known here.
    if (value.userType() >= QMetaType::User && QMetaType(value.userType()).sizeOf() == int(sizeof(int))) {
        int number = 0;
        std::memcpy(&number, value.constData(), sizeof(int));
        return QString::number(number);
    }
    // A plain string converts to a list of one and comes out unchanged. The bar keeps a list of
    // "a" and "b" apart from the single entry "a,b".
    return value.toStringList().isEmpty() ? value.toString() : value.toStringList().join(QLatin1Char('|'));
}

// Lists what the interface reports as "name=value" texts. Text is returned because the interface
// pointer is used only while the local device exists.
QStringList answers(const QString &udi, DeviceInterface::Type type)
{
    Kaldo::Device device(udi);
    const DeviceInterface *iface = device.asDeviceInterface(type);
    if (!iface) {
        // Real entries contain an equals sign, so this marker can't be confused with one.
        return QStringList(QStringLiteral("no interface"));
    }
    QStringList result;
    const QMetaObject *meta = iface->metaObject();
    // Starts after the properties of QObject itself, such as objectName, and so covers those
    // declared by the interface classes at any level below it.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        result.append(QLatin1String(meta->property(i).name()) + QLatin1Char('=') + describe(meta->property(i).read(iface)));
    }
    return result;
}
}

class FakeKeyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyIsRead_data();
    void everyKeyIsRead();
};

void FakeKeyTest::everyKeyIsRead_data()
{
    QTest::addColumn<DeviceInterface::Type>("type");
    QTest::addColumn<QString>("key");
    const QMetaEnum types = QMetaEnum::fromType<DeviceInterface::Type>();
    // One row for each key of each type. A type whose table is empty adds no rows.
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = DeviceInterface::Type(types.value(i));
        for (const FakeKey *key : Kaldo::Backends::Fake::fakeInterfaceKeys(type)) {
            QTest::addRow("%s.%s", types.key(i), key->name) << type << key->key();
        }
    }
}

// Two devices that offer only the type, every key of its table set; the
// second gives the key under test another value.
void FakeKeyTest::everyKeyIsRead()
{
    QFETCH(DeviceInterface::Type, type);
    QFETCH(QString, key);
    QString base;
    QString changed;
    for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeInterfaceKeys(type)) {
        const QString line = QStringLiteral("<property key=\"%1\">%2</property>").arg(descriptor->key(), sample(*descriptor, 0));
        base += line;
        // The two devices differ in the tested key alone, so a difference in their answers can
        // only come from it.
        changed += descriptor->key() == key ? QStringLiteral("<property key=\"%1\">%2</property>").arg(key, sample(*descriptor, 1)) : line;
    }
    const QString interfaces = QStringLiteral("<property key=\"interfaces\">%1</property>").arg(DeviceInterface::typeToString(type));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("machine.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The arguments are filled in together in one pass, so a percent sign within the generated
    // properties is not taken for a place marker.
    file.write(QStringLiteral("<machine><device udi=\"/org/zorv/kaldo/fakehw/base\">%1%2</device>"
                              "<device udi=\"/org/zorv/kaldo/fakehw/changed\">%1%3</device></machine>")
                   .arg(interfaces, base, changed)
                   .toUtf8());
    // Closing writes out the buffered text; the loader opens the file by name and has to find it
    // complete.
    file.close();

    QStringList before;
    QStringList after;
    // The answers are only collected here. A failing QVERIFY returns from the function that it
    // stands in, which inside the lambda would not end the test.
    KaldoTest::runWithMachine(file.fileName(), [&] {
        before = answers(QStringLiteral("/org/zorv/kaldo/fakehw/base"), type);
        after = answers(QStringLiteral("/org/zorv/kaldo/fakehw/changed"), type);
    });
    // Checked first, because two missing interfaces give equal lists and would be reported as a
    // key that changes nothing.
    QVERIFY2(before != QStringList(QStringLiteral("no interface")), qPrintable(before.join(QLatin1String(", "))));
    QVERIFY2(before != after, qPrintable(QStringLiteral("%1 changes nothing: %2").arg(key, before.join(QLatin1String(", ")))));
}

QTEST_GUILESS_MAIN(FakeKeyTest)

#include "tst_fakekey.moc"
