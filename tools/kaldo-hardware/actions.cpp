// SPDX-License-Identifier: MIT
// mount, unmount and eject: the actions on storage, and their outcome.

#include "commands.h"
#include "devicenames.h"

#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagevolume.h>

#include <QtCore/QEventLoop>
#include <QtCore/QJsonObject>

#include <utility>

using Kaldo::Device;

namespace
{
// The conditional chains below name two of these values and leave the third to the last arm:
// actionName() and the message texts end in Eject, while Run::start() ends in teardown(). A fourth
// value would compile and be taken for one of those, so each chain has to be looked at when this
// grows.
enum class Action {
    Mount,
    Unmount,
    Eject,
};

// The outcomes, by the enumerator names of Kaldo::ErrorType, and in words
// for a failure that comes without a message of the backend's.
struct Outcome {
    Kaldo::ErrorType error;
    const char *name;
    // Kept in source form; perform() translates it at the time of use.
    const char *words;
};

// QT_TRANSLATE_NOOP only marks the words for extraction and leaves the literal as it is. Its
// context has to stay "Tool::Text", since perform() looks the words up through Text::tr().
const Outcome outcomes[] = {
    {Kaldo::NoError, "NoError", QT_TRANSLATE_NOOP("Tool::Text", "done")},
    {Kaldo::UnauthorizedOperation, "UnauthorizedOperation", QT_TRANSLATE_NOOP("Tool::Text", "not authorized")},
    {Kaldo::DeviceBusy, "DeviceBusy", QT_TRANSLATE_NOOP("Tool::Text", "the device is busy")},
    {Kaldo::OperationFailed, "OperationFailed", QT_TRANSLATE_NOOP("Tool::Text", "the operation failed")},
    {Kaldo::UserCanceled, "UserCanceled", QT_TRANSLATE_NOOP("Tool::Text", "canceled")},
    {Kaldo::InvalidOption, "InvalidOption", QT_TRANSLATE_NOOP("Tool::Text", "an option is not permitted")},
    {Kaldo::MissingDriver, "MissingDriver", QT_TRANSLATE_NOOP("Tool::Text", "a driver is missing")},
};

// Finds the row by its error field, so the order of the rows does not matter to the search.
const Outcome &outcome(Kaldo::ErrorType error)
{
    for (const Outcome &known : outcomes) {
        if (known.error == error) {
            return known;
        }
    }
    // A value without a row is reported as a failed operation. Unlike the search above, this uses
    // the enumerator's value as an index, so it depends on the position of the OperationFailed
    // row.
    return outcomes[Kaldo::OperationFailed];
}

// The word goes into the JSON object as "action", which scripts read, so it is not translated.
const char *actionName(Action action)
{
    return action == Action::Mount ? "mount" : action == Action::Unmount ? "unmount" : "eject";
}

// The device the action is for among those a name stands for: the one with
// a storage access to mount or unmount; the optical drive to eject, or the
// drive of the disc that was named.
Device target(const QList<Device> &devices, Action action)
{
    // The first match in list order wins. For an eject, the whole list is searched for a drive
    // before any parent is considered, so a drive that was named itself is preferred to one
    // reached through a disc.
    for (const Device &device : devices) {
        if (action == Action::Eject ? device.isDeviceInterface(Kaldo::DeviceInterface::OpticalDrive)
                                    : device.isDeviceInterface(Kaldo::DeviceInterface::StorageAccess)) {
            return device;
        }
    }
    if (action == Action::Eject) {
        for (const Device &device : devices) {
            const Device parent = device.parent();
            if (parent.isDeviceInterface(Kaldo::DeviceInterface::OpticalDrive)) {
                return parent;
            }
        }
    }
    // An invalid device tells perform() that the name was found but nothing behind it fits the
    // action.
    return Device();
}

// Starts the action on @p device and waits for its outcome.
class Run : public QObject
{
public:
    // Expects a device that target() chose for the same action: the interface pointer is used
    // without a null check. The signals are connected here, before start(), because a backend may
    // emit them while the starting call is still running.
    Run(Device &device, Action action)
        : m_action(action)
    {
        if (action == Action::Eject) {
            m_drive = device.asInterface<Kaldo::OpticalDrive>();
            connect(m_drive, &Kaldo::OpticalDrive::ejectRequested, this, &Run::requested);
            connect(m_drive, &Kaldo::OpticalDrive::ejectDone, this, &Run::done);
        } else {
            m_access = device.asInterface<Kaldo::StorageAccess>();
            if (action == Action::Mount) {
                connect(m_access, &Kaldo::StorageAccess::setupRequested, this, &Run::requested);
                connect(m_access, &Kaldo::StorageAccess::setupDone, this, &Run::done);
            } else {
                connect(m_access, &Kaldo::StorageAccess::teardownRequested, this, &Run::requested);
                connect(m_access, &Kaldo::StorageAccess::teardownDone, this, &Run::done);
            }
        }
    }

