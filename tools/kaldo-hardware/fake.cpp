// SPDX-License-Identifier: MIT
// fake: changes a machine description as the fake backend's test surface
// changes the machine (a device plugged or unplugged, a property set, a
// condition raised, a device locked or broken), so that every application
// that watches the file (KALDO_FAKEHW_WATCH) sees the change. The file is
// replaced at once, never half written, and not at all when the change would
// make check find an error in it.

#include "commands.h"
#include "devicenames.h"
#include "machinecheck.h"
#include "machineedit.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>

namespace
{
using Tool::Text;

// What runFake() has to know about an action before it touches the file. The name selects the row,
// the synopsis goes into the usage messages, and the counts and options decide whether the command
// line is refused.
struct FakeAction {
    const char *name;
    const char *synopsis; ///< what follows FILE
    int minimum; ///< arguments after FILE
    int maximum; ///< -1: any number
    const char *options; ///< the options it takes, besides --json
};

// The counts of "plug" are not consulted, since its two forms have a test of their own in
// runFake(). "set" asks for the DEVICE alone, because --remove can stand in for the assignments;
// runFake() checks later that one of the two is there.
const FakeAction actions[] = {
    {"plug", "(--udi UDI [--property KEY=VALUE]... | --from FILE DEVICE...)", 0, -1, "udi property from"},
    {"unplug", "DEVICE...", 1, -1, ""},
    {"set", "DEVICE KEY=VALUE... [--remove KEY]...", 1, -1, "remove"},
    {"raise", "DEVICE CONDITION [REASON]", 2, 3, ""},
    {"lock", "DEVICE [REASON]", 1, 2, ""},
    {"unlock", "DEVICE", 1, 1, ""},
    {"break", "DEVICE [--repair]", 1, 1, "repair"},
};

// "KEY=VALUE" as a key and its value; false when there is no "=" or no key.
bool keyAndValue(const QString &text, QString *key, QString *value)
{
    // Only the first "=" separates, so a value may hold more of them: "a=b=c" gives the key "a"
    // and the value "b=c". "a=" gives an empty value, while "=b" has its "=" at 0 and is refused.
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        return false;
    }
    *key = text.left(equals);
    *value = text.mid(equals + 1);
    return true;
}

// The UDIs that @p names stand for among the devices of the machine the
// library loaded; an empty list, with the errors said, when any names none.
// Each name of @p single must stand for one device.
QStringList resolve(const QStringList &names, bool single)
{
    // The resolver keeps a reference to this list, so the list has to be a named variable that
    // lives as long as the resolver.
    const QList<Kaldo::Device> devices = Kaldo::Device::allDevices();
    const DeviceNames resolver(devices);
    QStringList udis;
    bool ok = true;
    for (const QString &name : names) {
        const DeviceNames::Named named = resolver.resolve(name);
        if (!named.error.isEmpty()) {
            Tool::error(named.error);
            ok = false;
            // Goes on to the next name, so that one run reports every name that is wrong.
            continue;
        }
        if (single && named.devices.size() > 1) {
            QStringList all;
            for (const Kaldo::Device &device : named.devices) {
                all.append(device.udi());
            }
            Tool::error(Text::tr("'%1' names %2 devices (%3): name one of them by its UDI").arg(name).arg(all.size()).arg(all.join(QLatin1String(", "))));
            ok = false;
            continue;
        }
        for (const Kaldo::Device &device : named.devices) {
            // Two names can stand for the same device, say its UDI and its node. It is kept once,
            // at the place where it was first named.
            if (!udis.contains(device.udi())) {
                udis.append(device.udi());
            }
        }
    }
    // One bad name discards the good ones as well, so a change is never made for only some of the
    // devices. The callers pass at least one name, so for them an empty list means failure,
    // already reported.
    return ok ? udis : QStringList();
}

