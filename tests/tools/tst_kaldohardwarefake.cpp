// SPDX-License-Identifier: MIT
// kaldo-hardware driving simulated hardware: fake changes a machine
// description as the test surface changes the machine, written at once and
// refused with check's words; monitor --record writes a session of the fake
// backend; replay runs a program on a recorded session; check judges the
// elements and keys of simulated hardware and timelines.

// The tables below are command lines and expected texts, all ASCII.
#undef QT_NO_CAST_FROM_ASCII

#include "machinedescription_p.h"
#include "timeline_p.h"
#include "toolrun.h"

#include <QtCore/QTemporaryDir>

#include <memory>

using namespace KaldoTest::ToolRun;
using Kaldo::Backends::Fake::MachineDescription;

namespace
{
// Ends in a slash, so prefix + "stick" is a whole UDI and mid(prefix.size()) cuts a UDI back to
// its last part. The two uses depend on each other: without the slash, the short names would begin
// with one and match none of the expected texts.
const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

// A file that cannot be opened reads as empty, the same as an empty file. recordsASession() relies
// on this: it polls a timeline that may not be there yet and simply finds no step in it.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the library makes of the device @p udi of the file @p path: its
// properties, its lock and broken state, the events it tells of.
QStringList stateOf(const QString &path, const QString &udi)
{
    // Read through the library and not as text, so the tests compare what a file means to an
    // application, whatever its layout.
    const QSharedPointer<const MachineDescription> machine = MachineDescription::read(path);
    if (!machine->isLoaded()) {
        // This and "absent" below are ordinary lines of the list. An expected line is then
        // missing, and the failure message shows why. A test that looks only for the lack of a
        // line would pass on them, so it needs an expected line too.
        return {"does not load"};
    }
    // Searched from the end: were a UDI in the file twice, the last device would be the one
    // described.
    for (int i = machine->devices().size() - 1; i >= 0; --i) {
        if (machine->devices().at(i).first != prefix + udi) {
            continue;
        }
        QStringList state;
        // QMap iterates in the order of its keys, so two states can be compared as whole lists, as
        // unplugAndPlugCopies() does, without regard to the order of the properties in the file.
        const QMap<QString, QVariant> &properties = machine->devices().at(i).second;
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
            state.append(it.key() + "=" + it.value().toString());
        }
        // The surface is asked for by the index of the device in devices(), so i must be the index
        // found above.
        const MachineDescription::Surface surface = machine->surface(i);
        if (surface.locked) {
            state.append("locked: " + surface.lockReason);
        }
        if (surface.broken) {
            state.append("broken");
        }
        for (const MachineDescription::Event &event : surface.events) {
            // An event without a text still gets its colon and space, as in "condition 1
            // ejectRequest: ". Expected lines are matched whole, so they need that trailing space
            // as well.
            state.append(event.kind == MachineDescription::Event::Condition ? QStringLiteral("condition %1 %2: %3").arg(event.serial).arg(event.name, event.text)
                                                                            : QStringLiteral("done %1 %2 %3: %4").arg(event.serial).arg(event.action).arg(event.error).arg(event.text));
        }
        return state;
    }
    return {"absent"};
}

// Sorted, so that tests compare which devices there are and not where they stand in the file. A
// UDI that is there twice stays twice and makes a comparison fail.
QStringList udisOf(const QString &path)
{
    QStringList udis;
    const QSharedPointer<const MachineDescription> machine = MachineDescription::read(path);
    for (const MachineDescription::Device &device : machine->devices()) {
        // Cuts by length without looking at what is cut, so the names are right only for UDIs that
        // begin with the prefix.
        udis.append(device.first.mid(prefix.size()));
    }
    udis.sort();
    return udis;
}

