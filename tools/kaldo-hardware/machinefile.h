#ifndef KALDO_HARDWARE_MACHINEFILE_H
#define KALDO_HARDWARE_MACHINEFILE_H

// Reading a machine description as the fake backend would, but with the
// reasons when it cannot: a file that cannot be read, one too large, binary
// data, markup that is not well-formed or nests too deeply.

#include "machinereader_p.h"

#include <QtCore/QStringList>

class MachineFile
{
public:
    /** Larger files are refused: a machine description is a few kilobytes. */
    static const qint64 maximumSize = 16 * 1024 * 1024;

    /**
     * Reads and parses @p path, telling @p handler, when given, what it holds
     * as the library's loader is told; false with error() (and its position,
     * if any) when that fails.
     */
    bool load(const QString &path, Kaldo::Backends::Fake::MachineHandler *handler = nullptr);

    QString path() const
    {
        return m_path;
    }

    enum Fault {
        NoFault,
        CannotRead, ///< missing, unreadable, not a regular file, too large
        NotText, ///< binary data
        NotWellFormed, ///< markup that does not parse, or nests too deeply
    };
    Fault fault() const
    {
        return m_fault;
    }

    /** Why load() failed; errorLine() is 0 when the fault has no place in the text. */
    QString error() const
    {
        return m_error;
    }
    int errorLine() const
    {
        return m_errorLine;
    }
    int errorColumn() const
    {
        return m_errorColumn;
    }

    /**
     * The line and column where the start tag of the element at @p position
     * begins. The parser tells where a start tag ends; compiler-style
     * messages point at its beginning.
     */
    void startOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const;

    /** The line and column of the first character after the start tag at @p position: where its text begins. */
    void contentOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const;

private:
    void fail(Fault fault, const QString &message, int line = 0, int column = 0);

    QString m_path;
    QStringList m_lines;
    Fault m_fault = NoFault;
    QString m_error;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

#endif
