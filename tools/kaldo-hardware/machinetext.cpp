// SPDX-License-Identifier: MIT
#include "machinetext.h"
#include "tool.h"

#include "machineformat_p.h"

#include <QtCore/QXmlStreamReader>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QtCore/QTextCodec>
#else
#include <QtCore/QStringDecoder>
#endif

#include <algorithm>

using Kaldo::Backends::Fake::MachineDescription;
using Kaldo::Backends::Fake::MachinePosition;

MachineText::MachineText(const QByteArray &content)
    : m_content(content)
{
}

void MachineText::decode() const
{
    if (m_decoded) {
        return;
    }
    m_decoded = true;
    // The text as the parser decodes it, to find where start tags begin.
    QXmlStreamReader encoding(m_content);
    encoding.readNext();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QTextCodec *codec = QTextCodec::codecForName(encoding.documentEncoding().toLatin1());
    if (!codec) {
        codec = QTextCodec::codecForUtfText(m_content, QTextCodec::codecForName("UTF-8"));
    }
    m_lines = codec->toUnicode(m_content).split(QLatin1Char('\n'));
    if (codec->mibEnum() != 106) { // UTF-8
        return;
    }
#else
    // Qt 6's parser knows the encodings of QStringDecoder only.
    QStringDecoder decoder(encoding.documentEncoding().toLatin1().constData());
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringConverter::encodingForData(m_content).value_or(QStringConverter::Utf8));
    }
    m_lines = QString(decoder.decode(m_content)).split(QLatin1Char('\n'));
    if (qstrcmp(decoder.name(), "UTF-8") != 0) {
        return;
    }
#endif

    // Bytes that are not UTF-8 decode to U+FFFD, which encodes to other
    // bytes: where a line's text encoded again first differs from its bytes,
    // they stop being UTF-8.
    int start = m_content.startsWith("\xef\xbb\xbf") ? 3 : 0; // the byte order mark, which decoding drops
    for (int line = 0; line < m_lines.size() && start <= m_content.size(); ++line) {
        int end = m_content.indexOf('\n', start);
        if (end < 0) {
            end = m_content.size();
        }
        const QByteArray bytes = QByteArray::fromRawData(m_content.constData() + start, end - start);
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

const QList<MachineText::NotUtf8> &MachineText::notUtf8() const
{
    decode();
    return m_notUtf8;
}

void MachineText::startOf(const MachinePosition &position, int *line, int *column) const
{
    decode();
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

void MachineText::contentOf(const MachinePosition &position, int *line, int *column) const
{
    *line = std::max(position.line, 1);
    *column = std::max(position.column, 0) + 1;
}

namespace Tool
{
QString machineFault(const MachineDescription &machine, int *line, int *column, bool *inText)
{
    *line = 0;
    *column = 0;
    bool text = false;
    QString message;
    switch (machine.fault()) {
    case MachineDescription::NoFault:
        break;
    case MachineDescription::NotFound:
        message = Text::tr("cannot read the file: it does not exist");
        break;
    case MachineDescription::Directory:
        message = Text::tr("cannot read the file: it is a directory");
        break;
    case MachineDescription::NotRegularFile:
        message = Text::tr("cannot read the file: it is not a regular file");
        break;
    case MachineDescription::Unreadable:
        message = Text::tr("cannot read the file: %1").arg(machine.errorString());
        break;
    case MachineDescription::TooLarge:
        message = Text::tr("the file is larger than the library can load (2 GiB)");
        break;
    case MachineDescription::NotText:
        message = Text::tr("the file holds binary data, not a machine description");
        break;
    case MachineDescription::TooDeep:
        text = true;
        message = Text::tr("elements nest more than %1 levels deep; the library refuses such a file").arg(Kaldo::Backends::Fake::fakeMaximumElementDepth);
        break;
    case MachineDescription::NotWellFormed:
        text = true;
        message = Text::tr("not well-formed XML: %1").arg(machine.errorString());
        break;
    }
    if (text) {
        *line = machine.errorPosition().line;
        *column = machine.errorPosition().column;
    }
    if (inText) {
        *inText = text;
    }
    return message;
}
}
