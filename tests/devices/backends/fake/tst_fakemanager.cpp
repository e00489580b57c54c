// SPDX-License-Identifier: MIT
// The machine description loader and the fake manager's hot-plug surface.

#include <Kaldo/backendtest.h>
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "kaldotest.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>

#include <sys/stat.h>

#include <thread>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QtCore/QTextCodec>
#else
#include <QtCore/QStringEncoder>
#endif
#include <QtTest/QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;

// Ends with a slash, unlike the answer of udiPrefix(), so that a device name can be appended
// directly.
static const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
// The text that the loader's messages start with. The tests compare whole messages, so renaming
// parseMachineFile() or changing its signature has to be followed here.
static const char signature[] = "void Kaldo::Backends::Fake::FakeManager::parseMachineFile()";

// Puts the one blank between the signature and the text, as the message has it.
static QByteArray loadWarning(const QByteArray &text)
{
    return QByteArray(signature) + ' ' + text;
}

class FakeManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void unusableFiles_data();
    void unusableFiles();
    void pathsThatAreNoFiles_data();
    void pathsThatAreNoFiles();
    void whatTheLoaderAccepts();
    void nestingUpToTheLimitLoads();
    void nestingCountedThroughMarkup_data();
    void nestingCountedThroughMarkup();
    void deviceOrder();
    void repeatedTextsKeepTheirForms();
    void devicesFromQuery_data();
    void devicesFromQuery();
    void unplugAndPlug();
    void keepsTheBackendContract();
    void plugAndUnplugOfUnknownUdis();
    void reloading();
    void listingsByTypeFollowEveryChange();
    void threadsShareAnUnchangedFile();
    void copiesOutliveTheManager();
};

void FakeManagerTest::workedExample()
{
    const QString path = KaldoTest::testData("worked-example.xml");
    // The two blanks before the path belong to the message: one ends the literal and the other is
    // the separator that the debug stream adds. The comparison is exact.
    const QByteArray parsing = QByteArray(signature) + " Parsing fake computer XML:  \"" + path.toUtf8() + '"';
    // Announced before the manager is made, because its constructor already loads the file. An
    // announced message that does not come fails the test.
    QTest::ignoreMessage(QtDebugMsg, parsing.constData());
    FakeManager manager(nullptr, path);

    QCOMPARE(manager.udiPrefix(), QStringLiteral("/org/zorv/kaldo/fakehw"));
    QCOMPARE(manager.allDevices(), (QStringList{prefix + QStringLiteral("battery0"), prefix + QStringLiteral("computer")}));
    // The query by parent lists the children only, not the parent itself. In the next query an
    // empty parent lifts that restriction and the type alone decides.
    QCOMPARE(manager.devicesFromQuery(prefix + QStringLiteral("computer"), DeviceInterface::Unknown), QStringList{prefix + QStringLiteral("battery0")});
    QCOMPARE(manager.devicesFromQuery(QString(), DeviceInterface::Battery), QStringList{prefix + QStringLiteral("battery0")});

    FakeDevice *computer = manager.deviceByUdi(prefix + QStringLiteral("computer"));
    QVERIFY(computer);
    QCOMPARE(computer->product(), QStringLiteral("Computer"));
    QCOMPARE(computer->icon(), QStringLiteral("system"));
    QVERIFY(computer->queryDeviceInterface(DeviceInterface::GenericInterface));
    QVERIFY(!computer->queryDeviceInterface(DeviceInterface::Battery));

    FakeDevice *battery = manager.deviceByUdi(prefix + QStringLiteral("battery0"));
    QVERIFY(battery);
    QCOMPARE(battery->icon(), QStringLiteral("hwinfo"));
    QCOMPARE(battery->parentUdi(), prefix + QStringLiteral("computer"));
    QVERIFY(battery->queryDeviceInterface(DeviceInterface::Battery));
    // The loader keeps the value as the text of the file; turning it into a number is left to
    // whoever reads it.
    QCOMPARE(battery->property(QStringLiteral("currentLevel")), QVariant(QStringLiteral("45")));

    // A UDI that the loader did not take up is unknown to both ways of getting a device, and both
    // answer null.
    QVERIFY(!manager.deviceByUdi(prefix + QStringLiteral("empty")));
    QVERIFY(!manager.createDevice(prefix + QStringLiteral("empty")));
}

// A path that starts with "generated:" is no file name but tells unusableFiles() which content to
// write. The loader reports a file that it can't open and one that it can't parse with different
// warnings.
void FakeManagerTest::unusableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("warning");

    const QString missing = QStringLiteral("/nonexistent/kaldo/machine.xml");
    QTest::newRow("missing") << missing << loadWarning("Error while opening  \"" + missing.toUtf8() + '"');
    QTest::newRow("a directory") << QStringLiteral(KALDO_TEST_DATA) << loadWarning("Error while opening  \"" KALDO_TEST_DATA "\"");
    QTest::newRow("truncated") << KaldoTest::testData("truncated.xml") << loadWarning("Error while creating the QDomDocument.");
    QTest::newRow("nested too deeply") << QStringLiteral("generated:deep") << loadWarning("Error while creating the QDomDocument.");
    QTest::newRow("empty") << QStringLiteral("generated:empty") << loadWarning("Error while creating the QDomDocument.");
    QTest::newRow("binary") << QStringLiteral("generated:binary") << loadWarning("Error while creating the QDomDocument.");
}

