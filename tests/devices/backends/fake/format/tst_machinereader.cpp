// SPDX-License-Identifier: MIT
// The one walk of a machine description: what the reader tells of a file,
// and that the loader keeps exactly what it is told.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "machineformat_p.h"
#include "machinereader_p.h"

#include "kaldotest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using Kaldo::Backends::Fake::FakeManager;
using Kaldo::Backends::Fake::MachineHandler;
using Kaldo::Backends::Fake::MachinePosition;
using Kaldo::Backends::Fake::MachineReader;

namespace
{
// The tests run MachineReader over machine descriptions and check the calls it makes on a
// MachineHandler. Recorder turns those calls into lines of text, so that their order, values and
// positions can be compared with a list, while Kept builds the resulting map of devices, to be
// compared with what FakeManager loads from the same bytes. The fault tests use a plain
// MachineHandler and look only at the reader's own result: the return value, the fault code, the
// position and the error text.
QString at(const MachinePosition &position)
{
    return QStringLiteral(" @%1:%2").arg(position.line).arg(position.column);
}

// The switch has no default label, so a value without a case falls through to the empty string at
// the end, and the recorded line then lacks the element's name.
QString elementName(MachineHandler::Element element)
{
    switch (element) {
    case MachineHandler::Root:
        return QStringLiteral("root");
    case MachineHandler::Device:
        return QStringLiteral("device");
    case MachineHandler::Property:
        return QStringLiteral("property");
    }
    return QString();
}

// Every call, one line each, in the order made.
class Recorder : public MachineHandler
{
public:
    QStringList events;

    void root(const QString &name, const MachinePosition &position) override
    {
        events.append(QStringLiteral("root ") + name + at(position));
    }
    // An absent UDI is written as "(no udi)", which keeps it apart from a udi attribute that is
    // there but empty.
    void startDevice(const QString &udi, bool hasUdi, const MachinePosition &position) override
    {
        events.append(QStringLiteral("device ") + (hasUdi ? udi : QStringLiteral("(no udi)")) + at(position));
    }
    // The quotes around the text make an empty value and blanks at either end visible in a failed
    // comparison.
    void property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position) override
    {
        events.append(QStringLiteral("property ") + (hasKey ? key : QStringLiteral("(no key)")) + QStringLiteral(" = '") + text + QLatin1Char('\'')
                      + at(position));
    }
    // The call carries no position, so every device ends in the same bare "end" line.
    // oneDeviceElementAsTheWholeFile() searches for that exact string.
    void endDevice() override
    {
        events.append(QStringLiteral("end"));
    }
    void ignoredElement(const QString &name, Element parent, const MachinePosition &position) override
    {
        events.append(QStringLiteral("ignored element ") + name + QStringLiteral(" in ") + elementName(parent) + at(position));
    }
    void nestedDevice(const MachinePosition &position) override
    {
        events.append(QStringLiteral("nested device") + at(position));
    }
    void ignoredAttribute(const QString &name, Element element, const MachinePosition &position) override
    {
        events.append(QStringLiteral("ignored attribute ") + name + QStringLiteral(" of ") + elementName(element) + at(position));
    }
    void unresolvedEntity(const QString &name, const MachinePosition &position) override
    {
        events.append(QStringLiteral("unresolved entity ") + name + at(position));
    }
    // A QMap is walked in key order, so attributes are listed sorted by name and not as written:
    // serial="2" name="twice" becomes "name=twice,serial=2". Without attributes the joined part is
    // empty and two blanks stand before the "=".
    void surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &position) override
    {
        QStringList given;
        for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
            given.append(it.key() + QLatin1Char('=') + it.value());
        }
        events.append(QStringLiteral("surface ") + name + QLatin1Char(' ') + given.join(QLatin1Char(',')) + QStringLiteral(" = '") + text + QLatin1Char('\'')
                      + at(position));
    }
};

