// SPDX-License-Identifier: MIT
#include "machinetext.h"
#include "options.h"
#include "tool.h"

#include "fakekey_p.h"

#include <Kaldo/devicenotifier.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace Tool
{
static QTextStream &utf8(QTextStream &stream)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) // Qt 6 writes UTF-8 by default
    stream.setCodec("UTF-8");
#endif
    return stream;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    // The second static exists only for its initializer: it sets the codec once, on the first
    // call, before a caller can write anything.
    static QTextStream &ready = utf8(stream);
    return ready;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    static QTextStream &ready = utf8(stream);
    return ready;
}

void writeOut(const QByteArray &bytes)
{
    // The bytes go straight to the device, past the stream's buffer and codec. Without this flush,
    // text written earlier through out() would appear after them.
    out().flush();
    out().device()->write(bytes);
}

int finish(int status)
{
    // Standard output goes through one file object, and through the C
    // library's buffer below it: both are flushed and asked for errors.
    out().flush();
    // A QTextStream built on a FILE* owns a QFile as its device, so the cast succeeds.
    auto *file = qobject_cast<QFileDevice *>(out().device());
    QString reason;
    if (!file->flush() || file->error() != QFileDevice::NoError) {
        reason = file->errorString();
    }
    // Cleared so that a stale errno from an earlier call is not reported as the cause. If ferror()
    // reports an old failure while fflush() succeeds, errno stays 0 and the generic text is used.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // The first reason found is kept, since a failure in the file object comes earlier in the
        // path than one in the C library.
        if (reason.isEmpty()) {
            reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : Text::tr("a write failed");
        }
    }
    if (reason.isEmpty()) {
        return status;
    }
    error(Text::tr("cannot write to standard output: %1").arg(reason));
    // Only Success is downgraded. A command that already ended with UsageError still returns 2,
    // even though its output was lost as well.
    return status == Success ? Failure : status;
}

void error(const QString &message)
{
    out().flush();
    // Names from the command line and from peers may hold control characters.
    err() << "kaldo-hardware: " << printable(message) << '\n';
    err().flush();
}

void warning(const QString &message)
{
    error(Text::tr("warning: %1").arg(message));
}

void note(const QString &message)
{
    error(Text::tr("note: %1").arg(message));
}

int usageError(const QString &message, const QString &command)
{
    error(message);
    const QString help = command.isEmpty() ? QStringLiteral("kaldo-hardware --help") : QStringLiteral("kaldo-hardware ") + command + QStringLiteral(" --help");
    err() << Text::tr("Try '%1'.").arg(help) << '\n';
    err().flush();
    // The status is returned so that a caller can report and leave in one statement, as parse()
    // does.
    return UsageError;
}

static QString &machine()
{
    static QString path;
    return path;
}

void setMachine(const QString &path)
{
    machine() = path;
}

static QString &backends()
{
    static QString names;
    return names;
}

void setBackends(const QString &names)
{
    backends() = names;
}

// The one capture at a time, and the handler it replaced.
static LibraryMessages *currentCapture = nullptr;
static QtMessageHandler handlerBeforeCapture = nullptr;

void LibraryMessages::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (currentCapture && context.category && qstrncmp(context.category, currentCapture->m_prefix, qstrlen(currentCapture->m_prefix)) == 0) {
        currentCapture->m_messages.append(message);
        return;
    }
    handlerBeforeCapture(type, context, message);
}

LibraryMessages::LibraryMessages(const char *prefix)
    : m_prefix(prefix)
{
    Q_ASSERT(!currentCapture);
    currentCapture = this;
    handlerBeforeCapture = qInstallMessageHandler(handle);
}

LibraryMessages::~LibraryMessages()
{
    qInstallMessageHandler(handlerBeforeCapture);
    currentCapture = nullptr;
}

QStringList LibraryMessages::messages() const
{
    return m_messages;
}

// A backend that --backend or $KALDO_BACKENDS names and that is not there is
// said with the nearest one that is, before the library is asked.
static bool backendNamesExist()
{
    const bool fromOption = !backends().isEmpty();
    const QString names = fromOption ? backends() : QString::fromLocal8Bit(qgetenv("KALDO_BACKENDS"));
    const QStringList available = Kaldo::ManagerBasePrivate::availableBackends();
    bool exist = true;
    for (const QString &part : names.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty() || available.contains(name)) {
            continue;
        }
        exist = false;
        const QString there = available.isEmpty() ? Text::tr("there is no backend") : Text::tr("the backends are %1").arg(available.join(QLatin1String(", ")));
        error((fromOption ? Text::tr("--backend names no backend '%1' (%2)") : Text::tr("$KALDO_BACKENDS names no backend '%1' (%2)")).arg(name, there)
              + didYouMean(name, available));
    }
    return exist;
}

