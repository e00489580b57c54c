// SPDX-License-Identifier: MIT
// kaldo-hardware driven as a user drives it: its output, its messages and its
// exit statuses.

// The tables below are command lines and expected texts, all ASCII.
#undef QT_NO_CAST_FROM_ASCII

#include "kaldotest.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include "toolrun.h"

using namespace KaldoTest::ToolRun;

// Qt Test calls initTestCase() first and then the test slots in the order declared, with a slot
// named like a test plus _data supplying its rows. The slots share m_dir, the machine file written
// at the start and the cached output of one check; the program itself is started anew for each
// command line.
class KaldoHardwareTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void badFiles_data();
    void badFiles();
    void machineFromEnvironment();
    void machineAfterTheCommand();
    void version();
    void unwritableOutput_data();
    void unwritableOutput();
    void parsesEachFileOnce_data();
    void parsesEachFileOnce();

    void list();
    void listTree();
    void listTreeNaturalOrder();
    void listTreeColumns();
    void listJson();
    void details();
    void detailsJson();
    void detailsReadable_data();
    void detailsReadable();
    void detailsUnknownDevice();
    void detailsNames_data();
    void detailsNames();
    void detailsAll();
    void translated_data();
    void translated();
    void query();
    void queryDoesNotParse_data();
    void queryDoesNotParse();
    void queryWarnings_data();
    void queryWarnings();
    void actions_data();
    void actions();

    void checkClean();
    void checkFindings_data();
    void checkFindings();
    void checkFindsNothingElse();
    void checkJson();
    void checkSeveralFiles();
    void checkLargeFile();
    void checkWhatTheLoaderChanges_data();
    void checkWhatTheLoaderChanges();
    void checkReadsAsTheLoaderReads();

    void recordThisMachine();

private:
    // Holds every file the tests write and is removed with the object. Some file names are used by
    // more than one test, so a new test that writes here should pick a name of its own.
    QTemporaryDir m_dir;
    QString m_names; // a machine for the names that details takes
    QString m_mount; // the mount point of its storage access, a directory that exists
    // The output of one run over faults.xml, filled by the first row of checkFindings() and reused
    // by the others. Empty means that it has not been fetched yet.
    QString m_faultsOutput;
};

void KaldoHardwareTest::initTestCase()
{
    // A failure in this slot keeps the other tests from running, so none of them has to check the
    // directory again.
    QVERIFY(m_dir.isValid());

    // Siblings to sort naturally, two UDIs with the same last part, a drive
    // and its partition table on one device node, and a file system mounted
    // at a directory of this machine.
    m_mount = m_dir.filePath(QStringLiteral("mnt"));
    // The directory below the mount point has to exist: detailsNames() names it with a relative
    // path and with one that holds "..", and both must lead to the storage access mounted above
    // it.
    QVERIFY(QDir().mkpath(m_mount + QStringLiteral("/sub")));
    const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
    QString xml = QStringLiteral("<machine>\n");
    // Takes the properties as a flat list of keys and values in turn and writes one device. A
    // parent property is written only when a parent is named, which is what makes "computer" the
    // root of the tree.
    const auto device = [&xml, &prefix](const QString &name, const QString &parent, const QStringList &properties) {
        xml += QStringLiteral("  <device udi=\"%1%2\">\n    <property key=\"name\">%2</property>\n").arg(prefix, name);
        if (!parent.isEmpty()) {
            xml += QStringLiteral("    <property key=\"parent\">%1%2</property>\n").arg(prefix, parent);
        }
        // Steps over pairs and asks for i + 1 to be in range, so a key without a value at the end
        // is left out rather than read past the list.
        for (int i = 0; i + 1 < properties.size(); i += 2) {
            xml += QStringLiteral("    <property key=\"%1\">%2</property>\n").arg(properties.at(i), properties.at(i + 1));
        }
        xml += QStringLiteral("  </device>\n");
    };
    device("computer", QString(), {});
    // Given out of order on purpose. By plain text the order would be cpu02, cpu1, cpu10, cpu2;
    // listTreeNaturalOrder() expects the numbers to count, which gives cpu1, cpu02, cpu2, cpu10.
    for (const char *cpu : {"cpu10", "cpu2", "cpu1", "cpu02"}) {
        device(QLatin1String(cpu), "computer", {"interfaces", "Processor"});
    }
    device("usb/stick", "computer", {"interfaces", "Block,StorageDrive", "device", "/dev/sdb"});
    device("usb/stick/table", "usb/stick", {"interfaces", "Block,StorageVolume", "device", "/dev/sdb", "usage", "partitiontable"});
    // Ends in "stick" like usb/stick, so that the short name fits two devices while either UDI
    // still names one.
    device("sata/stick", "computer", {"interfaces", "Block,StorageDrive", "device", "/dev/sdc"});
    // The only device with a mount point in this machine; it is what the rows for paths in
    // detailsNames_data() have to find.
    device("data", "usb/stick", {"interfaces", "Block,StorageVolume,StorageAccess", "device", "/dev/sdb1", "usage", "filesystem",
                                 "isMounted", "true", "mountPoint", m_mount});
    xml += QStringLiteral("</machine>\n");
    m_names = m_dir.filePath(QStringLiteral("names.xml"));
    QFile file(m_names);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer written out, when the object goes out of scope at the end
    // of this function, before the first test starts the program.
    file.write(xml.toUtf8());
}

void KaldoHardwareTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList() << "a command is missing";
    QTest::newRow("unknown command") << QStringList{"lst"} << "unknown command 'lst'; did you mean 'list'?";
    // The newline belongs to the expected text: usageErrors() looks for it anywhere in the
    // message, and ending the line there proves that no "did you mean" follows when nothing is
    // near enough.
    QTest::newRow("unknown option") << QStringList{"list", "--bogus"} << "unknown option '--bogus'\n";
    QTest::newRow("unknown option before the command") << QStringList{"--bogus", "list"} << "unknown option '--bogus'\n";
    // A slip of the keyboard gets the nearest option of the command, or of the program before it.
    QTest::newRow("option typo") << QStringList{"list", "--jsn"} << "unknown option '--jsn'; did you mean '--json'?\n";
    QTest::newRow("option typo of a value") << QStringList{"query", "--prent", "x", "IS Battery"} << "unknown option '--prent'; did you mean '--parent'?\n";
    QTest::newRow("option typo before the command") << QStringList{"--machin", laptop(), "list"} << "unknown option '--machin'; did you mean '--machine'?\n";
    QTest::newRow("machine without a file") << QStringList{"--machine"} << "Missing value after '--machine'";
    // Before the command, --machine is an option the program knows, so check refuses it with a
    // reason of its own. After the command it is simply unknown, as the next row has it.
    QTest::newRow("machine for check") << QStringList{"--machine", laptop(), "check", laptop()} << "check reads no machine description";
    QTest::newRow("machine after check") << QStringList{"check", "--machine", laptop(), laptop()} << "unknown option '--machine'";
    QTest::newRow("machine after record") << QStringList{"record", "--machine", laptop()} << "unknown option '--machine'";
    QTest::newRow("machine after the command without a file") << QStringList{"list", "--machine"} << "Missing value after '--machine'";
    QTest::newRow("list with an argument") << QStringList{"list", "extra"} << "list takes no arguments";
    QTest::newRow("details without a device") << QStringList{"details"} << "details needs --all or at least one DEVICE";
    QTest::newRow("details of all and one") << QStringList{"details", "--all", "acpi_BAT0"} << "details takes no DEVICE with --all";
    QTest::newRow("query without a predicate") << QStringList{"query"} << "query needs a PREDICATE";
    QTest::newRow("query parent without a UDI") << QStringList{"query", "IS Battery", "--parent"} << "Missing value after '--parent'";
    QTest::newRow("check without a file") << QStringList{"check"} << "check needs at least one FILE";
    QTest::newRow("record with an argument") << QStringList{"record", "extra"} << "record takes no arguments";
    QTest::newRow("record from a root") << QStringList{"record", "--root", "/"} << "unknown option '--root'";
    QTest::newRow("backend for check") << QStringList{"--backend", "linux", "check", laptop()} << "check reads no backend";
    QTest::newRow("backend after check") << QStringList{"check", "--backend", "linux", laptop()} << "unknown option '--backend'";
    QTest::newRow("backend without a name") << QStringList{"list", "--backend"} << "Missing value after '--backend'";
    QTest::newRow("monitor with an argument") << QStringList{"monitor", "extra"} << "monitor takes no arguments";
    QTest::newRow("mount without a device") << QStringList{"mount"} << "mount needs a DEVICE";
    // The message counts the arguments it was given, so this text would change with the number of
    // names in the row.
    QTest::newRow("unmount of two") << QStringList{"unmount", "a", "b"} << "unmount takes one DEVICE, not 2";
    // An option is not taken for the device: with --json alone the name is still missing.
    QTest::newRow("eject without a device") << QStringList{"eject", "--json"} << "eject needs a DEVICE";
}

void KaldoHardwareTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Result result = run(arguments);
    // A wrong command line gives the status 2. Failures with a correct one, such as a file that
    // cannot be read, give 1 in badFiles(), so scripts can tell the two apart.
    VERIFY_RESULT(result, 2);
    QVERIFY2(result.err.startsWith(QStringLiteral("kaldo-hardware: ")) && result.err.contains(message), qPrintable(result.err));
    // Whatever the mistake, the message has to point to --help.
    QVERIFY2(result.err.contains(QStringLiteral("--help")), qPrintable(result.err));
    // Nothing may reach standard output, where a reader of the tool's results would take it for
    // data.
    QCOMPARE(result.out, QString());
}

void KaldoHardwareTest::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The expected usage line ends with its newline, so although help() compares only the
    // beginning of the output, an option added to or dropped from a command makes its row fail.
    QTest::addColumn<QString>("usage");
    // What each command takes, exactly: --machine and --backend only where they are read.
    QTest::newRow("program") << QStringList{"--help"} << "Usage: kaldo-hardware COMMAND [OPTIONS] [ARGUMENTS]\n";
    QTest::newRow("list") << QStringList{"list", "--help"} << "Usage: kaldo-hardware list [--machine FILE] [--backend NAME] [--tree] [--udi] [--json]\n";
    // The one row that uses the short form, so that -h is held to the same text as --help.
    QTest::newRow("details") << QStringList{"details", "-h"} << "Usage: kaldo-hardware details [--machine FILE] [--backend NAME] [--json] (--all | DEVICE...)\n";
    QTest::newRow("query") << QStringList{"query", "--help"} << "Usage: kaldo-hardware query [--machine FILE] [--backend NAME] [--parent UDI] [--json] PREDICATE\n";
    QTest::newRow("monitor") << QStringList{"monitor", "--help"} << "Usage: kaldo-hardware monitor [--machine FILE] [--backend NAME] [--json]\n";
    QTest::newRow("check") << QStringList{"check", "--help"} << "Usage: kaldo-hardware check [--json] FILE...\n";
    QTest::newRow("record") << QStringList{"record", "--help"} << "Usage: kaldo-hardware record [--backend NAME] [--output FILE] [--json]\n";
    QTest::newRow("mount") << QStringList{"mount", "--help"} << "Usage: kaldo-hardware mount [--machine FILE] [--backend NAME] [--json] DEVICE\n";
    QTest::newRow("unmount") << QStringList{"unmount", "--help"} << "Usage: kaldo-hardware unmount [--machine FILE] [--backend NAME] [--json] DEVICE\n";
    QTest::newRow("eject") << QStringList{"eject", "--help"} << "Usage: kaldo-hardware eject [--machine FILE] [--backend NAME] [--json] DEVICE\n";
}