// Whatever is wrong with the file, there is one warning and a working manager without devices. Its
// UDI prefix and the types that it supports do not depend on the file.
void FakeManagerTest::unusableFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, warning);

    // Generated files: an empty one, binary garbage, and one nested deeper
    // than the loader builds a document for (the DOM would overflow a small
    // thread stack on it).
    QTemporaryFile generated;
    // The kind "empty" matches neither branch below, so its file is created and stays without
    // content.
    if (path.startsWith(QLatin1String("generated:"))) {
        QVERIFY(generated.open());
        if (path.endsWith(QLatin1String("deep"))) {
            QByteArray content = "<machine><device udi=\"/org/zorv/kaldo/fakehw/x\"><property key=\"k\">";
            content += QByteArray("<a>").repeated(200000) + "deep" + QByteArray("</a>").repeated(200000);
            content += "</property></device></machine>";
            generated.write(content);
        } else if (path.endsWith(QLatin1String("binary"))) {
            QByteArray content;
            // A fixed rule instead of random bytes, so each run tests the same content. It starts
            // with 0, 138, 25 and yields values from 0 to 250, among them zero bytes and bytes
            // beyond ASCII.
            for (int i = 0; i < 4096; ++i) {
                content.append(char((i * 7919) % 251));
            }
            generated.write(content);
        }
        // Closing flushes the content but does not delete the file. That happens when the object
        // goes, which is why it is declared outside this block.
        generated.close();
        path = generated.fileName();
    }

    QTest::ignoreMessage(QtWarningMsg, warning.constData());
    FakeManager manager(nullptr, path);
    QVERIFY(manager.allDevices().isEmpty());
    QCOMPARE(manager.udiPrefix(), QStringLiteral("/org/zorv/kaldo/fakehw"));
    const QSet<DeviceInterface::Type> twelve = {
        DeviceInterface::GenericInterface, DeviceInterface::Processor,     DeviceInterface::Block,       DeviceInterface::StorageAccess,
        DeviceInterface::StorageDrive,     DeviceInterface::OpticalDrive,  DeviceInterface::StorageVolume, DeviceInterface::OpticalDisc,
        DeviceInterface::Camera,           DeviceInterface::PortableMediaPlayer, DeviceInterface::Battery, DeviceInterface::NetworkShare,
    };
    // Compared as sets, so the order in the list above does not matter.
    QCOMPARE(manager.supportedInterfaces(), twelve);
}

void FakeManagerTest::pathsThatAreNoFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("a pipe whose writer writes nothing") << QStringLiteral("pipe");
    QTest::newRow("/dev/zero") << QStringLiteral("zero");
    QTest::newRow("a directory") << QStringLiteral("directory");
}