// The devices a file describes, by the rules of the format: a key given
// again replaces its value, a UDI given again replaces its device, and a
// device without property is none.
class Kept : public MachineHandler
{
public:
    // Sorted by UDI, so keys() is a sorted list. loaderKeepsWhatItIsTold() compares it with the
    // manager's list, order included.
    QMap<QString, QVariantMap> devices;

    // Clearing here keeps the properties of one device from leaking into the next. Whether the UDI
    // was given is not looked at: a device without one is stored under whatever string the reader
    // passes.
    void startDevice(const QString &udi, bool, const MachinePosition &) override
    {
        m_udi = udi;
        m_properties.clear();
    }
    // insert() overwrites, so of the two name properties in the walk, "Computer" and then
    // "Laptop", the second stays.
    void property(const QString &key, bool, const QString &text, const MachinePosition &) override
    {
        m_properties.insert(key, text);
    }
    // The whole map is replaced, not merged: the second "twice" device leaves only name =
    // "second", and the property "first" of the earlier one is gone. A device without properties
    // is skipped before the insert, so it does not remove an earlier device of the same UDI
    // either.
    void endDevice() override
    {
        if (!m_properties.isEmpty()) {
            devices.insert(m_udi, m_properties);
        }
    }

private:
    QString m_udi;
    QVariantMap m_properties;
};

// A file that cannot be opened gives the same empty array as an empty file, so a wrong path shows
// only in the checks the caller makes afterwards.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// KALDO_TEST_DATA has to be a string literal set by the build, because it is joined with
// "/walk.xml" at compile time.
const QString walk = QStringLiteral(KALDO_TEST_DATA "/walk.xml");
}

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// test of the same name. The class has no members, so no test depends on what another left behind.
class MachineReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsEverythingInDocumentOrder();
    void oneDeviceElementAsTheWholeFile();
    void loaderKeepsWhatItIsTold();
    void unresolvedEntities();
    void surfaceElements_data();
    void surfaceElements();
    void faults_data();
    void faults();
};

void MachineReaderTest::tellsEverythingInDocumentOrder()
{
    Recorder recorder;
    MachineReader reader(recorder);
    QVERIFY(reader.read(contentOf(walk)));
    QCOMPARE(reader.fault(), MachineReader::NoFault);

    const QString prefix = Kaldo::Backends::Fake::fakeUdiPrefix();
    // Each position is that of the ">" ending the start tag (Qt 5 gives the
    // "/" of an empty element's); a property is told when its element ends.
    const QStringList expected{
        QStringLiteral("root machine @3:21"),
        QStringLiteral("device %1/computer @5:62").arg(prefix),
        QStringLiteral("ignored attribute colour of device @5:62"),
        QStringLiteral("property name = 'Computer' @6:25"),
        QStringLiteral("property name = 'Laptop' @7:25"),
        QStringLiteral("ignored attribute value of property @8:43"),
        QStringLiteral("property vendor = 'Example Vendor' @8:43"),
        QStringLiteral("property (no key) = 'no key' @9:14"),
        QStringLiteral("ignored element note in device @10:10"),
        QStringLiteral("nested device @11:48"),
        KaldoTest::byQt(QStringLiteral("nested device @13:50"), QStringLiteral("nested device @13:51")),
        QStringLiteral("end"),
        QStringLiteral("ignored element group in root @16:9"),
        QStringLiteral("nested device @17:49"),
        QStringLiteral("device %1/twice @19:45").arg(prefix),
        QStringLiteral("property name = 'first' @20:25"),
        QStringLiteral("property first = 'only in the first' @21:26"),
        QStringLiteral("end"),
        QStringLiteral("device %1/twice @23:45").arg(prefix),
        KaldoTest::byQt(QStringLiteral("nested device @24:75"), QStringLiteral("nested device @24:76")),
        QStringLiteral("property name = 'second' @24:25"),
        QStringLiteral("end"),
        KaldoTest::byQt(QStringLiteral("device %1/empty @26:45"), QStringLiteral("device %1/empty @26:46")).arg(prefix),
        QStringLiteral("end"),
        QStringLiteral("device (no udi) @27:10"),
        QStringLiteral("property name = 'No UDI' @28:25"),
        QStringLiteral("end"),
    };
    QCOMPARE(recorder.events, expected);
}