void KaldoHardwareTest::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    const Result result = run(arguments);
    VERIFY_RESULT(result, 0);
    QVERIFY2(result.out.startsWith(usage), qPrintable(result.out));
    // This is also asked of the program's own help, whose usage line does not name the option.
    QVERIFY2(result.out.contains(QStringLiteral("--json")), qPrintable(result.out));
    QCOMPARE(result.err, QString());
}

// Files the library would load as a machine without devices, silently.
void KaldoHardwareTest::badFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("inText"); // check reports it at its place, on standard output

    const QString binary = m_dir.filePath(QStringLiteral("binary.xml"));
    QFile binaryFile(binary);
    QVERIFY(binaryFile.open(QIODevice::WriteOnly));
    // The length is given because the text holds a NUL as its tenth byte, where a plain C string
    // would end. The 24 bytes are 9 of the start tag, 4 raw ones, 10 of the end tag and the NUL
    // that closes the literal.
    binaryFile.write(QByteArray("<machine>\x00\x01\x02\xff</machine>", 24));
    binaryFile.close();

    // More than one byte array holds, which the library reads a file into:
    // a sparse file, whose size costs nothing.
    const QString huge = m_dir.filePath(QStringLiteral("huge.xml"));
    QFile hugeFile(huge);
    QVERIFY(hugeFile.open(QIODevice::WriteOnly));
    // 2 shifted by 30 is 2147483648, one more than the largest 32-bit int. The cast comes first so
    // that the shift itself is done in 64 bits.
    QVERIFY(hugeFile.resize(qint64(2) << 30));
    hugeFile.close();

    const QString deep = m_dir.filePath(QStringLiteral("deep.xml"));
    QFile deepFile(deep);
    QVERIFY(deepFile.open(QIODevice::WriteOnly));
    // 2000 levels are well past the 1024 that the message names, and every element is closed, so
    // the depth is the one thing wrong with this document.
    deepFile.write(QByteArray("<a>").repeated(2000) + QByteArray("</a>").repeated(2000));
    deepFile.close();

    // No test creates a file of this name; checkSeveralFiles() relies on that too.
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.xml")) << "cannot read the file: it does not exist" << false;
    QTest::newRow("directory") << m_dir.path() << "cannot read the file: it is a directory" << false;
    // Reading this device never comes to an end, so it has to be refused by its kind, before any
    // content is read.
    QTest::newRow("device file") << "/dev/zero"
                                 << "cannot read the file: it is not a regular file" << false;
    QTest::newRow("binary") << binary << "the file holds binary data" << false;
    QTest::newRow("huge") << huge << "the file is larger than the library can load (2 GiB)" << false;
    // byQt() takes the text for Qt 5 first and the one for Qt 6 second: the position is the same,
    // the parser's wording is not.
    QTest::newRow("malformed") << data("malformed.xml")
                               << KaldoTest::byQt("4:10: not well-formed XML: tag mismatch", "4:10: not well-formed XML: Opening and ending tag mismatch.")
                               << true;
    // The expected text has no position of its own. badFiles() adds the one that check reports,
    // 1:1.
    QTest::newRow("too deep") << deep << "elements nest more than 1024 levels deep" << true;
}

void KaldoHardwareTest::badFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(bool, inText);

    // The same file goes through list and check, which word the fault differently: list puts the
    // program's name in front, check writes a finding with a place and a severity if the fault
    // lies in the text.
    const Result list = run({QStringLiteral("--machine"), file, QStringLiteral("list")});
    VERIFY_RESULT(list, 1);
    QCOMPARE(list.out, QString());
    QVERIFY2(list.err.startsWith(QStringLiteral("kaldo-hardware: ") + file) && list.err.contains(message), qPrintable(list.err));

    const Result check = run({QStringLiteral("check"), file});
    VERIFY_RESULT(check, 1);
    if (inText) {
        QString finding = message;
        // Derives check's wording from list's: "4:10: not well-formed XML" becomes "4:10: error:
        // not well-formed XML". The message is stored once, so the two commands cannot drift apart
        // unnoticed.
        finding.replace(QStringLiteral(": not"), QStringLiteral(": error: not"));
        // The message on nesting holds no ": not", so the replacement left it alone, and the
        // position and the severity are put before it instead.
        if (!finding.contains(QLatin1String(": error: "))) {
            finding = QStringLiteral("1:1: error: ") + finding;
        }
        QVERIFY2(check.out.startsWith(file + QLatin1Char(':')) && check.out.contains(finding), qPrintable(check.out));
    } else {
        // A file that could not be read as text has no place to point at: standard output stays
        // empty and the message goes to standard error.
        QCOMPARE(check.out, QString());
        QVERIFY2(check.err.contains(file + QStringLiteral(": ") + message), qPrintable(check.err));
    }
}

void KaldoHardwareTest::machineFromEnvironment()
{
    // Starts from the environment without KALDO_FAKEHW and sets it here, so that the variable's
    // value is known in all three runs.
    QProcessEnvironment environment = plainEnvironment();
    environment.insert(QStringLiteral("KALDO_FAKEHW"), laptop());
    const Result fromEnvironment = run({QStringLiteral("list"), QStringLiteral("--json")}, environment);
    VERIFY_RESULT(fromEnvironment, 0);
    // The laptop has 13 devices. machineAfterTheCommand() expects the same number with --machine,
    // so both ways lead to the same machine.
    QCOMPARE(udisOf(fromEnvironment.json()).size(), 13);

    environment.insert(QStringLiteral("KALDO_FAKEHW"), data("malformed.xml"));
    const Result malformed = run({QStringLiteral("list")}, environment);
    VERIFY_RESULT(malformed, 1);
    QVERIFY2(malformed.err.contains(QStringLiteral("not well-formed XML")), qPrintable(malformed.err));

    // Having no machine at all is not an error: the status is 0 and the output empty, but a note
    // on standard error says why nothing is listed.
    const Result none = run({QStringLiteral("list")});
    VERIFY_RESULT(none, 0);
    QCOMPARE(none.out, QString());
    QVERIFY2(none.err.contains(QStringLiteral("no machine description")), qPrintable(none.err));
}

// Where --machine means something, it may follow the command; the last one
// given counts.
void KaldoHardwareTest::machineAfterTheCommand()
{
    const Result after = run({QStringLiteral("list"), QStringLiteral("--machine"), laptop(), QStringLiteral("--json")});
    VERIFY_RESULT(after, 0);
    QCOMPARE(udisOf(after.json()).size(), 13);

    // Covers the joined form of the option, with "=" between name and value, placed after the
    // device's name.
    const Result details = run({QStringLiteral("details"), QStringLiteral("acpi_BAT0"), QStringLiteral("--machine=") + laptop()});
    VERIFY_RESULT(details, 0);
    QVERIFY2(details.out.startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0\n")), qPrintable(details.out));

    const Result both = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("query"), QStringLiteral("--machine"), laptop(),
                             QStringLiteral("--json"), QStringLiteral("IS Processor")});
    VERIFY_RESULT(both, 0);
    // The two processors are the laptop's acpi_CPU0 and acpi_CPU1, so the count shows that the
    // file given after the command was the one used.
    QCOMPARE(udisOf(both.json()).size(), 2);
}

void KaldoHardwareTest::version()
{
    const Result result = run({QStringLiteral("--version")});
    VERIFY_RESULT(result, 0);
    // The version is a string macro that the compiler joins with the literals around it, so this
    // compares the complete line, newline included.
    QCOMPARE(result.out, QStringLiteral("kaldo-hardware " KALDO_VERSION "\n"));
    QCOMPARE(result.err, QString());
}

// Output that does not get there is a failure, whatever the command.
void KaldoHardwareTest::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList{"--machine", laptop(), "list"};
    QTest::newRow("list --tree") << QStringList{"--machine", laptop(), "list", "--tree"};
    QTest::newRow("details") << QStringList{"--machine", laptop(), "details", "acpi_BAT0"};
    QTest::newRow("details --json") << QStringList{"--machine", laptop(), "details", "--json", "acpi_BAT0"};
    QTest::newRow("query") << QStringList{"--machine", laptop(), "query", "IS Battery"};
    // The file must have findings: check prints nothing for a clean one, and with nothing to write
    // no write could fail.
    QTest::newRow("check with warnings") << QStringList{"check", data("warnings.xml")};
    // With --json there is output for a clean file as well, so the laptop serves here.
    QTest::newRow("check --json") << QStringList{"check", "--json", laptop()};
    QTest::newRow("record") << QStringList{"record"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

void KaldoHardwareTest::unwritableOutput()
{
    QFETCH(QStringList, arguments);
    // A write to this device fails with "no space left", which stands in for a full disk without
    // filling one.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists()) {
        QSKIP("this system has no /dev/full");
    }
    // run() collects standard output through a pipe, which would always take it. Here the output
    // has to go to the device, so the process is set up by hand.
    QProcess process;
    process.setProcessEnvironment(plainEnvironment());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    KaldoTest::startProgram(process, QStringLiteral(KALDO_HARDWARE), arguments);
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The failed write must end in an orderly exit with status 1, not in a signal.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, qPrintable(err));
    // Compares the end only, because a command may have said something else on standard error
    // before it found that its output was lost.
    QVERIFY2(err.endsWith(QStringLiteral("kaldo-hardware: cannot write to standard output: No space left on device\n")), qPrintable(err));
}

// A command parses its machine description once: the library's fake
// manager builds its devices from what the tool read to check the file, and a
// file that does not load is explained from that same read. Documents whose
// markup takes the tree walk (entities of their own) count as well.
void KaldoHardwareTest::parsesEachFileOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    const QString entities = m_dir.filePath(QStringLiteral("entities.xml"));
    QFile file(entities);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entity is declared in the document itself, so its value is known without another file,
    // and the document loads with the status 0.
    file.write("<!DOCTYPE machine [<!ENTITY vendor \"Example\">]>\n<machine>\n<device udi=\"/org/zorv/kaldo/fakehw/a\">"
               "<property key=\"vendor\">&vendor;</property></device>\n</machine>\n");
    file.close();

    QTest::newRow("list") << QStringList{"--machine", laptop(), "list"} << 0;
    QTest::newRow("details") << QStringList{"--machine", laptop(), "details", "acpi_BAT0"} << 0;
    QTest::newRow("query") << QStringList{"--machine", laptop(), "query", "IS Battery"} << 0;
    QTest::newRow("a document walked as a tree") << QStringList{"--machine", entities, "list"} << 0;
    // The status is 1, yet one parse is still expected: telling the place of the fault must not
    // cost a second one.
    QTest::newRow("a file that does not load") << QStringList{"--machine", data("malformed.xml"), "list"} << 1;
    QTest::newRow("check") << QStringList{"check", laptop()} << 0;
}

void KaldoHardwareTest::parsesEachFileOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    if (!QStringLiteral(KALDO_TEST_EMULATOR).isEmpty()) {
        QSKIP("the emulator sets the preloaded libraries of the programs it runs");
    }
    const QString count = m_dir.filePath(QStringLiteral("parses"));
    // A count left by the row before would be read as this row's result if the counter wrote
    // nothing this time. With the file gone, opening it fails instead.
    QFile::remove(count);
    QProcessEnvironment environment = plainEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KALDO_PARSE_COUNT_SHIM));
    // The counter writes its number to this file when the program exits, which run() has waited
    // for before the file is read.
    environment.insert(QStringLiteral("KALDO_PARSE_COUNT"), count);
    // A sanitized build's runtime wants to be loaded first; the counter comes before it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));

    const Result result = run(arguments, environment);
    VERIFY_RESULT(result, status);
    QFile counted(count);
    QVERIFY2(counted.open(QIODevice::ReadOnly), "the counter wrote nothing");
    // The number comes with a newline, which trimmed() takes off. A missing number would read as 0
    // and fail as well.
    QCOMPARE(counted.readAll().trimmed().toInt(), 1);
}