// The loader has to refuse each of these paths with the "opening" warning instead of reading from
// it.
void FakeManagerTest::pathsThatAreNoFiles()
{
    QFETCH(QString, kind);

    // Opened as they stand, these would wait for a writer, wait for data,
    // or never end.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The directory itself is the path unless a branch below replaces it; the kind "directory" has
    // no branch of its own.
    QString path = dir.path();
    int pipeEnds[2] = {-1, -1};
    if (kind == QLatin1String("fifo")) {
        path = dir.filePath(QStringLiteral("machine.xml"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("pipe")) {
        // This process keeps the writing end open, so a reader meets neither data nor the end of
        // the pipe and would wait for good.
        QCOMPARE(::pipe(pipeEnds), 0);
        // Gives the reading end a path that can be opened by name, as Linux offers it under /proc.
        path = QStringLiteral("/proc/self/fd/%1").arg(pipeEnds[0]);
    } else if (kind == QLatin1String("zero")) {
        path = QStringLiteral("/dev/zero");
    }
    // Runs on each way out of the function, also when a check fails. An end of -1 was not opened
    // or is already closed.
    const auto closePipe = qScopeGuard([&pipeEnds] {
        for (int end : pipeEnds) {
            if (end >= 0) {
                ::close(end);
            }
        }
    });

    QTest::ignoreMessage(QtWarningMsg, loadWarning("Error while opening  \"" + path.toUtf8() + '"').constData());
    // Starts at -1, so that a loader that did not finish can't pass for one that found 0 devices.
    QAtomicInt devices(-1);
    // Loaded on a thread of its own, so that a loader that hangs can be noticed and does not hang
    // the test. The references stay valid because the function waits for the thread before it
    // returns.
    std::unique_ptr<QThread> loader(QThread::create([&path, &devices] {
        FakeManager manager(nullptr, path);
        devices.storeRelease(manager.allDevices().size());
    }));
    loader->start();
    if (!loader->wait(10000)) {
        // Let the loader go before failing: a writer for the FIFO, the end
        // of the pipe.
        if (kind == QLatin1String("fifo")) {
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        }
        ::close(pipeEnds[1]);
        // Keeps closePipe from closing the same number a second time; by then it could belong to
        // another open file.
        pipeEnds[1] = -1;
        // No time limit this time: the thread uses variables of this function, and a QThread must
        // not be destroyed while it runs.
        loader->wait();
        QFAIL("the loader is still reading after 10 seconds");
    }
    QCOMPARE(devices.loadAcquire(), 0);
}

void FakeManagerTest::whatTheLoaderAccepts()
{
    FakeManager manager(nullptr, KaldoTest::testData("quirks.xml"));
    // The order is that of the UDIs by character code: the empty one first, then "B" before "a".
    // The UDI that occurs twice is listed once.
    QCOMPARE(manager.allDevices(), (QStringList{QString(), prefix + QStringLiteral("B"), prefix + QStringLiteral("a"), prefix + QStringLiteral("twice")}));

    FakeDevice *a = manager.deviceByUdi(prefix + QStringLiteral("a"));
    // A key that occurs again in one device overwrites the value before it.
    QCOMPARE(a->property(QStringLiteral("name")), QVariant(QStringLiteral("later value wins")));
    // A property without a key attribute is kept as well and is found under the empty key.
    QCOMPARE(a->property(QString()), QVariant(QStringLiteral("no key")));
    // The DOM drops the text node that is only white space.
    QCOMPARE(a->property(QStringLiteral("mixed")), QVariant(QStringLiteral("one two<three>")));
    // Blanks at both ends of a value belong to it and are not trimmed.
    QCOMPARE(a->property(QStringLiteral("spaced")), QVariant(QStringLiteral("  kept as written  ")));
    QCOMPARE(a->allProperties().keys(), (QStringList{QString(), QStringLiteral("mixed"), QStringLiteral("name"), QStringLiteral("spaced")}));

    FakeDevice *b = manager.deviceByUdi(prefix + QStringLiteral("B"));
    QCOMPARE(b->allProperties().size(), 1);
    // A property with no text exists and is empty; only propertyExists() tells it reliably from
    // one that is missing.
    QCOMPARE(b->property(QStringLiteral("empty")), QVariant(QString()));
    QVERIFY(b->propertyExists(QStringLiteral("empty")));

    // The later element of a UDI replaces the earlier one entirely.
    FakeDevice *twice = manager.deviceByUdi(prefix + QStringLiteral("twice"));
    QCOMPARE(twice->product(), QStringLiteral("second"));
    QVERIFY(!twice->propertyExists(QStringLiteral("first")));

    QVERIFY(!manager.deviceByUdi(prefix + QStringLiteral("nested")));
    QVERIFY(!manager.deviceByUdi(prefix + QStringLiteral("grouped")));
    QVERIFY(!manager.deviceByUdi(prefix + QStringLiteral("commented")));
    // A device without a UDI is loaded too and answers to the empty one.
    QCOMPARE(manager.deviceByUdi(QString())->product(), QStringLiteral("No UDI"));
}

void FakeManagerTest::nestingUpToTheLimitLoads()
{
    // Root, device and property make three levels; 1021 more reach the limit.
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("<machine><device udi=\"/org/zorv/kaldo/fakehw/x\"><property key=\"k\">");
    // With 3 + 1021 levels the document has 1024, the most that loads. The text of the innermost
    // element still counts as the value of the property.
    file.write(QByteArray("<a>").repeated(1021) + "deep" + QByteArray("</a>").repeated(1021));
    file.write("</property></device></machine>");
    file.close();
    FakeManager manager(nullptr, file.fileName());
    // The value is checked and not only the device, so nesting that was accepted but cut short
    // would be noticed.
    QCOMPARE(manager.deviceByUdi(prefix + QStringLiteral("x"))->property(QStringLiteral("k")), QVariant(QStringLiteral("deep")));
}

// The loader counts the nesting on the bytes first and falls back to an XML
// reader where it cannot follow them; both must agree with the reader on
// every document, whatever markup surrounds the elements.
void FakeManagerTest::nestingCountedThroughMarkup_data()
{
    // The prolog comes once. The test function repeats the opening and closing parts once per
    // level, so each opening part has to open exactly one level and the closing part has to close
    // it.
    QTest::addColumn<QByteArray>("prolog");
    QTest::addColumn<QByteArray>("open");
    QTest::addColumn<QByteArray>("inner"); // held by the innermost element
    QTest::addColumn<int>("innerLevels"); // the levels that the inner text adds
    QTest::addColumn<QByteArray>("close");
    QTest::addColumn<QByteArray>("encoding");

    const QByteArray a("<a>");
    const QByteArray endA("</a>");
    // A count that took the tags in the comments for elements would add three levels per
    // repetition and refuse a document that is within the limit.
    QTest::newRow("tags in comments") << QByteArray() << QByteArray("<!-- <a><a><a> --><a>") << QByteArray("<!--<a>-->") << 0 << endA << QByteArray();
    QTest::newRow("tags in CDATA") << QByteArray() << QByteArray("<![CDATA[<a><a>]]><a>") << QByteArray("<![CDATA[<a>]]>") << 0 << endA
                                   << QByteArray();
    QTest::newRow("'>' in processing instructions") << QByteArray() << QByteArray("<?pi a > b <c> ?><a>") << QByteArray("<?pi <a> ?>") << 0 << endA
                                                  << QByteArray();
    // Here a ">" or "/>" inside quotes must not end the tag, and the third value holds the other
    // kind of quote. The blank in the closing tag is allowed as well.
    QTest::newRow("'>' and '/>' in attribute values") << QByteArray() << QByteArray("<a x=\"/>\" y='a>b' z=\"'\">") << QByteArray("deep") << 0
                                                   << QByteArray("</a >") << QByteArray();
    // The siblings stand at the same depth as the element that they surround. They must be counted
    // off again when they close, or the count would grow with each one.
    QTest::newRow("empty and closed siblings") << QByteArray() << QByteArray("<b/><b x=\"1\" /><b></b ><a>") << QByteArray("deep") << 0
                                             << QByteArray("</a><b/>") << QByteArray();
    // An empty element is a level of its own although it closes at once, so one repetition fewer
    // fits: 1020 instead of 1021.
    QTest::newRow("an empty element innermost") << QByteArray() << a << QByteArray("<b/>") << 1 << endA << QByteArray();
    // Names, attribute values and text of two, three and four bytes in UTF-8, none of which may be
    // taken for markup.
    QTest::newRow("non-ASCII names and text") << QByteArray() << QByteArray("<\xc3\xa9 n=\"\xe2\x82\xac\">\xf0\x9f\x99\x82") << QByteArray("\xc3\xa9")
                                            << 0 << QByteArray("</\xc3\xa9>") << QByteArray();
    QTest::newRow("declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") << a << QByteArray("deep") << 0 << endA
                                    << QByteArray();
    // The byte E9 is a letter in Latin-1 but not valid UTF-8 by itself, so this document can only
    // be read by its declared encoding.
    QTest::newRow("declared Latin-1") << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?>") << QByteArray("<a>\xe9") << QByteArray("deep") << 0
                                      << endA << QByteArray();
    // In UTF-16 each markup character takes two bytes, so counting single-byte tags can't follow
    // it. The text is written here as UTF-8 and converted by the test function.
    QTest::newRow("UTF-16") << QByteArray() << a << QByteArray("deep") << 0 << endA << QByteArray("UTF-16");
    // The element is declared in the prolog and appears in the content only as "&x;". Its level
    // becomes visible when the entity is expanded, not in the bytes at that place.
    QTest::newRow("an entity that expands to an element") << QByteArray("<!DOCTYPE machine [<!ENTITY x \"<b>x</b>\">]>") << a << QByteArray("&x;")
                                                          << 1 << endA << QByteArray();
}

void FakeManagerTest::nestingCountedThroughMarkup()
{
    QFETCH(QByteArray, prolog);
    QFETCH(QByteArray, open);
    QFETCH(QByteArray, inner);
    QFETCH(int, innerLevels);
    QFETCH(QByteArray, close);
    QFETCH(QByteArray, encoding);

    // Root, device and property make three levels; 1021 more reach the limit.
    for (const bool withinLimit : {true, false}) {
        // The levels of the inner text are taken off, so the total is 1024 in the first round and
        // 1025 in the second. For the entity row that makes 1020 repetitions, 1 level from the
        // entity and the 3 outer ones.
        const int levels = (withinLimit ? 1021 : 1022) - innerLevels;
        QByteArray content = prolog + "<machine><device udi=\"/org/zorv/kaldo/fakehw/x\"><property key=\"k\">";
        content += open.repeated(levels) + inner + close.repeated(levels);
        content += "</property></device></machine>";
        if (!encoding.isEmpty()) {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
            content = QTextCodec::codecForName(encoding)->fromUnicode(QString::fromUtf8(content));
#else
            // QStringEncoder writes a byte order mark only when asked. The UTF-16 row has no XML
            // declaration, so the mark is what identifies the encoding; the codec above writes it
            // without a flag.
            content = QStringEncoder(encoding.constData(), QStringConverter::Flag::WriteBom).encode(QString::fromUtf8(content));
#endif
        }
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(content);
        file.close();

        if (!withinLimit) {
            // Announced for the document beyond the limit only. Within it no warning comes, and an
            // announcement left over would fail the test.
            QTest::ignoreMessage(QtWarningMsg, loadWarning("Error while creating the QDomDocument.").constData());
        }
        FakeManager manager(nullptr, file.fileName());
        // The device is there exactly when the document was within the limit: a refused document
        // is dropped as a whole, not cut at the limit.
        QCOMPARE(manager.deviceByUdi(prefix + QStringLiteral("x")) != nullptr, withinLimit);
    }
}

void FakeManagerTest::deviceOrder()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("<m>");
    // Written in an order that is neither the expected one nor its reverse, so an order taken over
    // from the file would be noticed.
    for (const char *name : {"b", "a", "B", "\xc3\xa9", "A", "_", "0"}) {
        file.write(QByteArray("<device udi=\"/org/zorv/kaldo/fakehw/") + name + "\"><property key=\"name\"/></device>");
    }
    file.write("</m>");
    file.close();
    FakeManager manager(nullptr, file.fileName());
    QStringList expected;
    // The order is by character code, not by the rules of a language: digits, capitals, the
    // underscore, small letters and then the letter beyond ASCII.
    for (const QString &name : {QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("_"), QStringLiteral("a"),
                                QStringLiteral("b"), QStringLiteral("\u00e9")}) {
        expected << prefix + name;
    }
    QCOMPARE(manager.allDevices(), expected);
}

// The loader keeps equal keys and values once; each still reads as its own
// value, a change to one leaves the others alone, and a missing key
// attribute (a null key) and an empty text (an empty, not null, value) keep
// their forms.
void FakeManagerTest::repeatedTextsKeepTheirForms()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // Both devices hold an empty value under "empty" and "v" under "k", and the parent of the
    // first is the UDI of the second. So texts repeat between devices, and also between a value
    // and a UDI.
    file.write("<m><device udi=\"/org/zorv/kaldo/fakehw/a\"><property>no key</property><property key=\"empty\"></property>"
               "<property key=\"k\">v</property><property key=\"parent\">/org/zorv/kaldo/fakehw/b</property></device>"
               "<device udi=\"/org/zorv/kaldo/fakehw/b\"><property key=\"empty\"></property><property key=\"k\">v</property></device></m>");
    file.close();
    FakeManager manager(nullptr, file.fileName());
    FakeDevice *a = manager.deviceByUdi(prefix + QStringLiteral("a"));
    FakeDevice *b = manager.deviceByUdi(prefix + QStringLiteral("b"));
    QVERIFY(a && b);

    // The null key sorts first. isNull() is needed here because a null and an empty string compare
    // as equal.
    QVERIFY(a->allProperties().firstKey().isNull());
    for (FakeDevice *device : {a, b}) {
        QVERIFY(!device->property(QStringLiteral("empty")).isNull());
        QVERIFY(device->property(QStringLiteral("empty")).toString().isEmpty());
    }
    QCOMPARE(a->parentUdi(), b->udi());

    // If the devices shared the text "v" without separating on a write, the other device would
    // show "changed" too.
    QVERIFY(b->setProperty(QStringLiteral("k"), QStringLiteral("changed")));
    QCOMPARE(a->property(QStringLiteral("k")), QVariant(QStringLiteral("v")));
    QCOMPARE(b->property(QStringLiteral("k")), QVariant(QStringLiteral("changed")));
}

