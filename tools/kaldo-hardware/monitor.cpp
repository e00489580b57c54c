// SPDX-License-Identifier: MIT
// monitor: what happens to the devices, as it happens: one line for each
// device added or removed, each change of a device's raw properties and of
// the figures of its interfaces, each mount and unmount and each condition a
// device raises, with the time, until the program is interrupted.

#include "commands.h"
#include "deviceview.h"
#include "recorder.h"

#include "timeline_p.h"

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
using Tool::Text;

// SIGINT and SIGTERM end the monitor through the event loop: the handler
// only writes to a socket that the loop watches.
int signalSockets[2] = {-1, -1};

// Limited to write(), which may be called in a signal handler; Qt's functions may not. The value
// of the byte means nothing, its arrival wakes the event loop. The sockets must exist before this
// is installed as a handler.
void onSignal(int)
{
    const char byte = 1;
    if (::write(signalSockets[0], &byte, 1) < 0) {
        // Nothing to do about it in a signal handler.
    }
}

// Calls back with the property of an interface object whose change signal
// came: one receiver for every property that announces its changes.
class PropertyWatch : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the interface object, so it goes when that goes and the callback never
    // outlives the object it is about.
    PropertyWatch(Kaldo::DeviceInterface *iface, const std::function<void(const QMetaProperty &)> &changed)
        : QObject(iface)
        , m_changed(changed)
    {
        const QMetaObject *meta = iface->metaObject();
        // Notify signals are known only at run time as QMetaMethod, and the matching connect()
        // needs the slot in the same form. The slot takes no arguments, so it fits a signal with
        // any parameters.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("notified()"));
        // Several properties may share one notify signal. It is connected once, because notified()
        // already goes through all properties of the signal: two connections for two properties
        // would give four callbacks instead of two.
        QSet<int> connected;
        // Starts after the properties of QObject itself, so a change of objectName is not taken
        // for one of the device.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal() && !connected.contains(property.notifySignalIndex())) {
                connected.insert(property.notifySignalIndex());
                connect(iface, property.notifySignal(), this, slot);
            }
        }
    }

public Q_SLOTS:
    // Works only when a signal calls it: sender() and senderSignalIndex() are what tell which
    // object and which signal it was.
    void notified()
    {
        const QMetaObject *meta = sender()->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            // A property without a notify signal has the index -1, which no signal that arrives
            // has. There is no break, since further properties may share the signal.
            if (meta->property(i).notifySignalIndex() == senderSignalIndex()) {
                m_changed(meta->property(i));
            }
        }
    }

private:
    std::function<void(const QMetaProperty &)> m_changed;
};

namespace Fake = Kaldo::Backends::Fake;

/**
 * A session recorded as it happens: the machine at the start, as record
 * writes it, then each step of the timeline, the whole timeline written
 * anew after each (at once, as a file an application may read meanwhile),
 * so that the folder holds a recording that replays whenever the monitor
 * stops.
 */
class Session
{
public:
    explicit Session(const QString &folder)
        : m_folder(folder)
    {
    }

    /** Writes the machine as it is; false, with the reason said, when it cannot. */
    bool start(const QString &backends)
    {
        // The properties kept here are what changed() later compares with, so they have to be the
        // very ones that machine.xml is written from.
        for (const Recorded &device : m_recorder.run()) {
            m_devices.insert(device.udi, device.properties);
        }
        // Started once the machine has been read, so that the times of the steps count from the
        // state in machine.xml.
        m_clock.start();
        QList<Recorded> devices;
        for (auto it = m_devices.constBegin(); it != m_devices.constEnd(); ++it) {
            devices.append(Recorded{it.key(), it.value()});
        }
        // The machine is written first, and the timeline only if that succeeded. The timeline is
        // still empty, but the folder holds both files before the first step comes.
        return write(QStringLiteral("machine.xml"), machineXml(devices, backends, QStringLiteral("monitor"))) && write(QStringLiteral("timeline.xml"), Fake::Timeline::write(m_steps));
    }

    /** Says what the format could not hold exactly. */
    void finish()
    {
        m_recorder.noteLosses();
    }

    bool failed() const
    {
        return m_failed;
    }