// Runs the tool with extra variables on top of plainEnvironment() and with input for it to read,
// which replaysOnEnter() needs. A tool that does not start or does not finish is told of in err,
// and the caller's comparisons then fail with that text.
Result runWith(const QStringList &arguments, const QMap<QString, QString> &variables, const QByteArray &input = QByteArray())
{
    QProcessEnvironment environment = plainEnvironment();
    for (auto it = variables.constBegin(); it != variables.constEnd(); ++it) {
        environment.insert(it.key(), it.value());
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    KaldoTest::startProgram(process, QStringLiteral(KALDO_HARDWARE), arguments);
    Result result;
    if (!process.waitForStarted()) {
        result.err = process.errorString();
        return result;
    }
    process.write(input);
    // The tool reads the end of its input after these bytes. With the channel left open, a tool
    // that asks for more than it was given would wait until the time below runs out.
    process.closeWriteChannel();
    // Two minutes. On the early return, the destructor of QProcess kills the tool that is still
    // running. QProcess also buffers both outputs while it waits, so a long output does not block
    // the tool.
    if (!process.waitForFinished(120000)) {
        result.err = QStringLiteral("did not finish");
        return result;
    }
    // After a crash the exit code means nothing, so -1 stands for it; it cannot be mistaken for a
    // status the tests expect, which are 0 to 3.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A folder with machine.xml, the machine at the start, and timeline.xml, the steps. The tests
// share it, so a replay must leave it as it is; replays() looks at that.
QString recording()
{
    return data("recording");
}

// The program the replays run: a QML program of an application's kind.
QStringList signalLog()
{
    // The program and its arguments as one list, to be put after the "--" of a replay command
    // line.
    return KaldoTest::programCommand(QStringLiteral(KALDO_QML_RUNNER), {"--import", QStringLiteral(KALDO_QML_IMPORT_DIR), data("signallog.qml")});
}

// What signallog.qml logs of the recording of the tests' data.
const QStringList replayedLog = {
    "ready volumes ; batteries /battery",
    "volume added /stick/volume",
    "accessible /stick/volume true /media/TRAVEL emblem-mounted",
    "charge /battery 79",
    "charge /battery 78",
};
}

// Qt Test calls init() before each test function and again before each row of its table, so a row
// starts from an unchanged laptop.xml and does not depend on the rows before it. A _data function
// runs once, ahead of init() for its rows, when m_file does not yet hold their path. That is why
// the tables write FILE and @FILE@, which the test functions replace.
class KaldoHardwareFakeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void changes_data();
    void changes();
    void unplugAndPlugCopies();
    void refusals_data();
    void refusals();
    void changesAtOnce();

    void recordsASession();
    void recordsIntoANewFolderOnly();

    void replays_data();
    void replays();
    void replaysOnEnter();
    void replayFailures_data();
    void replayFailures();

    void checks_data();
    void checks();

private:
    // Owns the folder of the current row. The next init() replaces it, which deletes the folder
    // with all that the row wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The copy of laptop() in m_dir that the tool may change; laptop() itself stays the reference
    // to compare with.
    QString m_file;
};

void KaldoHardwareFakeTest::init()
{
    m_dir.reset(new QTemporaryDir);
    m_file = m_dir->filePath("laptop.xml");
    QVERIFY(QFile::copy(laptop(), m_file));
    // QFile::copy() takes over the permissions of the source. From a read-only source tree the
    // copy would be read-only too, and the changes could fail for that reason alone.
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
}