void FakeManagerTest::devicesFromQuery_data()
{
    QTest::addColumn<QString>("parent");
    // The type is passed as a plain number, which lets the last row use one that has no
    // enumerator.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    const QString disk = prefix + QStringLiteral("disk");
    const QString part1 = prefix + QStringLiteral("part1");
    const QString part2 = prefix + QStringLiteral("part2");
    QTest::newRow("children, any type") << disk << int(DeviceInterface::Unknown) << QStringList{part1, part2};
    QTest::newRow("children with StorageAccess") << disk << int(DeviceInterface::StorageAccess) << QStringList{part1};
    QTest::newRow("children: everybody is generic") << disk << int(DeviceInterface::GenericInterface) << QStringList{part1, part2};
    // The device "part2-child" has a Block interface as well, as the next row shows, but its
    // parent is not the disk, so it is missing here.
    QTest::newRow("grandchildren are not children") << disk << int(DeviceInterface::Block) << QStringList{part1, part2};
    QTest::newRow("Block anywhere") << QString() << int(DeviceInterface::Block)
                                    << QStringList{disk, part1, part2, prefix + QStringLiteral("part2-child")};
    // An unknown parent is no error: the list is empty.
    QTest::newRow("unknown parent") << prefix + QStringLiteral("nothing") << int(DeviceInterface::Unknown) << QStringList();
    QTest::newRow("everything") << QString() << int(DeviceInterface::Unknown)
                                << QStringList{prefix + QStringLiteral("computer"), disk, part1, part2, prefix + QStringLiteral("part2-child")};
    // A number without an enumerator matches no device. It must not be treated like Unknown, which
    // stands for any type.
    QTest::newRow("nameless type 11") << QString() << 11 << QStringList();
}

