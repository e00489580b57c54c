// SPDX-License-Identifier: MIT
#include "machinefile.h"
#include "tool.h"

#include "machineformat_p.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextCodec>
#include <QtCore/QXmlStreamReader>

#include <algorithm>

void MachineFile::fail(Fault fault, const QString &message, int line, int column)
{
    m_fault = fault;
    m_error = message;
    m_errorLine = line;
    m_errorColumn = column;
}

// UTF-16 and UTF-32 texts hold NUL bytes; they announce themselves with a
// byte order mark.
static bool isUnicodeWithNulBytes(const QByteArray &content)
{
    return content.startsWith("\xff\xfe") || content.startsWith("\xfe\xff") || content.startsWith(QByteArray("\x00\x00\xfe\xff", 4));
}

bool MachineFile::load(const QString &path, Kaldo::Backends::Fake::MachineHandler *handler)
{
    using Tool::Text;
    m_path = path;
    m_fault = NoFault;
    m_notUtf8.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(CannotRead, Text::tr("cannot read the file: it does not exist"));
        return false;
    }
    // Devices, sockets and pipes may never end, or block until someone
    // writes to them.
    if (info.isDir()) {
        fail(CannotRead, Text::tr("cannot read the file: it is a directory"));
        return false;
    }
    if (!info.isFile()) {
        fail(CannotRead, Text::tr("cannot read the file: it is not a regular file"));
        return false;
    }
    if (info.size() > maximumSize) {
        fail(CannotRead, Text::tr("the file is larger than the library can load (2 GiB)"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(CannotRead, Text::tr("cannot read the file: %1").arg(file.errorString()));
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(CannotRead, Text::tr("cannot read the file: %1").arg(file.errorString()));
        return false;
    }

    // The text as the parser decodes it, to find where start tags begin.
    QXmlStreamReader encoding(content);
    encoding.readNext();
    QTextCodec *codec = QTextCodec::codecForName(encoding.documentEncoding().toLatin1());
    if (!codec) {
        codec = QTextCodec::codecForUtfText(content, QTextCodec::codecForName("UTF-8"));
    }
    m_lines = codec->toUnicode(content).split(QLatin1Char('\n'));

    using Kaldo::Backends::Fake::MachineReader;
    Kaldo::Backends::Fake::MachineHandler nothing;
    MachineReader reader(handler ? *handler : nothing);
    if (!reader.read(content)) {
        // The library loads a NUL byte into a value as it is; a file that
        // holds one and does not parse is most likely no text at all.
        // UTF-16 and UTF-32 texts hold NUL bytes; they announce themselves
        // with a byte order mark.
        if (content.contains('\0') && !isUnicodeWithNulBytes(content)) {
            fail(NotText, Text::tr("the file holds binary data, not a machine description"));
        } else if (reader.fault() == MachineReader::TooDeep) {
            fail(NotWellFormed, Text::tr("elements nest more than %1 levels deep; the library refuses such a file").arg(Kaldo::Backends::Fake::fakeMaximumElementDepth), 1, 1);
        } else {
            fail(NotWellFormed, Text::tr("not well-formed XML: %1").arg(reader.errorString()), reader.errorPosition().line, reader.errorPosition().column);
        }
        return false;
    }
    // Only the checker, which passes a handler, asks for these places.
    if (handler && codec->mibEnum() == 106) { // UTF-8
        findNotUtf8(content);
    }
    return true;
}

// Bytes that are not UTF-8 decode to U+FFFD, which encodes to other bytes:
// where a line's text encoded again first differs from its bytes, they
// stop being UTF-8.
void MachineFile::findNotUtf8(const QByteArray &content)
{
    int start = content.startsWith("\xef\xbb\xbf") ? 3 : 0; // the byte order mark, which decoding drops
    for (int line = 0; line < m_lines.size() && start <= content.size(); ++line) {
        int end = content.indexOf('\n', start);
        if (end < 0) {
            end = content.size();
        }
        const QByteArray bytes = QByteArray::fromRawData(content.constData() + start, end - start);
        const QByteArray again = m_lines.at(line).toUtf8();
        if (again != bytes) {
            int differs = 0;
            while (differs < bytes.size() && differs < again.size() && bytes.at(differs) == again.at(differs)) {
                ++differs;
            }
            // The bytes may stop being UTF-8 a little earlier, inside a
            // sequence whose first bytes happen to match those of U+FFFD:
            // back to the longest prefix that is UTF-8 (a sequence has at
            // most four bytes).
            int valid = differs;
            const auto isUtf8 = [&bytes](int length) {
                // By length: the QByteArray overload would stop at a NUL byte.
                return QString::fromUtf8(bytes.constData(), length).toUtf8() == QByteArray::fromRawData(bytes.constData(), length);
            };
            while (valid > 0 && valid > differs - 3 && !isUtf8(valid)) {
                --valid;
            }
            const int column = int(QString::fromUtf8(bytes.constData(), valid).size()) + 1;
            m_notUtf8.append(NotUtf8{line + 1, column, uchar(bytes.at(qMin(valid, int(bytes.size()) - 1)))});
        }
        start = end + 1;
    }
}

void MachineFile::startOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const
{
    *line = position.line;
    *column = position.column;
    if (*line < 1 || *line > m_lines.size()) {
        *line = std::max(*line, 1);
        *column = std::max(*column, 1);
        return;
    }
    // The parser's position is just past the start tag's ">"; go back to its "<".
    int row = *line - 1;
    int index = std::min(*column, int(m_lines.at(row).size())) - 1;
    while (row >= 0) {
        const QString &text = m_lines.at(row);
        for (; index >= 0; --index) {
            if (text.at(index) == QLatin1Char('<')) {
                *line = row + 1;
                *column = index + 1;
                return;
            }
        }
        --row;
        if (row >= 0) {
            index = int(m_lines.at(row).size()) - 1;
        }
    }
}

void MachineFile::contentOf(const Kaldo::Backends::Fake::MachinePosition &position, int *line, int *column) const
{
    *line = std::max(position.line, 1);
    *column = std::max(position.column, 0) + 1;
}