// The lines of "present" must equal a line of stateOf() whole, while those of "absent" are only
// beginnings of lines. Give a row at least one present line: absent ones alone would also hold for
// a file that does not load.
void KaldoHardwareFakeTest::changes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("plug a new device") << QStringList{"plug", "FILE", "--udi", prefix + "stick", "--property", "name=Stick", "--property",
                                                      "parent=" + prefix + "computer", "--property", "interfaces=StorageDrive,Block"}
                                       << "stick" << QStringList{"interfaces=StorageDrive,Block", "name=Stick", "parent=" + prefix + "computer"} << QStringList();
    // "vendor=" sets an empty value, which keeps the key, while --remove takes the key away: hence
    // "vendor=" is expected and "serial=" is not. lastFullLevel is not named in the command, so
    // its line shows that other keys stay.
    QTest::newRow("set and remove") << QStringList{"set", "FILE", "acpi_BAT0", "currentLevel=51500", "vendor=", "--remove", "serial"} << "acpi_BAT0"
                                    << QStringList{"currentLevel=51500", "vendor=", "lastFullLevel=51500"} << QStringList{"serial=", "currentLevel=41200"};
    // The device is named by its node, and the change must land on the volume that has this node.
    // No reason is given, so the expected line ends after the colon and the space.
    QTest::newRow("raise by the device node") << QStringList{"raise", "FILE", "/dev/sda1", "ejectRequest"} << "volume_uuid_rescue"
                                              << QStringList{"name=Rescue", "condition 1 ejectRequest: "} << QStringList();
    // The serial is 1 here too, as this row has a fresh copy and does not see the condition raised
    // in the row before.
    QTest::newRow("raise again, with a reason") << QStringList{"raise", "FILE", "acpi_BAT0", "overheat", "fan stopped"} << "acpi_BAT0"
                                                << QStringList{"condition 1 overheat: fan stopped"} << QStringList();
    QTest::newRow("lock") << QStringList{"lock", "FILE", "usb_device_camera", "copying photos"} << "usb_device_camera"
                          << QStringList{"name=Pocket Zoom 20", "locked: copying photos"} << QStringList();
    QTest::newRow("unlock") << QStringList{"unlock", "FILE", "usb_device_camera"} << "usb_device_camera" << QStringList{"name=Pocket Zoom 20"}
                            << QStringList{"locked: "};
    QTest::newRow("break") << QStringList{"break", "FILE", "usb_device_player"} << "usb_device_player" << QStringList{"name=Tunebox 8", "broken"} << QStringList();
    QTest::newRow("repair") << QStringList{"break", "FILE", "usb_device_player", "--repair"} << "usb_device_player" << QStringList{"name=Tunebox 8"}
                            << QStringList{"broken"};
}

// Each change reaches the file as the library reads it; the others stay.
void KaldoHardwareFakeTest::changes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, udi);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Anchored, so that only an argument that is FILE and nothing else becomes the path; a value
    // that merely contains the word stays.
    arguments.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    const Result result = run(QStringList("fake") + arguments);
    VERIFY_RESULT(result, 0);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QString());
    const QStringList state = stateOf(m_file, udi);
    for (const QString &line : present) {
        QVERIFY2(state.contains(line), qPrintable(line + " is not in " + state.join(", ")));
    }
    for (const QString &start : absent) {
        // The anchor keeps "serial=" from matching in the middle of a line, and the escape lets a
        // beginning hold characters that a pattern would read otherwise.
        QVERIFY2(state.filter(QRegularExpression("^" + QRegularExpression::escape(start))).isEmpty(), qPrintable(start + " is in " + state.join(", ")));
    }
    // Written whole, and nothing left beside it.
    const Result check = run({"check", m_file});
    VERIFY_RESULT(check, 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"laptop.xml"});
    // The laptop has 13 devices, and only the row that plugs "stick" adds one. The other counts
    // show that a change neither loses a device nor writes one twice.
    QCOMPARE(udisOf(m_file).size(), udi == "stick" ? 14 : 13);
}

// A device goes with what is below it; a copy comes with what is below it.
void KaldoHardwareFakeTest::unplugAndPlugCopies()
{
    // The drive and the three devices below it. Only the drive is named to unplug, so the other
    // three must go by themselves.
    const QStringList disk{"storage_serial_HD56890I", "volume_part_table_sda", "volume_uuid_home", "volume_uuid_rescue"};
    const Result unplug = run({"fake", "unplug", m_file, "storage_serial_HD56890I", "acpi_CPU1"});
    VERIFY_RESULT(unplug, 0);
    // Starts from the sorted names of the untouched file. Taking names out keeps the order, so the
    // list compares with udisOf() without another sort.
    QStringList left = udisOf(laptop());
    for (const QString &gone : disk + QStringList{"acpi_CPU1"}) {
        left.removeOne(gone);
    }
    QCOMPARE(udisOf(m_file), left);
    // /dev/sda is the node of both the drive and volume_part_table_sda, which makes lock refuse it
    // in refusals_data(). Here plug is expected to take it and to bring back all four devices of
    // the disk.
    const Result plug = run({"fake", "plug", m_file, "--from", laptop(), "/dev/sda"});
    VERIFY_RESULT(plug, 0);
    // acpi_CPU1 is not added again: it was unplugged too, but it is not below the disk and must
    // stay away.
    QStringList all = left + disk;
    all.sort();
    QCOMPARE(udisOf(m_file), all);
    // A device below the one named must come over complete, with its properties, lock and events,
    // and not as a bare UDI.
    QCOMPARE(stateOf(m_file, "volume_uuid_home"), stateOf(laptop(), "volume_uuid_home"));
}