void FakeManagerTest::devicesFromQuery()
{
    QFETCH(QString, parent);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    FakeManager manager(nullptr, KaldoTest::testData("tree.xml"));
    QCOMPARE(manager.devicesFromQuery(parent, static_cast<DeviceInterface::Type>(type)), expected);
}

// The properties of a device outlive being unplugged and come back with it; its lock and its
// broken state do not. The copy made at the start is used to look at both sides.
void FakeManagerTest::unplugAndPlug()
{
    FakeManager manager(nullptr, KaldoTest::testData("tree.xml"));
    QSignalSpy added(&manager, &FakeManager::deviceAdded);
    QSignalSpy removed(&manager, &FakeManager::deviceRemoved);
    const QString disk = prefix + QStringLiteral("disk");

    // A copy handed out earlier keeps the shared state alive.
    QScopedPointer<QObject> copyObject(manager.createDevice(disk));
    // createDevice() hands out a new object that the caller owns, here through the scoped pointer,
    // while deviceByUdi() answers the manager's own.
    auto *copy = qobject_cast<FakeDevice *>(copyObject.data());
    QVERIFY(copy);
    QVERIFY(manager.deviceByUdi(disk) != copy);
    // The property and the lock are set through the copy, to see afterwards which of them the
    // plugged device has.
    QVERIFY(copy->setProperty(QStringLiteral("size"), 1000));
    QVERIFY(copy->lock(QStringLiteral("busy")));

    manager.unplug(disk);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), disk);
    QVERIFY(!manager.allDevices().contains(disk));
    // An unplugged UDI can't be used to make new devices, although the manager can still bring it
    // back.
    QVERIFY(!manager.createDevice(disk));
    QVERIFY(!manager.deviceByUdi(disk));
    // Children are not touched.
    QCOMPARE(manager.devicesFromQuery(disk, DeviceInterface::Unknown), (QStringList{prefix + QStringLiteral("part1"), prefix + QStringLiteral("part2")}));

    // The copy reads and reports as before, although the manager no longer lists the device.
    QCOMPARE(copy->property(QStringLiteral("size")), QVariant(1000));
    QVERIFY(copy->isLocked());
    // Changed while the device is unplugged, so that the checks below can tell the state of the
    // old copy from that of the device that comes back.
    copy->setBroken(true);

    manager.plug(disk);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().toString(), disk);
    FakeDevice *back = manager.deviceByUdi(disk);
    QVERIFY(back);
    // The size was set at run time and is not in the file as loaded, so the device came back from
    // its last properties and was not read again.
    QCOMPARE(back->property(QStringLiteral("size")), QVariant(1000));
    QCOMPARE(back->product(), QStringLiteral("Disk"));
    QVERIFY(back->queryDeviceInterface(DeviceInterface::StorageDrive));
    QVERIFY(!back->isLocked());
    QVERIFY(back->lockReason().isEmpty());
    QVERIFY(!back->isBroken());
    // The old copy is not joined to the device that came back: it stays broken while the new one
    // works.
    QVERIFY(copy->isBroken());

    // A present device is not plugged twice.
    manager.plug(disk);
    QCOMPARE(added.size(), 1);
}