void KaldoHardwareTest::list()
{
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("list")});
    VERIFY_RESULT(result, 0);
    // The library's debug note on loading stays out of the tool's output.
    QCOMPARE(result.err, QString());
    // The heading of the output is compared as a whole block, blank line included, which fixes the
    // order of the fields and the column their values start in.
    QVERIFY2(result.out.startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0\n"
                                                  "  product:    Main battery\n"
                                                  "  vendor:     Northcell\n"
                                                  "  parent:     /org/zorv/kaldo/fakehw/computer\n"
                                                  "  icon:       hwinfo\n"
                                                  "  interfaces: Battery\n"
                                                  "\n")),
             qPrintable(result.out));
    // A vendor that is not given shows as "-" so that the line never ends in blanks, and the
    // emblem follows the icon in brackets.
    QVERIFY2(result.out.contains(QStringLiteral("/org/zorv/kaldo/fakehw/volume_uuid_home\n"
                                                "  product:    Home\n"
                                                "  vendor:     -\n"
                                                "  parent:     /org/zorv/kaldo/fakehw/storage_serial_HD56890I\n"
                                                "  icon:       blockdevice (emblem-mounted)\n"
                                                "  interfaces: Block, StorageAccess, StorageVolume\n")),
             qPrintable(result.out));
    // Counts UDIs at the start of a line. The first device has no newline before it, so 12 stands
    // for 13 devices; the UDIs in the parent lines follow blanks and are not counted.
    QCOMPARE(result.out.count(QStringLiteral("\n/org/zorv/kaldo/fakehw/")), 12);
}

void KaldoHardwareTest::listTree()
{
    const Result result = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("list"), QStringLiteral("--tree")});
    VERIFY_RESULT(result, 0);
    // Besides the normal tree this holds the devices no root leads to: one outside the prefix, one
    // whose parent is missing, one that is its own parent, and a ring of two. Each still appears
    // once, as a root with the reason beside it, and the ring is cut after ring_b.
    QCOMPARE(result.out,
             QStringLiteral("NAME          PRODUCT  NODE SIZE MOUNTPOINT\n"
                            "stray                              (no device handle reaches it: its UDI does not begin with /org/zorv/kaldo/fakehw)\n"
                            "computer      Computer\n"
                            "\u251c\u2500battery     Battery\n"
                            "\u2514\u2500disk        Disk\n"
                            "  \u251c\u2500disk_home Home\n"
                            "  \u2514\u2500disk_swap Swap\n"
                            "orphan        Orphan               (parent /org/zorv/kaldo/fakehw/gone is no device)\n"
                            "self          Self                 (parents form a cycle)\n"
                            "ring_a        Ring A               (parents form a cycle)\n"
                            "\u2514\u2500ring_b      Ring B\n"));

    const Result json = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("list"), QStringLiteral("--tree"), QStringLiteral("--json")});
    VERIFY_RESULT(json, 0);
    // The roots are the five names that stand at the left edge of the drawn tree, in the same
    // order.
    COMPARE_JSON(json.json().value(QStringLiteral("roots")).toArray(),
             QJsonArray::fromStringList({"/elsewhere/stray", "/org/zorv/kaldo/fakehw/computer", "/org/zorv/kaldo/fakehw/orphan",
                                         "/org/zorv/kaldo/fakehw/self", "/org/zorv/kaldo/fakehw/ring_a"}));
    for (const QJsonValue &device : json.json().value(QStringLiteral("devices")).toArray()) {
        if (device.toObject().value(QStringLiteral("udi")) == QLatin1String("/org/zorv/kaldo/fakehw/disk")) {
            // Direct children only, in the order they are drawn.
            COMPARE_JSON(device.toObject().value(QStringLiteral("children")).toArray(),
                     QJsonArray::fromStringList({"/org/zorv/kaldo/fakehw/disk_home", "/org/zorv/kaldo/fakehw/disk_swap"}));
        }
    }
}

void KaldoHardwareTest::listTreeNaturalOrder()
{
    const Result result = run({QStringLiteral("--machine"), m_names, QStringLiteral("list"), QStringLiteral("--tree"), QStringLiteral("--udi")});
    VERIFY_RESULT(result, 0);
    // The branches and the name, without the columns after it.
    static const QRegularExpression name(QStringLiteral("^[ \u2502\u251c\u2514\u2500]*\\S+"));
    QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        // Cuts a line after its first run of non-blank characters. The branch characters are
        // matched before it, so a child keeps its branch and loses the product, node and size
        // columns.
        line = name.match(line).captured();
    }
    // Siblings are ordered with numbers by their value: 1, 02, 2, 10. cpu02 and cpu2 have the same
    // number, and the row fixes that the one with the leading zero comes first. The sticks are
    // ordered by their whole UDI, sata before usb.
    QCOMPARE(lines,
             QStringList({"NAME", "/org/zorv/kaldo/fakehw/computer", "\u251c\u2500/org/zorv/kaldo/fakehw/cpu1", "\u251c\u2500/org/zorv/kaldo/fakehw/cpu02",
                          "\u251c\u2500/org/zorv/kaldo/fakehw/cpu2", "\u251c\u2500/org/zorv/kaldo/fakehw/cpu10", "\u251c\u2500/org/zorv/kaldo/fakehw/sata/stick",
                          "\u2514\u2500/org/zorv/kaldo/fakehw/usb/stick", "  \u251c\u2500/org/zorv/kaldo/fakehw/data",
                          "  \u2514\u2500/org/zorv/kaldo/fakehw/usb/stick/table"}));

    const Result json = run({QStringLiteral("--machine"), m_names, QStringLiteral("list"), QStringLiteral("--tree"), QStringLiteral("--json")});
    VERIFY_RESULT(json, 0);
    const QJsonArray devices = json.json().value(QStringLiteral("devices")).toArray();
    QCOMPARE(devices.at(0).toObject().value(QStringLiteral("udi")).toString(), QStringLiteral("/org/zorv/kaldo/fakehw/computer"));
    COMPARE_JSON(devices.at(0).toObject().value(QStringLiteral("children")).toArray().first(), QJsonValue("/org/zorv/kaldo/fakehw/cpu1"));
    // The fourth child is cpu10, after cpu1, cpu02 and cpu2, so JSON follows the natural order as
    // the drawing does.
    COMPARE_JSON(devices.at(0).toObject().value(QStringLiteral("children")).toArray().at(3), QJsonValue("/org/zorv/kaldo/fakehw/cpu10"));
}

// As lsblk draws it: one line for each device, with the node, the size in
// IEC units and the mount point, narrow enough for a terminal of 100
// columns; --udi shows the whole UDIs.
void KaldoHardwareTest::listTreeColumns()
{
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("list"), QStringLiteral("--tree")});
    VERIFY_RESULT(result, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The sizes are in units of 1024: the disk's 512110190592 bytes divided by 1073741824 give
    // 476.9 GiB. They are aligned to the right, and lines carry no blanks after their last value.
    QCOMPARE(lines,
             QStringList({"NAME                          PRODUCT                     NODE           SIZE MOUNTPOINT",
                          "computer                      Voyager 14 Laptop",
                          "\u251c\u2500acpi_BAT0                   Main battery",
                          "\u251c\u2500acpi_CPU0                   Quad-Core Processor 2.4 GHz",
                          "\u251c\u2500acpi_CPU1                   Quad-Core Processor 2.4 GHz",
                          "\u251c\u2500nfs_share_projects          Projects on fileserver                          /net/projects",
                          "\u251c\u2500storage_model_DVDRW         DVD+-RW Drive               /dev/sr0",
                          "\u2502 \u2514\u2500volume_label_HOLIDAY_2026 HOLIDAY_2026                /dev/sr0    3.6 GiB /media/HOLIDAY_2026",
                          "\u251c\u2500storage_serial_HD56890I     SSD 512G                    /dev/sda  476.9 GiB",
                          "\u2502 \u251c\u2500volume_part_table_sda     GPT partition table         /dev/sda  476.9 GiB",
                          "\u2502 \u251c\u2500volume_uuid_home          Home                        /dev/sda2 447.1 GiB /home",
                          "\u2502 \u2514\u2500volume_uuid_rescue        Rescue                      /dev/sda1  29.8 GiB",
                          "\u251c\u2500usb_device_camera           Pocket Zoom 20",
                          "\u2514\u2500usb_device_player           Tunebox 8"}));
    for (const QString &line : lines) {
        // size() counts characters, so a branch character counts once; in the UTF-8 output it
        // takes three bytes.
        QVERIFY2(line.size() <= 100, qPrintable(line));
    }

    const Result udis = run({QStringLiteral("--machine"), laptop(), QStringLiteral("list"), QStringLiteral("--tree"), QStringLiteral("--udi")});
    VERIFY_RESULT(udis, 0);
    const QStringList udiLines = udis.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Whole UDIs make the first column wider but must not change which devices are drawn, nor
    // break a line in two.
    QCOMPARE(udiLines.size(), lines.size());
    QVERIFY2(udiLines.at(1).startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/computer ")), qPrintable(udiLines.at(1)));
    const QString home = QStringLiteral("\u2502 \u251c\u2500/org/zorv/kaldo/fakehw/volume_uuid_home ");
    QVERIFY2(udiLines.at(10).startsWith(home) && udiLines.at(10).mid(home.size()).trimmed().startsWith(QStringLiteral("Home ")), qPrintable(udiLines.at(10)));

    // Nothing to show: no headings either.
    const QString empty = m_dir.filePath(QStringLiteral("empty.xml"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<machine/>\n");
    file.close();
    const Result none = run({QStringLiteral("--machine"), empty, QStringLiteral("list"), QStringLiteral("--tree")});
    VERIFY_RESULT(none, 0);
    QCOMPARE(none.out, QString());
}

void KaldoHardwareTest::listJson()
{
    const Result result = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("list"), QStringLiteral("--json")});
    VERIFY_RESULT(result, 0);
    const QJsonArray devices = result.json().value(QStringLiteral("devices")).toArray();
    // The ten devices that listTree() draws, here without any tree order.
    QCOMPARE(devices.size(), 10);
    // The first entry is the device outside the prefix. It is listed but marked as not valid,
    // since no device handle reaches it.
    COMPARE_JSON(devices.at(0).toObject().value(QStringLiteral("valid")), QJsonValue(false));
    const QJsonObject home = devices.at(4).toObject();
    // The complete object, so a field added or lost fails here. A missing vendor is an empty
    // string, not the "-" of the text output, and GenericInterface is named among the interfaces.
    COMPARE_JSON(home,
             (QJsonObject{{"udi", "/org/zorv/kaldo/fakehw/disk_home"},
                          {"valid", true},
                          {"parent", "/org/zorv/kaldo/fakehw/disk"},
                          {"product", "Home"},
                          {"vendor", ""},
                          {"description", "Home"},
                          {"icon", "hwinfo"},
                          {"emblems", QJsonArray{"emblem-mounted"}},
                          {"interfaces", QJsonArray{"GenericInterface", "StorageAccess", "StorageVolume"}}}));
}

void KaldoHardwareTest::details()
{
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("details"), QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0"),
                               QStringLiteral("/org/zorv/kaldo/fakehw/storage_model_DVDRW")});
    VERIFY_RESULT(result, 0);
    QCOMPARE(result.err, QString());
    const QString &out = result.out;
    // Labels are padded to the longest of their own block: "description:" sets the width at the
    // top, and the battery's section has its own.
    QVERIFY2(out.startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0\n"
                                           "  product:     Main battery\n"
                                           "  vendor:      Northcell\n"
                                           "  parent:      /org/zorv/kaldo/fakehw/computer\n"
                                           "  description: Main battery\n"
                                           "  icon:        hwinfo\n"
                                           "  emblems:     -\n"
                                           "\n"
                                           "  Battery [Battery]\n"
                                           "    present:          true\n"
                                           "    type:             PrimaryBattery\n"
                                           "    chargePercent:    80 %\n")),
             qPrintable(out));
    // Lines from anywhere in the two devices' sections: an enumeration by its key, a number with
    // its unit, an empty text as two quotes, flags joined with "|" and a list in brackets.
    for (const char *line : {"    chargeState:      Discharging\n", "    energyFullDesign: 56 Wh\n", "    technology:       LithiumIon\n",
                             "    recallUrl:        \"\"\n", "  Generic Interface [GenericInterface], raw properties\n",
                             "    currentLevel:     41200\n", "    supportedMedia: Cdr|Cdrw|Dvd|Dvdr|Dvdrw|Dvdram|Dvdplusr|Dvdplusrw|Dvdplusdl\n",
                             "    writeSpeeds:    [5645,4234,2822,1411]\n", "    driveType:    CdromDrive\n"}) {
        QVERIFY2(out.contains(QLatin1String(line)), line);
    }
    // The optical drive's section leaves the storage drive's properties to that one.
    QCOMPARE(out.count(QStringLiteral("CdromDrive")), 1);
    // The first property of the section is supportedMedia, which shows that nothing of the storage
    // drive was printed before it.
    QVERIFY(out.indexOf(QStringLiteral("  Optical Drive [OpticalDrive]\n    supportedMedia:")) > 0);
}

