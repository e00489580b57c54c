// SPDX-License-Identifier: MIT
// replay: runs a program on a recorded session. The program gets a working
// copy of the recorded machine in KALDO_FAKEHW, and KALDO_FAKEHW_WATCH=1, so
// that its fake backend follows the copy; the steps of the timeline are
// applied to the copy one at a time, at the recorded pace (or faster, or on
// Enter), each only once the program has read the step before: its fake
// backend then gives it the signals of each step, in order.

#include "commands.h"
#include "machinecheck.h"
#include "machineedit.h"

#include "timeline_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

using Kaldo::Backends::Fake::Timeline;
using Kaldo::Backends::Fake::TimelineStep;
using Tool::Text;

namespace
{
// SIGINT and SIGTERM end the program, and with it the replay, through the
// event loop: the handler only writes to a socket that the loop watches.
int signalSockets[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    if (::write(signalSockets[0], &byte, 1) < 0) {
        // Nothing to do about it in a signal handler.
    }
}

// A step as a person reads it: "set /org/zorv/kaldo/fakehw/acpi_BAT0 currentLevel=79".
QString describe(const TimelineStep &step)
{
    QStringList parts{TimelineStep::elementName(step.kind), Tool::printable(step.udi)};
    if (step.kind != TimelineStep::Plug) {
        for (const auto &property : step.properties) {
            parts.append(Tool::printable(property.first + QLatin1Char('=') + property.second));
        }
        for (const QString &key : step.removed) {
            parts.append(QLatin1Char('-') + Tool::printable(key));
        }
    }
    if (step.kind == TimelineStep::Condition) {
        parts.append(Tool::printable(step.name));
    } else if (step.kind == TimelineStep::Done) {
        parts.append(Kaldo::Backends::Fake::fakeActionName(step.action) + QLatin1Char(' ') + Kaldo::Backends::Fake::fakeErrorWords.wordOf(step.error));
    }
    return parts.join(QLatin1Char(' '));
}

// What a step changes in the machine description.
void apply(MachineEdit &edit, const TimelineStep &step)
{
    using Kaldo::Backends::Fake::DeviceKeys::isMounted;
    switch (step.kind) {
    case TimelineStep::Plug:
        edit.unplug(step.udi);
        edit.plug(step.udi, MachineEdit::Properties(step.properties.begin(), step.properties.end()));
        return;
    case TimelineStep::Unplug:
        edit.unplug(step.udi);
        return;
    case TimelineStep::Set:
    case TimelineStep::Mount:
    case TimelineStep::Unmount:
        for (const QString &key : step.removed) {
            edit.remove(step.udi, key);
        }
        for (const auto &property : step.properties) {
            edit.set(step.udi, property.first, property.second);
        }
        if (step.kind != TimelineStep::Set) {
            edit.set(step.udi, isMounted.key(), step.kind == TimelineStep::Mount ? QStringLiteral("true") : QStringLiteral("false"));
        }
        return;
    case TimelineStep::Condition:
        edit.raise(step.udi, step.name, step.text);
        return;
    case TimelineStep::Done:
        edit.done(step.udi, step.action, step.error, step.text);
        return;
    }
}

class Replay : public QObject
{
public:
    Replay(const QVector<TimelineStep> &steps, MachineEdit &edit, const QString &machineFile, double speed, bool onEnter)
        : m_steps(steps)
        , m_edit(edit)
        , m_machineFile(machineFile)
        , m_speed(speed)
        , m_onEnter(onEnter)
    {
    }

    ~Replay() override
    {
        if (m_reads >= 0) {
            ::close(m_reads);
        }
    }