// Checked as a backend's author checks theirs, on a machine with a device
// of every type: a type that the fake backend cannot make fails here.
void FakeManagerTest::keepsTheBackendContract()
{
    FakeManager manager(nullptr, KaldoTest::exampleMachine("laptop.xml"));
    const QList<DeviceInterface::Type> types = KaldoTest::interfaceTypes();
    // Comparing with the full list of types makes this fail when a type is added that the fake
    // backend does not support.
    QCOMPARE(manager.supportedInterfaces(), QSet<DeviceInterface::Type>(types.cbegin(), types.cend()));
    // Made before the device is unplugged, as it can only record the signals that come after it.
    Kaldo::BackendTest test(&manager);
    test.checkDevices();
    const QString battery = prefix + QStringLiteral("acpi_BAT0");
    manager.unplug(battery);
    manager.plug(battery);
    // Each event is a sign and the UDI. The order counts: the removal comes first, and each of the
    // two is reported once.
    QCOMPARE(test.events(), (QStringList{QStringLiteral("-") + battery, QStringLiteral("+") + battery}));
    // Looked at last, so that it covers what was found during the hot-plug as well as in
    // checkDevices().
    QCOMPARE(test.problems(), QStringList());
}

// Four calls that change nothing: plugging a device that is present, plugging and unplugging one
// that was not in the file, and unplugging the empty UDI. None may send a signal.
void FakeManagerTest::plugAndUnplugOfUnknownUdis()
{
    FakeManager manager(nullptr, KaldoTest::testData("tree.xml"));
    QSignalSpy added(&manager, &FakeManager::deviceAdded);
    QSignalSpy removed(&manager, &FakeManager::deviceRemoved);
    manager.plug(prefix + QStringLiteral("disk"));
    manager.plug(prefix + QStringLiteral("nothing"));
    manager.unplug(prefix + QStringLiteral("nothing"));
    manager.unplug(QString());
    QCOMPARE(added.size(), 0);
    QCOMPARE(removed.size(), 0);

    // The test surface is reached by name.
    QVERIFY(QMetaObject::invokeMethod(&manager, "unplug", Q_ARG(QString, prefix + QStringLiteral("disk"))));
    QVERIFY(QMetaObject::invokeMethod(&manager, "plug", Q_ARG(QString, prefix + QStringLiteral("disk"))));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(added.size(), 1);
}

void FakeManagerTest::reloading()
{
    FakeManager manager(nullptr, KaldoTest::testData("tree.xml"));
    const QString disk = prefix + QStringLiteral("disk");
    const QString computer = prefix + QStringLiteral("computer");
    // A property that is not in the file, to recognise later whether the device was replaced or
    // kept.
    QVERIFY(manager.deviceByUdi(disk)->setProperty(QStringLiteral("size"), 5));
    manager.unplug(computer);

    // Made after the computer was unplugged and just before the reload, so it counts the signals
    // of the reload alone.
    QSignalSpy added(&manager, &FakeManager::deviceAdded);
    QVERIFY(QMetaObject::invokeMethod(&manager, "parseMachineFile"));
    // Every device of the file is added again, present ones replaced.
    QCOMPARE(added.size(), 5);
    // Loading replaces the device including its run-time changes, whereas unplugging and plugging
    // would have kept them.
    QVERIFY(!manager.deviceByUdi(disk)->propertyExists(QStringLiteral("size")));
    FakeDevice *reloaded = manager.deviceByUdi(computer);
    QVERIFY(reloaded);

    // The file brought the unplugged computer back, so it is present and
    // plugging it does nothing; its old properties are gone for good.
    added.clear();
    manager.plug(computer);
    QCOMPARE(added.size(), 0);
    // The same object as before, so the call did not quietly put a new device in its place.
    QCOMPARE(manager.deviceByUdi(computer), reloaded);
    manager.unplug(computer);
    manager.plug(computer);
    // After a real unplug the device can be plugged again; the reload did not leave the manager
    // unable to do so.
    QCOMPARE(added.size(), 1);
}