// The fake manager's parseDeviceElement() reads one element of a DOM.
void MachineReaderTest::oneDeviceElementAsTheWholeFile()
{
    Recorder whole;
    QVERIFY(MachineReader(whole).read(contentOf(walk)));

    QDomDocument document;
    QVERIFY(document.setContent(contentOf(walk)));
    Recorder one;
    // firstChildElement() skips elements of other names, so this is the first device under the
    // root, the same one that the full walk tells first. Its positions must match too, although it
    // is read from a DOM built here.
    MachineReader(one).readDevice(document.documentElement().firstChildElement(QStringLiteral("device")));
    // Index 0 is the root event, which readDevice() does not tell. The first "end" is at index 11,
    // and mid(1, 11) takes the entries 1 to 11, which is the first device with its closing "end".
    QCOMPARE(one.events, whole.events.mid(1, whole.events.indexOf(QStringLiteral("end"))));
}

void MachineReaderTest::loaderKeepsWhatItIsTold()
{
    Kept kept;
    QVERIFY(MachineReader(kept).read(contentOf(walk)));
    // The three are computer, the later of the two "twice" devices, and the one without a UDI. The
    // "empty" device has no property and is dropped.
    QCOMPARE(kept.devices.size(), 3);

    // The manager reads the file by its path on its own, so the two sides share only the content.
    FakeManager manager(nullptr, walk);
    QCOMPARE(manager.allDevices(), kept.devices.keys());
    for (auto it = kept.devices.constBegin(); it != kept.devices.constEnd(); ++it) {
        // The key lists were found equal above, and a failed QCOMPARE leaves the function, so each
        // key asked for here is one the manager lists.
        QCOMPARE(manager.deviceByUdi(it.key())->allProperties(), it.value());
    }
}

// An external entity is not read: its references are told of, and the text
// leaves them out, as the loader keeps it. An internal one is part of the text.
void MachineReaderTest::unresolvedEntities()
{
    // The external entity is referenced once directly in the property and once inside a child
    // element, so both depths are covered. In the first case it stands between two blanks, which
    // is why the expected text has two blanks after the "a".
    const QByteArray content = "<?xml version=\"1.0\"?>\n"
                               "<!DOCTYPE machine [<!ENTITY outside SYSTEM \"outside.xml\"><!ENTITY inside \"inner\">]>\n"
                               "<machine><device udi=\"/org/zorv/kaldo/fakehw/a\">\n"
                               "<property key=\"name\">a &outside; b &inside; c<b>&outside;</b></property>\n"
                               "<property key=\"vendor\">&inside;</property>\n"
                               "</device></machine>\n";
    Recorder recorder;
    QVERIFY(MachineReader(recorder).read(content));
    // A reference's position is that of its ";". Qt 6's DOM leaves out a
    // reference to an external entity without a trace.
    const QStringList references =
        KaldoTest::byQt(QStringList{QStringLiteral("unresolved entity outside @4:32"), QStringLiteral("unresolved entity outside @4:57")}, QStringList());
    // The references come before the property that holds them, because a property is told at its
    // end, though with the position of its start tag.
    const QStringList expected = QStringList{QStringLiteral("root machine @3:9"), QStringLiteral("device /org/zorv/kaldo/fakehw/a @3:48")} + references
        + QStringList{QStringLiteral("property name = 'a  b inner c' @4:21"), QStringLiteral("property vendor = 'inner' @5:23"), QStringLiteral("end")};
    QCOMPARE(recorder.events, expected);

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(content);
    // Closing writes out buffered bytes before the manager opens the file by name. The file itself
    // stays until the QTemporaryFile is destroyed at the end of the test.
    file.close();
    Kept kept;
    QVERIFY(MachineReader(kept).read(content));
    FakeManager manager(nullptr, file.fileName());
    QCOMPARE(manager.deviceByUdi(QStringLiteral("/org/zorv/kaldo/fakehw/a"))->allProperties(), kept.devices.value(QStringLiteral("/org/zorv/kaldo/fakehw/a")));
}