    void added(const Kaldo::Device &device)
    {
        // The properties go both into m_devices, as the base for later comparisons, and into the
        // step, which has to describe the whole device because machine.xml does not hold it.
        const Recorded recorded = m_recorder.record(device);
        m_devices.insert(recorded.udi, recorded.properties);
        Fake::TimelineStep step = stepAt(Fake::TimelineStep::Plug, recorded.udi);
        for (const auto &property : recorded.properties) {
            step.properties.append({property.first, property.second});
        }
        append(step);
    }

    void removed(const QString &udi)
    {
        // The device has gone, so its recorded UDI comes from the recorder and not from the
        // device. A device that is not among the recorded ones leaves no step.
        const QString recordedUdi = m_recorder.recordedUdi(udi);
        if (m_devices.remove(recordedUdi) > 0) {
            append(stepAt(Fake::TimelineStep::Unplug, recordedUdi));
        }
    }

    /** Anything of the device may have changed: what did is a step. */
    void changed(const Kaldo::Device &device)
    {
        if (!device.isValid()) {
            return;
        }
        const Recorded now = m_recorder.record(device);
        // Without an earlier state there is nothing to compare with, so a device that was neither
        // there at the start nor added gives no step.
        const auto known = m_devices.find(now.udi);
        if (known == m_devices.end()) {
            return;
        }
        // Holds the old properties, and each one still present is struck out below; what is left
        // has been removed. From A=1, B=2, C=3 to A=1, B=5, the step sets B to 5 and C remains as
        // removed.
        QMap<QString, QString> before;
        for (const auto &property : *known) {
            before.insert(property.first, property.second);
        }
        *known = now.properties;
        // A change of the mount state turns the step into a mount or an unmount. Other properties
        // that changed at the same time travel in the same step.
        Fake::TimelineStep step = stepAt(Fake::TimelineStep::Set, now.udi);
        const QString isMounted = Fake::DeviceKeys::isMounted.key();
        for (const auto &property : now.properties) {
            const auto old = before.constFind(property.first);
            if (old != before.constEnd() && *old == property.second) {
                before.remove(property.first);
                continue;
            }
            before.remove(property.first);
            // The kind of the step carries the mount state, so this key is not listed among the
            // properties as well.
            if (property.first == isMounted) {
                step.kind = Fake::FakeKey::toBool(property.second) ? Fake::TimelineStep::Mount : Fake::TimelineStep::Unmount;
            } else {
                step.properties.append({property.first, property.second});
            }
        }
        step.removed = before.keys();
        // A device that no longer has the key at all counts as unmounted, and the key is taken out
        // of the list of removed properties for the same reason as above.
        if (step.removed.removeAll(isMounted) > 0 && step.kind == Fake::TimelineStep::Set) {
            step.kind = Fake::TimelineStep::Unmount;
        }
        // One change may be announced by several signals, and each leads here. The first writes
        // the step and updates the known state; the others then find no difference and add
        // nothing.
        if (step.kind != Fake::TimelineStep::Set || !step.properties.isEmpty() || !step.removed.isEmpty()) {
            append(step);
        }
    }

    void condition(const QString &udi, const QString &condition, const QString &reason)
    {
        // There is no state to compare with, so a condition raised twice gives two steps.
        Fake::TimelineStep step = stepAt(Fake::TimelineStep::Condition, m_recorder.recordedUdi(udi));
        step.name = condition;
        step.text = reason;
        append(step);
    }

    void done(const QString &udi, Fake::FakeAction action, Kaldo::ErrorType error, const QVariant &errorData)
    {
        Fake::TimelineStep step = stepAt(Fake::TimelineStep::Done, m_recorder.recordedUdi(udi));
        step.action = action;
        step.error = error;
        // Error data that has no text form becomes an empty string.
        step.text = errorData.toString();
        append(step);
    }

private:
    Fake::TimelineStep stepAt(Fake::TimelineStep::Kind kind, const QString &udi) const
    {
        Fake::TimelineStep step;
        step.kind = kind;
        step.udi = udi;
        // Milliseconds since start(), taken when the step is made and not when it is written.
        step.time = m_clock.elapsed();
        return step;
    }

    void append(const Fake::TimelineStep &step)
    {
        m_steps.append(step);
        // The result is not needed here, since write() itself reports a failure and ends the event
        // loop.
        write(QStringLiteral("timeline.xml"), Fake::Timeline::write(m_steps));
    }

