// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_TOOL_H
#define KALDO_HARDWARE_TOOL_H

// What every subcommand of kaldo-hardware shares: exit statuses, the output
// streams, messages, argument parsing and JSON output.

#include <Kaldo/deviceinterface.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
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

/**
 * The tool's own texts. They are translated by the library's catalogs
 * (context "Tool::Text"), which the library installs into the application
 * for the system locale, so that translated output is in one language.
 */
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Tool::Text)
};

/** Standard output and standard error, in UTF-8 whatever the locale. */
QTextStream &out();
QTextStream &err();

/** Writes @p bytes to standard output as they are, after what out() holds. */
void writeOut(const QByteArray &bytes);

/**
 * Flushes standard output and returns the program's exit status: @p status,
 * or Failure, with the reason on standard error, when @p status is Success
 * but anything written to standard output did not get there (a full disk, a
 * closed pipe).
 */
int finish(int status);

/** "kaldo-hardware: " + @p message on standard error, its control characters escaped (printable()). */
void error(const QString &message);
/** "kaldo-hardware: warning: " + @p message on standard error. */
void warning(const QString &message);
/** "kaldo-hardware: note: " + @p message on standard error. */
void note(const QString &message);
/** A usage error: the message, a pointer to the help of @p command, and UsageError. */
int usageError(const QString &message, const QString &command = QString());

/** Sets the machine description given with --machine (empty: none given). */
void setMachine(const QString &path);
/** Sets the real backends given with --backend, a comma-separated list (empty: none given). */
void setBackends(const QString &names);

/**
 * Makes the library read the machine description of --machine, or of
 * $KALDO_FAKEHW without it, once it has been checked to load, and load the
 * real backends of --backend, or of $KALDO_BACKENDS without it; false (with
 * the reason on standard error) when the description does not load or a
 * backend named is not there.
 */
bool openMachine();

/**
 * While it lives, keeps the library's messages in the categories that begin
 * with @p prefix ("kaldo.predicate") instead of writing them; the others go
 * their way. One at a time.
 */
class LibraryMessages
{
public:
    explicit LibraryMessages(const char *prefix);
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages &) = delete;
    LibraryMessages &operator=(const LibraryMessages &) = delete;

    /** The texts kept, in order. */
    QStringList messages() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    const char *m_prefix;
    QStringList m_messages;
};

/**
 * Writes @p bytes to @p path, replacing the file only once every byte is on
 * the disk (a new file in the same folder, synced, renamed over the old):
 * a reader of the path sees the old file or the new one, never part of it.
 * False, with the reason in @p reason, when any step fails; the old file is
 * kept then.
 */
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *reason);

/** The UDI prefixes of the backends that openMachine() loaded. */
QStringList udiPrefixes();

/** One subcommand's command line. */
struct Arguments {
    QString command; ///< the subcommand's name
    QStringList arguments; ///< what follows the subcommand's name
};

/**
 * Parses @p args for @p parser, which knows the subcommand's positional
 * arguments; adds the options that the table of options (options.h) gives
 * the command. Returns -1 when the command is to run, otherwise the exit
 * status (help shown, or a usage error reported). @p synopsis is what
 * follows the command's options in its usage line.
 */
int parse(QCommandLineParser &parser, const Arguments &args, const QString &synopsis, const QString &description);

/**
 * The usage error for a command line that @p parser could not parse: an
 * unknown option with the nearest of @p known ("--json"), or the parser's
 * own message.
 */
int parseError(const QCommandLineParser &parser, const QStringList &known, const QString &command = QString());

/** The --json option, which every command takes. */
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
/** "; did you mean 'X'?" for the nearest() candidate X; empty when none is close. */
QString didYouMean(const QString &text, const QStringList &candidates);
}

#endif