// Sizes, times and the battery's figures as a person reads them, with the
// number the library answers beside them; JSON keeps the number alone.
void KaldoHardwareTest::detailsReadable_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QJsonValue>("json");

    // The file gives no percentage: 45 as the current level of 90 as the last full one makes 50 %.
    QTest::newRow("charge") << "battery" << "    chargePercent:    50 %" << "Battery" << "chargePercent" << QJsonValue(50);
    QTest::newRow("capacity in percent") << "battery" << "    capacity:         93 %" << "Battery" << "capacity" << QJsonValue(93);
    // 7260 seconds are 2 times 3600 plus 60, so 2 h 1 min.
    QTest::newRow("hours and minutes") << "battery" << "    timeToEmpty:      2 h 1 min (7260 s)" << "Battery" << "timeToEmpty" << QJsonValue(7260);
    // The minutes are left out when they are zero, hence "1 h" and not "1 h 0 min".
    QTest::newRow("whole hours") << "battery" << "    timeToFull:       1 h (3600 s)" << "Battery" << "timeToFull" << QJsonValue(3600);
    // A remaining time of -1 stands for an unknown one. The text says so and still shows the
    // number, and JSON keeps -1.
    QTest::newRow("unknown time") << "battery" << "    remainingTime:    unknown (-1)" << "Battery" << "remainingTime" << QJsonValue(-1);
    QTest::newRow("energy") << "battery" << "    energy:           41.2 Wh" << "Battery" << "energy" << QJsonValue(41.2);
    QTest::newRow("energy at design") << "battery" << "    energyFullDesign: 56 Wh" << "Battery" << "energyFullDesign" << QJsonValue(56);
    QTest::newRow("power") << "battery" << "    energyRate:       11.8 W" << "Battery" << "energyRate" << QJsonValue(11.8);
    QTest::newRow("voltage") << "battery" << "    voltage:          11.9 V" << "Battery" << "voltage" << QJsonValue(11.9);
    QTest::newRow("temperature") << "battery" << "    temperature:      31.5 \u00b0C" << "Battery" << "temperature" << QJsonValue(31.5);
    // 274877906944 is exactly 256 times 1073741824, so no decimal is shown.
    QTest::newRow("drive size") << "disk" << "    size:         256 GiB (274877906944 bytes)" << "StorageDrive" << "size" << QJsonValue(274877906944.0);
    // 32000000000 divided by 1073741824 is 29.80, shown with one decimal. The byte count beside it
    // keeps the exact figure.
    QTest::newRow("volume size") << "part" << "    size:    29.8 GiB (32000000000 bytes)" << "StorageVolume" << "size" << QJsonValue(32000000000.0);
    QTest::newRow("minutes and seconds") << "mouse" << "    timeToEmpty:      1 min 30 s (90 s)" << "Battery" << "timeToEmpty" << QJsonValue(90);
    // Below a minute the readable form is already the number of seconds, so it is not repeated in
    // brackets as it is for 90 s.
    QTest::newRow("seconds") << "mouse" << "    timeToFull:       59 s" << "Battery" << "timeToFull" << QJsonValue(59);
    QTest::newRow("bytes") << "tiny" << "    size:    512 bytes" << "StorageVolume" << "size" << QJsonValue(512);
    // One byte has the singular.
    QTest::newRow("one byte") << "one" << "    size:    1 byte" << "StorageVolume" << "size" << QJsonValue(1);
    // The largest unsigned 64-bit number, 2 to the power of 64 less 1, rounds up to 16 EiB. A JSON
    // number read as a double is exact only up to 2 to the power of 53, so the value is expected
    // as a string.
    QTest::newRow("exabytes") << "huge" << "    size:    16 EiB (18446744073709551615 bytes)" << "StorageVolume" << "size"
                              << QJsonValue("18446744073709551615");
    // The same property name as the battery's capacity in another interface: here it is a size in
    // bytes, 4707319808 of them or 4.4 GiB, and there a percentage.
    QTest::newRow("disc capacity") << "disc" << "    capacity:         4.4 GiB (4707319808 bytes)" << "OpticalDisc" << "capacity" << QJsonValue(4707319808.0);
}

void KaldoHardwareTest::detailsReadable()
{
    QFETCH(QString, device);
    QFETCH(QString, line);
    QFETCH(QString, type);
    QFETCH(QString, property);
    QFETCH(QJsonValue, json);

    const QString machine = m_dir.filePath(QStringLiteral("figures.xml"));
    // All rows read one file. Whichever row runs first writes it, so a single row can also be run
    // alone.
    if (!QFile::exists(machine)) {
        // The object lives in this block only, so the file is closed and its buffer written out
        // before the program reads it.
        QFile file(machine);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<machine>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/battery\"><property key=\"interfaces\">Battery</property>"
                   "<property key=\"currentLevel\">45</property><property key=\"lastFullLevel\">90</property><property key=\"capacity\">93</property>"
                   "<property key=\"timeToEmpty\">7260</property><property key=\"timeToFull\">3600</property><property key=\"remainingTime\">-1</property>"
                   "<property key=\"energy\">41.2</property><property key=\"energyFullDesign\">56</property><property key=\"energyRate\">11.8</property>"
                   "<property key=\"voltage\">11.9</property><property key=\"temperature\">31.5</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/mouse\"><property key=\"interfaces\">Battery</property>"
                   "<property key=\"timeToEmpty\">90</property><property key=\"timeToFull\">59</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/disk\"><property key=\"interfaces\">StorageDrive</property>"
                   "<property key=\"size\">274877906944</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/part\"><property key=\"interfaces\">StorageVolume</property>"
                   "<property key=\"size\">32000000000</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/tiny\"><property key=\"interfaces\">StorageVolume</property>"
                   "<property key=\"size\">512</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/one\"><property key=\"interfaces\">StorageVolume</property>"
                   "<property key=\"size\">1</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/huge\"><property key=\"interfaces\">StorageVolume</property>"
                   "<property key=\"size\">18446744073709551615</property></device>\n"
                   "<device udi=\"/org/zorv/kaldo/fakehw/disc\"><property key=\"interfaces\">StorageVolume,OpticalDisc</property>"
                   "<property key=\"capacity\">4707319808</property></device>\n"
                   "</machine>\n");
    }
    const Result text = run({QStringLiteral("--machine"), machine, QStringLiteral("details"), device});
    VERIFY_RESULT(text, 0);
    // The output is split so that a complete line has to match. A search in the whole text would
    // also accept a longer line that begins the same way, such as one with an extra bracket.
    QVERIFY2(text.out.split(QLatin1Char('\n')).contains(line), qPrintable(text.out));

    const Result result = run({QStringLiteral("--machine"), machine, QStringLiteral("details"), QStringLiteral("--json"), device});
    VERIFY_RESULT(result, 0);
    // COMPARE_JSON compares the texts, so the string expected for the largest size is told from a
    // number with the same digits.
    COMPARE_JSON(capability(result.json().value(QStringLiteral("devices")).toArray().at(0).toObject(), type).value(property), json);
}

void KaldoHardwareTest::detailsJson()
{
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("details"), QStringLiteral("--json"),
                               QStringLiteral("/org/zorv/kaldo/fakehw/acpi_CPU0"), QStringLiteral("/org/zorv/kaldo/fakehw/storage_serial_HD56890I")});
    VERIFY_RESULT(result, 0);
    const QJsonArray devices = result.json().value(QStringLiteral("devices")).toArray();
    // The two devices come back in the order asked for, which the indexes below rely on.
    QCOMPARE(devices.size(), 2);
    const QJsonObject processor = capability(devices.at(0).toObject(), QStringLiteral("Processor"));
    COMPARE_JSON(processor,
             (QJsonObject{{"number", 0},
                          {"maxSpeed", 2400},
                          {"canChangeFrequency", true},
                          {"instructionSets", QJsonArray{"IntelMmx", "IntelSse", "IntelSse2", "IntelSse3", "IntelSse41"}}}));
    const QJsonObject raw = capability(devices.at(0).toObject(), QStringLiteral("GenericInterface"));
    // The raw properties keep the text of the file, so the speed is the string "2400" here and the
    // number 2400 in the processor's own section above.
    COMPARE_JSON(raw.value(QStringLiteral("maxSpeed")), QJsonValue(QStringLiteral("2400")));
    const QJsonObject drive = capability(devices.at(1).toObject(), QStringLiteral("StorageDrive"));
    COMPARE_JSON(drive.value(QStringLiteral("bus")), QJsonValue(QStringLiteral("Sata")));
    // Written as a double, which holds this size exactly: it is far below 2 to the power of 53.
    COMPARE_JSON(drive.value(QStringLiteral("size")), QJsonValue(512110190592.0));
    // The optical drive's JSON is complete: it names the storage drive's properties too.
    const Result dvd = run({QStringLiteral("--machine"), laptop(), QStringLiteral("details"), QStringLiteral("--json"),
                            QStringLiteral("/org/zorv/kaldo/fakehw/storage_model_DVDRW")});
    const QJsonObject optical = capability(dvd.json().value(QStringLiteral("devices")).toArray().at(0).toObject(), QStringLiteral("OpticalDrive"));
    COMPARE_JSON(optical.value(QStringLiteral("driveType")), QJsonValue(QStringLiteral("CdromDrive")));
    // A list stays an array of numbers, where the text output has it in brackets on one line.
    COMPARE_JSON(optical.value(QStringLiteral("writeSpeeds")), QJsonValue(QJsonArray{5645, 4234, 2822, 1411}));
}

void KaldoHardwareTest::detailsUnknownDevice()
{
    // A known device stands between two unknown names. This shows that the first mistake does not
    // stop the others from being looked up.
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("details"), QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT1"),
                               QStringLiteral("/org/zorv/kaldo/fakehw/acpi_CPU1"), QStringLiteral("sda")});
    // One unknown name is enough for the status 1, although a device was shown.
    VERIFY_RESULT(result, 1);
    QVERIFY2(result.err.contains(QStringLiteral("kaldo-hardware: no device has the UDI '/org/zorv/kaldo/fakehw/acpi_BAT1'; "
                                                "did you mean '/org/zorv/kaldo/fakehw/acpi_BAT0'?\n")),
             qPrintable(result.err));
    // The name is compared with device nodes as well as with UDIs: "sda" is the end of a node, so
    // the node is what is suggested.
    QVERIFY2(result.err.contains(QStringLiteral("kaldo-hardware: no device has the name 'sda' (the last part of a UDI); did you mean '/dev/sda'?\n")),
             qPrintable(result.err));
    // The devices that exist are shown all the same.
    QVERIFY2(result.out.startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_CPU1\n")), qPrintable(result.out));

    // Listed by the backend, out of reach of device handles.
    const Result stray = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("details"), QStringLiteral("/elsewhere/stray")});
    VERIFY_RESULT(stray, 1);
    // The device exists in the listing, so the message gives the reason it cannot be shown rather
    // than calling it unknown.
    QCOMPARE(stray.err, QStringLiteral("kaldo-hardware: '/elsewhere/stray' is listed, but no device handle reaches it: its UDI does not begin with "
                                       "/org/zorv/kaldo/fakehw\n"));
}