// The text is all that the tool writes to its error output, compared whole, so a change of wording
// in the tool has to be made here as well. Status 1 goes with a file or device that does not allow
// the change, status 2 with a wrong command line, which also brings the line "Try 'kaldo-hardware
// fake --help'.".
void KaldoHardwareFakeTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("a word check refuses") << QStringList{"set", "FILE", "acpi_BAT0", "chargeState=Charging"} << 1
                                          << "kaldo-hardware: @FILE@ would then have an error: 'Charging' is not a word of 'chargeState': it reads as the "
                                             "fall-back; did you mean 'charging'?\nkaldo-hardware: @FILE@ is left as it was\n";
    QTest::newRow("a UDI without the prefix") << QStringList{"plug", "FILE", "--udi", "/stick", "--property", "name=Stick"} << 1
                                              << "kaldo-hardware: @FILE@ would then have an error: UDI '/stick' does not begin with /org/zorv/kaldo/fakehw: the "
                                                 "backend lists it, but no device handle reaches it; did you mean '/org/zorv/kaldo/fakehw/stick'?\n"
                                                 "kaldo-hardware: @FILE@ is left as it was\n";
    // The counterpart to the refusals: the tool accepts this one, with status 0 and no message,
    // and so the file may change.
    QTest::newRow("a device without a property") << QStringList{"plug", "FILE", "--udi", prefix + "stick"} << 0 << QString();
    QTest::newRow("a device that is there") << QStringList{"plug", "FILE", "--udi", prefix + "computer", "--property", "name=Other"} << 1
                                            << "kaldo-hardware: @FILE@ has the device " + prefix + "computer already\n";
    QTest::newRow("no such device") << QStringList{"unplug", "FILE", "acpi_BAT1"} << 1
                                    << "kaldo-hardware: no device has the name 'acpi_BAT1' (the last part of a UDI); did you mean 'acpi_BAT0'?\n";
    QTest::newRow("a node of two devices") << QStringList{"lock", "FILE", "/dev/sda"} << 1
                                           << "kaldo-hardware: '/dev/sda' names 2 devices (" + prefix + "storage_serial_HD56890I, " + prefix
                                                  + "volume_part_table_sda): name one of them by its UDI\n";
    QTest::newRow("no action") << QStringList{} << 2 << "kaldo-hardware: fake needs an ACTION: plug, unplug, set, raise, lock, unlock or break\n"
                                                        "Try 'kaldo-hardware fake --help'.\n";
    QTest::newRow("a slip") << QStringList{"plu", "FILE"} << 2 << "kaldo-hardware: fake has no action 'plu'; did you mean 'plug'?\nTry 'kaldo-hardware fake --help'.\n";
    QTest::newRow("an option of another action") << QStringList{"set", "FILE", "acpi_BAT0", "a=b", "--repair"} << 2
                                                 << "kaldo-hardware: fake set takes no --repair: fake set FILE DEVICE KEY=VALUE... [--remove KEY]...\n"
                                                    "Try 'kaldo-hardware fake --help'.\n";
    QTest::newRow("set of nothing") << QStringList{"set", "FILE", "acpi_BAT0"} << 2
                                    << "kaldo-hardware: fake set needs a KEY=VALUE or a --remove KEY: fake set FILE DEVICE KEY=VALUE... [--remove KEY]...\n"
                                       "Try 'kaldo-hardware fake --help'.\n";
    QTest::newRow("a property without a value") << QStringList{"plug", "FILE", "--udi", prefix + "x", "--property", "name"} << 2
                                                << "kaldo-hardware: --property takes KEY=VALUE, not 'name'\nTry 'kaldo-hardware fake --help'.\n";
    // Uses a name of its own and not FILE, as the copy made by init() is there and can be read.
    QTest::newRow("a missing file") << QStringList{"lock", "nowhere.xml", "x"} << 1 << "kaldo-hardware: cannot read nowhere.xml: No such file or directory\n";
}

