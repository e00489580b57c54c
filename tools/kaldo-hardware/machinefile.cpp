#include "machinefile.h"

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
    m_path = path;
    m_fault = NoFault;
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(CannotRead, QStringLiteral("cannot read the file: it does not exist"));
        return false;
    }
    // Devices, sockets and pipes may never end, or block until someone
    // writes to them.
    if (info.isDir()) {
        fail(CannotRead, QStringLiteral("cannot read the file: it is a directory"));
        return false;
    }
    if (!info.isFile()) {
        fail(CannotRead, QStringLiteral("cannot read the file: it is not a regular file"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(CannotRead, QStringLiteral("cannot read the file: ") + file.errorString());
        return false;
    }
    const QByteArray content = file.read(maximumSize + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(CannotRead, QStringLiteral("cannot read the file: ") + file.errorString());
        return false;
    }
    if (content.size() > maximumSize) {
        fail(CannotRead, QStringLiteral("the file is larger than %1 MiB: not a machine description").arg(maximumSize / (1024 * 1024)));
        return false;
    }

    if (content.contains('\0') && !isUnicodeWithNulBytes(content)) {
        fail(NotText, QStringLiteral("the file holds binary data, not a machine description"));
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
        if (reader.fault() == MachineReader::TooDeep) {
            fail(NotWellFormed, QStringLiteral("elements nest more than %1 levels deep; the library refuses such a file").arg(Kaldo::Backends::Fake::fakeMaximumElementDepth), 1, 1);
        } else {
            fail(NotWellFormed, QStringLiteral("not well-formed XML: ") + reader.errorString(), reader.errorPosition().line, reader.errorPosition().column);
        }
        return false;
    }
    return true;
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
