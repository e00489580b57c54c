#ifndef KALDO_HARDWARE_TOOL_H
#define KALDO_HARDWARE_TOOL_H

// What every subcommand of kaldo-hardware shares: exit statuses, the output
// streams, messages, argument parsing and JSON output.

#include <Kaldo/deviceinterface.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

namespace Tool
{
enum Status {
    Success = 0,
    Failure = 1, ///< the command ran and found a fault (a missing device, a bad file, an error in a checked file)
    UsageError = 2, ///< the command line is wrong, or a query does not parse
};

/** Standard output and standard error, in UTF-8 whatever the locale. */
QTextStream &out();
QTextStream &err();

/** "kaldo-hardware: " + @p message on standard error. */
void error(const QString &message);
/** "kaldo-hardware: warning: " + @p message on standard error. */
void warning(const QString &message);
/** "kaldo-hardware: note: " + @p message on standard error. */
void note(const QString &message);
/** A usage error: the message, a pointer to the help of @p command, and UsageError. */
int usageError(const QString &message, const QString &command = QString());

/** Sets the machine description given with --machine (empty: none given). */
void setMachine(const QString &path);

/**
 * Makes the library read the machine description of --machine, or of
 * $KALDO_FAKEHW without it, once it has been checked to load; false (with
 * the reason on standard error) when it does not.
 */
bool openMachine();

/** One subcommand's command line. */
struct Arguments {
    QString command; ///< the subcommand's name
    QStringList arguments; ///< what follows the subcommand's name
};

/**
 * Parses @p args for @p parser, which knows the subcommand's options and
 * positional arguments; adds --help and --json. Returns -1 when the command
 * is to run, otherwise the exit status (help shown, or a usage error
 * reported).
 */
int parse(QCommandLineParser &parser, const Arguments &args, const QString &synopsis, const QString &description);

/** The --json option that parse() adds. */
const QCommandLineOption &jsonOption();

/** Writes @p document, indented, to standard output. */
void writeJson(const QJsonValue &document);

/** @p text with control characters written as escapes, for one-line output. */
QString printable(const QString &text);

/** Every interface type, in the order of DeviceInterface::Type; Unknown and Last are none. */
const QList<Kaldo::DeviceInterface::Type> &interfaceTypes();
/** The names of interfaceTypes(), in the same order. */
const QStringList &typeNames();

/** The candidate closest to @p text (letter case first, then edit distance); empty when none is close. */
QString nearest(const QString &text, const QStringList &candidates);
}

#endif
