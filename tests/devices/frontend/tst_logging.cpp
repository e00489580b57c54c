// SPDX-License-Identifier: MIT
// The library's messages: each in a category of the library's own, with its
// text unchanged, printed by default and silenced by the logging rules an
// application or its user gives (QT_LOGGING_RULES="kaldo.*.debug=false").
//
// Run with "--emit", the program writes every message once, as an
// application's own main() would, with Qt's default message handler: the
// tests run it so and read its standard error.

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace
{
const QByteArray signature = "void Kaldo::Backends::Fake::FakeManager::parseMachineFile()";

QString machine()
{
    return KaldoTest::testData("small.xml");
}

QString missingMachine()
{
    return KaldoTest::testData("no-such-machine.xml");
}

// Every message the library writes, in a fixed order.
void emitMessages()
{
    // A backend that is not there, named before the first use.
    qputenv("KALDO_BACKENDS", "nosuch");
    Kaldo::DeviceNotifier::instance();
    {
        const Kaldo::Backends::Fake::FakeManager loaded(nullptr, machine());
        const Kaldo::Backends::Fake::FakeManager missing(nullptr, missingMachine());
    }
    Kaldo::Predicate::fromString(QStringLiteral("IS Battery!"));
    Kaldo::Predicate::fromString(QStringLiteral("[IS Battery]"));
    Kaldo::Device::storageAccessFromPath(missingMachine());
}

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<Message> captured;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    captured.append(Message{type, QByteArray(context.category), text});
}

QString expectedBackendWarning()
{
    return QStringLiteral("Kaldo: backend \"nosuch\" of KALDO_BACKENDS skipped: no plug-in of that name in ");
}
}

class LoggingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categories();
    void defaultOutput_data();
    void defaultOutput();
};

// What a message handler of the application gets: the category, the level and
// the text, exactly as before the messages had categories of their own.
void LoggingTest::categories()
{
    captured.clear();
    previousHandler = qInstallMessageHandler(capture);
    emitMessages();
    qInstallMessageHandler(previousHandler);

    const QString parsing = QString::fromLatin1(signature) + QStringLiteral(" Parsing fake computer XML:  \"") + machine() + QLatin1Char('"');
    // The thread's manager reads the machine description first, then looks
    // for the backends named.
    const QList<Message> expected = {
        {QtDebugMsg, "kaldo.fake", parsing},
        {QtWarningMsg, "kaldo.backends", expectedBackendWarning()},
        {QtDebugMsg, "kaldo.fake", parsing},
        {QtWarningMsg, "kaldo.fake", QString::fromLatin1(signature) + QStringLiteral(" Error while opening  \"") + missingMachine() + QLatin1Char('"')},
        {QtWarningMsg, "kaldo.predicate", QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '!' in predicate 'IS Battery!'\n")},
        {QtWarningMsg, "kaldo.predicate", QStringLiteral("ERROR from kaldo predicate parser: syntax error")},
        {QtWarningMsg, "vx.kaldo.frontend.devicemanager",
         QStringLiteral("Couldn't get StorageAccess for \"") + missingMachine() + QStringLiteral("\" - File doesn't exist")},
    };
    QCOMPARE(captured.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Message &message = captured.at(i);
        QCOMPARE(message.category, expected.at(i).category);
        QCOMPARE(message.type, expected.at(i).type);
        // The warning goes on with the folders searched.
        if (expected.at(i).category == "kaldo.backends") {
            QVERIFY2(message.text.startsWith(expected.at(i).text), qPrintable(message.text));
        } else {
            QCOMPARE(message.text, expected.at(i).text);
        }
    }
}

// What the user of an application sees on standard error: every message, its
// category named before it as Qt names every category but its default one;
// the text alone with a pattern that leaves the category out; and nothing of
// what the rules silence.
void LoggingTest::defaultOutput_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("lines");

    const QString parsing = QString::fromLatin1(signature) + QStringLiteral(" Parsing fake computer XML:  \"") + machine() + QLatin1Char('"');
    const QString opening = QString::fromLatin1(signature) + QStringLiteral(" Error while opening  \"") + missingMachine() + QLatin1Char('"');
    const QString token = QStringLiteral("ERROR from kaldo predicate parser: unrecognized token '!' in predicate 'IS Battery!'");
    const QString syntax = QStringLiteral("ERROR from kaldo predicate parser: syntax error");
    const QString path = QStringLiteral("Couldn't get StorageAccess for \"") + missingMachine() + QStringLiteral("\" - File doesn't exist");

    QTest::newRow("default") << QString() << QString()
                             << QStringList{QStringLiteral("kaldo.fake: ") + parsing,
                                            QStringLiteral("kaldo.backends: ") + expectedBackendWarning(),
                                            QStringLiteral("kaldo.fake: ") + parsing,
                                            QStringLiteral("kaldo.fake: ") + opening,
                                            QStringLiteral("kaldo.predicate: ") + token,
                                            QString(),
                                            QStringLiteral("kaldo.predicate: ") + syntax,
                                            QStringLiteral("vx.kaldo.frontend.devicemanager: ") + path};
    QTest::newRow("the texts alone") << QString() << QStringLiteral("%{message}")
                                     << QStringList{parsing, expectedBackendWarning(), parsing, opening, token, QString(), syntax, path};
    QTest::newRow("debug messages silenced") << QStringLiteral("kaldo.*.debug=false") << QString()
                                             << QStringList{QStringLiteral("kaldo.backends: ") + expectedBackendWarning(),
                                                            QStringLiteral("kaldo.fake: ") + opening,
                                                            QStringLiteral("kaldo.predicate: ") + token,
                                                            QString(),
                                                            QStringLiteral("kaldo.predicate: ") + syntax,
                                                            QStringLiteral("vx.kaldo.frontend.devicemanager: ") + path};
    // The category that the storage-path warning has always had keeps its name.
    QTest::newRow("every library category silenced") << QStringLiteral("kaldo.*=false;vx.kaldo.*=false") << QString() << QStringList();
    // The application's own debug output goes its own way.
    QTest::newRow("default category silenced") << QStringLiteral("default.debug=false") << QStringLiteral("%{message}")
                                                << QStringList{parsing, expectedBackendWarning(), parsing, opening, token, QString(), syntax, path};
}

void LoggingTest::defaultOutput()
{
    QFETCH(QString, rules);
    QFETCH(QString, pattern);
    QFETCH(QStringList, lines);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALDO_FAKEHW"), machine());
    for (const char *name : {"QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "QT_LOGGING_CONF"}) {
        environment.remove(QLatin1String(name));
    }
    if (!rules.isEmpty()) {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    }
    if (!pattern.isEmpty()) {
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), pattern);
    }
    // No logging configuration of the user's.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), config.path());

    QProcess process;
    process.setProcessEnvironment(environment);
    KaldoTest::startProgram(process, QCoreApplication::applicationFilePath(), {QStringLiteral("--emit")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QStringList err = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'));
    QCOMPARE(err.takeLast(), QString());
    QCOMPARE(err.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QLatin1String("backend \"nosuch\""))) {
            QVERIFY2(err.at(i).startsWith(lines.at(i)), qPrintable(err.at(i)));
        } else {
            QCOMPARE(err.at(i), lines.at(i));
        }
    }
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--emit") == 0) {
        QCoreApplication app(argc, argv);
        emitMessages();
        return 0;
    }
    qputenv("KALDO_FAKEHW", machine().toLocal8Bit());
    QCoreApplication app(argc, argv);
    LoggingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logging.moc"