// Loads the backends of the calling thread now, so that a backend that is
// not there is an error of the tool's, before any output. The library says
// once, in its own category, when a backend named does not load.
static bool loadBackends()
{
    if (!backendNamesExist()) {
        return false;
    }
    QStringList warnings;
    {
        const LibraryMessages capture("kaldo.backends");
        Kaldo::DeviceNotifier::instance();
        warnings = capture.messages();
    }
    for (const QString &warning : qAsConst(warnings)) {
        error(warning);
    }
    return warnings.isEmpty();
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly)) {
        *reason = output.errorString();
        return false;
    }
    // write() may only buffer, and commit() does not tell when the buffer
    // could not be written (a full disk): flushed and synced first, every
    // step checked. Qt does not keep the cause of a write that stopped
    // short, errno does.
    errno = 0;
    if (output.write(bytes) != bytes.size() || !output.flush()) {
        *reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : output.errorString();
        output.cancelWriting();
        return false;
    }
    if (::fsync(output.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        output.cancelWriting();
        return false;
    }
    if (!output.commit()) {
        *reason = output.errorString();
        return false;
    }
    return true;
}

QStringList udiPrefixes()
{
    QStringList prefixes;
    // The private base is reached by class name through the meta-object system. qt_metacast()
    // returns a void pointer, so the type in the static_cast and the name in the string must
    // change together.
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
    for (QObject *backend : base->backends()) {
        // Backends that do not implement the DeviceManager interface contribute no prefix.
        if (auto *manager = qobject_cast<Kaldo::Ifaces::DeviceManager *>(backend)) {
            prefixes.append(manager->udiPrefix());
        }
    }
    return prefixes;
}

// The library loads a machine description silently, with a machine without
// devices when it cannot; the tool says why instead.
bool openMachine()
{
    QString path = QString::fromLocal8Bit(qgetenv("KALDO_FAKEHW"));
    if (!machine().isEmpty()) {
        path = machine();
        // Read when the calling thread first needs its device manager.
        qputenv("KALDO_FAKEHW", path.toLocal8Bit());
    }
    if (!backends().isEmpty()) {
        qputenv("KALDO_BACKENDS", backends().toLocal8Bit());
    }
    if (path.isEmpty()) {
        // Asked of the library, not of the environment: a build may load a
        // backend by default when KALDO_BACKENDS is not set.
        const bool loaded = loadBackends();
        if (loaded && udiPrefixes().isEmpty()) {
            note(Text::tr("no machine description and no backend: give --machine FILE or --backend NAME, or set KALDO_FAKEHW or KALDO_BACKENDS; "
                          "without one there are no devices"));
        }
        return loaded;
    }
    // Read once: the fake manager that loading makes builds its devices from
    // this read, held meanwhile, and a file that does not load is explained
    // from it.
    const QSharedPointer<const Kaldo::Backends::Fake::MachineDescription> machine = Kaldo::Backends::Fake::MachineDescription::read(path);
    if (machine->isLoaded()) {
        return loadBackends();
    }
    int line = 0;
    int column = 0;
    bool inText = false;
    const QString reason = machineFault(*machine, &line, &column, &inText);
    QString where = path;
    if (line > 0) {
        where += QStringLiteral(":%1:%2").arg(line).arg(column);
    }
    error(where + QStringLiteral(": ") + reason);
    if (inText) {
        note(Text::tr("'%1' tells more").arg(QStringLiteral("kaldo-hardware check ") + path));
    }
    return false;
}

const QCommandLineOption &jsonOption()
{
    static const QCommandLineOption option = commandLineOption("json");
    return option;
}

int parseError(const QCommandLineParser &parser, const QStringList &known, const QString &command)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) {
        return usageError(parser.errorText(), command);
    }
    // Compared without their dashes, which would make any two names look alike.
    QStringList names;
    for (const QString &name : known) {
        names.append(QString(name).remove(QRegularExpression(QStringLiteral("^-+"))));
    }
    const QString name = unknown.first();
    const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
    const QString meant = nearest(name, names);
    const int index = names.indexOf(meant);
    return usageError(meant.isEmpty() ? Text::tr("unknown option '%1'").arg(dashes + name)
                                      : Text::tr("unknown option '%1'; did you mean '%2'?").arg(dashes + name, known.at(index)),
                      command);
}