// A machine whose file lists its devices out of UDI order, of several types,
// one UDI twice (the later element wins, with other interfaces).
static QByteArray shuffledMachine(const QString &changedInterfaces = QStringLiteral("Battery"), bool withNewcomer = false)
{
    QByteArray xml = "<machine>";
    // Appends one device element. The texts go in unescaped, so they must not contain characters
    // that mean something in XML.
    const auto device = [&xml](const char *name, const QString &parent, const QString &interfaces) {
        xml += QByteArray("<device udi=\"/org/zorv/kaldo/fakehw/") + name + "\"><property key=\"parent\">" + parent.toUtf8()
            + "</property><property key=\"interfaces\">" + interfaces.toUtf8() + "</property></device>";
    };
    const QString root = prefix + QStringLiteral("m");
    device("m", QString(), QString());
    device("z-bat", root, QStringLiteral("Battery"));
    device("d-disk", root, QStringLiteral("StorageDrive,Block"));
    device("k-part", prefix + QStringLiteral("d-disk"), QStringLiteral("Block,StorageVolume,StorageAccess"));
    device("c-cpu", root, QStringLiteral("Processor"));
    device("a-bat", root, QStringLiteral("Battery"));
    device("q-part", prefix + QStringLiteral("d-disk"), QStringLiteral("Block,StorageVolume"));
    device("b-cpu", root, QStringLiteral("Processor"));
    // The second element for this UDI. It was a Processor above and now has the interfaces given
    // by the caller, so it has to leave one list by type and enter another.
    device("c-cpu", root, changedInterfaces);
    if (withNewcomer) {
        device("j-share", root, QStringLiteral("NetworkShare,StorageAccess"));
    }
    return xml + "</machine>";
}

// Every listing of the manager, by parent and type, is the present devices
// that qualify, in UDI order, however the devices came and went: the lists
// kept by type are never a walk of the devices that could drift from one.
void FakeManagerTest::listingsByTypeFollowEveryChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("machine.xml"));
    // Reports success to the caller, since QVERIFY can't be used in a lambda that returns a value.
    // The file object closes when the lambda ends, so the loader finds the whole text.
    const auto write = [&path](const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    };
    QVERIFY(write(shuffledMachine()));
    FakeManager manager(nullptr, path);

    // The UDIs that should be listed, kept by hand next to the manager and in any order, as
    // check() sorts a copy. "c-cpu" is entered once although the file has it twice.
    QStringList present;
    for (const char *name : {"m", "z-bat", "d-disk", "k-part", "c-cpu", "a-bat", "q-part", "b-cpu"}) {
        present << prefix + QLatin1String(name);
    }
    QList<DeviceInterface::Type> types = KaldoTest::interfaceTypes();
    // Unknown asks for devices of any type, so the full lists are compared as well.
    types.prepend(DeviceInterface::Unknown);
    const QStringList parents{QString(), prefix + QStringLiteral("m"), prefix + QStringLiteral("d-disk")};
    // Works out each listing anew by asking the devices one by one and compares it with the
    // manager's answer. It returns an empty string if all agree, or else a description of the
    // first difference, which QCOMPARE then prints.
    const auto check = [&](const char *when) {
        QStringList sorted = present;
        std::sort(sorted.begin(), sorted.end());
        if (manager.allDevices() != sorted) {
            return QStringLiteral("%1: all devices %2").arg(QLatin1String(when), manager.allDevices().join(QLatin1Char(' ')));
        }
        for (const QString &parent : parents) {
            for (DeviceInterface::Type type : qAsConst(types)) {
                QStringList expected;
                for (const QString &udi : qAsConst(sorted)) {
                    // The sorted UDIs equal allDevices() at this point, so the lookup is expected
                    // to find each of them.
                    FakeDevice *device = manager.deviceByUdi(udi);
                    // Sorting came first, so the devices that qualify are collected in the order
                    // that the manager has to answer in.
                    if ((type == DeviceInterface::Unknown || device->queryDeviceInterface(type)) && (parent.isEmpty() || device->parentUdi() == parent)) {
                        expected << udi;
                    }
                }
                if (manager.devicesFromQuery(parent, type) != expected) {
                    return QStringLiteral("%1: type %2 below '%3': %4, expected %5")
                        .arg(QLatin1String(when))
                        .arg(int(type))
                        .arg(parent, manager.devicesFromQuery(parent, type).join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
                }
            }
        }
        return QString();
    };
    QCOMPARE(check("loaded"), QString());
    // Shows that the later element took effect in the device itself; check() trusts the devices'
    // own answers and would not notice.
    QVERIFY(manager.deviceByUdi(prefix + QStringLiteral("c-cpu"))->queryDeviceInterface(DeviceInterface::Battery));

    for (const char *name : {"a-bat", "k-part", "z-bat"}) {
        manager.unplug(prefix + QLatin1String(name));
        present.removeOne(prefix + QLatin1String(name));
    }
    QCOMPARE(check("some unplugged"), QString());
    // Plugged in another order than they were unplugged, so a manager that merely appended to its
    // lists would give itself away.
    for (const char *name : {"z-bat", "a-bat", "k-part"}) {
        manager.plug(prefix + QLatin1String(name));
        present << prefix + QLatin1String(name);
    }
    QCOMPARE(check("plugged again in another order"), QString());

    // A copy of the list, since the loop below changes the one that the manager keeps.
    const QStringList all = manager.allDevices();
    for (const QString &udi : all) {
        manager.unplug(udi);
    }
    present.clear();
    // With nothing present each list has to be empty, those by type included: no entry may be left
    // behind.
    QCOMPARE(check("all unplugged"), QString());
    // Backwards, so each device has to be put in front of those already present.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        manager.plug(*it);
        present << *it;
    }
    QCOMPARE(check("all plugged again, last first"), QString());

    // A load replaces a device with one that offers other types, and brings
    // one whose UDI sorts among the others; a receiver of its signals lists
    // the devices while it goes on.
    QVERIFY(write(shuffledMachine(QStringLiteral("Camera,Block"), true)));
    QStringList seenBatteries;
    // Runs in the middle of the load, as a signal within one thread calls its receiver directly.
    // When "c-cpu" is announced, the lists must already reflect its new types.
    connect(&manager, &FakeManager::deviceAdded, this, [&](const QString &udi) {
        if (udi == prefix + QStringLiteral("c-cpu")) {
            seenBatteries = manager.devicesFromQuery(QString(), DeviceInterface::Battery);
        }
    });
    QVERIFY(QMetaObject::invokeMethod(&manager, "parseMachineFile"));
    present << prefix + QStringLiteral("j-share");
    QCOMPARE(check("loaded again"), QString());
    // The device "c-cpu" was a battery until this load and is missing here, so its old entry was
    // gone before the signal was sent.
    QCOMPARE(seenBatteries, (QStringList{prefix + QStringLiteral("a-bat"), prefix + QStringLiteral("z-bat")}));
    QVERIFY(manager.devicesFromQuery(QString(), DeviceInterface::Camera).contains(prefix + QStringLiteral("c-cpu")));
}

