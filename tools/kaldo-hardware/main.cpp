// SPDX-License-Identifier: MIT
// kaldo-hardware: shows what Kaldo makes of a machine, checks machine
// descriptions, records the machine it runs on as one, mounts, unmounts and
// ejects, drives simulated machines, and records and replays sessions.

#include "commands.h"
#include "options.h"
#include "tool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTranslator>

namespace
{
// Which options each command takes is in the table of options (options.h).
struct Command {
    // Matched exactly and case-sensitively against the first positional argument. The help pads it
    // to nine columns with no further space before the summary, so a name of nine or more letters
    // would run into its summary.
    const char *name;
    // Gets the arguments that follow the command's name; what it returns goes through
    // Tool::finish() and becomes the exit status.
    int (*run)(const Tool::Arguments &args);
    // The untranslated source text. The table is filled before main() installs a translator, so
    // the text is only marked for extraction here, in the context Tool::Text, and showHelp()
    // translates it when it prints.
    const char *summary;
};

// The order here is the order in the help. The message in main() for a missing command spells out
// the same names by hand, so a new command has to be added there too.
const Command commands[] = {
    {"list", runList, QT_TRANSLATE_NOOP("Tool::Text", "every device with its generic data; --tree shows the parent hierarchy")},
    {"details", runDetails, QT_TRANSLATE_NOOP("Tool::Text", "everything the interfaces of the devices DEVICE... answer")},
    {"query", runQuery, QT_TRANSLATE_NOOP("Tool::Text", "the devices that match a predicate")},
    {"monitor", runMonitor, QT_TRANSLATE_NOOP("Tool::Text", "devices coming and going, changing and being mounted, as it happens")},
    {"check", runCheck, QT_TRANSLATE_NOOP("Tool::Text", "what the library would drop or misread in machine descriptions FILE...")},
    {"record", runRecord, QT_TRANSLATE_NOOP("Tool::Text", "a machine description of the machine this runs on")},
    {"mount", runMount, QT_TRANSLATE_NOOP("Tool::Text", "mounts the volume DEVICE and says where")},
    {"unmount", runUnmount, QT_TRANSLATE_NOOP("Tool::Text", "unmounts the volume DEVICE")},
    {"eject", runEject, QT_TRANSLATE_NOOP("Tool::Text", "ejects the medium of the optical drive DEVICE")},
    {"fake", runFake, QT_TRANSLATE_NOOP("Tool::Text", "changes a watched machine description: plug, unplug, set, ...")},
    {"replay", runReplay, QT_TRANSLATE_NOOP("Tool::Text", "runs a program on a recorded session, replayed step by step")},
};

void showHelp()
{
    using Tool::Text;
    QTextStream &out = Tool::out();
    // The syntax goes in as an argument, so the command line stays the same in every language and
    // only the words around it are translated.
    out << Text::tr("Usage: %1").arg(QStringLiteral("kaldo-hardware COMMAND [OPTIONS] [ARGUMENTS]")) << '\n'
        << Text::tr("Shows what Kaldo makes of a machine description or of the machine it runs on,\n"
                    "checks machine descriptions, records the machine it runs on as one, mounts,\n"
                    "unmounts and ejects its storage, changes machine descriptions that applications\n"
                    "watch, and records sessions and replays them into programs.")
        << "\n\n"
        << Text::tr("Commands:") << '\n';
    for (const Command &command : commands) {
        out << "  " << QString::fromLatin1(command.name).leftJustified(9) << Text::tr(command.summary) << '\n';
    }
    out << '\n' << Text::tr("Options:") << '\n' << Tool::programHelp() << '\n'
        << Text::tr("--machine and --backend may follow the command as well, where it reads them;\n"
                    "'kaldo-hardware COMMAND --help' shows a command's options. Every command takes\n"
                    "--json to write its result as JSON. Exit status: 0 success, 1 a fault was found\n"
                    "(an unknown device, a bad file, an error in a checked file, an action that\n"
                    "failed or was refused, a query that matched no device, an output that cannot be\n"
                    "written), 2 a usage error or a query that does not parse.")
        << '\n';
}

// The tool speaks the language of the library's catalogs; Qt's own texts
// (those of the command-line parser) come from Qt's catalog for the same
// locale, where it is installed.
void installQtTranslations(QCoreApplication &app)
{
    // The application owns the translator, which has to live as long as it is installed.
    auto *translator = new QTranslator(&app);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QString translations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    // Tries the catalogs for the system's languages from the specific to the general, such as
    // qtbase_de_AT before qtbase_de. When none loads, Qt's own texts stay in English.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), translations)) {
        app.installTranslator(translator);
    } else {
        delete translator;
    }
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-hardware"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALDO_VERSION));
    // Comes before the options are built and parsed: a text that has already been translated does
    // not change when a translator is installed later.
    installQtTranslations(app);
    // The library's progress notes are for debugging it, not for this tool's users.
    QLoggingCategory::setFilterRules(QStringLiteral("kaldo.*.debug=false"));

    QCommandLineParser parser;
    // Only the options before the command's name are parsed here. With "--machine m.xml list
    // --tree" the parser takes --machine, and "list" and "--tree" stay as positional arguments.
    parser.addOptions(Tool::programOptions());
    // Everything from the command's name on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // A word after a single dash is one long option: -machine means --machine, not a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() only reports failure, where process() would print Qt's message and end the program
    // itself; this way the tool chooses the message and the exit status.
    if (!parser.parse(QCoreApplication::arguments())) {
        return Tool::parseError(parser, Tool::optionNames(QString()));
    }
    // Tested before a command is looked for, so "--help list" shows the general help, while "list
    // --help" leaves the option to the command.
    if (parser.isSet(QStringLiteral("help"))) {
        showHelp();
        return Tool::finish(Tool::Success);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Tool::out() << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return Tool::finish(Tool::Success);
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return Tool::usageError(Tool::Text::tr("a command is missing: list, details, query, monitor, check, record, mount, unmount, eject, fake or replay"));
    }
    const QString name = arguments.takeFirst();
    for (const Command &command : commands) {
        if (name != QLatin1String(command.name)) {
            continue;
        }
        // An option given before the name of a command that does not take it is a usage error, so
        // that it is not silently ignored.
        if (parser.isSet(QStringLiteral("machine")) && !Tool::takes(name, "machine")) {
            return Tool::usageError(Tool::Text::tr("%1 reads no machine description through --machine").arg(name), name);
        }
        if (parser.isSet(QStringLiteral("backend")) && !Tool::takes(name, "backend")) {
            return Tool::usageError(Tool::Text::tr("%1 reads no backend through --backend").arg(name), name);
        }
        // Set before the command runs, because the command is handed only what came after its name
        // and would not see these values otherwise.
        Tool::setMachine(parser.value(QStringLiteral("machine")));
        Tool::setBackends(parser.value(QStringLiteral("backend")));
        return Tool::finish(command.run(Tool::Arguments{name, arguments}));
    }
    // Reached only when no name in the table matched, as a match returns from inside the loop.
    QStringList names;
    for (const Command &command : commands) {
        names.append(QLatin1String(command.name));
    }
    const QString meant = Tool::nearest(name, names);
    return Tool::usageError(meant.isEmpty() ? Tool::Text::tr("unknown command '%1'").arg(name)
                                            : Tool::Text::tr("unknown command '%1'; did you mean '%2'?").arg(name, meant));
}