// What check would refuse, or what names no device, changes nothing.
void KaldoHardwareFakeTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    arguments.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    // The bytes and not the state: a refused change must not even rewrite the file with the same
    // content in another layout.
    const QByteArray before = contentOf(m_file);
    const Result result = run(QStringList("fake") + arguments);
    VERIFY_RESULT(result, status);
    QCOMPARE(result.err, QString(err).replace("@FILE@", m_file));
    if (status != 0) {
        QCOMPARE(contentOf(m_file), before);
    }
}

// Changes made at the same time by several programs are all kept.
void KaldoHardwareFakeTest::changesAtOnce()
{
    // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < 8; ++i) {
        processes.emplace_back(new QProcess);
        processes.back()->setProcessEnvironment(plainEnvironment());
        // One argument fills both places of %1, so the programs set key0=0 to key7=7. As each has
        // its own key, a program that writes back a file it read before another one's change would
        // lose that key, and the test would see it missing.
        KaldoTest::startProgram(*processes.back(), QStringLiteral(KALDO_HARDWARE), {"fake", "set", m_file, "computer", QStringLiteral("key%1=%1").arg(i)});
    }
    // Waits only after all eight are started. Waiting in the loop above would run them one after
    // the other, and they could not get in each other's way.
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    const QStringList state = stateOf(m_file, "computer");
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(state.contains(QStringLiteral("key%1=%1").arg(i)), qPrintable(state.join(", ")));
    }
}

// A session of the fake backend, driven by fake: the machine at the start,
// and each step as it happened.
void KaldoHardwareFakeTest::recordsASession()
{
    // Only the path: the folder is not made here, as a recording goes into a new or an empty one.
    const QString folder = m_dir->filePath("session");
    QProcess monitor;
    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KALDO_FAKEHW_WATCH", "1");
    monitor.setProcessEnvironment(environment);
    KaldoTest::startProgram(monitor, QStringLiteral(KALDO_HARDWARE), {"--machine", m_file, "monitor", "--record", folder});
    // waitForReadyRead() answers for the current read channel only, and the note comes on the
    // error output. With the default channel the loop below would wait for the wrong one.
    monitor.setReadChannel(QProcess::StandardError);
    QByteArray note;
    // The note can arrive in pieces, so they are gathered until it is complete. The loop also ends
    // when nothing comes for 30 seconds or the monitor ends, and the check after it then shows
    // what there was. No change is made before the note, since the recording could miss it.
    while (!note.contains("interrupt (Ctrl+C) to stop") && monitor.waitForReadyRead(30000)) {
        note += monitor.readAllStandardError();
    }
    QVERIFY2(note.contains("interrupt (Ctrl+C) to stop"), note.constData());
    // The start of the session must already be on disk when the note is out, and it must be the
    // machine before any change.
    QCOMPARE(udisOf(folder + "/machine.xml"), udisOf(laptop()));

    // Reads the file anew at each call, as the monitor goes on writing it while the test polls.
    const auto timeline = [&folder] { return QString::fromUtf8(contentOf(folder + "/timeline.xml")); };
    const QStringList changes[] = {
        {"plug", m_file, "--udi", prefix + "stick", "--property", "name=Stick", "--property", "parent=" + prefix + "computer", "--property",
         "interfaces=StorageVolume,StorageAccess"},
        {"set", m_file, "stick", "isMounted=true"},
        {"set", m_file, "acpi_BAT0", "currentLevel=40000"},
        {"raise", m_file, "acpi_BAT0", "overheat", "fan stopped"},
        {"unplug", m_file, "stick"},
    };
    // What to look for after the change of the same index; the two lists must stay in step.
    // Setting isMounted=true is recorded as "<mount" and not as a set, so the first "<set" is that
    // of the battery. "<unplug" does not contain "<plug", so each of the five texts first appears
    // with its own change.
    const char *const steps[] = {"<plug", "<mount", "<set", "<condition", "<unplug"};
    for (int i = 0; i < 5; ++i) {
        const Result change = run(QStringList("fake") + changes[i]);
        VERIFY_RESULT(change, 0);
        // The next change waits until this one is in the timeline. Otherwise the monitor could
        // meet two changes at once, and neither their number nor their order as steps would be
        // certain.
        QTRY_VERIFY2_WITH_TIMEOUT(timeline().contains(QLatin1String(steps[i])), qPrintable(timeline()), 20000);
    }
    monitor.terminate();
    QVERIFY(monitor.waitForFinished(30000));
    QCOMPARE(monitor.exitCode(), 0);

    const Kaldo::Backends::Fake::Timeline recorded = Kaldo::Backends::Fake::Timeline::read(contentOf(folder + "/timeline.xml"));
    QVERIFY(recorded.isLoaded());
    QStringList told;
    qint64 time = 0;
    for (const Kaldo::Backends::Fake::TimelineStep &step : recorded.steps()) {
        // Steps may share a time but must not go back in time; check reports an earlier time as an
        // error.
        QVERIFY(step.time >= time);
        time = step.time;
        QStringList properties;
        for (const auto &property : step.properties) {
            properties.append(property.first + "=" + property.second);
        }
        // Kind, device, then properties or the name and text of an event. A step with none of
        // these keeps the space after the device, hence "mount stick " and "unplug stick " in the
        // expected list.
        told.append(Kaldo::Backends::Fake::TimelineStep::elementName(step.kind) + " " + step.udi.mid(prefix.size()) + " " + properties.join(",")
                    + step.name + (step.text.isEmpty() ? QString() : ": " + step.text));
    }
    // The plug step holds what an application sees of the device: values the command did not give,
    // such as isMounted=false and size=0, and the interfaces in another order than they were
    // typed. The level is recorded as 77 and not 40000, which agrees with a whole percentage of
    // lastFullLevel: 40000 * 100 / 51500 is 77.67, cut to 77.
    QCOMPARE(told, (QStringList{"plug stick parent=" + prefix + "computer,name=Stick,interfaces=StorageAccess,StorageVolume,isMounted=false,isIgnored=false,"
                                "isEncrypted=false,size=0",
                                "mount stick ", "set acpi_BAT0 currentLevel=77", "condition acpi_BAT0 overheat: fan stopped", "unplug stick "}));
    // What monitor writes must pass the tool's own check, the machine and the timeline together.
    const Result check = run({"check", folder});
    VERIFY_RESULT(check, 0);
}