// What users type to name a device.
void KaldoHardwareTest::detailsNames_data()
{
    QTest::addColumn<QString>("name");
    // The UDIs expected in the output, in order. A row that expects an error leaves this list
    // empty.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("error");
    const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
    QTest::newRow("UDI") << prefix + QStringLiteral("cpu2") << QStringList{prefix + QStringLiteral("cpu2")} << QString();
    QTest::newRow("last part of a UDI") << "cpu10" << QStringList{prefix + QStringLiteral("cpu10")} << QString();
    QTest::newRow("last part of a longer UDI") << "table" << QStringList{prefix + QStringLiteral("usb/stick/table")} << QString();
    QTest::newRow("device node") << "/dev/sdc" << QStringList{prefix + QStringLiteral("sata/stick")} << QString();
    // A drive and the partition table in it share the node.
    QTest::newRow("device node of two devices") << "/dev/sdb" << QStringList{prefix + QStringLiteral("usb/stick"), prefix + QStringLiteral("usb/stick/table")}
                                                << QString();
    QTest::newRow("mount point") << m_mount << QStringList{prefix + QStringLiteral("data")} << QString();
    // The path goes down and up again before it reaches the directory, so it has to be resolved
    // first; no mount point is spelled like it.
    QTest::newRow("path below a mount point") << m_mount + QStringLiteral("/sub/../sub") << QStringList{prefix + QStringLiteral("data")} << QString();
    // Relative to the working directory, which detailsNames() sets to the temporary one.
    QTest::newRow("relative path") << "mnt/sub" << QStringList{prefix + QStringLiteral("data")} << QString();
    // A name that fits several devices shows none of them. The message lists the whole UDIs to
    // choose from.
    QTest::newRow("ambiguous last part") << "stick" << QStringList()
                                         << "kaldo-hardware: 'stick' names 2 devices; give one of their UDIs: /org/zorv/kaldo/fakehw/sata/stick, "
                                            "/org/zorv/kaldo/fakehw/usb/stick\n";
    // The temporary directory exists but lies above the mount point, not at or below it. A mount
    // holds the paths beneath it, never its parent.
    QTest::newRow("path no mount holds") << m_dir.path() << QStringList()
                                         << QStringLiteral("kaldo-hardware: no storage access of the machine holds the path '%1': none is mounted at it "
                                                           "or above it\n")
                                                .arg(m_dir.path());
    QTest::newRow("unknown node") << "/dev/sdz" << QStringList()
                                  << "kaldo-hardware: '/dev/sdz' is no UDI, no device node of the machine and no path that exists; did you mean "
                                     "'/dev/sdc'?\n";
    // cpu1 and cpu2 both differ from cpu3 in one character; the row fixes that cpu1 is the one
    // offered.
    QTest::newRow("unknown name") << "cpu3" << QStringList() << "kaldo-hardware: no device has the name 'cpu3' (the last part of a UDI); did you mean 'cpu1'?\n";
    QTest::newRow("name of a node") << "sdc" << QStringList() << "kaldo-hardware: no device has the name 'sdc' (the last part of a UDI); did you mean '/dev/sdc'?\n";
}

void KaldoHardwareTest::detailsNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QString, error);

    // Started by hand instead of through run(), which offers no way to set the working directory
    // that the relative path needs.
    QProcess process;
    process.setProcessEnvironment(plainEnvironment());
    process.setWorkingDirectory(m_dir.path());
    KaldoTest::startProgram(process, QStringLiteral(KALDO_HARDWARE), {QStringLiteral("--machine"), m_names, QStringLiteral("details"), QStringLiteral("--json"), name});
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The row's error text also decides the status: 0 when none is expected, otherwise 1.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == (error.isEmpty() ? 0 : 1), qPrintable(err));
    QCOMPARE(err, error);
    // When the name was refused, whatever is on standard output must hold no devices, and an empty
    // or unreadable text gives the same empty list.
    QCOMPARE(udisOf(QJsonDocument::fromJson(process.readAllStandardOutput()).object()), shown);
}

void KaldoHardwareTest::detailsAll()
{
    const Result all = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("details"), QStringLiteral("--all")});
    VERIFY_RESULT(all, 0);
    QCOMPARE(all.err, QString());
    // Every device in the library's order, the one no handle reaches too.
    QVERIFY2(all.out.startsWith(QStringLiteral("/elsewhere/stray\n  (no device handle reaches it: its UDI does not begin with /org/zorv/kaldo/fakehw)\n\n"
                                               "/org/zorv/kaldo/fakehw/battery\n  product:     Battery\n")),
             qPrintable(all.out));
    // Counts the blank lines that stand before a UDI: nine of them separate ten devices. Blank
    // lines within a device are followed by blanks, not by a slash.
    QCOMPARE(all.out.count(QStringLiteral("\n\n/")), 9);
    QVERIFY(all.out.contains(QStringLiteral("\n  Storage Volume [StorageVolume]\n")));

    const Result json = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("details"), QStringLiteral("--all"), QStringLiteral("--json")});
    VERIFY_RESULT(json, 0);
    const Result list = run({QStringLiteral("--machine"), data("tree.xml"), QStringLiteral("list"), QStringLiteral("--json")});
    // Whatever order the library has, details --all and list have to agree on it, with no device
    // left out.
    QCOMPARE(udisOf(json.json()), udisOf(list.json()));
}

// Under a translated locale, the tool's texts are in that language too.
void KaldoHardwareTest::translated_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");
    const QStringList battery{"--machine", laptop(), "details", "acpi_BAT0"};
    const QStringList tree{"--machine", data("tree.xml"), "list", "--tree"};
    // Labels and interface names are translated, while the names in brackets and the property
    // names stay as they are in the library. The label column is wider in German, since
    // "Beschreibung" is longer than "description".
    QTest::newRow("details in German") << "de_DE" << battery
                                       << QStringList{"  Produkt:      Main battery\n", "\n  Akku [Battery]\n", "    present:          true\n",
                                                      "\n  Generische Schnittstelle [GenericInterface], Rohwerte\n"}
                                       << QString();
    QTest::newRow("details in French") << "fr_FR" << battery
                                       << QStringList{"  produit:     Main battery\n", "\n  Batterie [Battery]\n",
                                                      "\n  Interface générique [GenericInterface], propriétés brutes\n"}
                                       << QString();
    QTest::newRow("tree in German") << "de_DE" << tree << QStringList{"  (Elterngerät /org/zorv/kaldo/fakehw/gone ist kein Gerät)\n", "  (die Elterngeräte bilden einen Zyklus)\n"}
                                    << QString();
    // The findings' severities stay as editors and CI systems read them.
    QTest::newRow("check in German") << "de_DE" << QStringList{"check", data("warnings.xml")}
                                     << QStringList{":4:5: warning: Schlüssel 'name' ist erneut angegeben (zuerst in Zeile 3): dieser spätere Wert gilt\n"}
                                     << "0 Fehler, 2 Warnungen\n";
    QTest::newRow("check in French") << "fr_FR" << QStringList{"check", data("warnings.xml")}
                                     << QStringList{":5:5: warning: aucune capacité de ce périphérique ne lit la clé 'colour' (les propriétés brutes la gardent)\n"}
                                     << "0 erreur, 2 avertissements\n";
    // Nothing is suggested for cpu9 on this machine, so the translated message ends after the
    // name.
    QTest::newRow("error in German") << "de_DE" << QStringList{"--machine", laptop(), "details", "cpu9"} << QStringList()
                                     << "kaldo-hardware: kein Gerät hat den Namen 'cpu9' (den letzten Teil einer UDI)\n";
    QTest::newRow("error in French") << "fr_FR" << QStringList{"--machine", laptop(), "details", "cpu9"} << QStringList()
                                     << "kaldo-hardware: aucun périphérique ne porte le nom 'cpu9' (la dernière partie d'une UDI)\n";
    // Each run starts from the file again, so mounting the rescue volume here does not disturb the
    // rows that expect it to be unmounted.
    QTest::newRow("mount in German") << "de_DE" << QStringList{"--machine", laptop(), "mount", "volume_uuid_rescue"}
                                     << QStringList{"/org/zorv/kaldo/fakehw/volume_uuid_rescue eingehängt unter /media/rescue\n"} << QString();
    QTest::newRow("mount refused in French") << "fr_FR" << QStringList{"--machine", laptop(), "mount", "volume_uuid_home"} << QStringList()
                                             << "kaldo-hardware: impossible de monter /org/zorv/kaldo/fakehw/volume_uuid_home: il est déjà monté, sur /home\n";
    QTest::newRow("eject refused in German") << "de_DE" << QStringList{"--machine", laptop(), "eject", "storage_model_DVDRW"} << QStringList()
                                             << "kaldo-hardware: /org/zorv/kaldo/fakehw/storage_model_DVDRW lässt sich nicht auswerfen: sein Backend hat es nicht "
                                                "begonnen\n";
    // The column headings are translated too, and the size column grows with its heading to keep
    // the mount points aligned.
    QTest::newRow("tree headings in German") << "de_DE" << QStringList{"--machine", laptop(), "list", "--tree"}
                                    << QStringList{"NAME                          PRODUKT                     KNOTEN       GRÖSSE EINHÄNGEPUNKT\n"} << QString();
    // 12600 seconds are 3 times 3600 plus 30 times 60. The decimal point in 41.2 stays a point
    // although French writes a comma.
    QTest::newRow("times in French") << "fr_FR" << battery << QStringList{"    timeToEmpty:      3 h 30 min (12600 s)\n", "    energy:           41.2 Wh\n"}
                                     << QString();
}

void KaldoHardwareTest::translated()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    QProcessEnvironment environment = plainEnvironment();
    environment.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
    // LC_ALL overrides the other locale variables, so settings of the machine that runs the tests
    // have no say.
    environment.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
    // For the language of messages, LANGUAGE is looked at before LC_ALL. One inherited from the
    // developer's session would win over the row's locale, and an empty one counts as not set.
    environment.insert(QStringLiteral("LANGUAGE"), QString());
    const Result result = run(arguments, environment);
    QCOMPARE(result.err, err);
    for (const QString &line : out) {
        // Only the given pieces are looked for, and the message shows the one that is missing
        // together with the full output.
        QVERIFY2(result.out.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + result.out));
    }
}

