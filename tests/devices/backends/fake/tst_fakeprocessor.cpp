// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeprocessor.h>
#include <Kaldo/processor.h>

#include "capabilitytest.h"

#include <QtTest/QTest>

#include <limits>

using Kaldo::Processor;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeProcessor;

// Checks how the fake processor interface converts device properties into numbers, a boolean and a
// set of instruction flags. Each test makes its own device and processor with makeProcessor, sets
// a key and reads it back, either directly or by accessor name. The data functions feed rows to
// the test of the same name, and the type registration in initTestCase comes before all of them.
// The processor pointer is used only while its fixture is in scope.
class TestFakeProcessor : public QObject
{
    Q_OBJECT

private:
    // The device is owned here, while the processor is a plain pointer that the tests never
    // delete.
    struct Fixture {
        std::unique_ptr<FakeDevice> device;
        FakeProcessor *processor;
    };

    static Fixture makeProcessor(const QVariantMap &properties = QVariantMap())
    {
        Fixture f{KaldoTest::makeFakeDevice(QStringLiteral("Processor"), properties), nullptr};
        f.processor = qobject_cast<FakeProcessor *>(f.device->createDeviceInterface(Kaldo::DeviceInterface::Processor));
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Calls by name need the result type known to Qt's meta type system. QtTest runs
        // initTestCase once before the other tests, so the flag type is ready for accessors().
        qRegisterMetaType<Kaldo::Processor::InstructionSets>();
    }

    void instructionSets_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("expected");

        const auto text = [](const char *s) { return QVariant(QString::fromLatin1(s)); };
        // Each word adds one bit: three words fill the three lowest, 0x7, and the seven words of
        // the next row give 0x7f.
        QTest::newRow("mmx,sse,sse2") << text("mmx,sse,sse2") << 0x7;
        QTest::newRow("every word") << text("mmx,sse,sse2,sse3,sse4,3dnow,altivec") << 0x7f;
        QTest::newRow("sse4 is sse4.1 too") << text("sse4") << int(Processor::IntelSse41);
        // Parts are compared untrimmed, so " sse" matches no word and only mmx counts. In the next
        // row "mmx " is the part that drops out.
        QTest::newRow("blank after comma") << text("mmx, sse") << int(Processor::IntelMmx);
        QTest::newRow("blank before comma") << text("mmx ,sse") << int(Processor::IntelSse);
        QTest::newRow("surrounding blanks") << text(" mmx ") << 0;
        QTest::newRow("upper case") << text("MMX") << 0;
        // Two words give two bits, 0x20 and 0x40, together 0x60; the empty part between the commas
        // adds nothing.
        QTest::newRow("empty part ignored") << text("altivec,,3dnow") << 0x60;
        QTest::newRow("unknown parts ignored") << text("ssse3,sse42,sse4.2,avx,mmx") << int(Processor::IntelMmx);
        // Flags are combined as bits, so a repeated word changes nothing.
        QTest::newRow("repeated word") << text("sse,sse") << int(Processor::IntelSse);
        QTest::newRow("other separator") << text("mmx;sse") << 0;
        QTest::newRow("trailing comma") << text("sse3,") << int(Processor::IntelSse3);
        QTest::newRow("only commas") << text(",,,") << 0;
        QTest::newRow("empty") << text("") << 0;
        QTest::newRow("missing") << QVariant() << 0;
    }

    void instructionSets()
    {
        QFETCH(QVariant, text);
        QFETCH(int, expected);

        Fixture f = makeProcessor();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("instructionSets"), text);
        QCOMPARE(int(f.processor->instructionSets()), expected);
    }

    void accessors_data()
    {
        QTest::addColumn<QByteArray>("accessor");
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QVariant>("expected");

        const auto row = [](const char *accessor, const char *text, const QVariant &expected) {
            // Null text becomes an invalid value, meaning an absent key, which keeps it apart from
            // the row with empty text.
            const QVariant value = text ? QVariant(QString::fromLatin1(text)) : QVariant();
            QTest::addRow("%s %s", accessor, text ? text : "(missing)") << QByteArray(accessor) << value << expected;
        };
        for (const char *accessor : {"number", "maxSpeed"}) {
            row(accessor, "2400", 2400);
            row(accessor, "-1", -1);
            row(accessor, "2147483647", std::numeric_limits<int>::max());
            // One above the largest int gives 0; the value is neither clamped to the maximum nor
            // wrapped to a negative number.
            row(accessor, "2147483648", 0);
            // This is 2^32 + 1, which would come out as 1 if only the low 32 bits were kept.
            row(accessor, "4294967297", 0);
            row(accessor, "2.4", 0);
            row(accessor, "fast", 0);
            row(accessor, "", 0);
            row(accessor, nullptr, 0);
        }
        row("canChangeFrequency", "true", true);
        row("canChangeFrequency", "False", false);
        row("canChangeFrequency", "0", false);
        row("canChangeFrequency", "", false);
        row("canChangeFrequency", nullptr, false);
        row("instructionSets", "mmx,sse", QVariant::fromValue(Processor::InstructionSets(Processor::IntelMmx | Processor::IntelSse)));
    }

    // The slots are called by name, as a test harness reaches them.
    void accessors()
    {
        QFETCH(QByteArray, accessor);
        QFETCH(QVariant, text);
        QFETCH(QVariant, expected);

        Fixture f = makeProcessor();
        // The property key and the accessor share one name, so a single column serves for both the
        // write and the call.
        KaldoTest::putProperty(f.device.get(), QString::fromLatin1(accessor), text);
        const QVariant result = KaldoTest::invokeByName(f.processor, accessor.constData());
        // Types are compared first because comparing QVariants may convert between types, and then
        // a 0 could pass for false.
        QCOMPARE(result.userType(), expected.userType());
        QCOMPARE(result, expected);
    }

    void valuesAreReadOnEveryCall()
    {
        Fixture f = makeProcessor({{QStringLiteral("number"), QStringLiteral("1")}});
        QCOMPARE(f.processor->number(), 1);
        // Writes an int over what was text, so both kinds of stored value must be readable.
        f.device->setProperty(QStringLiteral("number"), 3);
        QCOMPARE(f.processor->number(), 3);
    }
};

QTEST_GUILESS_MAIN(TestFakeProcessor)
#include "tst_fakeprocessor.moc"