int parse(QCommandLineParser &parser, const Arguments &args, const QString &synopsis, const QString &description)
{
    parser.addOptions(commandOptions(args.command));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList(QStringLiteral("kaldo-hardware")) + args.arguments)) {
        return parseError(parser, optionNames(args.command), args.command);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The parser's own help names the program, not the subcommand.
        QString text = parser.helpText();
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        QStringList usage{QStringLiteral("kaldo-hardware"), args.command};
        for (const QString &part : {usageOptions(args.command), synopsis}) {
            if (!part.isEmpty()) {
                usage.append(part);
            }
        }
        out() << Text::tr("Usage: %1").arg(usage.join(QLatin1Char(' '))) << '\n' << description << '\n' << text;
        return Success;
    }
    // Given after the command, --machine and --backend count as well as before it.
    if (takes(args.command, "machine") && parser.isSet(QStringLiteral("machine"))) {
        setMachine(parser.value(QStringLiteral("machine")));
    }
    if (takes(args.command, "backend") && parser.isSet(QStringLiteral("backend"))) {
        setBackends(parser.value(QStringLiteral("backend")));
    }
    return -1;
}

void writeJson(const QJsonValue &document)
{
    // A value that is neither array nor object converts to an empty object and is written as {}.
    const QJsonDocument json = document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject());
    writeOut(json.toJson(QJsonDocument::Indented));
}

QString printable(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
                // Two hexadecimal digits, padded with a zero: the escape character 0x1b becomes
                // \x1b and 0x07 becomes \x07. Backslashes already in the text are not doubled, so
                // the result is for reading and cannot be decoded reliably.
                result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            } else {
                result += c;
            }
        }
    }
    return result;
}

const QList<Kaldo::DeviceInterface::Type> &interfaceTypes()
{
    static const QList<Kaldo::DeviceInterface::Type> types = Kaldo::Backends::Fake::fakeInterfaceTypes().toList();
    return types;
}

const QStringList &typeNames()
{
    static const QStringList names = [] {
        QStringList result;
        // Walking interfaceTypes() keeps both lists parallel: index i means the same type in each.
        for (Kaldo::DeviceInterface::Type type : interfaceTypes()) {
            result.append(Kaldo::DeviceInterface::typeToString(type));
        }
        return result;
    }();
    return names;
}

// Counts the insertions, deletions and substitutions that turn one string into the other, keeping
// only two rows of the table. "procesor" and "processor" are at distance 1.
static int editDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j) {
        // Row zero: reaching the first j characters of b from an empty string takes j insertions.
        previous[j] = j;
    }
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap leaves the last finished row in previous. With an empty a the loop never runs, and
    // row zero gives the length of b.
    return previous[b.size()];
}

QString nearest(const QString &text, const QStringList &candidates)
{
    // Suggestions are for names that a person typed; a file with thousands
    // of devices gets none rather than a wait.
    if (candidates.size() > 500) {
        return QString();
    }
    const QString folded = text.trimmed().toCaseFolded();
    for (const QString &candidate : candidates) {
        if (candidate.toCaseFolded() == folded) {
            return candidate;
        }
    }
    // Close enough to be a slip of the keyboard: a third of the word at most.
    QString best;
    // An exclusive bound, one above the largest distance accepted. Six letters give 6 / 3 + 1 = 3,
    // so two edits pass; two letters give 1 + 1 = 2, so one edit passes.
    int bestDistance = std::max(1, int(folded.size()) / 3) + 1;
    for (const QString &candidate : candidates) {
        // The difference in length is a lower bound of the edit distance, so these candidates are
        // skipped without computing the table. The test gets stricter as bestDistance shrinks.
        if (std::abs(int(candidate.size()) - int(folded.size())) >= bestDistance) {
            continue;
        }
        const int distance = editDistance(folded, candidate.toCaseFolded());
        // Strictly less, so among equally close candidates the first in the list wins.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

QString didYouMean(const QString &text, const QStringList &candidates)
{
    const QString meant = nearest(text, candidates);
    return meant.isEmpty() ? QString() : Text::tr("; did you mean '%1'?").arg(meant);
}
}
