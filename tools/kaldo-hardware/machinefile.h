#ifndef KALDO_HARDWARE_MACHINEFILE_H
#define KALDO_HARDWARE_MACHINEFILE_H

// Reading a machine description as the fake backend would, but with the
// reasons when it cannot: a file that cannot be read, one too large, binary
// data, markup that is not well-formed or nests too deeply.

#include <QtCore/QStringList>
#include <QtXml/QDomDocument>

class MachineFile
{
public:
    /** Larger files are refused: a machine description is a few kilobytes. */
    static const qint64 maximumSize = 16 * 1024 * 1024;

    /** Reads and parses @p path; false with error() (and its position, if any) when that fails. */
    bool load(const QString &path);

    QString path() const
    {
        return m_path;
    }
    const QDomDocument &document() const
    {
        return m_document;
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
     * The line and column where the start tag of @p node begins. The DOM
     * remembers where a start tag ends; compiler-style messages point at its
     * beginning.
     */
    void startOf(const QDomNode &node, int *line, int *column) const;

    /** The line and column of the first character after the start tag of @p node: where its text begins. */
    void contentOf(const QDomNode &node, int *line, int *column) const;

private:
    void fail(Fault fault, const QString &message, int line = 0, int column = 0);

    QString m_path;
    QDomDocument m_document;
    QStringList m_lines;
    Fault m_fault = NoFault;
    QString m_error;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

#endif
