// SPDX-License-Identifier: MIT
#include "options.h"
#include "tool.h"

#include <algorithm>

namespace Tool
{
// Holds the command-line options as data and derives parser options, usage lines, the program's
// help and lists of option names from them. The functions walk the table from the top, so the
// order of its entries is the order of their results. Whether a command takes an entry after its
// name is decided by takesAfter; what the program takes before the command is decided by the
// beforeCommand flag. The table does not change once built, so pointers to its entries stay valid
// while the program runs.
const QList<Option> &options()
{
    // Entries are filled in the order of Option's fields, so the two booleans at the end are
    // beforeCommand and inUsage. QT_TRANSLATE_NOOP only marks a text for extraction; Text::tr
    // translates it at each use.
    static const QList<Option> table = {
        {"machine", nullptr, "FILE",
         QT_TRANSLATE_NOOP("Tool::Text", "Read the devices of the machine description FILE instead of the one that $KALDO_FAKEHW names."),
         "list details query monitor mount unmount eject", true, true},
        {"backend", nullptr, "NAME",
         QT_TRANSLATE_NOOP("Tool::Text", "Show the devices of the real backends NAME (a comma-separated list: linux, platform) as well, "
                                         "instead of those that $KALDO_BACKENDS names."),
         "list details query monitor record mount unmount eject", true, true},
        {"tree", nullptr, nullptr,
         QT_TRANSLATE_NOOP("Tool::Text", "Show the devices as the tree of their parents, one line each: the last part of its UDI, its "
                                         "product, device node, size and mount point."),
         "list", false, true},
        {"udi", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Show whole UDIs in the tree, not their last parts."), "list", false, true},
        {"all", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Show every device."), "details", false, false},
        {"parent", nullptr, "UDI", QT_TRANSLATE_NOOP("Tool::Text", "Only direct children of the device UDI."), "query", false, true},
        {"output", nullptr, "FILE", QT_TRANSLATE_NOOP("Tool::Text", "Write to FILE instead of standard output."), "record", false, true},
        {"record", nullptr, "DIR",
         QT_TRANSLATE_NOOP("Tool::Text", "Record the session in the new folder DIR as well: the machine as it is at the start, as record writes it "
                                         "(machine.xml), and what happens to it, step by step (timeline.xml), for replay."),
         "monitor", false, false},
        {"udi", nullptr, "UDI", QT_TRANSLATE_NOOP("Tool::Text", "plug: the UDI of the new device."), "fake", false, true},
        {"property", nullptr, "KEY=VALUE", QT_TRANSLATE_NOOP("Tool::Text", "plug: a property of the new device; once for each."), "fake", false, true},
        {"from", nullptr, "FILE",
         QT_TRANSLATE_NOOP("Tool::Text", "plug: the devices DEVICE... of the machine description FILE, with the devices below them."), "fake", false, true},
        {"remove", nullptr, "KEY", QT_TRANSLATE_NOOP("Tool::Text", "set: remove the property KEY; once for each."), "fake", false, true},
        {"repair", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "break: mend the device instead."), "fake", false, true},
        {"speed", nullptr, "N",
         QT_TRANSLATE_NOOP("Tool::Text", "Replay N times as fast as recorded (1 by default); 0: each step as soon as the program has taken the one "
                                         "before."),
         "replay", false, true},
        {"steps", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Replay a step each time Enter is pressed."), "replay", false, true},
        {"json", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Write the result as JSON, for scripts."), "*", false, true},
        {"help", "h", nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Show this help."), "*", true, false},
        {"version", nullptr, nullptr, QT_TRANSLATE_NOOP("Tool::Text", "Show the version of Kaldo."), "", true, false},
    };
    return table;
}

static bool takesAfter(const Option &option, const QString &command)
{
    // Names are compared as whole words: "list details query" splits into three entries, so
    // "detail" matches none. The empty text of version splits into one empty entry, which equals
    // no command that has a name.
    const QString commands = QLatin1String(option.commands);
    return commands == QLatin1String("*") || commands.split(QLatin1Char(' ')).contains(command);
}

// The first entry of that name wins, whatever commands take it: "udi" gives the switch of list,
// not the value option of fake.
static const Option *find(const char *name)
{
    for (const Option &option : options()) {
        if (qstrcmp(option.name, name) == 0) {
            return &option;
        }
    }
    return nullptr;
}

// A name may stand for other options of other commands (--udi: a switch of
// list, the value of fake plug); each command takes one of them at most.
bool takes(const QString &command, const char *name)
{
    // The search goes on past an entry whose commands do not fit: for fake and "udi" the first
    // match fails in takesAfter and the later one succeeds.
    for (const Option &option : options()) {
        if (qstrcmp(option.name, name) == 0 && takesAfter(option, command)) {
            return true;
        }
    }
    return false;
}

// QCommandLineOption is a switch when its value name is empty, so a null valueName becomes an
// empty QString.
static QCommandLineOption parserOption(const Option &option)
{
    QStringList names;
    if (option.shortName) {
        names.append(QLatin1String(option.shortName));
    }
    names.append(QLatin1String(option.name));
    return QCommandLineOption(names, Text::tr(option.description), option.valueName ? QLatin1String(option.valueName) : QString());
}

QCommandLineOption commandLineOption(const char *name)
{
    const Option *option = find(name);
    // The name must be in the table, as the pointer is dereferenced next.
    Q_ASSERT(option);
    return parserOption(*option);
}

// A command gets at most one udi option, because the two entries of that name list different
// commands; QCommandLineParser refuses a second option with a name it already has.
QList<QCommandLineOption> commandOptions(const QString &command)
{
    QList<QCommandLineOption> result;
    for (const Option &option : options()) {
        if (takesAfter(option, command)) {
            result.append(parserOption(option));
        }
    }
    return result;
}

QList<QCommandLineOption> programOptions()
{
    QList<QCommandLineOption> result;
    for (const Option &option : options()) {
        if (option.beforeCommand) {
            result.append(parserOption(option));
        }
    }
    return result;
}

// For record this gives "[--backend NAME] [--output FILE] [--json]"; help is taken too, but its
// inUsage is false.
QString usageOptions(const QString &command)
{
    QStringList parts;
    for (const Option &option : options()) {
        if (option.inUsage && takesAfter(option, command)) {
            parts.append(QStringLiteral("[--") + QLatin1String(option.name)
                         + (option.valueName ? QLatin1Char(' ') + QLatin1String(option.valueName) : QString()) + QLatin1Char(']'));
        }
    }
    return parts.join(QLatin1Char(' '));
}

// "-h, --help" or "    --machine FILE".
static QString helpName(const Option &option)
{
    return (option.shortName ? QStringLiteral("-") + QLatin1String(option.shortName) + QStringLiteral(", ") : QStringLiteral("    ")) + QStringLiteral("--")
        + QLatin1String(option.name) + (option.valueName ? QLatin1Char(' ') + QLatin1String(option.valueName) : QString());
}

QString programHelp()
{
    QList<const Option *> shown;
    int width = 0;
    for (const Option &option : options()) {
        if (option.beforeCommand) {
            shown.append(&option);
            // The widest name has to be known before the first line is laid out. "    --machine
            // FILE" has 18 characters, which puts the descriptions after 22.
            width = std::max(width, int(helpName(option).size()));
        }
    }
    // The descriptions wrapped to 80 columns, after the names.
    const int column = 2 + width + 2;
    QString text;
    for (const Option *option : qAsConst(shown)) {
        // Two blanks and the padded name come to exactly column characters, so a longer line
        // already holds a word of the description.
        QString line = QStringLiteral("  ") + helpName(*option).leftJustified(width + 2);
        for (const QString &word : Text::tr(option->description).split(QLatin1Char(' '))) {
            // A word goes to a new line when it and its blank would pass 80: at 75 characters a
            // word of 4 still fits, one of 5 does not. The first word is placed whatever its
            // length, so no line is left without text.
            if (line.size() > column && line.size() + 1 + word.size() > 80) {
                text += line + QLatin1Char('\n');
                line = QString(column, QLatin1Char(' '));
            } else if (line.size() > column) {
                line += QLatin1Char(' ');
            }
            line += word;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

QStringList optionNames(const QString &command)
{
    QStringList names;
    for (const Option &option : options()) {
        // The empty command is handled here and does not reach takesAfter, where it would match
        // the empty commands text of version.
        if (command.isEmpty() ? option.beforeCommand : takesAfter(option, command)) {
            names.append(QStringLiteral("--") + QLatin1String(option.name));
            if (option.shortName) {
                names.append(QStringLiteral("-") + QLatin1String(option.shortName));
            }
        }
    }
    return names;
}
}