// The actions on the fake backend, which does them on the spot and tells
// of no outcome; where it does not, the tool says so and fails.
void KaldoHardwareTest::actions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
    // Builds the expected object as it is printed, with its keys in alphabetical order. The extra
    // fields stand between "error" and "udi", which suits filePath, message and reason; pass each
    // with its indentation, comma and newline.
    const auto json = [](const QString &action, const QString &udi, const QString &error, const QString &extra) {
        return QStringLiteral("{\n    \"action\": \"%1\",\n    \"error\": \"%2\",\n%3    \"udi\": \"%4\"\n}\n").arg(action, error, extra, udi);
    };
    QTest::newRow("mount by the UDI's last part") << QStringList{"mount", "volume_uuid_rescue"} << 0
                                                  << prefix + QStringLiteral("volume_uuid_rescue mounted at /media/rescue\n") << QString();
    // Where the text output says where the volume was mounted, JSON gives the path in a field of
    // its own.
    QTest::newRow("mount, as JSON") << QStringList{"mount", "--json", prefix + QStringLiteral("volume_uuid_rescue")} << 0
                                    << json("mount", prefix + "volume_uuid_rescue", "NoError", "    \"filePath\": \"/media/rescue\",\n") << QString();
    QTest::newRow("mount by the device node") << QStringList{"mount", "/dev/sda1"} << 0 << prefix + QStringLiteral("volume_uuid_rescue mounted at /media/rescue\n")
                                              << QString();
    // What the backend refuses, with the reason the interface tells.
    QTest::newRow("mount what is mounted") << QStringList{"mount", "volume_uuid_home"} << 1 << QString()
                                           << "kaldo-hardware: cannot mount " + prefix + "volume_uuid_home: it is mounted already, at /home\n";
    // The reason is given twice: as a sentence for people in "message" and as a fixed word for
    // programs in "reason". Standard error carries the sentence in both output forms.
    QTest::newRow("mount what is mounted, as JSON")
        << QStringList{"mount", "--json", "volume_uuid_home"} << 1
        << json("mount", prefix + "volume_uuid_home", "NotStarted",
                "    \"message\": \"it is mounted already, at /home\",\n    \"reason\": \"AlreadyMounted\",\n")
        << "kaldo-hardware: cannot mount " + prefix + "volume_uuid_home: it is mounted already, at /home\n";
    // The laptop's file has this volume mounted at /home and the rescue volume unmounted; the rows
    // for mounting and unmounting rest on that.
    QTest::newRow("unmount") << QStringList{"unmount", "volume_uuid_home"} << 0 << prefix + QStringLiteral("volume_uuid_home unmounted\n") << QString();
    QTest::newRow("unmount, as JSON") << QStringList{"unmount", "--json", "volume_uuid_home"} << 0 << json("unmount", prefix + "volume_uuid_home", "NoError", QString())
                                      << QString();
    // The mount point is accepted in place of the device's name, and the answer names the device
    // it led to.
    QTest::newRow("unmount by the mount point") << QStringList{"unmount", "/home"} << 0 << prefix + QStringLiteral("volume_uuid_home unmounted\n") << QString();
    QTest::newRow("unmount what is not mounted") << QStringList{"unmount", "volume_uuid_rescue"} << 1 << QString()
                                                 << "kaldo-hardware: cannot unmount " + prefix + "volume_uuid_rescue: it is not mounted\n";
    QTest::newRow("unmount what is not mounted, as JSON")
        << QStringList{"unmount", "--json", "volume_uuid_rescue"} << 1
        << json("unmount", prefix + "volume_uuid_rescue", "NotStarted",
                "    \"message\": \"it is not mounted\",\n    \"reason\": \"NotMounted\",\n")
        << "kaldo-hardware: cannot unmount " + prefix + "volume_uuid_rescue: it is not mounted\n";
    QTest::newRow("mount a drive") << QStringList{"mount", "storage_model_DVDRW"} << 1 << QString()
                                   << QStringLiteral("kaldo-hardware: ") + prefix + QStringLiteral("storage_model_DVDRW has no storage access to mount\n");
    // "NotSupported" means that the device has no such interface at all. "NotStarted", in the rows
    // above, means that it has one and the action was refused; only then is there a reason field.
    QTest::newRow("mount a drive, as JSON")
        << QStringList{"mount", "--json", "storage_model_DVDRW"} << 1
        << json("mount", prefix + "storage_model_DVDRW", "NotSupported", "    \"message\": \"" + prefix + "storage_model_DVDRW has no storage access to mount\",\n")
        << QStringLiteral("kaldo-hardware: ") + prefix + QStringLiteral("storage_model_DVDRW has no storage access to mount\n");
    // Nothing tells why the fake backend ejects nothing.
    QTest::newRow("eject, which the fake backend never does") << QStringList{"eject", "storage_model_DVDRW"} << 1 << QString()
                                                               << "kaldo-hardware: cannot eject " + prefix + "storage_model_DVDRW: its backend did not start it\n";
    // A disc is named but its drive is what gets ejected, so the answer carries the drive's UDI
    // and not the one that was asked for.
    QTest::newRow("eject the disc's drive, as JSON")
        << QStringList{"eject", "--json", "volume_label_HOLIDAY_2026"} << 1
        << json("eject", prefix + "storage_model_DVDRW", "NotStarted",
                "    \"message\": \"its backend did not start it\",\n    \"reason\": \"Unknown\",\n")
        << "kaldo-hardware: cannot eject " + prefix + "storage_model_DVDRW: its backend did not start it\n";
    // The home volume is on a disk, so there is no optical drive to lead to, unlike for the disc
    // in the row before.
    QTest::newRow("eject a disk") << QStringList{"eject", "volume_uuid_home"} << 1 << QString()
                                  << QStringLiteral("kaldo-hardware: ") + prefix + QStringLiteral("volume_uuid_home is no optical drive, nor a disc in one\n");
    QTest::newRow("an unknown device") << QStringList{"mount", "volume_uuid_nosuch"} << 1 << QString()
                                       << QStringLiteral("kaldo-hardware: no device has the name 'volume_uuid_nosuch' (the last part of a UDI); did you mean "
                                                         "'volume_uuid_home'?\n");
    // No device was found, so the UDI in the answer is empty; the field itself stays, and a reader
    // of the JSON can rely on it.
    QTest::newRow("an unknown device, as JSON")
        << QStringList{"unmount", "--json", "volume_uuid_nosuch"} << 1
        << json("unmount", QString(), "NoSuchDevice",
                "    \"message\": \"no device has the name 'volume_uuid_nosuch' (the last part of a UDI); did you mean 'volume_uuid_home'?\",\n")
        << QStringLiteral("kaldo-hardware: no device has the name 'volume_uuid_nosuch' (the last part of a UDI); did you mean 'volume_uuid_home'?\n");
}

void KaldoHardwareTest::actions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Result result = run(QStringList{QStringLiteral("--machine"), laptop()} + arguments);
    // The messages are compared before the status, so that a failing row shows what the program
    // said rather than just a number.
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
}

void KaldoHardwareTest::query()
{
    const Result batteries = run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), QStringLiteral("--json"), QStringLiteral("IS Battery")});
    VERIFY_RESULT(batteries, 0);
    // The raw list of UDIs shows that nothing but the battery matched.
    QCOMPARE(udisOf(batteries.json()), QStringList(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0")));
    QCOMPARE(batteries.err, QString());

    // Words after the first are joined to it; --parent keeps direct children.
    const Result mountable = run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), QStringLiteral("--parent"),
                                  QStringLiteral("/org/zorv/kaldo/fakehw/storage_serial_HD56890I"), QStringLiteral("IS"), QStringLiteral("StorageAccess")});
    VERIFY_RESULT(mountable, 0);
    // The home volume comes first and the rescue volume second. The partition table has the same
    // parent but no storage access, so it must be missing.
    QVERIFY2(mountable.out.startsWith(QStringLiteral("/org/zorv/kaldo/fakehw/volume_uuid_home\n")), qPrintable(mountable.out));
    QVERIFY2(mountable.out.contains(QStringLiteral("\n\n/org/zorv/kaldo/fakehw/volume_uuid_rescue\n")), qPrintable(mountable.out));
    // Both UDIs begin with "volume_", while the parent shown for them begins with "storage_", so
    // each device is counted once.
    QCOMPARE(mountable.out.count(QStringLiteral("/org/zorv/kaldo/fakehw/volume_")), 2);

    // No match is the status 1, as findmnt has it: a script asks "is it there?".
    const Result none = run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), QStringLiteral("[IS Battery AND IS Camera]")});
    VERIFY_RESULT(none, 1);
    QCOMPARE(none.out, QString());
    QCOMPARE(none.err, QString());
    const Result noneAsJson =
        run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), QStringLiteral("--json"), QStringLiteral("[IS Battery AND IS Camera]")});
    VERIFY_RESULT(noneAsJson, 1);
    // Without a match the object still has its "devices" key, with an empty array, so a script can
    // read it the same way in both cases.
    COMPARE_JSON(noneAsJson.json(), (QJsonObject{{"devices", QJsonArray()}}));
    QCOMPARE(noneAsJson.err, QString());
}

void KaldoHardwareTest::queryDoesNotParse_data()
{
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<QString>("messages");
    // The parser's own messages, then where it stopped.
    QTest::newRow("one operand") << "[IS Battery]"
                                 << "ERROR from kaldo predicate parser: syntax error\n"
                                    "kaldo-hardware: the query does not parse: the parser stopped at offset 11\n"
                                    "  [IS Battery]\n"
                                    "             ^\n";
    // Brackets hold two operands, so the second AND is where the parser stops. It is character 25,
    // after "[IS Battery AND IS Block ".
    QTest::newRow("three operands") << "[IS Battery AND IS Block AND IS Camera]"
                                    << "ERROR from kaldo predicate parser: syntax error\n"
                                       "kaldo-hardware: the query does not parse: the parser stopped at offset 25\n"
                                       "  [IS Battery AND IS Block AND IS Camera]\n"
                                       "                           ^\n";
    // There is no character to point at, so the message says that the text ends too early and the
    // caret stands at the start of the empty line.
    QTest::newRow("empty") << ""
                           << "ERROR from kaldo predicate parser: syntax error\n"
                              "kaldo-hardware: the query does not parse: it ends where more is needed\n"
                              "  \n"
                              "  ^\n";
    // The underscore is reported and skipped, which leaves "my" and "iface" as two words. The
    // parser stops at the second, character 6.
    QTest::newRow("underscore") << "IS my_iface"
                                << "ERROR from kaldo predicate parser: unrecognized token '_' in predicate 'IS my_iface'\n"
                                   "ERROR from kaldo predicate parser: syntax error\n"
                                   "kaldo-hardware: the query does not parse: the parser stopped at offset 6\n"
                                   "  IS my_iface\n"
                                   "        ^\n";
    // The caret counts escaped characters as they are shown.
    QTest::newRow("line break") << "[IS Battery\nIS Camera]"
                                << "ERROR from kaldo predicate parser: syntax error\n"
                                   "kaldo-hardware: the query does not parse: the parser stopped at offset 12\n"
                                   "  [IS Battery\\nIS Camera]\n"
                                   "               ^\n";
}

void KaldoHardwareTest::queryDoesNotParse()
{
    QFETCH(QString, predicate);
    QFETCH(QString, messages);
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), predicate});
    // A query that does not parse counts as a wrong command line, with the status 2; one that
    // parses and finds nothing has the status 1.
    VERIFY_RESULT(result, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, messages);
}

// Texts that parse but do not mean what they say: the query runs, and the
// tool says why it matches less than it seems to.
void KaldoHardwareTest::queryWarnings_data()
{
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("warning");
    QTest::newRow("interface name in lower case") << "IS battery" << 0
                                                  << "kaldo-hardware: warning: 'battery' names no interface type: that part of the query matches "
                                                     "no device; did you mean 'Battery'?\n";
    // The misspelled half matches nothing, but the other half still finds the battery: the warning
    // does not stop the query.
    QTest::newRow("one leaf of a disjunction") << "[IS Camra OR IS Battery]" << 1
                                               << "kaldo-hardware: warning: 'Camra' names no interface type: that part of the query matches "
                                                  "no device; did you mean 'Camera'?\n";
    // The laptop's battery is charged to 80 percent, so the query would match it if the property
    // were spelled right. That makes the missing match the fault of the name alone.
    QTest::newRow("property name") << "Battery.chargepercent == 80" << 0
                                   << "kaldo-hardware: warning: Battery has no property 'chargepercent': that comparison matches no device; "
                                      "did you mean 'chargePercent'?\n";
    // Enumeration keys are compared with their letter case. The lower-case word is the one the
    // machine file uses, not the key of the type.
    QTest::newRow("enumeration key") << "StorageVolume.usage == 'filesystem'" << 0
                                     << "kaldo-hardware: warning: 'filesystem' is no key of StorageVolume.usage (UsageType): that comparison "
                                        "matches no device; did you mean 'FileSystem'?\n";
    // The character is skipped and the rest is a complete query, so it matches as if the "!" were
    // not there. The message comes from the parser, not from the tool.
    QTest::newRow("unrecognized character") << "IS Battery!" << 1
                                            << "ERROR from kaldo predicate parser: unrecognized token '!' in predicate 'IS Battery!'\n";
}

