// kaldo-hardware: shows what Kaldo makes of a machine, checks machine
// descriptions, and records the machine it runs on as one.

#include "commands.h"
#include "tool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

namespace
{
struct Command {
    const char *name;
    int (*run)(const Tool::Arguments &args);
    bool readsMachine; ///< works on the devices of the machine description
    const char *summary;
};

const Command commands[] = {
    {"list", runList, true, "every device with its generic data; --tree shows the parent hierarchy"},
    {"details", runDetails, true, "everything the interfaces of the devices UDI... answer"},
    {"query", runQuery, true, "the devices that match a predicate"},
    {"check", runCheck, false, "what the library would drop or misread in machine descriptions FILE..."},
    {"record", runRecord, false, "a machine description of the machine this runs on"},
};

void showHelp()
{
    QTextStream &out = Tool::out();
    out << "Usage: kaldo-hardware [--machine FILE] COMMAND [OPTIONS] [ARGUMENTS]\n"
           "Shows what Kaldo makes of a machine description, checks machine descriptions,\n"
           "and records the machine it runs on as one.\n\n"
           "Commands:\n";
    for (const Command &command : commands) {
        out << "  " << QString::fromLatin1(command.name).leftJustified(9) << command.summary << '\n';
    }
    out << "\nOptions:\n"
           "  --machine FILE  Read the devices of the machine description FILE instead of\n"
           "                  the one that $KALDO_FAKEHW names.\n"
           "  -h, --help      Show this help; 'kaldo-hardware COMMAND --help' shows a command's.\n\n"
           "Every command takes --json to write its result as JSON. Exit status: 0 success,\n"
           "1 a fault was found (an unknown device, a bad file, an error in a checked file),\n"
           "2 a usage error or a query that does not parse.\n";
    out.flush();
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-hardware"));
    // The library's progress notes are for debugging it, not for this tool's users.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    QCommandLineParser parser;
    const QCommandLineOption machineOption(QStringLiteral("machine"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(machineOption);
    parser.addOption(helpOption);
    // Everything from the command's name on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QCoreApplication::arguments())) {
        return Tool::usageError(parser.errorText());
    }
    if (parser.isSet(helpOption)) {
        showHelp();
        return Tool::Success;
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return Tool::usageError(QStringLiteral("a command is missing: list, details, query, check or record"));
    }
    const QString name = arguments.takeFirst();
    for (const Command &command : commands) {
        if (name != QLatin1String(command.name)) {
            continue;
        }
        if (arguments.contains(QLatin1String("--machine")) || !arguments.filter(QStringLiteral("--machine=")).isEmpty()) {
            return Tool::usageError(QStringLiteral("--machine goes before the command: kaldo-hardware --machine FILE %1 ...").arg(name));
        }
        if (parser.isSet(machineOption) && !command.readsMachine) {
            return Tool::usageError(QStringLiteral("%1 reads no machine description through --machine").arg(name), name);
        }
        Tool::setMachine(parser.value(machineOption));
        return command.run(Tool::Arguments{name, arguments});
    }
    return Tool::usageError(QStringLiteral("unknown command '%1'").arg(name) + [&name]() {
        QStringList names;
        for (const Command &command : commands) {
            names.append(QLatin1String(command.name));
        }
        const QString meant = Tool::nearest(name, names);
        return meant.isEmpty() ? QString() : QStringLiteral("; did you mean '%1'?").arg(meant);
    }());
}