    bool write(const QString &name, const QByteArray &content)
    {
        // After one failure nothing more is written, so the error is said once and not again for
        // every later step.
        if (m_failed) {
            return false;
        }
        const QString path = QDir(m_folder).filePath(name);
        QString reason;
        if (!Tool::writeFileAtomically(path, content, &reason)) {
            Tool::error(Text::tr("cannot write %1: %2").arg(path, reason));
            m_failed = true;
            // Makes exec() in runMonitor() return Failure. During start() the event loop is not
            // running yet and this does nothing; there the returned false ends the program.
            QCoreApplication::exit(Tool::Failure);
            return false;
        }
        return true;
    }

    QString m_folder;
    // The same recorder serves the start and the steps, because removed(), condition() and done()
    // ask it for the UDIs under which devices were recorded.
    Recorder m_recorder;
    // Each device's properties as last recorded, by its recorded UDI.
    QMap<QString, QList<std::pair<QString, QString>>> m_devices;
    QVector<Fake::TimelineStep> m_steps;
    QElapsedTimer m_clock;
    bool m_failed = false;
};

// Turns the signals of the notifier and of the devices' interfaces into lines through report(),
// and passes them to the session when there is one. The connections hold a pointer to this object,
// so it must stay where it was made.
class Monitor
{
public:
    Monitor(bool json, Session *session)
        : m_json(json)
        , m_session(session)
    {
        QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &m_context, [this](const QString &udi) {
            // Watched first, so that the device's names are known by the time its line is written.
            watch(Kaldo::Device(udi));
            if (m_session) {
                m_session->added(Kaldo::Device(udi));
            }
            report(QStringLiteral("added"), udi, QString(), QJsonObject());
        });
        QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &m_context, [this](const QString &udi) {
            if (m_session) {
                m_session->removed(udi);
            }
            // The line comes before the device is forgotten: report() still needs the names in
            // m_names, which can no longer be read from the device.
            report(QStringLiteral("removed"), udi, QString(), QJsonObject());
            m_devices.remove(udi);
            m_names.remove(udi);
        });
        // Devices already present are watched but not reported as added; a recording has them in
        // machine.xml.
        for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
            watch(device);
        }
    }