// Loads @p path as the machine the library shows, to find the devices by
// the names users give them; only the fake backend's devices are meant.
bool openAsMachine(const QString &path)
{
    // The environment variable and both settings are in place before openMachine() runs. qputenv()
    // changes the environment of this process and of those it starts, not that of the calling
    // shell.
    qputenv("KALDO_BACKENDS", QByteArray());
    Tool::setMachine(path);
    Tool::setBackends(QString());
    return Tool::openMachine();
}
}

// Checks the command line, takes the lock, changes the description in memory through MachineEdit,
// checks the result and only then writes it. Every return before the write leaves FILE as it was,
// so an error halfway through the changes needs nothing undone. The UDIs touched are collected in
// "changed" for the JSON result. Devices are looked up through the library, which opens the
// description separately from the edit.
int runFake(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("ACTION"), Text::tr("plug, unplug, set, raise, lock, unlock or break."));
    parser.addPositionalArgument(QStringLiteral("FILE"), Text::tr("The machine description to change."));
    const int status = Tool::parse(
        parser, args, QStringLiteral("ACTION FILE [ARGUMENTS]"),
        Text::tr("Changes the machine description FILE as the fake backend's test surface changes\n"
                 "the machine, so that every application that watches it (KALDO_FAKEHW_WATCH=1)\n"
                 "sees the change:\n"
                 "  plug FILE --udi UDI [--property KEY=VALUE]...   a new device\n"
                 "  plug FILE --from OTHER DEVICE...                the devices of another machine\n"
                 "                                                  description, and those below them\n"
                 "  unplug FILE DEVICE...                           the devices and those below them\n"
                 "  set FILE DEVICE KEY=VALUE... [--remove KEY]...  properties\n"
                 "  raise FILE DEVICE CONDITION [REASON]            a condition\n"
                 "  lock FILE DEVICE [REASON], unlock FILE DEVICE   the lock\n"
                 "  break FILE DEVICE [--repair]                    the broken state\n"
                 "Each DEVICE is named as details takes it (a UDI, its last part, a device node).\n"
                 "The file is replaced at once (a new file beside it, renamed over it), and left as\n"
                 "it was when the change would make check find an error in it, which is said.\n"
                 "Events (conditions) are numbered in the file, so that a watcher tells new ones."));
    // A status of 0 or more is the exit code to hand on; a negative one means that the command
    // goes on.
    if (status >= 0) {
        return status;
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return Tool::usageError(Text::tr("fake needs an ACTION: plug, unplug, set, raise, lock, unlock or break"), args.command);
    }
    const QString actionName = arguments.takeFirst();
    const FakeAction *action = nullptr;
    QStringList names;
    // The loop runs to the end even after a match, because the names it gathers serve for the
    // suggestion when there is none.
    for (const FakeAction &candidate : actions) {
        names.append(QLatin1String(candidate.name));
        if (actionName == QLatin1String(candidate.name)) {
            action = &candidate;
        }
    }
    if (!action) {
        return Tool::usageError(Text::tr("fake has no action '%1'").arg(actionName) + Tool::didYouMean(actionName, names), args.command);
    }
    if (arguments.isEmpty()) {
        return Tool::usageError(Text::tr("fake %1 needs a FILE").arg(actionName), args.command);
    }
    const QString file = arguments.takeFirst();
    const QString synopsis = QStringLiteral("fake %1 FILE %2").arg(actionName, QLatin1String(action->synopsis));
    // The parser accepts these options for any action, so the row of the action decides here:
    // "lock --repair" is refused with the synopsis of lock.
    for (const char *option : {"udi", "property", "from", "remove", "repair"}) {
        if (parser.isSet(QLatin1String(option)) && !QString::fromLatin1(action->options).split(QLatin1Char(' ')).contains(QLatin1String(option))) {
            return Tool::usageError(Text::tr("fake %1 takes no --%2: %3").arg(actionName, QLatin1String(option), synopsis), args.command);
        }
    }
    const bool fromOther = parser.isSet(QStringLiteral("from"));
    if (actionName == QLatin1String("plug")) {
        // The first comparison is true both when --from and --udi are given and when neither is.
        // Beyond that, --from needs at least one DEVICE and takes no --property, and --udi takes
        // no further arguments.
        if (fromOther == parser.isSet(QStringLiteral("udi")) || (fromOther && (arguments.isEmpty() || parser.isSet(QStringLiteral("property"))))
            || (!fromOther && !arguments.isEmpty())) {
            return Tool::usageError(Text::tr("fake plug takes --udi UDI with its --property options, or --from FILE with the DEVICE... to copy: %1").arg(synopsis),
                                    args.command);
        }
    } else if (arguments.size() < action->minimum || (action->maximum >= 0 && arguments.size() > action->maximum)) {
        // "raise FILE DEVICE" leaves one argument after FILE where at least two are needed, so it
        // ends here. The fixed positions read from the arguments further down rely on this check.
        return Tool::usageError(Text::tr("wrong number of arguments: %1").arg(synopsis), args.command);
    }

    // One writer at a time: two changes made at once would otherwise each
    // start from the old file, and one would be lost.
    QLockFile lock(file + QStringLiteral(".lock"));
    // Waits up to 60 seconds for another writer. The lock is a file of its own beside FILE,
    // because FILE is replaced by a rename. Its destructor releases it on every return, so it is
    // held from before the load until after the write.
    if (!lock.tryLock(60000)) {
        Tool::error(Text::tr("cannot change %1: another program is changing it").arg(file));
        return Tool::Failure;
    }
    MachineEdit edit;
    QString reason;
    // Loaded only once the lock is held, so the edit starts from what the previous writer left.
    if (!edit.load(file, &reason)) {
        Tool::error(Text::tr("cannot read %1: %2").arg(file, reason));
        return Tool::Failure;
    }

    QStringList changed;
    if (actionName == QLatin1String("plug") && !fromOther) {
        // The UDI of a new device is taken literally: there is no device yet to look up, so the
        // library need not open the machine.
        const QString udi = parser.value(QStringLiteral("udi"));
        MachineEdit::Properties properties;
        for (const QString &given : parser.values(QStringLiteral("property"))) {
            QString key;
            QString value;
            if (!keyAndValue(given, &key, &value)) {
                return Tool::usageError(Text::tr("--property takes KEY=VALUE, not '%1'").arg(given), args.command);
            }
            properties.append({key, value});
        }
        if (edit.hasDevice(udi)) {
            Tool::error(Text::tr("%1 has the device %2 already").arg(file, udi));
            return Tool::Failure;
        }
        edit.plug(udi, properties);
        changed.append(udi);
    } else if (actionName == QLatin1String("plug")) {
        const QString other = parser.value(QStringLiteral("from"));
        MachineEdit source;
        if (!source.load(other, &reason)) {
            Tool::error(Text::tr("cannot read %1: %2").arg(other, reason));
            return Tool::Failure;
        }
        // OTHER is read twice for two purposes: the library finds the devices by the names given,
        // while "source" supplies their elements and what lies below them.
        if (!openAsMachine(other)) {
            return Tool::Failure;
        }
        // A name may stand for several devices here, such as a drive and the partition table that
        // share a node; all of them are copied.
        const QStringList udis = resolve(arguments, false);
        if (udis.isEmpty()) {
            return Tool::Failure;
        }
        for (const QString &udi : udis) {
            for (const QString &copied : QStringList(udi) + source.descendantsOf(udi)) {
                // A device can be named itself and also lie below another one named. This test has
                // to come before hasDevice(): the edit holds the copy by then and would report it
                // as a device that FILE had already.
                if (changed.contains(copied)) {
                    continue;
                }
                if (edit.hasDevice(copied)) {
                    Tool::error(Text::tr("%1 has the device %2 already").arg(file, copied));
                    return Tool::Failure;
                }
                edit.plugCopy(source.deviceElement(copied));
                changed.append(copied);
            }
        }
    } else {
        if (!openAsMachine(file)) {
            return Tool::Failure;
        }
        const bool unplugging = actionName == QLatin1String("unplug");
        // For unplug every argument is a name, and one name may stand for several devices. The
        // other actions name one device first, and what follows is their own data.
        const QStringList udis = resolve(unplugging ? arguments : arguments.mid(0, 1), !unplugging);
        if (udis.isEmpty()) {
            return Tool::Failure;
        }
        const QString udi = udis.first();
        if (unplugging) {
            // A device goes with what is below it, as a stick goes with its volumes.
            for (const QString &named : udis) {
                for (const QString &gone : QStringList(named) + edit.descendantsOf(named)) {
                    // Naming both a stick and one of its volumes reaches the volume twice; it is
                    // unplugged and listed once.
                    if (!changed.contains(gone)) {
                        edit.unplug(gone);
                        changed.append(gone);
                    }
                }
            }
        } else if (actionName == QLatin1String("set")) {
            const QStringList assignments = arguments.mid(1);
            if (assignments.isEmpty() && !parser.isSet(QStringLiteral("remove"))) {
                return Tool::usageError(Text::tr("fake set needs a KEY=VALUE or a --remove KEY: %1").arg(synopsis), args.command);
            }
            // Removals come before assignments, so a key given to both ends with the assigned
            // value: "a=2 --remove a" sets a to 2.
            for (const QString &key : parser.values(QStringLiteral("remove"))) {
                edit.remove(udi, key);
            }
            for (const QString &given : assignments) {
                QString key;
                QString value;
                if (!keyAndValue(given, &key, &value)) {
                    return Tool::usageError(Text::tr("fake set takes KEY=VALUE, not '%1'").arg(given), args.command);
                }
                edit.set(udi, key, value);
            }
        } else if (actionName == QLatin1String("raise")) {
            // CONDITION is there because the action needs at least two arguments. REASON may be
            // missing, and value() then gives an empty string where at() would be out of range.
            edit.raise(udi, arguments.at(1), arguments.value(2));
        } else if (actionName == QLatin1String("lock") || actionName == QLatin1String("unlock")) {
            edit.setLocked(udi, actionName == QLatin1String("lock"), arguments.value(1));
        } else {
            // Reached by "break" as the one action left. An action added to the table needs a
            // branch of its own above, or it would end up here.
            edit.setBroken(udi, !parser.isSet(QStringLiteral("repair")));
        }
        // Unplugging has already listed its devices in the loop above, with those below them.
        if (!unplugging) {
            changed.append(udi);
        }
    }

    // What check would refuse, it refuses, with check's words.
    const QByteArray content = edit.content();
    // Both the original and the changed content are checked from memory, before anything reaches
    // FILE.
    const QList<Finding> errors = newErrors(checkMachine(edit.original()), checkMachine(content));
    const bool json = parser.isSet(Tool::jsonOption());
    QJsonObject result{{QStringLiteral("file"), file}, {QStringLiteral("action"), actionName}, {QStringLiteral("udis"), QJsonArray::fromStringList(changed)}};
    if (!errors.isEmpty()) {
        QJsonArray messages;
        for (const Finding &finding : errors) {
            Tool::error(Text::tr("%1 would then have an error: %2").arg(file, finding.message));
            messages.append(finding.message);
        }
        Tool::error(Text::tr("%1 is left as it was").arg(file));
        // A refused change still gives its JSON, with the UDIs it was meant for and the messages
        // under "refused". The exit status is a failure all the same.
        if (json) {
            result.insert(QStringLiteral("refused"), messages);
            Tool::writeJson(result);
        }
        return Tool::Failure;
    }
    // Still under the lock. The JSON result follows only after the write has worked, so a result
    // without "refused" means that FILE was replaced; a failed write gives no JSON.
    if (!Tool::writeFileAtomically(file, content, &reason)) {
        Tool::error(Text::tr("cannot write %1: %2").arg(file, reason));
        return Tool::Failure;
    }
    if (json) {
        Tool::writeJson(result);
    }
    return Tool::Success;
}