    /** Watches the program's reads of the machine description; false, with the reason said, when it cannot. */
    bool watchReads()
    {
        m_reads = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_reads < 0 || inotify_add_watch(m_reads, QFile::encodeName(QFileInfo(m_machineFile).absolutePath()).constData(), IN_OPEN | IN_MOVED_TO) < 0) {
            Tool::error(Text::tr("cannot follow the reads of %1: %2").arg(m_machineFile, QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        auto *notifier = new QSocketNotifier(m_reads, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &Replay::takeReads);
        return true;
    }

    /** Runs @p program with @p arguments and replays; the program's exit status, or the replay's failure. */
    int run(const QString &program, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KALDO_FAKEHW"), m_machineFile);
        environment.insert(QStringLiteral("KALDO_FAKEHW_WATCH"), QStringLiteral("1"));
        // The recorded machine only.
        environment.remove(QStringLiteral("KALDO_BACKENDS"));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        // Enter is for the replay when it waits for it.
        m_program.setInputChannelMode(m_onEnter ? QProcess::ManagedInputChannel : QProcess::ForwardedInputChannel);
        connect(&m_program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &Replay::ended);
        m_program.start(program, arguments);
        if (!m_program.waitForStarted(-1)) {
            Tool::error(Text::tr("cannot run %1: %2").arg(program, m_program.errorString()));
            return Tool::Failure;
        }
        if (m_onEnter) {
            m_program.closeWriteChannel();
            m_enter = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(m_enter, &QSocketNotifier::activated, this, &Replay::entered);
        }
        m_slowProgram.setSingleShot(true);
        connect(&m_slowProgram, &QTimer::timeout, this, [this] {
            Tool::note(m_next == 0 ? Text::tr("waiting for the program to read the machine description")
                                   : Text::tr("waiting for the program to take step %1").arg(m_next));
        });
        m_slowProgram.start(5000);
        m_due.setSingleShot(true);
        connect(&m_due, &QTimer::timeout, this, &Replay::writeNext);
        QCoreApplication::exec();
        return m_status;
    }

    int steps() const
    {
        return m_steps.size();
    }
    /** The steps the program read. */
    int taken() const
    {
        return m_waitingForRead ? std::max(m_next - 1, 0) : m_next;
    }

    /** Ends the program (and so the replay): the user interrupted. */
    void interrupt()
    {
        m_interrupted = true;
        m_program.terminate();
    }

private:
    // The program opened the machine description after the last write: what
    // it reads is that write, whatever it does afterwards. A read under way
    // at the write (a second look at the version before, say) ends after it,
    // and its end tells nothing: the program's opens are therefore taken
    // only once the queue of events has passed the write's own rename.
    void takeReads()
    {
        const QByteArray name = QFile::encodeName(QFileInfo(m_machineFile).fileName());
        bool read = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t size = ::read(m_reads, buffer, sizeof(buffer));
            if (size <= 0) {
                break;
            }
            for (ssize_t offset = 0; offset < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                if (event->len > 0 && qstrcmp(event->name, name.constData()) == 0) {
                    if (event->mask & IN_MOVED_TO) {
                        m_written = true;
                    } else if (m_written) {
                        read = true;
                    }
                }
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        if (!read || !m_waitingForRead) {
            return;
        }
        m_waitingForRead = false;
        m_slowProgram.stop();
        if (m_next == 0) {
            m_clock.start();
        }
        scheduleNext();
    }

    void scheduleNext()
    {
        if (m_next >= m_steps.size()) {
            // Every step is taken: the program ends when it will.
            return;
        }
        if (m_onEnter) {
            Tool::note(Text::tr("step %1 of %2 at %3 s: %4; press Enter")
                           .arg(m_next + 1)
                           .arg(m_steps.size())
                           .arg(QString::number(double(m_steps.at(m_next).time) / 1000, 'f', 3), describe(m_steps.at(m_next))));
            m_waitingForEnter = true;
            takeEnter();
            return;
        }
        const qint64 due = m_speed > 0 ? qint64(double(m_steps.at(m_next).time) / m_speed) : 0;
        m_due.start(int(qBound(qint64(0), due - m_clock.elapsed(), qint64(std::numeric_limits<int>::max()))));
    }

    // Each line on standard input is one Enter; they may come faster than the steps.
    void entered()
    {
        char bytes[256];
        const ssize_t size = ::read(STDIN_FILENO, bytes, sizeof(bytes));
        if (size <= 0) {
            // No more Enter to come: the rest as fast as the program takes it.
            m_enter->deleteLater();
            m_enter = nullptr;
            m_inputEnded = true;
            takeEnter();
            return;
        }
        m_enters += int(std::count(bytes, bytes + size, '\n'));
        takeEnter();
    }

    void takeEnter()
    {
        if (!m_waitingForEnter) {
            return;
        }
        if (m_enters > 0) {
            --m_enters;
        } else if (!m_inputEnded) {
            return;
        }
        m_waitingForEnter = false;
        writeNext();
    }

    void writeNext()
    {
        // Opens before this write belong to the step before.
        takeReads();
        apply(m_edit, m_steps.at(m_next));
        QString reason;
        if (!Tool::writeFileAtomically(m_machineFile, m_edit.content(), &reason)) {
            Tool::error(Text::tr("cannot write %1: %2").arg(m_machineFile, reason));
            m_failed = true;
            m_program.terminate();
            return;
        }
        ++m_next;
        m_written = false;
        m_waitingForRead = true;
        m_slowProgram.start(5000);
    }

    void ended(int exitCode, QProcess::ExitStatus exitStatus)
    {
        m_status = exitStatus == QProcess::NormalExit ? exitCode : int(Tool::Failure);
        if (m_failed) {
            m_status = Tool::Failure;
        } else if (taken() < m_steps.size() && !m_interrupted) {
            Tool::note(Text::tr("the program ended after %1 of %2 steps").arg(taken()).arg(m_steps.size()));
        }
        QCoreApplication::quit();
    }

    QVector<TimelineStep> m_steps;
    MachineEdit &m_edit;
    QString m_machineFile;
    double m_speed;
    bool m_onEnter;
    QProcess m_program;
    int m_reads = -1;
    QSocketNotifier *m_enter = nullptr;
    QTimer m_due;
    QTimer m_slowProgram;
    QElapsedTimer m_clock;
    // The next step to write; whether the program is yet to read the last written.
    int m_next = 0;
    bool m_waitingForRead = true;
    // Whether the events read so far reach the last write (the first copy is
    // there before the watch).
    bool m_written = true;
    bool m_waitingForEnter = false;
    // Enters pressed and not yet taken by a step.
    int m_enters = 0;
    bool m_inputEnded = false;
    bool m_interrupted = false;
    bool m_failed = false;
    int m_status = 0;
};
}

int runReplay(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DIR"), Text::tr("The recording: a folder that monitor --record wrote."));
    parser.addPositionalArgument(QStringLiteral("PROGRAM"), Text::tr("The program to run on it, with its arguments, after --."));
    const int status = Tool::parse(parser, args, QStringLiteral("DIR -- PROGRAM [ARGUMENTS]"),
                                   Text::tr("Runs PROGRAM on the recorded session DIR: with KALDO_FAKEHW naming a working\n"
                                            "copy of the recorded machine and KALDO_FAKEHW_WATCH=1, so that its fake backend\n"
                                            "follows the copy, and KALDO_BACKENDS unset. The steps of the timeline are\n"
                                            "applied to the copy at the recorded pace, counted from the program's first read\n"
                                            "of it, and each only once the program has read the one before: it sees the\n"
                                            "signals of every step, in order. --json writes, after the program has ended,\n"
                                            "how many steps it took. Exit status: the program's; 1 when a signal ended it,\n"
                                            "the recording has an error or the program cannot be run; 2 on usage errors."));
    if (status >= 0) {
        return status;
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2) {
        return Tool::usageError(arguments.isEmpty() ? Text::tr("replay needs a DIR and a PROGRAM") : Text::tr("replay needs a PROGRAM to run, after --"),
                                args.command);
    }
    const bool onEnter = parser.isSet(QStringLiteral("steps"));
    double speed = 1;
    if (parser.isSet(QStringLiteral("speed"))) {
        bool ok = false;
        speed = parser.value(QStringLiteral("speed")).toDouble(&ok);
        if (!ok || speed < 0 || qIsInf(speed)) {
            return Tool::usageError(Text::tr("--speed takes a number from 0, not '%1'").arg(parser.value(QStringLiteral("speed"))), args.command);
        }
        if (onEnter) {
            return Tool::usageError(Text::tr("--speed and --steps exclude each other"), args.command);
        }
    }
    const QString dir = arguments.takeFirst();
    const QString program = arguments.takeFirst();

    // The recording as check judges it: an error is a step that would not
    // be replayed as recorded.
    const QString machinePath = QDir(dir).filePath(QStringLiteral("machine.xml"));
    const QString timelinePath = QDir(dir).filePath(QStringLiteral("timeline.xml"));
    QByteArray machineContent;
    QList<Finding> findings = checkMachineFile(machinePath, &machineContent);
    QFile timelineFile(timelinePath);
    if (!timelineFile.open(QIODevice::ReadOnly)) {
        Tool::error(Text::tr("cannot read %1: %2").arg(timelinePath, timelineFile.errorString()));
        return Tool::Failure;
    }
    const QByteArray timelineContent = timelineFile.readAll();
    const QSharedPointer<const Kaldo::Backends::Fake::MachineDescription> machine = Kaldo::Backends::Fake::MachineDescription::read(machinePath);
    bool errors = false;
    for (const auto &file : {std::make_pair(machinePath, findings), std::make_pair(timelinePath, checkTimeline(timelineContent, machine->isLoaded() ? machine.data() : nullptr))}) {
        for (const Finding &finding : file.second) {
            if (finding.error) {
                errors = true;
                Tool::error(finding.line > 0 ? QStringLiteral("%1:%2:%3: %4").arg(file.first).arg(finding.line).arg(finding.column).arg(finding.message)
                                             : QStringLiteral("%1: %2").arg(file.first, finding.message));
            }
        }
    }
    if (errors) {
        Tool::error(Text::tr("the recording %1 has errors: it is not replayed").arg(dir));
        return Tool::Failure;
    }

    QTemporaryDir work;
    MachineEdit edit;
    QString reason;
    const QString copy = work.filePath(QStringLiteral("machine.xml"));
    if (!work.isValid() || !edit.loadContent(machineContent, &reason) || !Tool::writeFileAtomically(copy, machineContent, &reason)) {
        Tool::error(Text::tr("cannot make a working copy of %1: %2").arg(machinePath, work.isValid() ? reason : work.errorString()));
        return Tool::Failure;
    }

    Replay replay(Timeline::read(timelineContent).steps(), edit, copy, speed, onEnter);
    if (!replay.watchReads()) {
        return Tool::Failure;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        Tool::error(Text::tr("cannot watch for interruptions: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return Tool::Failure;
    }
    QSocketNotifier interrupted(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, &replay, [&replay] { replay.interrupt(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const int result = replay.run(program, arguments);
    if (parser.isSet(Tool::jsonOption())) {
        Tool::writeJson(QJsonObject{{QStringLiteral("recording"), dir},
                                    {QStringLiteral("steps"), replay.steps()},
                                    {QStringLiteral("taken"), replay.taken()},
                                    {QStringLiteral("status"), result}});
    }
    return result;
}