private:
    // Keeps a handle, so that the device's interface objects, and the connections to them, live.
    void watch(const Kaldo::Device &device)
    {
        m_devices.insert(device.udi(), device);
        // The interfaces are asked of the handle in the hash, not of the argument, which may be a
        // temporary. The reference holds only while the hash is unchanged, so the connections
        // below capture the UDI and look the device up again.
        Kaldo::Device &kept = m_devices[device.udi()];
        const QString udi = device.udi();
        remember(kept);
        if (m_session) {
            recordOutcomes(kept);
        }
        if (auto *generic = kept.asInterface<Kaldo::GenericInterface>()) {
            // The interface object is also the context, so the connection ends together with it.
            QObject::connect(generic, &Kaldo::GenericInterface::propertyChanged, generic, [this, udi](const QMap<QString, int> &changes) {
                recordChange(udi);
                // Indexed by the number that the signal gives for each key, so the order matters:
                // 1 gives "added". A number outside 0 to 2 is shown as it is, so 7 gives "7".
                static const char *const kinds[] = {"modified", "added", "removed"};
                QStringList text;
                QJsonObject json;
                for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
                    const QString kind = it.value() >= 0 && it.value() < 3 ? QLatin1String(kinds[it.value()]) : QString::number(it.value());
                    text.append(Tool::printable(it.key()) + QStringLiteral(" (") + kind + QLatin1Char(')'));
                    json.insert(it.key(), kind);
                }
                // The text has the keys made printable, as "a (modified), b (added)"; the JSON has
                // them unchanged.
                report(QStringLiteral("changed"), udi, text.join(QLatin1String(", ")),
                       QJsonObject{{QStringLiteral("interface"), QStringLiteral("GenericInterface")}, {QStringLiteral("changes"), json}});
            });
            QObject::connect(generic, &Kaldo::GenericInterface::conditionRaised, generic, [this, udi](const QString &condition, const QString &reason) {
                if (m_session) {
                    m_session->condition(udi, condition, reason);
                }
                report(QStringLiteral("condition"), udi, Tool::printable(condition) + (reason.isEmpty() ? QString() : QStringLiteral(": ") + Tool::printable(reason)),
                       QJsonObject{{QStringLiteral("condition"), condition}, {QStringLiteral("reason"), reason}});
            });
        }
        if (auto *access = kept.asInterface<Kaldo::StorageAccess>()) {
            QObject::connect(access, &Kaldo::StorageAccess::accessibilityChanged, access, [this, udi, access](bool accessible) {
                recordChange(udi);
                if (accessible) {
                    report(QStringLiteral("mounted"), udi, Text::tr("at %1").arg(Tool::printable(access->filePath())),
                           QJsonObject{{QStringLiteral("filePath"), access->filePath()}});
                } else {
                    report(QStringLiteral("unmounted"), udi, QString(), QJsonObject());
                }
            });
        }
        // Every property of a typed interface that announces its changes
        // (a battery's figures), with its new value.
        for (Kaldo::DeviceInterface::Type type : DeviceView::offeredTypes(kept)) {
            Kaldo::DeviceInterface *iface = kept.asDeviceInterface(type);
            // Raw properties have their own signal with the changed keys, connected above, so the
            // generic interface is left out here.
            if (!iface || type == Kaldo::DeviceInterface::GenericInterface) {
                continue;
            }
            const QString typeName = Kaldo::DeviceInterface::typeToString(type);
            // Not kept anywhere, because the interface object owns it as its parent.
            new PropertyWatch(iface, [this, udi, iface, typeName](const QMetaProperty &property) {
                recordChange(udi);
                // Read when the signal arrives, since the watch passes on the property but not its
                // value. Two properties that share a signal give two lines.
                const QVariant value = property.read(iface);
                report(QStringLiteral("changed"), udi,
                       typeName + QLatin1Char('.') + QLatin1String(property.name()) + QStringLiteral(": ") + DeviceView::readableText(iface, property, value),
                       QJsonObject{{QStringLiteral("interface"), typeName},
                                   {QStringLiteral("property"), QLatin1String(property.name())},
                                   {QStringLiteral("value"), DeviceView::valueJson(property, value)}});
            });
        }
    }

    // The outcomes of the actions, for the recording; the monitor itself
    // starts none, but a program in its process may.
    void recordOutcomes(Kaldo::Device &device)
    {
        const QString udi = device.udi();
        // Makes a handler for one action: the outcome signals do not say which action they belong
        // to here, so it is bound when connecting. The handler uses m_session unchecked, which is
        // why watch() calls this function only with a session.
        const auto done = [this, udi](Fake::FakeAction action) {
            return [this, udi, action](Kaldo::ErrorType error, const QVariant &errorData) { m_session->done(udi, action, error, errorData); };
        };
        if (auto *access = device.asInterface<Kaldo::StorageAccess>()) {
            QObject::connect(access, &Kaldo::StorageAccess::setupDone, access, done(Fake::FakeAction::Setup));
            QObject::connect(access, &Kaldo::StorageAccess::teardownDone, access, done(Fake::FakeAction::Teardown));
        }
        if (auto *drive = device.asInterface<Kaldo::OpticalDrive>()) {
            QObject::connect(drive, &Kaldo::OpticalDrive::ejectDone, drive, done(Fake::FakeAction::Eject));
        }
    }

    // Called before the line is reported, for any kind of change; the session finds out by
    // comparison what has changed. Without a session it does nothing.
    void recordChange(const QString &udi)
    {
        if (m_session) {
            m_session->changed(m_devices.value(udi));
        }
    }

    // What a person knows a device by, beside its UDI: its product and its
    // device node, kept for when it has gone.
    void remember(const Kaldo::Device &device)
    {
        // A device that is no longer valid leaves the earlier names in place, and a valid one
        // replaces them, so a changed product shows in the next line.
        if (device.isValid()) {
            m_names.insert(device.udi(), {device.product(), DeviceView::deviceNode(device)});
        }
    }

    // Takes the JSON object by value, as it adds the fields common to all events to it. Only one
    // of the two forms is used: text for plain output, json with --json.
    void report(const QString &event, const QString &udi, const QString &text, QJsonObject json)
    {
        const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        remember(m_devices.value(udi));
        const std::pair<QString, QString> name = m_names.value(udi);
        if (m_json) {
            json.insert(QStringLiteral("time"), time);
            json.insert(QStringLiteral("event"), event);
            json.insert(QStringLiteral("udi"), udi);
            json.insert(QStringLiteral("product"), name.first);
            json.insert(QStringLiteral("node"), name.second);
            // The compact form has no line breaks of its own, so each line is one complete object
            // that a reader can parse as it arrives.
            Tool::writeOut(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
        } else {
            QStringList names;
            // An empty part is left out: a product "Disk" without a node gives "(Disk)", and with
            // neither there are no parentheses.
            for (const QString &part : {name.first, name.second}) {
                if (!part.isEmpty()) {
                    names.append(Tool::printable(part));
                }
            }
            QTextStream &out = Tool::out();
            out << time << ' ' << event << ' ' << Tool::printable(udi);
            if (!names.isEmpty()) {
                out << " (" << names.join(QLatin1String(", ")) << ')';
            }
            if (!text.isEmpty()) {
                out << ' ' << text;
            }
            out << '\n';
            out.flush();
        }
        // Each line as it happens, also into a pipe.
        if (auto *file = qobject_cast<QFileDevice *>(Tool::out().device())) {
            file->flush();
        }
    }

    const bool m_json;
    // Null when nothing is recorded. It is not owned, and must outlive the monitor.
    Session *m_session;
    // The receiver for the notifier's connections. The notifier is shared and may live longer, and
    // these connections end when this member goes.
    QObject m_context;
    QHash<QString, Kaldo::Device> m_devices;
    QHash<QString, std::pair<QString, QString>> m_names;
};
}