// The properties of the device @p udi as a manager made on a thread of its
// own reads @p path; the manager of this thread holds its own meanwhile.
static QVariantMap propertiesOnAnotherThread(const QString &path, const QString &udi)
{
    QVariantMap properties;
    // The thread is joined in the same statement, so the references stay valid and the result is
    // complete when it is returned.
    std::thread([&] {
        FakeManager manager(nullptr, path);
        FakeDevice *device = manager.deviceByUdi(udi);
        if (device) {
            // Taking the map does not copy its content: it shares the data, which the caller tests
            // with isSharedWith(). The write below comes after this and must not show in the
            // returned map.
            properties = device->allProperties();
            // A change of a thread's own devices is that thread's alone.
            device->setProperty(QStringLiteral("name"), QStringLiteral("changed on another thread"));
        }
    }).join();
    // Stays empty if the device was not found, which the callers notice by the missing value.
    return properties;
}

void FakeManagerTest::threadsShareAnUnchangedFile()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    const QByteArray first = "<machine><device udi=\"/org/zorv/kaldo/fakehw/d\"><property key=\"name\">first</property></device></machine>";
    // The file stays open for the later rewrites, so the text has to be flushed for a reader that
    // opens it by name.
    QVERIFY(file.write(first) == first.size() && file.flush());
    const QString udi = prefix + QStringLiteral("d");

    FakeManager manager(nullptr, file.fileName());
    // This map is held until the end, so the later maps can be compared with the data that it
    // refers to.
    const QVariantMap here = manager.deviceByUdi(udi)->allProperties();
    QCOMPARE(here.value(QStringLiteral("name")).toString(), QStringLiteral("first"));

    // Another thread builds its devices from what this one read: the same
    // property map, not one parsed again; its devices are its own.
    const QVariantMap there = propertiesOnAnotherThread(file.fileName(), udi);
    // Equal content would not prove anything here, as parsing again gives that too. Being shared
    // means that both threads refer to the same data.
    QVERIFY(there.isSharedWith(here));
    // The other thread has set the name of its own device in the meantime, and the device of this
    // thread does not show it.
    QCOMPARE(manager.deviceByUdi(udi)->property(QStringLiteral("name")).toString(), QStringLiteral("first"));

    // The file written again at the same size, and stamped with its old
    // time: the bytes tell the versions apart.
    struct stat before;
    QVERIFY(fstat(file.handle(), &before) == 0);
    // Both words have five letters, so the size of the file stays the same.
    const QByteArray second = QByteArray(first).replace("first", "other");
    QVERIFY(file.seek(0) && file.write(second) == second.size() && file.flush());
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // Set after the flush, because writing the text gives the file a new time. Without this step
    // the time alone could tell the loader that the file changed.
    QVERIFY(futimens(file.handle(), times) == 0);
    const QVariantMap changed = propertiesOnAnotherThread(file.fileName(), udi);
    QCOMPARE(changed.value(QStringLiteral("name")).toString(), QStringLiteral("other"));
    // The new text is not attached to the old data, which this thread's manager and the map still
    // use.
    QVERIFY(!changed.isSharedWith(here));

    // A file with new metadata is read anew as well.
    const QByteArray third = QByteArray(first).replace("first", "a longer name");
    // Emptied first and then longer than before, so this time the size differs and the time is not
    // put back.
    QVERIFY(file.resize(0) && file.seek(0) && file.write(third) == third.size() && file.flush());
    QCOMPARE(propertiesOnAnotherThread(file.fileName(), udi).value(QStringLiteral("name")).toString(), QStringLiteral("a longer name"));
}

void FakeManagerTest::copiesOutliveTheManager()
{
    // Declared outside the block, so that it is still there after the manager has been destroyed.
    QObject *copy = nullptr;
    {
        FakeManager manager(nullptr, KaldoTest::testData("tree.xml"));
        QSignalSpy removed(&manager, &FakeManager::deviceRemoved);
        copy = manager.createDevice(prefix + QStringLiteral("disk"));
        QVERIFY(copy);
        QVERIFY(removed.isEmpty());
    }
    // The copy still answers from its properties, so it does not reach back into the manager for
    // them.
    QCOMPARE(qobject_cast<FakeDevice *>(copy)->product(), QStringLiteral("Disk"));
    // The copy belongs to the caller: the manager did not delete it when it went, so it is deleted
    // here.
    delete copy;
}

QTEST_GUILESS_MAIN(FakeManagerTest)

#include "tst_fakemanager.moc"