void KaldoHardwareFakeTest::recordsIntoANewFolderOnly()
{
    // The folder holds the laptop.xml that init() put there, so it is not empty. The tool must
    // refuse at once: a monitor that started would not end by itself.
    const Result result = run({"--machine", m_file, "monitor", "--record", m_dir->path()});
    VERIFY_RESULT(result, 1);
    QCOMPARE(result.err, "kaldo-hardware: " + m_dir->path() + " is not empty: a recording goes into a new folder, or an empty one\n");
}

void KaldoHardwareFakeTest::replays_data()
{
    QTest::addColumn<QString>("speed");
    // The same recording and the same expected log for each pace. Speed 0 does not wait between
    // steps, so this row is the one to show steps that are lost or run together.
    QTest::newRow("as fast as the program takes it") << "0";
    QTest::newRow("ten times as fast as recorded") << "10";
    QTest::newRow("as recorded") << "1";
}

// The program sees every step, in order, whatever the pace.
void KaldoHardwareFakeTest::replays()
{
    QFETCH(QString, speed);
    const Result result = run(QStringList{"replay", recording(), "--speed", speed, "--"} + signalLog());
    VERIFY_RESULT(result, 0);
    // The split drops the empty part after the last newline. The first line of the log is the
    // program's start; the other four come from the steps, of which there are six, so not every
    // step makes a line.
    QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), replayedLog);
    // The recording is not changed: the program has a copy.
    QCOMPARE(stateOf(recording() + "/machine.xml", "battery").filter("currentLevel"), QStringList{"currentLevel=80"});
}

