// SPDX-License-Identifier: MIT
#include "machinereader_p.h"
#include "machineformat_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QtXml/QXmlDefaultHandler>
#endif

#include <cstring>
#include <utility>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// The exact count: what QXmlStreamReader makes of the bytes, up to its first
// error. It costs half as much as the DOM parse itself.
static bool streamNestsTooDeeply(const QByteArray &content)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > fakeMaximumElementDepth) {
                return true;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

// The first occurrence of the text @p what at or after @p from, or null.
static const char *findText(const char *from, const char *end, const char *what, int length)
{
    while (end - from >= length) {
        const char *hit = static_cast<const char *>(std::memchr(from, what[0], size_t(end - from - length + 1)));
        if (!hit) {
            return nullptr;
        }
        if (std::memcmp(hit, what, size_t(length)) == 0) {
            return hit;
        }
        from = hit + 1;
    }
    return nullptr;
}

// Whether every byte from 0x80 up is part of a complete UTF-8 sequence, so that
// no decoder can take an ASCII byte (such as '<') into a sequence of its own.
static bool isUtf8(const char *p, const char *end)
{
    while (p < end) {
        // Eight ASCII bytes at a time.
        quint64 block;
        if (end - p >= 8 && (std::memcpy(&block, p, 8), (block & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const uchar lead = uchar(*p++);
        int continuations = 0;
        if (lead < 0x80) {
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            continuations = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            continuations = 2;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            continuations = 3;
        } else {
            return false;
        }
        for (; continuations > 0; --continuations, ++p) {
            if (p == end || (uchar(*p) & 0xc0) != 0x80) {
                return false;
            }
        }
    }
    return true;
}

// Whether @p content is UTF-8 throughout, without a NUL byte: the text that
// both counts on the bytes below can follow. Worked out once per read.
static bool isPlainUtf8(const QByteArray &content)
{
    const char *p = content.constData();
    return !std::memchr(p, '\0', size_t(content.size())) && isUtf8(p, p + content.size());
}

// Whether the XML declaration [declaration, close) names no encoding or
// UTF-8 (in any letter case).
static bool declaresUtf8(const char *declaration, const char *close)
{
    const char *encoding = findText(declaration, close, "encoding", 8);
    if (!encoding) {
        return true;
    }
    const char *quote = encoding + 8;
    while (quote < close && *quote != '"' && *quote != '\'') {
        ++quote;
    }
    const char *value = quote + 1;
    const char *valueEnd = value;
    while (valueEnd < close && *valueEnd != *quote) {
        ++valueEnd;
    }
    return quote < close && qstrnicmp(value, int(valueEnd - value), "UTF-8", 5) == 0;
}

// The depth of the elements, counted on the bytes: a start tag counts from its
// '<' on, so every depth the stream reader reaches before its first error is
// reached here too. True when that count stays within the limit. False also
// for what this count does not follow: another encoding than UTF-8, bytes
// that are not UTF-8 (a decoder may swallow markup; @p plainUtf8 is
// isPlainUtf8() of the content), and a document type declaration (its
// entities can expand to elements).
static bool surelyWithinDepth(const QByteArray &content, bool plainUtf8)
{
    const char *p = content.constData();
    const char *const end = p + content.size();
    if (!plainUtf8) {
        return false;
    }
    const auto startsWith = [&end](const char *at, const char *text) {
        const size_t length = std::strlen(text);
        return size_t(end - at) >= length && std::memcmp(at, text, length) == 0;
    };

    // An XML declaration may name the encoding.
    const char *start = startsWith(p, "\xef\xbb\xbf") ? p + 3 : p;
    if (startsWith(start, "<?xml") && end - start > 5 && std::strchr(" \t\r\n", start[5])) {
        const char *close = findText(start, end, "?>", 2);
        if (!close) {
            return true; // never ends: no element follows it
        }
        if (!declaresUtf8(start, close)) {
            return false;
        }
        p = close + 2;
    }

    int depth = 0;
    while (p < end) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p || ++p == end) {
            return true;
        }
        const char *close = nullptr;
        if (*p == '?') {
            close = findText(p, end, "?>", 2);
        } else if (startsWith(p, "!--")) {
            close = findText(p + 3, end, "-->", 3);
        } else if (startsWith(p, "![CDATA[")) {
            close = findText(p + 8, end, "]]>", 3);
        } else if (*p == '!') {
            return false;
        } else if (*p == '/') {
            --depth;
            close = static_cast<const char *>(std::memchr(p, '>', size_t(end - p)));
        } else {
            if (++depth > fakeMaximumElementDepth) {
                return false;
            }
            // The tag ends at the first '>' outside its attribute values.
            for (; p < end && *p != '>'; ++p) {
                if (*p == '"' || *p == '\'') {
                    p = static_cast<const char *>(std::memchr(p + 1, *p, size_t(end - p - 1)));
                    if (!p) {
                        return true;
                    }
                }
            }
            if (p == end) {
                return true;
            }
            if (p[-1] == '/') {
                --depth; // an empty element
            }
            close = p;
        }
        if (!close) {
            return true; // never ends: nothing after it is markup
        }
        p = close + 1;
    }
    return true;
}


// The count on the bytes is cheap; only a document that it cannot clear is
// counted again, exactly.
static bool nestsTooDeeply(const QByteArray &content, bool plainUtf8)
{
    return !surelyWithinDepth(content, plainUtf8) && streamNestsTooDeeply(content);
}

static MachinePosition positionOf(const QDomNode &node)
{
    return MachinePosition{node.lineNumber(), node.columnNumber()};
}

MachineHandler::~MachineHandler() = default;

void MachineHandler::root(const QString &, const MachinePosition &)
{
}

void MachineHandler::startDevice(const QString &, bool, const MachinePosition &)
{
}

void MachineHandler::property(const QString &, bool, const QString &, const MachinePosition &)
{
}

void MachineHandler::surface(const QString &, const QMap<QString, QString> &, const QString &, const MachinePosition &)
{
}

void MachineHandler::endDevice()
{
}

void MachineHandler::ignoredElement(const QString &, Element, const MachinePosition &)
{
}

void MachineHandler::nestedDevice(const MachinePosition &)
{
}

void MachineHandler::ignoredAttribute(const QString &, Element, const MachinePosition &)
{
}

void MachineHandler::unresolvedEntity(const QString &, const MachinePosition &)
{
}

MachineReader::MachineReader(MachineHandler &handler)
    : m_handler(handler)
{
}

MachineReader::~MachineReader() = default;

namespace
{
// The attributes of an element as the parser reports them.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
int attributeCount(const QXmlAttributes &attributes)
{
    return attributes.count();
}

QString attributeName(const QXmlAttributes &attributes, int i)
{
    return attributes.qName(i);
}

QString attributeValue(const QXmlAttributes &attributes, int i)
{
    return attributes.value(i);
}

QT_WARNING_POP
#else
int attributeCount(const QXmlStreamAttributes &attributes)
{
    return int(attributes.size());
}

QStringView attributeName(const QXmlStreamAttributes &attributes, int i)
{
    return attributes.at(i).qualifiedName();
}

QString attributeValue(const QXmlStreamAttributes &attributes, int i)
{
    return attributes.at(i).value().toString();
}

#endif

/**
 * The walk of MachineReader::read(), as the parser goes: it hears what the
 * document builder of the DOM hears from the parser that
 * QDomDocument::setContent() uses, and tells the MachineHandler what the
 * walk of the finished tree would. No tree is built: a tree of a large
 * machine takes twenty times the file's size and most of the load's time.
 * The parser is Qt's own: QXmlSimpleReader in Qt 5, QXmlStreamReader in
 * Qt 6, on which Qt 6 builds its DOM (parserWalk() below drives this).
 *
 * What the DOM makes of the parser's reports, and the walk of it, in the
 * terms of the calls:
 * - an element's name is its qualified name, compared exactly; its
 *   attributes are those of the element, the last of two with the same
 *   name giving the value; its position is the parser's at its start tag;
 * - a property's text is that of every text and CDATA section inside it,
 *   nested elements included, joined, never null; characters inside an
 *   entity reported as such become an entity reference, which is no text;
 *   comments and processing instructions are no text; white space only is
 *   no text (Qt 5's parser does not report it; Qt 6's DOM drops a text,
 *   not a CDATA section, that trims to nothing);
 * - the DOM refuses text outside the document element, and so does this.
 */
class Walk
{
public:
    explicit Walk(MachineHandler &handler)
        : m_handler(handler)
    {
    }

    template<class Attributes>
    void startElement(const QString &qName, const Attributes &attributes, const MachinePosition &position)
    {
        const Kind parent = m_kinds.isEmpty() ? Document : m_kinds.last();
        Kind kind = Other;
        switch (parent) {
        case Document:
            kind = Root;
            m_handler.root(qName, position);
            break;
        case Root:
            if (qName == QLatin1String("device")) {
                kind = Device;
                bool hasUdi = false;
                const QString udi = lastValue(attributes, QStringLiteral("udi"), &hasUdi);
                m_handler.startDevice(udi, hasUdi, position);
                reportIgnoredAttributes(attributes, QStringLiteral("udi"), MachineHandler::Device, position);
            } else {
                m_handler.ignoredElement(qName, MachineHandler::Root, position);
            }
            break;
        case Device:
            if (qName == QLatin1String("property")) {
                kind = Property;
                m_key = lastValue(attributes, QStringLiteral("key"), &m_hasKey);
                reportIgnoredAttributes(attributes, QStringLiteral("key"), MachineHandler::Property, position);
                m_text = QLatin1String("");
                m_propertyPosition = position;
            } else if (isFakeSurfaceElement(qName)) {
                // Its text is read as a property's.
                kind = Property;
                m_surface = qName;
                m_surfaceAttributes.clear();
                for (int i = 0; i < attributeCount(attributes); ++i) {
                    const auto name = attributeName(attributes, i);
                    m_surfaceAttributes.insert(QString(name.data(), name.size()), attributeValue(attributes, i));
                }
                m_text = QLatin1String("");
                m_propertyPosition = position;
            } else if (qName == QLatin1String("device")) {
                m_handler.nestedDevice(position);
            } else {
                m_handler.ignoredElement(qName, MachineHandler::Device, position);
            }
            break;
        case Property:
        case Other:
            if (qName == QLatin1String("device")) {
                m_handler.nestedDevice(position);
            }
            break;
        }
        m_kinds.append(kind);
        if (kind == Property) {
            m_propertyDepth = m_kinds.size();
        }
    }

    bool endElement()
    {
        if (m_kinds.isEmpty()) {
            return false;
        }
        const Kind kind = m_kinds.takeLast();
        if (kind == Property) {
            m_propertyDepth = 0;
            if (m_surface.isEmpty()) {
                m_handler.property(m_key, m_hasKey, m_text, m_propertyPosition);
            } else {
                m_handler.surface(m_surface, m_surfaceAttributes, m_text, m_propertyPosition);
                m_surface.clear();
            }
            m_key.clear();
            m_text.clear();
        } else if (kind == Device) {
            m_handler.endDevice();
        }
        return true;
    }

    // Text the DOM keeps, as the parser reports it; false outside the
    // document element. @p position tells where the parser stands, asked
    // only when needed.
    template<class Text, class Position>
    bool characters(const Text &text, const Position &position)
    {
        if (m_kinds.isEmpty()) {
            return false;
        }
        if (m_propertyDepth > 0) {
            if (m_entityName.isEmpty()) {
                m_text += text;
            } else {
                m_handler.unresolvedEntity(m_entityName, position());
            }
        }
        return true;
    }

    // An entity reference in content that the parser leaves unresolved
    // (without an entity resolver, every external one); the DOM keeps it as
    // an empty reference node, which is no text.
    void skippedEntity(const QString &name, const MachinePosition &position)
    {
        if (m_propertyDepth > 0) {
            m_handler.unresolvedEntity(name, position);
        }
    }

    // The characters of an entity, which the parser reports between these
    // two, become an entity reference.
    void startEntity(const QString &name)
    {
        m_entityName = name;
    }

    void endEntity()
    {
        m_entityName.clear();
    }

private:
    enum Kind {
        Document, ///< no element open
        Root,
        Device,
        Property,
        Other,
    };

    // The value of the last attribute named @p name, as the DOM keeps it.
    template<class Attributes>
    static QString lastValue(const Attributes &attributes, const QString &name, bool *found)
    {
        *found = false;
        QString value;
        for (int i = 0; i < attributeCount(attributes); ++i) {
            if (attributeName(attributes, i) == name) {
                *found = true;
                value = attributeValue(attributes, i);
            }
        }
        return value;
    }

    // Every other attribute name once, in the order of first appearance.
    template<class Attributes>
    void reportIgnoredAttributes(const Attributes &attributes, const QString &known, MachineHandler::Element element, const MachinePosition &position)
    {
        for (int i = 0; i < attributeCount(attributes); ++i) {
            const auto name = attributeName(attributes, i);
            if (name == known) {
                continue;
            }
            bool seen = false;
            for (int j = 0; j < i && !seen; ++j) {
                seen = attributeName(attributes, j) == name;
            }
            if (!seen) {
                m_handler.ignoredAttribute(QString(name.data(), name.size()), element, position);
            }
        }
    }

    MachineHandler &m_handler;
    QVector<Kind> m_kinds;
    // The depth of the open property element, 0 outside one.
    int m_propertyDepth = 0;
    QString m_key;
    bool m_hasKey = false;
    // The name and attributes of the open element of the test surface's
    // state, which is read as a property; empty in a property.
    QString m_surface;
    QMap<QString, QString> m_surfaceAttributes;
    QString m_text;
    MachinePosition m_propertyPosition;
    QString m_entityName;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// QXmlSimpleReader is deprecated in favour of QXmlStreamReader, which
// accepts and refuses other documents than Qt 5's DOM and reads some odd
// texts otherwise: the loader keeps to the DOM's parser, and so its meaning
// of every document.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The parser's reports, handed to the walk.
class WalkingHandler : public QXmlDefaultHandler
{
public:
    explicit WalkingHandler(MachineHandler &handler)
        : m_walk(handler)
    {
    }

    void setDocumentLocator(QXmlLocator *locator) override
    {
        m_locator = locator;
    }

    bool startElement(const QString &, const QString &, const QString &qName, const QXmlAttributes &attributes) override
    {
        m_walk.startElement(qName, attributes, position());
        return true;
    }

    bool endElement(const QString &, const QString &, const QString &) override
    {
        return m_walk.endElement();
    }

    bool characters(const QString &text) override
    {
        return m_walk.characters(text, [this] { return position(); });
    }

    bool skippedEntity(const QString &name) override
    {
        m_walk.skippedEntity(name, position());
        return true;
    }

    bool startEntity(const QString &name) override
    {
        m_walk.startEntity(name);
        return true;
    }

    bool endEntity(const QString &) override
    {
        m_walk.endEntity();
        return true;
    }

    bool fatalError(const QXmlParseException &exception) override
    {
        m_errorString = exception.message();
        m_errorPosition = MachinePosition{exception.lineNumber(), exception.columnNumber()};
        return QXmlDefaultHandler::fatalError(exception);
    }

    QString errorMessage() const
    {
        return m_errorString;
    }

    MachinePosition errorPosition() const
    {
        return m_errorPosition;
    }

private:
    // Where the parser stands, as the DOM gives its nodes.
    MachinePosition position() const
    {
        return MachinePosition{m_locator->lineNumber(), m_locator->columnNumber()};
    }

    Walk m_walk;
    QXmlLocator *m_locator = nullptr;
    QString m_errorString;
    MachinePosition m_errorPosition;
};

// The input, the parser and its features as QDomDocument::setContent() sets
// them up for a document without namespace processing.
bool parserWalk(MachineHandler &handler, QByteArray content, QString *errorString, MachinePosition *errorPosition)
{
    QBuffer buffer;
    buffer.setData(content);
    content = QByteArray();
    QXmlInputSource source(&buffer);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    WalkingHandler walkingHandler(handler);
    reader.setContentHandler(&walkingHandler);
    reader.setErrorHandler(&walkingHandler);
    reader.setLexicalHandler(&walkingHandler);
    reader.setDeclHandler(&walkingHandler);
    reader.setDTDHandler(&walkingHandler);
    if (!reader.parse(&source)) {
        *errorString = walkingHandler.errorMessage();
        *errorPosition = walkingHandler.errorPosition();
        return false;
    }
    return true;
}

QT_WARNING_POP
#else
// The parser as QDomDocument::setContent() sets it up for a document
// without namespace processing, and what its DOM keeps of each report. The
// documents walked here have no entities but the predefined ones and no
// document type with entities of its own (streamWalksExactly()), so every
// text is reported as Characters. The DOM refuses a document type
// declaration that the parser takes: a second one, or one after the start
// of the document element, with messages of its own (translated in its own
// context, as Qt's catalogs have them).
bool parserWalk(MachineHandler &handler, const QByteArray &content, QString *errorString, MachinePosition *errorPosition)
{
    static const char domContext[] = "QDomParser";
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    Walk walk(handler);
    const auto position = [&reader] {
        return MachinePosition{int(reader.lineNumber()), int(reader.columnNumber())};
    };
    bool documentType = false;
    bool documentElement = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (documentElement || documentType) {
                *errorString = QCoreApplication::translate(domContext, documentElement ? "Unexpected token" : "Multiple DTD sections are not allowed");
                *errorPosition = position();
                return false;
            }
            documentType = true;
            break;
        case QXmlStreamReader::StartElement:
            documentElement = true;
            walk.startElement(reader.qualifiedName().toString(), reader.attributes(), position());
            break;
        case QXmlStreamReader::EndElement:
            walk.endElement();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA() || !reader.text().trimmed().isEmpty()) {
                walk.characters(reader.text(), position);
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        *errorString = reader.errorString();
        *errorPosition = position();
        return false;
    }
    return true;
}
#endif
}

// Whether the walk as the parser goes tells exactly what the walk of the
// DOM would: the content handler cannot tell an entity that the parser
// skips in an attribute value (which the DOM drops) from one it skips in
// content (which the DOM keeps as a reference node); so every reference
// must be to a predefined entity or a character, and no entity may be
// declared (whose text could hold references of its own). Bytes that are not
// read as ASCII-compatible text (another encoding, NUL bytes: @p plainUtf8
// is isPlainUtf8() of the content) are not followed here either. A machine
// description needs none of this; the rare document that has it is walked
// as a tree.
static bool streamWalksExactly(const QByteArray &content, bool plainUtf8)
{
    const char *p = content.constData();
    const char *const end = p + content.size();
    if (!plainUtf8 || findText(p, end, "<!ENTITY", 8)) {
        return false;
    }
    // An XML declaration may name another encoding.
    const char *start = end - p >= 3 && std::memcmp(p, "\xef\xbb\xbf", 3) == 0 ? p + 3 : p;
    if (end - start > 5 && std::memcmp(start, "<?xml", 5) == 0) {
        const char *close = findText(start, end, "?>", 2);
        if (close && !declaresUtf8(start, close)) {
            return false;
        }
    }
    for (const char *amp = p; (amp = static_cast<const char *>(std::memchr(amp, '&', size_t(end - amp)))); ++amp) {
        const char *name = amp + 1;
        if (name < end && *name == '#') {
            continue;
        }
        bool predefined = false;
        for (const char *known : {"amp;", "lt;", "gt;", "apos;", "quot;"}) {
            const size_t length = std::strlen(known);
            predefined = predefined || (size_t(end - name) >= length && std::memcmp(name, known, length) == 0);
        }
        if (!predefined) {
            return false;
        }
    }
    return true;
}

bool MachineReader::read(QByteArray content)
{
    m_fault = NoFault;
    m_errorString.clear();
    m_errorPosition = MachinePosition();

    const bool plainUtf8 = isPlainUtf8(content);
    if (nestsTooDeeply(content, plainUtf8)) {
        m_fault = TooDeep;
        m_errorPosition = MachinePosition{1, 1};
        return false;
    }
    if (!streamWalksExactly(content, plainUtf8)) {
        return readTree(content);
    }
    if (!parserWalk(m_handler, std::move(content), &m_errorString, &m_errorPosition)) {
        m_fault = NotWellFormed;
        return false;
    }
    return true;
}

bool MachineReader::readTree(const QByteArray &content)
{
    QDomDocument document;
    if (!document.setContent(content, &m_errorString, &m_errorPosition.line, &m_errorPosition.column)) {
        m_fault = NotWellFormed;
        return false;
    }
    const QDomElement root = document.documentElement();
    m_handler.root(root.tagName(), positionOf(root));
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (element.tagName() == QLatin1String("device")) {
            readDevice(element);
        } else {
            m_handler.ignoredElement(element.tagName(), MachineHandler::Root, positionOf(element));
            readNestedDevices(element);
        }
    }
    return true;
}

void MachineReader::readDevice(const QDomElement &element)
{
    static const QString udiName = QStringLiteral("udi");
    static const QString keyName = QStringLiteral("key");

    const QDomNamedNodeMap attributes = element.attributes();
    const QDomNode udi = attributes.namedItem(udiName);
    m_handler.startDevice(udi.isNull() ? QString() : udi.nodeValue(), !udi.isNull(), positionOf(element));
    readIgnoredAttributes(element, attributes, udiName, !udi.isNull(), MachineHandler::Device);

    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        if (child.isNull()) {
            continue;
        }
        const QString name = child.tagName();
        if (name == QLatin1String("property")) {
            const QDomNamedNodeMap attributes = child.attributes();
            const QDomNode key = attributes.namedItem(keyName);
            readIgnoredAttributes(child, attributes, keyName, !key.isNull(), MachineHandler::Property);
            const QString text = readPropertyText(child);
            m_handler.property(key.isNull() ? QString() : key.nodeValue(), !key.isNull(), text, positionOf(child));
        } else if (isFakeSurfaceElement(name)) {
            const QDomNamedNodeMap attributes = child.attributes();
            QMap<QString, QString> values;
            for (int i = 0; i < attributes.count(); ++i) {
                values.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
            }
            const QString text = readPropertyText(child);
            m_handler.surface(name, values, text, positionOf(child));
        } else if (name == QLatin1String("device")) {
            m_handler.nestedDevice(positionOf(child));
            readNestedDevices(child);
        } else {
            m_handler.ignoredElement(name, MachineHandler::Device, positionOf(child));
            readNestedDevices(child);
        }
    }
    m_handler.endDevice();
}