int runMonitor(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    const int status = Tool::parse(parser, args, QString(),
                                   Text::tr("Prints what happens to the devices, as it happens, until interrupted: one line\n"
                                            "for each device added or removed, each change of a device's raw properties\n"
                                            "(the keys and whether they were added, modified or removed), each new value of\n"
                                            "a figure of its interfaces (a battery's charge, state and times), each mount\n"
                                            "and unmount and each condition a device raises, after the time (UTC) and with\n"
                                            "the device's product and node beside its UDI. --json writes one JSON object per\n"
                                            "line instead. --record DIR records the session as well, for replay."));
    // A status of zero or more means that the run ends here with it; a negative one means to go
    // on.
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("monitor takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    const QString folder = parser.value(QStringLiteral("record"));
    if (parser.isSet(QStringLiteral("record"))) {
        // A recording is not written over another, nor over anything else.
        const QDir dir(folder);
        // Hidden and system entries count too, so a folder that merely looks empty is refused.
        if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            Tool::error(Text::tr("%1 is not empty: a recording goes into a new folder, or an empty one").arg(folder));
            return Tool::Failure;
        }
        // A file of that name passes the check above, since QDir does not see it as an existing
        // folder, and gets its own message here.
        if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
            Tool::error(Text::tr("%1 is no folder").arg(folder));
            return Tool::Failure;
        }
        // Makes missing parent folders too, and succeeds when the folder is already there.
        if (!QDir().mkpath(folder)) {
            Tool::error(Text::tr("cannot make the folder %1").arg(folder));
            return Tool::Failure;
        }
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    std::unique_ptr<Session> session;
    if (parser.isSet(QStringLiteral("record"))) {
        session.reset(new Session(folder));
        // Runs before the monitor is made, so the starting state is on disk before any step can be
        // added to it.
        if (!session->start(QString::fromLocal8Bit(qgetenv("KALDO_BACKENDS")))) {
            return Tool::Failure;
        }
    }
    // Comes before the handlers are installed, as they write to the first socket. Programs started
    // from this process do not inherit the pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        Tool::error(Text::tr("cannot watch for interruptions: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return Tool::Failure;
    }
    // A signal that arrives before exec() is not lost: its byte waits in the socket until the
    // event loop looks at it.
    QSocketNotifier interrupted(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Declared after the session, so it is destroyed first and no connection can reach a session
    // that is gone.
    const Monitor monitor(parser.isSet(Tool::jsonOption()), session.get());
    Tool::note(Text::tr("watching the devices; interrupt (Ctrl+C) to stop"));
    // Zero after an interruption, through quit(), and Failure when a step could not be written.
    const int result = QCoreApplication::exec();
    if (session) {
        session->finish();
    }
    return result;
}

#include "monitor.moc"