void MachineReaderTest::surfaceElements_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    // The walk as the parser goes, and the walk of the tree that a document
    // with entities of its own takes: they tell the same.
    QTest::newRow("as the parser goes") << QByteArray("<!-- a machine -->");
    QTest::newRow("the tree") << QByteArray("<!DOCTYPE machine [<!ENTITY unused \"x\">]>");
}

// The elements of the test surface's state: with all their attributes and
// their text, read as a property's, and devices inside them told as nested.
void MachineReaderTest::surfaceElements()
{
    QFETCH(QByteArray, firstLine);
    // Qt 6's parser refuses an attribute given twice; Qt 5's keeps the last.
    const QByteArray names = KaldoTest::byQt("name=\"overheat\" name=\"twice\"", "name=\"twice\"");
    // The extra name="overheat" and its blank are 16 characters, which is the difference between
    // the expected columns 51 and 35 of the condition element.
    const QByteArray content = firstLine + "\n<machine><device udi=\"/org/zorv/kaldo/fakehw/a\">\n"
                                           "<property key=\"name\">A</property>\n"
                                           "<lock>backup <b>running</b><device/></lock>\n"
                                           "<broken/>\n"
                                           "<condition serial=\"2\" " + names + ">fan <![CDATA[stopped]]></condition>\n"
                                           "<done serial=\"3\" action=\"setup\" error=\"DeviceBusy\" extra=\"kept\">busy</done>\n"
                                           "</device></machine>\n";
    Recorder recorder;
    QVERIFY(MachineReader(recorder).read(content));
    // The nested device inside lock is told before lock itself, since a surface element is told
    // with its complete text. That text joins child elements and CDATA sections, and an attribute
    // such as extra is passed on with the others instead of being told as ignored.
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("root machine @2:9"), QStringLiteral("device /org/zorv/kaldo/fakehw/a @2:48"),
                                           QStringLiteral("property name = 'A' @3:21"), QStringLiteral("nested device @4:%1").arg(KaldoTest::byQt(35, 36)),
                                           QStringLiteral("surface lock  = 'backup running' @4:6"),
                                           QStringLiteral("surface broken  = '' @5:%1").arg(KaldoTest::byQt(8, 9)),
                                           QStringLiteral("surface condition name=twice,serial=2 = 'fan stopped' @6:%1").arg(KaldoTest::byQt(51, 35)),
                                           QStringLiteral("surface done action=setup,error=DeviceBusy,extra=kept,serial=3 = 'busy' @7:64"),
                                           QStringLiteral("end")}));
}

void MachineReaderTest::faults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    QTest::newRow("not closed") << QByteArray("<machine>\n  <device udi=\"x\">\n</machine>\n") << int(MachineReader::NotWellFormed) << 3 << 10;
    // One level more than the limit. The document is well formed, so only its depth can make the
    // reader refuse it, and the position expected is the start of the file, not the element that
    // went too deep.
    const int depth = Kaldo::Backends::Fake::fakeMaximumElementDepth + 1;
    QTest::newRow("too deep") << QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) << int(MachineReader::TooDeep) << 1 << 1;
}

void MachineReaderTest::faults()
{
    QFETCH(QByteArray, content);
    QFETCH(int, fault);
    QFETCH(int, line);
    QFETCH(int, column);
    // MachineHandler can be used as it is, so its methods have bodies of their own. That is also
    // why Kept overrides only three of them.
    MachineHandler nothing;
    MachineReader reader(nothing);
    QVERIFY(!reader.read(content));
    QCOMPARE(int(reader.fault()), fault);
    QCOMPARE(reader.errorPosition().line, line);
    QCOMPARE(reader.errorPosition().column, column);
    // Error text exists only for a parser error. For TooDeep the string is empty, so a caller has
    // to look at fault() to know the reason.
    QCOMPARE(reader.errorString().isEmpty(), fault == MachineReader::TooDeep);
}

// A main function without a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(MachineReaderTest)

#include "tst_machinereader.moc"