    /** False when the backend did not start the action. */
    bool start()
    {
        // Either signal may already have arrived when this call returns, so both flags are read
        // only afterwards.
        const bool started = m_action == Action::Eject ? m_drive->eject() : m_action == Action::Mount ? m_access->setup() : m_access->teardown();
        if (!started) {
            return false;
        }
        // A backend that tells of no request did the action on the spot
        // (the fake one, which tells of no outcome either).
        if (!m_requested) {
            // No done() is awaited in this case, as the loop might then never end. m_error keeps
            // its initial NoError, so the action counts as a success.
            m_finished = true;
        }
        // When done() ran during the starting call, its quit() came before the loop and had no
        // effect; entering the loop now would wait for a signal that has already passed.
        if (!m_finished) {
            m_loop.exec();
        }
        return true;
    }

    // Meaningful only after start() returned true; after false it is still the initial NoError,
    // although nothing was done.
    Kaldo::ErrorType error() const
    {
        return m_error;
    }
    QString message() const
    {
        return m_message;
    }

private:
    void requested()
    {
        m_requested = true;
    }
    void done(Kaldo::ErrorType error, const QVariant &errorData)
    {
        m_finished = true;
        m_error = error;
        // Error data that does not convert to text gives an empty string, for which perform() puts
        // in the words of the outcomes table.
        m_message = errorData.toString();
        m_loop.quit();
    }

    Action m_action;
    // Only the pointer that belongs to m_action is set; the other stays null.
    Kaldo::StorageAccess *m_access = nullptr;
    Kaldo::OpticalDrive *m_drive = nullptr;
    bool m_requested = false;
    bool m_finished = false;
    Kaldo::ErrorType m_error = Kaldo::NoError;
    QString m_message;
    QEventLoop m_loop;
};

// Why the backend started nothing, where the public interface tells: the
// key a script reads, and the words. Empty when it does not tell.
std::pair<QString, QString> refusal(Device &device, Action action)
{
    using Tool::Text;
    // The checks below all concern storage access, which a drive to eject need not have.
    if (action == Action::Eject) {
        return {};
    }
    // Not checked for null: target() returned this device for a mount or unmount only because it
    // has this interface.
    const auto *access = device.asInterface<Kaldo::StorageAccess>();
    // The mount state is tested before the kind of device, so a network share that is already
    // mounted answers "AlreadyMounted" to a mount, not "NetworkShare".
    if (action == Action::Mount && access->isAccessible()) {
        return {QStringLiteral("AlreadyMounted"), Text::tr("it is mounted already, at %1").arg(Tool::printable(access->filePath()))};
    }
    if (action == Action::Unmount && !access->isAccessible()) {
        return {QStringLiteral("NotMounted"), Text::tr("it is not mounted")};
    }
    if (device.isDeviceInterface(Kaldo::DeviceInterface::NetworkShare)) {
        return {QStringLiteral("NetworkShare"), Text::tr("it is a network share")};
    }
    if (access->isEncrypted()) {
        return {QStringLiteral("Encrypted"), Text::tr("it is an encrypted container")};
    }
    const auto *volume = device.asInterface<Kaldo::StorageVolume>();
    // A device with storage access need not be a storage volume, hence the null check; without a
    // volume the usage is unknown and no reason is given.
    if (volume && volume->usage() != Kaldo::StorageVolume::FileSystem) {
        return {QStringLiteral("NoFileSystem"), Text::tr("it holds no file system")};
    }
    return {};
}

// The outcome of a command, said once: as JSON on standard output, or in
// words (success on standard output, failure on standard error).
struct Report {
    Report(Action action, bool json)
        : action(action)
        , json(json)
    {
    }

