// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_MACHINETEXT_H
#define KALDO_HARDWARE_MACHINETEXT_H

// A machine description as text, for what the tool says of it: why a file
// does not load, and, for the checker, where the reader's positions are in
// its lines and where its bytes are not UTF-8. The file itself is read by the
// library's store (machinedescription_p.h).

#include "machinedescription_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

class MachineText
{
public:
    /** A place where the file's bytes are not UTF-8, which it is read as: the parser reads U+FFFD there. */
    struct NotUtf8 {
        int line = 0;
        int column = 0;
        uchar byte = 0; ///< the first byte that is not
    };

    /**
     * The text of the bytes that @p content holds, decoded as the parser
     * decodes them when first asked: MachineDescription::walk() fills it in
     * before its handler hears of the file.
     */
    explicit MachineText(const QByteArray &content);

    /** The first place on each line where the bytes are not UTF-8, when the file is read as UTF-8. */
    const QList<NotUtf8> &notUtf8() const;

    /**
     * The line and column where the start tag of the element at @p position
     * begins. The parser tells where a start tag ends; compiler-style
     * messages point at its beginning.
     */
    void startOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const;

    /** The line and column of the first character after the start tag at @p position: where its text begins. */
    void contentOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const;

private:
    void decode() const;

    const QByteArray &m_content;
    mutable bool m_decoded = false;
    mutable QStringList m_lines;
    mutable QList<NotUtf8> m_notUtf8;
};

namespace Tool
{
/**
 * What the tool says of @p machine, a file that does not load: the reason,
 * and its place in the text in @p line and @p column (0 when it has none).
 * @p inText tells whether the fault is one of the text (markup that does not
 * parse), which the checker reports at its place.
 */
QString machineFault(const Kaldo::Backends::Fake::MachineDescription &machine, int *line, int *column, bool *inText = nullptr);
}

#endif
