// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_MACHINEFILE_H
#define KALDO_HARDWARE_MACHINEFILE_H

// Reading a machine description as the fake backend would, but with the
// reasons when it cannot: a file that cannot be read, one too large, binary
// data, markup that is not well-formed or nests too deeply.

#include "machineformat_p.h"
#include "machinereader_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

class MachineFile
{
public:
    /** Larger files are refused: the library loads no device from them. */
    static constexpr qint64 maximumSize = Kaldo::Backends::Fake::fakeMaximumFileSize;

    /** A place where the file's bytes are not UTF-8, which it is read as: the parser reads U+FFFD there. */
    struct NotUtf8 {
        int line = 0;
        int column = 0;
        uchar byte = 0; ///< the first byte that is not
    };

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
     * The first place on each line where the bytes are not UTF-8, when the
     * file is read as UTF-8; found only when load() was given a handler.
     */
    const QList<NotUtf8> &notUtf8() const
    {
        return m_notUtf8;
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

    void findNotUtf8(const QByteArray &content);

    QString m_path;
    QStringList m_lines;
    QList<NotUtf8> m_notUtf8;
    Fault m_fault = NoFault;
    QString m_error;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

#endif
