// SPDX-License-Identifier: MIT
#include "machinetext.h"
#include "tool.h"

#include "fakekey_p.h"

#include <Kaldo/devicenotifier.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tool
{
static QTextStream &utf8(QTextStream &stream)
{
    stream.setCodec("UTF-8");
    return stream;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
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
    out().flush();
    out().device()->write(bytes);
}

int finish(int status)
{
    // Standard output goes through one file object, and through the C
    // library's buffer below it: both are flushed and asked for errors.
    out().flush();
    auto *file = qobject_cast<QFileDevice *>(out().device());
    QString reason;
    if (!file->flush() || file->error() != QFileDevice::NoError) {
        reason = file->errorString();
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (reason.isEmpty()) {
            reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : Text::tr("a write failed");
        }
    }
    if (reason.isEmpty()) {
        return status;
    }
    error(Text::tr("cannot write to standard output: %1").arg(reason));
    return status == Success ? Failure : status;
}

void error(const QString &message)
{
    out().flush();
    err() << "kaldo-hardware: " << message << '\n';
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

// The library says once, in its own category, when a backend named is not there.
static QtMessageHandler handlerBeforeLoading = nullptr;
static bool backendSkipped = false;

static void watchBackendLoading(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "vx.kaldo.backends") == 0) {
        backendSkipped = true;
        error(message);
        return;
    }
    handlerBeforeLoading(type, context, message);
}

// Loads the backends of the calling thread now, so that a backend that is
// not there is an error of the tool's, before any output.
static bool loadBackends()
{
    handlerBeforeLoading = qInstallMessageHandler(watchBackendLoading);
    Kaldo::DeviceNotifier::instance();
    qInstallMessageHandler(handlerBeforeLoading);
    return !backendSkipped;
}

QStringList udiPrefixes()
{
    QStringList prefixes;
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
    for (QObject *backend : base->backends()) {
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
    static const QCommandLineOption option(QStringLiteral("json"), Text::tr("Write the result as JSON, for scripts."));
    return option;
}

const QCommandLineOption &backendOption()
{
    static const QCommandLineOption option(QStringLiteral("backend"),
                                           Text::tr("Show the devices of the real backends NAME (a comma-separated list: linux, platform) as well, "
                                                    "instead of those that $KALDO_BACKENDS names."),
                                           QStringLiteral("NAME"));
    return option;
}

const QCommandLineOption &machineOption()
{
    static const QCommandLineOption option(QStringLiteral("machine"),
                                           Text::tr("Read the devices of the machine description FILE instead of the one that $KALDO_FAKEHW names."),
                                           QStringLiteral("FILE"));
    return option;
}

int parse(QCommandLineParser &parser, const Arguments &args, const QString &synopsis, const QString &description)
{
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Show this help."));
    parser.addOption(helpOption);
    parser.addOption(jsonOption());
    if (args.readsMachine) {
        parser.addOption(machineOption());
    }
    if (args.readsBackends) {
        parser.addOption(backendOption());
    }
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList(QStringLiteral("kaldo-hardware")) + args.arguments)) {
        return usageError(parser.errorText(), args.command);
    }
    if (parser.isSet(helpOption)) {
        // The parser's own help names the program, not the subcommand.
        QString text = parser.helpText();
        text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
        const QString usage = QStringLiteral("kaldo-hardware ") + args.command + (args.readsMachine ? QStringLiteral(" [--machine FILE]") : QString())
            + (args.readsBackends ? QStringLiteral(" [--backend NAME]") : QString()) + QLatin1Char(' ') + synopsis;
        out() << Text::tr("Usage: %1").arg(usage) << '\n' << description << '\n' << text;
        return Success;
    }
    // Given after the command, --machine and --backend count as well as before it.
    if (args.readsMachine && parser.isSet(machineOption())) {
        setMachine(parser.value(machineOption()));
    }
    if (args.readsBackends && parser.isSet(backendOption())) {
        setBackends(parser.value(backendOption()));
    }
    return -1;
}

void writeJson(const QJsonValue &document)
{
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
        for (Kaldo::DeviceInterface::Type type : interfaceTypes()) {
            result.append(Kaldo::DeviceInterface::typeToString(type));
        }
        return result;
    }();
    return names;
}

static int editDistance(const QString &a, const QString &b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j) {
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
    int bestDistance = std::max(1, int(folded.size()) / 3) + 1;
    for (const QString &candidate : candidates) {
        if (std::abs(int(candidate.size()) - int(folded.size())) >= bestDistance) {
            continue;
        }
        const int distance = editDistance(folded, candidate.toCaseFolded());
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