void KaldoHardwareTest::queryWarnings()
{
    QFETCH(QString, predicate);
    QFETCH(int, matches);
    QFETCH(QString, warning);
    const Result result = run({QStringLiteral("--machine"), laptop(), QStringLiteral("query"), QStringLiteral("--json"), predicate});
    // The status follows the number of matches; a warning alone does not change it.
    VERIFY_RESULT(result, matches > 0 ? 0 : 1);
    QCOMPARE(udisOf(result.json()).size(), matches);
    QCOMPARE(result.err, warning);
}

void KaldoHardwareTest::checkClean()
{
    const Result result = run({QStringLiteral("check"), laptop()});
    VERIFY_RESULT(result, 0);
    // A clean file is passed over in silence: there is no line on either output, not even the
    // count that appears when there are findings.
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QString());

    // Warnings alone leave the status at 0.
    const Result warnings = run({QStringLiteral("check"), data("warnings.xml")});
    VERIFY_RESULT(warnings, 0);
    // The place comes first, as file, line and column. For the repeated key it is the later
    // property, with the line of the first one inside the message.
    QCOMPARE(warnings.out,
             data("warnings.xml") + QStringLiteral(":4:5: warning: key 'name' is given again (first at line 3): this later value wins\n")
                 + data("warnings.xml") + QStringLiteral(":5:5: warning: no capability of this device reads key 'colour' (raw properties keep it)\n"));
    // The summary goes to standard error, so that standard output has nothing but findings.
    QCOMPARE(warnings.err, QStringLiteral("0 errors, 2 warnings\n"));
}

// Every kind of finding, in data/faults.xml, in the order reported.
void KaldoHardwareTest::checkFindings_data()
{
    QTest::addColumn<QString>("finding");
    // The order of this list is the order of the output, and a row's number is its line there, so
    // a new finding goes where it is reported. Some values sit just past a limit: 4294967296 is 2
    // to the power of 32, the first number too large for 32 bits even without a sign.
    const QStringList findings{
        "9:32: error: interface ' Processor' names no type: entries are split at bare commas and not trimmed; write "
        "'Battery,Processor,StorageVolume,Battery,Gadget'",
        "9:32: error: interface 'storagevolume' names no type (names are case-sensitive); did you mean 'StorageVolume'?",
        // Letter case is not the slip: no word of it.
        "9:32: error: interface 'Batery' names no type; did you mean 'Battery'?",
        "9:32: error: interface 'Gadget' names no type; the types are GenericInterface, Processor, Block, StorageAccess, StorageDrive, "
        "OpticalDrive, StorageVolume, OpticalDisc, Camera, PortableMediaPlayer, Battery, NetworkShare",
        "9:32: warning: 'interfaces' has an empty entry (a comma too many)",
        "10:33: error: 'Discharging' is not a word of 'chargeState': it reads as the fall-back; did you mean 'discharging'?",
        "11:33: error: '\\n      primary\\n    ' is not a word of 'batteryType': it reads as the fall-back; did you mean 'primary'?",
        "14:34: error: '45%' of 'currentLevel' is not a decimal integer: it reads as 0",
        "15:35: error: '4294967296' of 'lastFullLevel' does not fit a 32-bit integer: it reads as 0",
        "16:33: error: '99999999999999999999' of 'timeToEmpty' does not fit a 64-bit integer: it reads as 0",
        "17:28: error: '12,5' of 'energy' is not a decimal number with a point: it reads as 0; did you mean '12.5'?",
        "18:31: error: 'no' of 'isPresent' is not a boolean: it reads as true (only an empty text, '0' and 'false' read as false)",
        "20:5: warning: no capability of this device reads key 'curentLevel'; did you mean 'currentLevel'?",
        "22:5: warning: key 'name' is given again (first at line 21): this later value wins",
        "23:5: warning: key 'mountPoint' is read only by StorageAccess, which 'interfaces' does not name",
        "24:5: warning: no capability of this device reads key 'colour' (raw properties keep it)",
        "26:3: warning: attribute 'vendor' of a device is ignored",
        "27:28: error: parent '/org/zorv/kaldo/fakehw/computr' names no device of this file; did you mean '/org/zorv/kaldo/fakehw/computer'?",
        "29:37: error: entry ' sse2' of 'instructionSets' is dropped: the list is split at bare commas and entries are not trimmed; write "
        "'mmx,sse2,sse3,avx'",
        "29:37: error: entry 'SSE3' of 'instructionSets' is not a word of its table and adds nothing; did you mean 'sse3'?",
        "29:37: error: entry 'avx' of 'instructionSets' is not a word of its table and adds nothing; the words are mmx, sse, sse2, sse3, sse4, "
        "3dnow, altivec",
        "29:37: warning: 'instructionSets' has an empty entry (a comma too many)",
        "30:5: warning: attribute 'value' is ignored: a property's value is the text of its element",
        // At the empty element's "/" (Qt 5) or ">" (Qt 6).
        KaldoTest::byQt("30:38", "30:39") + QStringLiteral(": error: '' of 'number' is not a decimal integer: it reads as 0"),
        "31:5: warning: element 'propety' is ignored: only 'property' elements are read in a device; did you mean 'property'?",
        "36:40: warning: entry ' ums' of 'supportedProtocols' keeps its blanks: the list is split at bare commas and entries are not trimmed; "
        "write 'mtp,ums'",
        "37:33: error: entry 'x' of 'writeSpeeds' is not a decimal integer that fits 32 bits: it reads as 0",
        "37:33: warning: 'writeSpeeds' has an empty entry (a comma too many): it reads as 0",
        "38:25: error: 'http://[broken' of 'url' is not a URL: ",
        "39:26: error: 'NFS' is not a word of 'type': it reads as the fall-back; did you mean 'nfs'?",
        "42:5: error: the parents form a cycle (/org/zorv/kaldo/fakehw/loop-a -> /org/zorv/kaldo/fakehw/loop-b -> "
        "/org/zorv/kaldo/fakehw/loop-a): these devices have no root",
        "47:3: warning: UDI '/org/zorv/kaldo/fakehw/computer' is given again (first at line 4): this later device replaces that one",
        "50:3: warning: this device has no 'property' element: it produces no device",
        "51:3: error: UDI '/org/zorv/Kaldo/fakehw/wrongcase' does not begin with /org/zorv/kaldo/fakehw: the backend lists it, but no device "
        "handle reaches it; did you mean '/org/zorv/kaldo/fakehw/wrongcase'?",
        "54:3: error: UDI '/dev/sda' does not begin with /org/zorv/kaldo/fakehw: the backend lists it, but no device handle reaches it; did "
        "you mean '/org/zorv/kaldo/fakehw/sda'?",
        "57:3: error: device without a 'udi' attribute: its UDI is empty, and no device handle reaches it",
        "60:3: warning: element 'devices' is ignored: only 'device' elements are read here; did you mean 'device'?",
        "61:5: warning: this 'device' element is ignored: devices are never nested; put it directly below the root and name its parent in "
        "its 'parent' property",
    };
    for (int i = 0; i < findings.size(); ++i) {
        // The row is named by its line number counted from 1. checkFindings() turns the name back
        // into the index, so the names must stay plain numbers.
        QTest::addRow("%d", i + 1) << findings.at(i);
    }
}

void KaldoHardwareTest::checkFindings()
{
    QFETCH(QString, finding);
    // The program runs once for all rows. If one of the checks in this block fails, the output is
    // not stored and the next row tries again.
    if (m_faultsOutput.isEmpty()) {
        const Result result = run({QStringLiteral("check"), data("faults.xml")});
        VERIFY_RESULT(result, 1);
        // 23 and 15 add up to the 38 lines that checkFindsNothingElse() counts.
        QCOMPARE(result.err, QStringLiteral("23 errors, 15 warnings\n"));
        m_faultsOutput = result.out;
    }
    const QStringList lines = m_faultsOutput.split(QLatin1Char('\n'));
    // Row "1" gives index 0, the first line of the output.
    const int row = QString::fromLatin1(QTest::currentDataTag()).toInt() - 1;
    // Guards the access below: with fewer findings than expected, the last rows fail here instead
    // of reading past the list.
    QVERIFY(row < lines.size());
    // Compares the beginning of the line, because the finding on the broken URL ends with the URL
    // parser's own reason, which the row leaves open.
    QVERIFY2(lines.at(row).startsWith(data("faults.xml") + QLatin1Char(':') + finding), qPrintable(lines.at(row)));
}

void KaldoHardwareTest::checkFindsNothingElse()
{
    const Result result = run({QStringLiteral("check"), data("faults.xml")});
    // checkFindings() looks only at the lines it has rows for. A finding too many at the end of
    // the output would pass there and is caught by this count.
    QCOMPARE(result.out.count(QLatin1Char('\n')), 38);
}

void KaldoHardwareTest::checkJson()
{
    const Result result = run({QStringLiteral("check"), QStringLiteral("--json"), data("faults.xml")});
    VERIFY_RESULT(result, 1);
    // With --json the totals are part of the object, so no summary is written to standard error.
    QCOMPARE(result.err, QString());
    const QJsonObject json = result.json();
    COMPARE_JSON(json.value(QStringLiteral("errors")), QJsonValue(23));
    COMPARE_JSON(json.value(QStringLiteral("warnings")), QJsonValue(15));
    const QJsonObject file = json.value(QStringLiteral("files")).toArray().at(0).toObject();
    COMPARE_JSON(file.value(QStringLiteral("file")), QJsonValue(data("faults.xml")));
    const QJsonArray findings = file.value(QStringLiteral("findings")).toArray();
    QCOMPARE(findings.size(), 38);
    // The place and the severity are fields of their own, and the message is the text of the first
    // finding without them. The suggestion repeats what the message proposes, so that an editor
    // can use it without taking the sentence apart.
    COMPARE_JSON(findings.at(0).toObject(),
             (QJsonObject{{"line", 9},
                          {"column", 32},
                          {"severity", "error"},
                          {"message", "interface ' Processor' names no type: entries are split at bare commas and not trimmed; write "
                                      "'Battery,Processor,StorageVolume,Battery,Gadget'"},
                          {"suggestion", "Battery,Processor,StorageVolume,Battery,Gadget"}}));
    // What to write in place of the text the finding points at.
    QStringList suggestions;
    for (const QJsonValue &finding : findings) {
        suggestions.append(finding.toObject().value(QStringLiteral("suggestion")).toString());
    }
    // The indexes count from 0, so 5 is the sixth finding, the one on 'Discharging'. Inserting a
    // finding in faults.xml moves these numbers along with the rows of checkFindings_data().
    QCOMPARE(suggestions.at(5), QStringLiteral("discharging"));
    QCOMPARE(suggestions.at(6), QStringLiteral("primary"));
    QCOMPARE(suggestions.at(10), QStringLiteral("12.5"));
    QCOMPARE(suggestions.at(12), QStringLiteral("currentLevel"));
    // For a list the suggestion replaces the whole value and not just the faulty entry, so the
    // blanks and the empty entry are gone from it.
    QCOMPARE(suggestions.at(18), QStringLiteral("mmx,sse2,sse3,avx"));
    QCOMPARE(suggestions.at(33), QStringLiteral("/org/zorv/kaldo/fakehw/wrongcase"));
    // Finding 7 is '45%', for which there is nothing better to offer: the field is missing or
    // empty and reads as an empty text.
    QCOMPARE(suggestions.at(7), QString());
}

