// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/processor.h>

#include "capabilitytest.h"
#include "kaldotest.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QTest>

#include <limits>

using Kaldo::Device;
using Kaldo::Processor;

namespace
{
// Reads fake processors through the public interface, one with regular values and one with odd
// ones, and checks the enumeration data that predicates rely on. The helper looks a processor up
// by its short name, and the slots then compare accessors and Qt properties, whose types differ
// for the speed. The machine file must be in the environment before the first lookup. The last
// slot deletes a backend object that an earlier one reads through, so it has to stay behind it.
Processor *processorOf(const char *name)
{
    Device device(QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(name));
    return device.asInterface<Processor>();
}
}

class TestProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    void readsTheBackend()
    {
        Processor *processor = processorOf("cpu0");
        QVERIFY(processor);
        QCOMPARE(processor->number(), 0);
        QCOMPARE(processor->maxSpeed(), 3200);
        QCOMPARE(processor->canChangeFrequency(), true);
        QCOMPARE(processor->instructionSets(), Processor::IntelMmx | Processor::IntelSse | Processor::IntelSse2 | Processor::Amd3DNow);

        QCOMPARE(processor->property("number"), QVariant(0));
        // The accessor gives an int but the property a qulonglong, so the expected variant is
        // built with the property's type.
        QCOMPARE(processor->property("maxSpeed"), QVariant(qulonglong(3200)));
        QCOMPARE(processor->property("canChangeFrequency"), QVariant(true));
        // The four sets from above as bits: 0x1 | 0x2 | 0x4 | 0x20 = 0x27.
        QCOMPARE(processor->property("instructionSets").toInt(), 0x27);
    }

    // A value that cannot be used must not make the whole device fail: the number falls back to 0,
    // the frequency flag to false, and words that are not recognised are left out of the set.
    void malformedValues()
    {
        Processor *processor = processorOf("cpu_odd");
        QVERIFY(processor);
        QCOMPARE(processor->number(), 0);
        QCOMPARE(processor->canChangeFrequency(), false);
        // " sse" and "SSE2" are no words: only mmx and altivec count.
        QCOMPARE(processor->instructionSets(), Processor::IntelMmx | Processor::AltiVec);
    }

    // The accessor answers an int; the property is a 64-bit unsigned number
    // and takes the int with sign extension.
    void maxSpeedPropertyIsUnsigned()
    {
        Processor *processor = processorOf("cpu_odd");
        QVERIFY(processor);
        QCOMPARE(processor->maxSpeed(), -1);
        const QVariant speed = processor->property("maxSpeed");
        // The type is checked apart from the value, because toULongLong() would also convert a
        // variant that held some other number type.
        QCOMPARE(speed.userType(), int(QMetaType::ULongLong));
        QCOMPARE(speed.toULongLong(), std::numeric_limits<qulonglong>::max());
    }

    // The flag set is what predicates resolve "IntelMmx|IntelSse" against.
    void instructionSetsAreFlags()
    {
        const QMetaObject *meta = &Processor::staticMetaObject;
        const QMetaProperty property = meta->property(meta->indexOfProperty("instructionSets"));
        QVERIFY(property.isFlagType());
        const QMetaEnum flags = property.enumerator();
        QVERIFY(flags.isFlag());
        QCOMPARE(QByteArray(flags.name()), QByteArray("InstructionSets"));
        QCOMPARE(flags.keysToValue("IntelMmx|IntelSse"), 0x3);
        QCOMPARE(flags.keysToValue("IntelSse41"), 0x10);
        // 0x80 | 0x100 = 0x180. The bits do not follow the order of the names, since IntelSsse3
        // lies above AltiVec (0x40).
        QCOMPARE(flags.keysToValue("IntelSsse3|IntelSse42"), 0x180);

        // The enumeration behind the flags is looked up by its C++ type and, unlike the set, must
        // not count as a flag.
        const QMetaEnum single = QMetaEnum::fromType<Processor::InstructionSet>();
        QVERIFY(!single.isFlag());
        const QStringList keys = {QStringLiteral("NoExtensions"), QStringLiteral("IntelMmx"),   QStringLiteral("IntelSse"),   QStringLiteral("IntelSse2"),
                                  QStringLiteral("IntelSse3"),    QStringLiteral("IntelSsse3"), QStringLiteral("IntelSse4"),  QStringLiteral("IntelSse41"),
                                  QStringLiteral("IntelSse42"),   QStringLiteral("Amd3DNow"),   QStringLiteral("AltiVec")};
        // Paired by index with the keys above, so both lists change together. IntelSse4 and
        // IntelSse41 share 0x10; a lookup from value to key could name just one of them, which is
        // why the loop goes by position.
        const QList<int> values = {0x0, 0x1, 0x2, 0x4, 0x8, 0x80, 0x10, 0x10, 0x100, 0x20, 0x40};
        // Equal counts come first, so that the indexes in the loop are valid for the enumeration
        // and no extra key passes unseen.
        QCOMPARE(single.keyCount(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(QString::fromLatin1(single.key(i)), keys.at(i));
            QCOMPARE(single.value(i), values.at(i));
        }
    }

    void defaultsWithoutBackend()
    {
        Processor *processor = processorOf("cpu0");
        QVERIFY(processor);
        // From here the public object has nothing to ask, and the 3200 read from this processor
        // earlier must give way to 0, in the accessor and in the property.
        delete KaldoTest::backendObject(processor);
        QVERIFY(!processor->isValid());
        QCOMPARE(processor->number(), 0);
        QCOMPARE(processor->maxSpeed(), 0);
        QCOMPARE(processor->canChangeFrequency(), false);
        QCOMPARE(processor->instructionSets(), Processor::InstructionSets(Processor::NoExtensions));
        QCOMPARE(processor->property("maxSpeed"), QVariant(qulonglong(0)));
    }
};

QTEST_GUILESS_MAIN(TestProcessor)
#include "tst_processor.moc"
