// SPDX-License-Identifier: MIT
// A QML program on a watched copy of the example laptop, run as qmlscene runs
// it: kaldo-hardware fake plugs a device into the running program, and the
// program's Devices shows it, and loses it when it is unplugged.

#include "kaldotest.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Two processes meet only through one temporary machine file: the QML program watches it while the
// command-line tool, run once per change, edits it. The test reads the program's standard output
// as a growing list of lines and waits for each expected line before making the next change, so
// the order of steps matters.
class QmlWatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plugIntoARunningProgram();

private:
    // Gives the tool's exit code, or -1 when it crashes or runs past 60 seconds, so comparing with
    // 0 catches those too.
    int tool(const QStringList &arguments)
    {
        QProcess process;
        KaldoTest::startProgram(process, QStringLiteral(KALDO_HARDWARE), arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

void QmlWatchTest::plugIntoARunningProgram()
{
    QTemporaryDir dir;
    const QString machine = dir.filePath(QStringLiteral("laptop.xml"));
    QVERIFY(QFile::copy(KaldoTest::exampleMachine("laptop.xml"), machine));
    // QFile::copy carries permissions over, so a read-only example would otherwise leave a copy
    // that can't be edited.
    QFile::setPermissions(machine, QFile::ReadOwner | QFile::WriteOwner);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALDO_FAKEHW"), machine);
    environment.insert(QStringLiteral("KALDO_FAKEHW_WATCH"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    KaldoTest::startProgram(program, QStringLiteral(KALDO_QML_RUNNER),
                            {QStringLiteral("--import"), QStringLiteral(KALDO_QML_IMPORT_DIR), QStringLiteral("--timeout"), QStringLiteral("120000"),
                             KaldoTest::testData("volumes.qml")});
    QByteArray out;
    // Each call waits up to 20 ms and returns all lines so far, not just new ones, so an index
    // keeps its meaning across retries.
    const auto lines = [&program, &out] {
        program.waitForReadyRead(20);
        out += program.readAllStandardOutput();
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // Plugging before this line appears could put the stick in the initial listing, with no
    // "added" line.
    QTRY_COMPARE_WITH_TIMEOUT(lines(), QStringList(QStringLiteral("showing 4 volumes")), 30000);

    const QString stick = QStringLiteral("/org/zorv/kaldo/fakehw/usb_stick_volume");
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tool({QStringLiteral("fake"), QStringLiteral("plug"), machine, QStringLiteral("--udi"), stick, QStringLiteral("--property"),
                   QStringLiteral("name=STICK"), QStringLiteral("--property"), QStringLiteral("parent=/org/zorv/kaldo/fakehw/computer"),
                   QStringLiteral("--property"), QStringLiteral("interfaces=Block,StorageVolume,StorageAccess")}),
             0);
    // value(1) is an empty string until the second line arrives, so retrying is harmless.
    QTRY_COMPARE_WITH_TIMEOUT(lines().value(1), QStringLiteral("added %1, 5 volumes").arg(stick), 30000);
    // How long the program took to show it, counted from before the tool started.
    qInfo("the plugged device was shown %lld ms after kaldo-hardware fake plug started", clock.elapsed());

    QCOMPARE(tool({QStringLiteral("fake"), QStringLiteral("unplug"), machine, QStringLiteral("usb_stick_volume")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(lines().value(2), QStringLiteral("removed %1, 4 volumes").arg(stick), 30000);
    program.kill();
    program.waitForFinished();
    // Leaving out the first letter matches both "Warning" and "warning".
    QCOMPARE(program.readAllStandardError().contains("arning"), false);
}

QTEST_GUILESS_MAIN(QmlWatchTest)

#include "tst_qmlwatch.moc"