    Action action;
    bool json;
    QString udi;
    // Starts as success, and say() judges by this field alone, so every failing path has to set it
    // before calling say().
    QString error = QStringLiteral("NoError"); // a Kaldo::ErrorType name, or NoSuchDevice, NotSupported, NotStarted
    QString reason; // why nothing was started
    QString message; // the failure in words: the backend's, or why nothing was started
    QString sentence; // what standard error says of the failure, when more than the message
    QString filePath; // where a volume was mounted

    // A failure goes to standard error even with --json, and the JSON object follows on standard
    // output. In words, standard output stays empty on failure.
    int say() const
    {
        const bool done = error == QLatin1String("NoError");
        if (!done) {
            Tool::error(Tool::printable(sentence.isEmpty() ? message : sentence));
        }
        if (json) {
            QJsonObject object{{QStringLiteral("udi"), udi}, {QStringLiteral("action"), QLatin1String(actionName(action))}, {QStringLiteral("error"), error}};
            if (!done) {
                // Can be empty when the backend gave no text of its own; "error" still names the
                // outcome.
                object.insert(QStringLiteral("message"), message);
            } else if (action == Action::Mount) {
                object.insert(QStringLiteral("filePath"), filePath);
            }
            if (!reason.isEmpty()) {
                object.insert(QStringLiteral("reason"), reason);
            }
            Tool::writeJson(object);
        } else if (done) {
            using Tool::Text;
            Tool::out() << (action == Action::Mount     ? Text::tr("%1 mounted at %2").arg(udi, Tool::printable(filePath))
                            : action == Action::Unmount ? Text::tr("%1 unmounted").arg(udi)
                                                        : Text::tr("%1 ejected").arg(udi))
                        << '\n';
        }
        return done ? Tool::Success : Tool::Failure;
    }
};

int perform(const Tool::Arguments &args, Action action)
{
    using Tool::Text;
    QCommandLineParser parser;
    QString description;
    if (action == Action::Mount) {
        parser.addPositionalArgument(QStringLiteral("DEVICE"), Text::tr("The volume to mount: its UDI, the last part of it, or its device node such as /dev/sdb1."));
        description = Text::tr("Mounts a volume's file system through its backend (the Linux backend asks\n"
                               "UDisks2, and polkit decides whether you may), waits for the outcome and says\n"
                               "where the volume is mounted.");
    } else if (action == Action::Unmount) {
        parser.addPositionalArgument(QStringLiteral("DEVICE"),
                                     Text::tr("The volume to unmount: its UDI, the last part of it, its device node, or a path on it, such as its mount "
                                              "point."));
        description = Text::tr("Unmounts a volume's file system through its backend and waits for the outcome.");
    } else {
        parser.addPositionalArgument(QStringLiteral("DEVICE"),
                                     Text::tr("The optical drive to eject: its UDI, the last part of it, its device node such as /dev/sr0, or the disc in it."));
        description = Text::tr("Ejects the medium of an optical drive through its backend and waits for the outcome.");
    }
    const int status = Tool::parse(parser, args, QStringLiteral("DEVICE"),
                                   description + Text::tr("\nWith --json the outcome, a failure too, is a JSON object on standard output."));
    // A status of zero or more ends the command here with that exit status; a negative one means
    // there is work to do.
    if (status >= 0) {
        return status;
    }
    const QStringList names = parser.positionalArguments();
    if (names.size() != 1) {
        return Tool::usageError(names.isEmpty() ? Text::tr("%1 needs a DEVICE").arg(args.command)
                                                : Text::tr("%1 takes one DEVICE, not %2").arg(args.command).arg(names.size()),
                                args.command);
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    Report report(action, parser.isSet(Tool::jsonOption()));
    const QList<Device> everyDevice = Device::allDevices();
    const DeviceNames::Named named = DeviceNames(everyDevice).resolve(names.first());
    if (!named.error.isEmpty()) {
        report.error = QStringLiteral("NoSuchDevice");
        report.message = named.error;
        return report.say();
    }
    // Declared before the Run that uses its interfaces, so it is destroyed after it.
    Device device = target(named.devices, action);
    if (!device.isValid()) {
        // Relies on resolve() returning at least one device whenever it sets no error.
        const QString udi = named.devices.first().udi();
        report.udi = udi;
        report.error = QStringLiteral("NotSupported");
        report.message = action == Action::Mount   ? Text::tr("%1 has no storage access to mount").arg(udi)
            : action == Action::Unmount            ? Text::tr("%1 has no storage access to unmount").arg(udi)
                                                   : Text::tr("%1 is no optical drive, nor a disc in one").arg(udi);
        return report.say();
    }
    report.udi = device.udi();

    Run run(device, action);
    // A backend that starts nothing may say why, in its logging category.
    bool started = false;
    QStringList backendSays;
    {
        // Catches the library's messages for as long as start() runs, the wait in its event loop
        // included. They are copied out before the block ends the capture.
        const Tool::LibraryMessages capture("kaldo.");
        started = run.start();
        backendSays = capture.messages();
    }
    if (!started) {
        // Asked only after the backend has declined, so these checks never prevent an attempt. The
        // reason is taken from the device's state first, then from the captured messages, and is
        // "Unknown" when both are silent. Two messages "a" and "b" become "a; b".
        std::pair<QString, QString> why = refusal(device, action);
        if (why.first.isEmpty()) {
            why = backendSays.isEmpty() ? std::make_pair(QStringLiteral("Unknown"), Text::tr("its backend did not start it"))
                                        : std::make_pair(QStringLiteral("Backend"), backendSays.join(QLatin1String("; ")));
        }
        report.error = QStringLiteral("NotStarted");
        report.reason = why.first;
        report.message = why.second;
        report.sentence = action == Action::Mount   ? Text::tr("cannot mount %1: %2").arg(device.udi(), why.second)
            : action == Action::Unmount             ? Text::tr("cannot unmount %1: %2").arg(device.udi(), why.second)
                                                    : Text::tr("cannot eject %1: %2").arg(device.udi(), why.second);
        return report.say();
    }
    // Once the action has started, the captured messages explain no refusal, so they are passed on
    // as warnings, whether it then succeeded or failed.
    for (const QString &message : qAsConst(backendSays)) {
        Tool::warning(message);
    }
    if (run.error() == Kaldo::NoError) {
        // Read after the action is over, as the mount point is known only then; say() uses it for
        // a mount alone.
        report.filePath = action == Action::Eject ? QString() : device.asInterface<Kaldo::StorageAccess>()->filePath();
        return report.say();
    }
    const Outcome &result = outcome(run.error());
    const QString message = run.message().isEmpty() ? Text::tr(result.words) : run.message();
    report.error = QLatin1String(result.name);
    // The JSON gets the backend's own text, even if empty, while the sentence for standard error
    // uses the fallback words. A busy device without a message gives "error" as "DeviceBusy", an
    // empty "message", and a sentence ending in "the device is busy".
    report.message = run.message();
    report.sentence = action == Action::Mount   ? Text::tr("could not mount %1: %2").arg(device.udi(), message)
        : action == Action::Unmount             ? Text::tr("could not unmount %1: %2").arg(device.udi(), message)
                                                : Text::tr("could not eject %1: %2").arg(device.udi(), message);
    return report.say();
}
}

// Like the two commands after it, returns the exit status that perform() settles on, which covers
// parsing and usage errors as well as the action.
int runMount(const Tool::Arguments &args)
{
    return perform(args, Action::Mount);
}

int runUnmount(const Tool::Arguments &args)
{
    return perform(args, Action::Unmount);
}

int runEject(const Tool::Arguments &args)
{
    return perform(args, Action::Eject);
}
