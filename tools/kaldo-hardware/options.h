// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_OPTIONS_H
#define KALDO_HARDWARE_OPTIONS_H

// Every option of kaldo-hardware, in one table: the parsers, the help texts,
// the usage lines and the suggestions for a mistyped option are made from
// it, and so is whatever else describes the command line.

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Tool
{
struct Option {
    const char *name; ///< the long name, without "--"
    const char *shortName; ///< the one-letter name, or nullptr
    const char *valueName; ///< what the value is ("FILE"), or nullptr for a switch
    const char *description; ///< translatable, in the context "Tool::Text"
    /** The commands that take it after their name, separated by blanks; "*" for every command, "" for none. */
    const char *commands;
    /** Taken before the command as well (for the commands that take it after theirs). */
    bool beforeCommand;
    /** Shown in a command's usage line (not where the usage line says it otherwise, as --all). */
    bool inUsage;
};

/** The table, in the order of the usage lines and the help. */
const QList<Option> &options();

/** Whether the command @p command takes the option @p name after its name. */
bool takes(const QString &command, const char *name);

/** The option @p name of the table, as a parser takes it. */
QCommandLineOption commandLineOption(const char *name);
/** The options that @p command takes after its name, as its parser takes them. */
QList<QCommandLineOption> commandOptions(const QString &command);
/** The options the program takes before the command's name. */
QList<QCommandLineOption> programOptions();

/** The options of @p command in its usage line: "[--machine FILE] [--backend NAME] [--json]". */
QString usageOptions(const QString &command);
/** The program's options as the lines of its help, the descriptions aligned. */
QString programHelp();

/**
 * "--name" for each long and "-n" for each short name that @p command takes
 * after its name; with an empty @p command, those the program takes before
 * the command.
 */
QStringList optionNames(const QString &command);
}

#endif