// The text of a property element (or of one read as one): every text and
// CDATA node inside it, in document order, as QDomElement::text() gives it.
QString MachineReader::readPropertyText(const QDomElement &element)
{
    // text() builds a new string even for the one text node that nearly
    // every property holds, whose own value is the same text.
    const QDomNode first = element.firstChild();
    QString text;
    if (first.isText() && first.nextSibling().isNull()) {
        text = first.nodeValue();
    } else {
        readPropertyContent(element);
    }
    // text() never answers a null string; leave that case to it.
    if (text.isEmpty()) {
        text = element.text();
    }
    return text;
}

// Every device element below @p element, in document order.
void MachineReader::readNestedDevices(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("device")) {
            m_handler.nestedDevice(positionOf(child));
        }
        readNestedDevices(child);
    }
}

// What a property element holds besides text that its text does not show:
// device elements, and references to entities the parser leaves unresolved,
// which it keeps as empty reference nodes.
void MachineReader::readPropertyContent(const QDomNode &node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isEntityReference() && !child.hasChildNodes()) {
            m_handler.unresolvedEntity(child.nodeName(), positionOf(child));
            continue;
        }
        if (child.isElement() && child.nodeName() == QLatin1String("device")) {
            m_handler.nestedDevice(positionOf(child));
        }
        readPropertyContent(child);
    }
}

void MachineReader::readIgnoredAttributes(const QDomElement &element, const QDomNamedNodeMap &attributes, const QString &known, bool hasKnown,
                                          MachineHandler::Element kind)
{
    // Nearly every element has just the attribute that is read.
    const int count = attributes.count();
    if (count == (hasKnown ? 1 : 0)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const QString name = attributes.item(i).nodeName();
        if (name != known) {
            m_handler.ignoredAttribute(name, kind, positionOf(element));
        }
    }
}
}
}
}