// The fixture of the reader's test, whose devices and properties the loader
// is shown to keep there: the checker names every element and attribute
// that the loader skips, and every later key and UDI that replaces one.
void KaldoHardwareTest::checkReadsAsTheLoaderReads()
{
    const QString path = QStringLiteral(KALDO_READER_TEST_DATA "/walk.xml");
    const Result result = run({QStringLiteral("check"), path});
    // The status is 1 because of a single error, the device without a UDI at the end; the other
    // thirteen findings are warnings.
    VERIFY_RESULT(result, 1);
    const QString nested = QStringLiteral(
        "warning: this 'device' element is ignored: devices are never nested; put it directly below the root and name its parent in its 'parent' property");
    const QStringList expected{
        QStringLiteral("5:3: warning: attribute 'colour' of a device is ignored"),
        QStringLiteral("7:5: warning: key 'name' is given again (first at line 6): this later value wins"),
        QStringLiteral("8:5: warning: attribute 'value' is ignored: a property's value is the text of its element"),
        QStringLiteral("9:5: warning: property without a 'key' attribute: it sets the empty key"),
        QStringLiteral("10:5: warning: element 'note' is ignored: only 'property' elements are read in a device"),
        QStringLiteral("11:5: ") + nested,
        QStringLiteral("13:7: ") + nested,
        QStringLiteral("16:3: warning: element 'group' is ignored: only 'device' elements are read here"),
        QStringLiteral("17:5: ") + nested,
        QStringLiteral("21:5: warning: no capability of this device reads key 'first' (raw properties keep it)"),
        QStringLiteral("23:3: warning: UDI '/org/zorv/kaldo/fakehw/twice' is given again (first at line 19): this later device replaces that one"),
        QStringLiteral("24:32: ") + nested,
        QStringLiteral("26:3: warning: this device has no 'property' element: it produces no device"),
        QStringLiteral("27:3: error: device without a 'udi' attribute: its UDI is empty, and no device handle reaches it"),
    };
    QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines) {
        // The path is checked and then cut off with its colon, so the expected lines begin at the
        // line number and do not depend on where the sources lie.
        QVERIFY(line.startsWith(path + QLatin1Char(':')));
        line.remove(0, path.size() + 1);
    }
    // Whole lines and the whole list are compared, so a finding that is missing, added, reworded
    // or out of order fails.
    QCOMPARE(lines, expected);
}

void KaldoHardwareTest::checkSeveralFiles()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));
    // A clean file, a malformed one, a missing one and one with warnings, in this order: the last
    // must still be checked after two that failed.
    const Result result = run({QStringLiteral("check"), laptop(), data("malformed.xml"), missing, data("warnings.xml")});
    VERIFY_RESULT(result, 1);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for the malformed file and two for the warnings. The clean file adds none, and the
    // missing one is told on standard error.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), data("malformed.xml") + KaldoTest::byQt(QStringLiteral(":4:10: error: not well-formed XML: tag mismatch"),
                                                                  QStringLiteral(":4:10: error: not well-formed XML: Opening and ending tag mismatch.")));
    QVERIFY(lines.at(1).startsWith(data("warnings.xml") + QStringLiteral(":4:5: warning: ")));
    // The missing file counts as an error in the total although it has no finding on standard
    // output, so there are 2 errors with the malformed one.
    QCOMPARE(result.err, QStringLiteral("kaldo-hardware: %1: cannot read the file: it does not exist\n2 errors, 2 warnings\n").arg(missing));
}

// The library loads machine descriptions of any size that a byte array holds
// (the benchmarks' machine of 100,000 devices is some 60 MB), and so does the
// tool.
void KaldoHardwareTest::checkLargeFile()
{
    const QString large = m_dir.filePath(QStringLiteral("large.xml"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<machine>\n<!-- ");
    // 17 MiB of comment, with the one device after it. The device turns up in the listing only if
    // the file was read to its end.
    file.write(QByteArray(17 * 1024 * 1024, '.'));
    file.write(" -->\n<device udi=\"/org/zorv/kaldo/fakehw/late\"><property key=\"name\">Late</property></device>\n</machine>\n");
    file.close();

    const Result check = run({QStringLiteral("check"), large});
    VERIFY_RESULT(check, 0);
    QCOMPARE(check.out, QString());
    QCOMPARE(check.err, QString());
    const Result list = run({QStringLiteral("--machine"), large, QStringLiteral("list"), QStringLiteral("--json")});
    VERIFY_RESULT(list, 0);
    // One device with its exact UDI: reading in pieces, if it happens, must not lose or double
    // what follows the comment.
    QCOMPARE(udisOf(list.json()), QStringList(QStringLiteral("/org/zorv/kaldo/fakehw/late")));
}

// What the loader changes without a word, each a finding; and the library
// does read the value as the finding says. Qt 6's parser refuses some of
// what Qt 5's reads, and says so.
void KaldoHardwareTest::checkWhatTheLoaderChanges_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("value"); // of the property "name", as the library reads it; null: the file does not load

    const QByteArray start = "<machine>\n<device udi=\"/org/zorv/kaldo/fakehw/a\">\n";
    const QByteArray end = "\n</device>\n</machine>\n";
    // The start tag takes 21 characters and "caf" three more, so the faulty byte is at column 25.
    // Under Qt 6 the file does not load, which the null value says.
    QTest::newRow("not UTF-8") << start + "<property key=\"name\">caf\xe9 cr\xe8me</property>" + end
                               << KaldoTest::byQt("3:25: error: byte 0xe9 is not UTF-8, which the file is read as: the library reads U+FFFD in its "
                                                  "place; save the file as UTF-8, or name its encoding in an XML declaration",
                                                  "1:2: error: not well-formed XML: Encountered incorrectly encoded content.")
                               << KaldoTest::byQt(QStringLiteral("caf\uFFFD cr\uFFFDme"), QString());
    // Columns count characters, not bytes: each of the two accented letters before the fault takes
    // two bytes, and the place is still column 26, not 28. The last two bytes begin a sequence
    // that is never completed, and each becomes a replacement character.
    QTest::newRow("not UTF-8 after UTF-8") << start + "<property key=\"name\">\xc3\xa9t\xc3\xa9 \xe2\x82</property>" + end
                                           << KaldoTest::byQt("3:26: error: byte 0xe2 is not UTF-8, which the file is read as: the library reads U+FFFD "
                                                              "in its place; save the file as UTF-8, or name its encoding in an XML declaration",
                                                              "1:2: error: not well-formed XML: Encountered incorrectly encoded content.")
                                           << KaldoTest::byQt(QStringLiteral("\u00e9t\u00e9 \uFFFD\uFFFD"), QString());
    // The same byte as in the first row, but the declaration names an encoding in which it is a
    // letter, so there is nothing to report.
    QTest::newRow("Latin-1, declared") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + start + "<property key=\"name\">caf\xe9</property>" + end
                                       << QString() << QStringLiteral("caf\u00e9");
    QTest::newRow("external entity") << "<!DOCTYPE machine [<!ENTITY elsewhere SYSTEM \"elsewhere.xml\">]>\n" + start
                                            + "<property key=\"name\">Disk &elsewhere;</property>" + end
                                     // Qt 6's DOM leaves out the reference without a trace.
                                     << KaldoTest::byQt("4:27: error: entity '&elsewhere;' is not resolved (the library reads no external entity): its "
                                                        "text is missing from the value",
                                                        "")
                                     << QStringLiteral("Disk ");
    // The entity is defined inside the document, so its text is in the value and the checker has
    // nothing to say, unlike for the external one.
    QTest::newRow("internal entity") << "<!DOCTYPE machine [<!ENTITY here \"here\">]>\n" + start + "<property key=\"name\">Disk &here;</property>" + end
                                     << QString() << QStringLiteral("Disk here");
    // Qt 6 refuses a NUL byte as it refuses binary data (see badFiles()), and a reference to one.
    QTest::newRow("NUL byte") << start + "<property key=\"name\">a" + '\0' + "b</property>" + end
                              << KaldoTest::byQt("3:22: error: the value 'a\\x00b' holds a NUL character, which XML does not allow: the library keeps "
                                                 "it, but most readers of the text stop there, and other XML parsers refuse the file",
                                                 "")
                              << KaldoTest::byQt(QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QString());
    // Qt 5 reports where the value begins, column 22, and Qt 6 where the reference ends, column
    // 26: one reads the file and finds the character in the value, the other refuses it while
    // parsing.
    QTest::newRow("NUL reference") << start + "<property key=\"name\">a&#0;b</property>" + end
                                   << KaldoTest::byQt("3:22: error: the value 'a\\x00b' holds a NUL character, which XML does not allow: the library "
                                                      "keeps it, but most readers of the text stop there, and other XML parsers refuse the file",
                                                      "3:26: error: not well-formed XML: Invalid character reference.")
                                   << KaldoTest::byQt(QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QString());
}

void KaldoHardwareTest::checkWhatTheLoaderChanges()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, finding);
    QFETCH(QString, value);
    const QString path = m_dir.filePath(QStringLiteral("changed.xml"));
    QFile file(path);
    // Every row writes the same file, so the content of the row before has to be cut off first.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    const Result check = run({QStringLiteral("check"), path});
    // The status is 0 only if there is no finding and the file loads. The second condition is for
    // the NUL byte with Qt 6, which gives no finding on standard output but still fails.
    VERIFY_RESULT(check, finding.isEmpty() && !value.isNull() ? 0 : 1);
    // At most one finding is expected, and the complete output is compared, so an additional one
    // would show.
    QCOMPARE(check.out, finding.isEmpty() ? QString() : path + QLatin1Char(':') + finding + QLatin1Char('\n'));

    const Result details = run({QStringLiteral("--machine"), path, QStringLiteral("details"), QStringLiteral("--json"), QStringLiteral("a")});
    // A null value means that the library refuses the file; an empty text would be a value like
    // any other. There is nothing to read after a refusal.
    if (value.isNull()) {
        VERIFY_RESULT(details, 1);
        return;
    }
    VERIFY_RESULT(details, 0);
    // The raw properties are read because they hold the value as the library loaded it, without a
    // conversion to another type.
    const QJsonObject raw = capability(details.json().value(QStringLiteral("devices")).toArray().at(0).toObject(), QStringLiteral("GenericInterface"));
    QCOMPARE(raw.value(QStringLiteral("name")).toString(), value);
}

// The machine this test runs on: whatever it has, the description must be
// clean and load with the same devices.
void KaldoHardwareTest::recordThisMachine()
{
    const QString output = m_dir.filePath(QStringLiteral("this-machine.xml"));
    const Result record = run({QStringLiteral("record"), QStringLiteral("--output"), output});
    VERIFY_RESULT(record, 0);
    // With --output the description goes to the file, and standard output must stay empty.
    QCOMPARE(record.out, QString());

    const Result check = run({QStringLiteral("check"), output});
    VERIFY_RESULT(check, 0);

    const Result list = run({QStringLiteral("--machine"), output, QStringLiteral("list"), QStringLiteral("--json")});
    VERIFY_RESULT(list, 0);
    const QStringList udis = udisInFile(output);
    // The machine itself, the root of the tree.
    QVERIFY(udis.contains(QStringLiteral("/org/zorv/kaldo/fakehw")));
    // The tool lists the devices by UDI, and udisInFile() sorts those it finds in the file, so the
    // two lists can be compared directly. A device dropped or doubled on loading shows here.
    QCOMPARE(udisOf(list.json()), udis);
}

// Makes a main() with a QCoreApplication and no graphical one, which is enough to run processes
// and needs no display.
QTEST_GUILESS_MAIN(KaldoHardwareTest)

#include "tst_kaldohardware.moc"