void KaldoHardwareFakeTest::replaysOnEnter()
{
    // One Enter for each of the six steps, after which the input ends. A recording with more steps
    // needs more of them here.
    const Result result = runWith(QStringList{"replay", recording(), "--steps", "--"} + signalLog(), {}, QByteArray("\n").repeated(6));
    VERIFY_RESULT(result, 0);
    QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), replayedLog);
    // Looks for single notes and not the whole text, since the error output has a note for the
    // other steps too. The step's number, its time in seconds and its change are all part of the
    // expected words.
    QVERIFY2(result.err.contains("kaldo-hardware: note: step 1 of 6 at 0.100 s: plug /org/zorv/kaldo/fakehw/stick; press Enter\n"), qPrintable(result.err));
    QVERIFY2(result.err.contains("kaldo-hardware: note: step 4 of 6 at 0.400 s: set /org/zorv/kaldo/fakehw/battery currentLevel=79; press Enter\n"),
             qPrintable(result.err));
}

// Three dots in an expected text stand for words the test does not fix: at the end only the
// beginning is compared, at the start only the end. A text without them is compared whole.
void KaldoHardwareFakeTest::replayFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    // (Under an emulator the machine's own shell says that it cannot preload the emulator's shim first.)
    QTest::newRow("the program's status") << QStringList{"replay", recording(), "--", "sh", "-c", "exit 3"} << 3
                                          << "...kaldo-hardware: note: the program ended after 0 of 6 steps\n";
    QTest::newRow("no program") << QStringList{"replay", recording()} << 2 << "kaldo-hardware: replay needs a PROGRAM to run, after --\nTry 'kaldo-hardware replay --help'.\n";
    // The reason after the colon is left open, as its words can differ between systems.
    QTest::newRow("a program that is not there") << QStringList{"replay", recording(), "--", "/nonexistent/program"} << 1
                                                 << "kaldo-hardware: cannot run /nonexistent/program: ...";
    QTest::newRow("a negative speed") << QStringList{"replay", recording(), "--speed", "-1", "--", "true"} << 2
                                      << "kaldo-hardware: --speed takes a number from 0, not '-1'\nTry 'kaldo-hardware replay --help'.\n";
    QTest::newRow("speed and steps") << QStringList{"replay", recording(), "--speed", "2", "--steps", "--", "true"} << 2
                                     << "kaldo-hardware: --speed and --steps exclude each other\nTry 'kaldo-hardware replay --help'.\n";
    QTest::newRow("no recording") << QStringList{"replay", "nowhere", "--", "true"} << 1 << "kaldo-hardware: cannot read nowhere/timeline.xml: No such file or directory\n";
}

void KaldoHardwareFakeTest::replayFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    const Result result = run(arguments);
    VERIFY_RESULT(result, status);
    // The end is looked at first, so dots at both ends are not supported: those at the start would
    // be compared as text.
    if (err.endsWith("...")) {
        QVERIFY2(result.err.startsWith(err.chopped(3)), qPrintable(result.err));
    } else if (err.startsWith("...")) {
        QVERIFY2(result.err.endsWith(err.mid(3)), qPrintable(result.err));
    } else {
        QCOMPARE(result.err, err);
    }
}

