// SPDX-License-Identifier: MIT
// kaldo-hardware: shows what Kaldo makes of a machine, checks machine
// descriptions, records the machine it runs on as one, and mounts, unmounts
// and ejects.

#include "commands.h"
#include "tool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTranslator>

namespace
{
struct Command {
    const char *name;
    int (*run)(const Tool::Arguments &args);
    bool readsMachine; ///< works on the devices of the machine description
    bool readsBackends; ///< works on the devices of real backends
    const char *summary;
};

const Command commands[] = {
    {"list", runList, true, true, QT_TRANSLATE_NOOP("Tool::Text", "every device with its generic data; --tree shows the parent hierarchy")},
    {"details", runDetails, true, true, QT_TRANSLATE_NOOP("Tool::Text", "everything the interfaces of the devices DEVICE... answer")},
    {"query", runQuery, true, true, QT_TRANSLATE_NOOP("Tool::Text", "the devices that match a predicate")},
    {"monitor", runMonitor, true, true, QT_TRANSLATE_NOOP("Tool::Text", "devices coming and going, changing and being mounted, as it happens")},
    {"check", runCheck, false, false, QT_TRANSLATE_NOOP("Tool::Text", "what the library would drop or misread in machine descriptions FILE...")},
    {"record", runRecord, false, true, QT_TRANSLATE_NOOP("Tool::Text", "a machine description of the machine this runs on")},
    {"mount", runMount, true, true, QT_TRANSLATE_NOOP("Tool::Text", "mounts the volume DEVICE and says where")},
    {"unmount", runUnmount, true, true, QT_TRANSLATE_NOOP("Tool::Text", "unmounts the volume DEVICE")},
    {"eject", runEject, true, true, QT_TRANSLATE_NOOP("Tool::Text", "ejects the medium of the optical drive DEVICE")},
};

void showHelp()
{
    using Tool::Text;
    QTextStream &out = Tool::out();
    out << Text::tr("Usage: %1").arg(QStringLiteral("kaldo-hardware COMMAND [OPTIONS] [ARGUMENTS]")) << '\n'
        << Text::tr("Shows what Kaldo makes of a machine description or of the machine it runs on,\n"
                    "checks machine descriptions, records the machine it runs on as one, and mounts,\n"
                    "unmounts and ejects its storage.")
        << "\n\n"
        << Text::tr("Commands:") << '\n';
    for (const Command &command : commands) {
        out << "  " << QString::fromLatin1(command.name).leftJustified(9) << Text::tr(command.summary) << '\n';
    }
    out << '\n'
        << Text::tr("Options:") << '\n'
        << Text::tr("  --machine FILE  Read the devices of the machine description FILE instead of\n"
                    "                  the one that $KALDO_FAKEHW names (every command but check and\n"
                    "                  record; before or after the command).\n"
                    "  --backend NAME  Show the devices of the real backends NAME as well (linux,\n"
                    "                  platform; a comma-separated list) instead of those that\n"
                    "                  $KALDO_BACKENDS names (every command but check; before or\n"
                    "                  after the command).\n"
                    "  -h, --help      Show this help; 'kaldo-hardware COMMAND --help' shows a command's.\n"
                    "  --version       Show the version of Kaldo.")
        << "\n\n"
        << Text::tr("Every command takes --json to write its result as JSON. Exit status: 0 success,\n"
                    "1 a fault was found (an unknown device, a bad file, an error in a checked file,\n"
                    "an action that failed, an output that cannot be written), 2 a usage error or a\n"
                    "query that does not parse.")
        << '\n';
}

// The tool speaks the language of the library's catalogs; Qt's own texts
// (those of the command-line parser) come from Qt's catalog for the same
// locale, where it is installed.
void installQtTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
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
    installQtTranslations(app);
    // The library's progress notes are for debugging it, not for this tool's users.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    QCommandLineParser parser;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOption(Tool::machineOption());
    parser.addOption(Tool::backendOption());
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    // Everything from the command's name on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QCoreApplication::arguments())) {
        return Tool::usageError(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
        showHelp();
        return Tool::finish(Tool::Success);
    }
    if (parser.isSet(versionOption)) {
        Tool::out() << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return Tool::finish(Tool::Success);
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return Tool::usageError(Tool::Text::tr("a command is missing: list, details, query, monitor, check, record, mount, unmount or eject"));
    }
    const QString name = arguments.takeFirst();
    for (const Command &command : commands) {
        if (name != QLatin1String(command.name)) {
            continue;
        }
        if (parser.isSet(Tool::machineOption()) && !command.readsMachine) {
            return Tool::usageError(Tool::Text::tr("%1 reads no machine description through --machine").arg(name), name);
        }
        if (parser.isSet(Tool::backendOption()) && !command.readsBackends) {
            return Tool::usageError(Tool::Text::tr("%1 reads no backend through --backend").arg(name), name);
        }
        Tool::setMachine(parser.value(Tool::machineOption()));
        Tool::setBackends(parser.value(Tool::backendOption()));
        return Tool::finish(command.run(Tool::Arguments{name, arguments, command.readsMachine, command.readsBackends}));
    }
    QStringList names;
    for (const Command &command : commands) {
        names.append(QLatin1String(command.name));
    }
    const QString meant = Tool::nearest(name, names);
    return Tool::usageError(meant.isEmpty() ? Tool::Text::tr("unknown command '%1'").arg(name)
                                            : Tool::Text::tr("unknown command '%1'; did you mean '%2'?").arg(name, meant));
}