// A finding is line, column, severity and text, in the order the tool prints them. The positions
// count from 1 in the content of the row, so moving or rewording an element there changes the
// expected numbers.
void KaldoHardwareFakeTest::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("findings");

    // A wrong value is reported where the text begins, a wrong key where its element begins.
    // '<property key="setupError">' is 27 characters long, so 'Busy' is at column 28, while the
    // finding on ejectDelay is at column 1.
    QTest::newRow("the keys of the outcomes") << "machine.xml"
                                              << "<machine><device udi=\"/org/zorv/kaldo/fakehw/v\">\n"
                                                 "<property key=\"interfaces\">StorageAccess</property>\n"
                                                 "<property key=\"setupError\">Busy</property>\n"
                                                 "<property key=\"setupDelay\">soon</property>\n"
                                                 "<property key=\"ejectDelay\">5</property>\n"
                                                 "</device></machine>\n"
                                              << QStringList{"3:28: error: 'Busy' is not a word of 'setupError': it reads as the fall-back; the words are NoError, "
                                                             "UnauthorizedOperation, DeviceBusy, OperationFailed, UserCanceled, InvalidOption, MissingDriver",
                                                             "4:28: error: 'soon' of 'setupDelay' is not a decimal integer: it reads as 0",
                                                             "5:1: warning: key 'ejectDelay' is read only by OpticalDrive, which 'interfaces' does not name"};
    // Serials have to grow within a device: the second condition repeats serial 2 and is reported,
    // although its name differs. The first condition is in order and has no finding.
    QTest::newRow("the state of the test surface") << "machine.xml"
                                                   << "<machine><device udi=\"/org/zorv/kaldo/fakehw/v\">\n"
                                                      "<property key=\"name\">V</property>\n"
                                                      "<lock reason=\"x\">in use</lock>\n"
                                                      "<condition serial=\"2\" name=\"a\"/>\n"
                                                      "<condition serial=\"2\" name=\"b\"/>\n"
                                                      "<done serial=\"3\" action=\"mount\"/>\n"
                                                      "<done serial=\"x\" action=\"setup\" error=\"DeviceBusy\"/>\n"
                                                      "</device></machine>\n"
                                                   << QStringList{"3:1: warning: attribute 'reason' of 'lock' is ignored",
                                                                  "5:1: error: serial 2 is not greater than the device's serial before (2): a watching application "
                                                                  "takes it for one it has seen",
                                                                  "6:1: error: action 'mount' of 'done' is none: it is not read; the actions are setup, teardown, eject",
                                                                  "7:1: error: serial 'x' of 'done' is no number from 1: it is not read"};
    // A step that is too early moves to the time of the step before, and the next one is compared
    // with that. After 10, the time 5 is taken as 10, so 6 is an error as well although it is
    // greater than 5. The last step shows that one element can have two findings.
    QTest::newRow("a timeline") << "timeline.xml"
                                << "<timeline version=\"1\">\n"
                                   "<plug time=\"10\" udi=\"/org/zorv/kaldo/fakehw/s\"><property key=\"interfaces\">Battery</property></plug>\n"
                                   "<set time=\"5\" udi=\"/org/zorv/kaldo/fakehw/s\"><property key=\"currentLevel\">x</property></set>\n"
                                   "<done udi=\"/org/zorv/kaldo/fakehw/s\" time=\"6\" action=\"setp\"/>\n"
                                   "<frob/>\n"
                                   "</timeline>\n"
                                << QStringList{"3:1: error: time '5' is earlier than that of the step before: the step is taken at that time",
                                               "3:75: error: 'x' of 'currentLevel' is not a decimal integer: it reads as 0",
                                               "4:1: error: time '6' is earlier than that of the step before: the step is taken at that time",
                                               "4:1: error: action 'setp' is none: the step is not replayed; did you mean 'setup'?",
                                               "5:1: warning: element 'frob' is ignored: a timeline holds the steps plug, unplug, set, mount, unmount, condition and done, "
                                               "and a step its 'property' and 'remove' elements"};
    // A version the tool does not read gives this one finding and nothing about the content.
    QTest::newRow("a later timeline") << "timeline.xml" << "<timeline version=\"2\"/>\n"
                                      << QStringList{"1:1: error: timeline version 2 is not one this tool reads (it reads version 1)"};
}

void KaldoHardwareFakeTest::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QStringList, findings);
    const QString path = m_dir->filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    // Closing writes out what QFile still buffers; the tool, another process, could otherwise read
    // an empty or a cut file.
    file.close();
    const Result result = run({"check", path});
    QStringList found = result.out.split('\n', Qt::SkipEmptyParts);
    // Each finding begins with the path of the file, which is another one in each run as the
    // folder is temporary. The path is escaped because a dot in it would otherwise match any
    // character.
    found.replaceInStrings(QRegularExpression("^" + QRegularExpression::escape(path) + ":"), QString());
    QCOMPARE(found, findings);
}

// Runs the tests with a QCoreApplication, so this program itself needs no display; the tool and
// the QML program run as processes of their own.
QTEST_GUILESS_MAIN(KaldoHardwareFakeTest)

#include "tst_kaldohardwarefake.moc"
