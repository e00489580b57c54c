// SPDX-License-Identifier: MIT
#include "plainmachinereader_p.h"
#include "machineformat_p.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QVarLengthArray>

#include <pugixml.hpp>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
namespace
{
/*
 * Which documents are plain, and why these.
 *
 * MachineReader's parser (Qt's) and pugixml agree on the elements, the
 * attributes and the texts of every document that both accept, where pugixml
 * is told to keep every byte as it is (no end-of-line or attribute
 * normalization, as Qt's parser does none either) and to decode nothing.
 * They do not agree on what to accept: pugixml accepts much that is not XML.
 * So the bytes are judged first, and a document is plain only where nothing
 * in it is anything that pugixml lets through and Qt's parser refuses, or
 * that they read otherwise:
 * - bytes that are not UTF-8 (overlong forms, surrogates), NUL, and the
 *   characters U+FFFE and U+FFFF, which Qt's parser refuses;
 * - an XML declaration but of the few regular forms, a document type, CDATA
 *   sections, processing instructions, character references (which may
 *   stand for anything), references to other entities than the five
 *   predefined ones, a lone '&', "]]>";
 * - names but of ASCII letters, digits, '_', '.' and '-' (Qt's parser and
 *   pugixml tell other characters apart otherwise), '<' in an attribute
 *   value, "--" in a comment or '-' at its end;
 * - anything but white space and comments around the one root element;
 * - elements nested deeper than MachineReader reads, end tags that do not
 *   match.
 * What remains (an attribute without value or without white space before
 * it, a '/' out of place in a tag) pugixml refuses itself, and then
 * MachineReader decides.
 *
 * Qt 6's parser is stricter than Qt 5's and reads line ends otherwise. In a
 * Qt 6 build a document is not plain either where it holds
 * - a control character but tab, line feed and carriage return,
 * - a tag that gives one attribute twice,
 * which Qt 6's parser refuses; and pugixml reads line ends and white space
 * in attribute values as Qt 6's parser does (as XML says): CR LF and a lone
 * CR become LF, and in an attribute value every tab and line end a space.
 *
 * A text is what Qt's parser reports of it: every run of character data
 * between two pieces of markup, its references decoded, unless every
 * character of it is a space to QChar::isSpace(), which it does not
 * report. pugixml makes one node of each such run.
 *
 * The tree of a whole large machine would take twice the file's size. The
 * children of the root are parsed a few hundred kilobytes at a time, as
 * fragments cut between two of them; the root's start tag on its own.
 */

// The bytes of a fragment handed to pugixml at a time, at least.
const int fragmentSize = 256 * 1024;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The classes of the bytes, looked up once per byte where the scan goes
// byte by byte.
enum ByteClass : uchar {
    NameByte = 1, ///< of a name
    TagByte = 2, ///< of a tag outside its values: name bytes, white space, '=' and '/'
};

struct ByteClasses {
    uchar of[256] = {};

    constexpr ByteClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool name = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
            const bool tag = name || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == '/';
            of[c] = uchar((name ? NameByte : 0) | (tag ? TagByte : 0));
        }
    }

    bool is(char c, ByteClass byteClass) const
    {
        return of[uchar(c)] & byteClass;
    }
};
constexpr ByteClasses byteClasses;

bool startsWith(const char *p, const char *end, const char *text)
{
    const size_t length = std::strlen(text);
    return size_t(end - p) >= length && std::memcmp(p, text, length) == 0;
}

// UTF-8 throughout, in its shortest forms, without surrogates, NUL, U+FFFE
// and U+FFFF; in a Qt 6 build without any control character but tab, line
// feed and carriage return.
bool isPlainUtf8(const char *p, const char *end)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const uchar leastPlain = 0x01;
#else
    const uchar leastPlain = 0x20;
#endif
    const quint64 leastPlainBytes = 0x0101010101010101ULL * leastPlain;
    while (p < end) {
        quint64 block;
        if (end - p >= 8) {
            std::memcpy(&block, p, 8);
            // Eight ASCII bytes, none of them below leastPlain.
            if ((block & 0x8080808080808080ULL) == 0 && ((block - leastPlainBytes) & ~block & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const uchar lead = uchar(*p++);
        if (lead < 0x80) {
            if (lead < leastPlain && lead != '\t' && lead != '\n' && lead != '\r') {
                return false;
            }
            continue;
        }
        int continuations;
        uint code;
        if (lead >= 0xc2 && lead <= 0xdf) {
            continuations = 1;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            continuations = 2;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            continuations = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < continuations) {
            return false;
        }
        for (int i = 0; i < continuations; ++i, ++p) {
            if ((uchar(*p) & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (uchar(*p) & 0x3f);
        }
        const uint least = continuations == 1 ? 0x80 : continuations == 2 ? 0x800 : 0x10000;
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe || code == 0xffff) {
            return false;
        }
    }
    return true;
}

// Whether the '&' at @p amp begins a reference to a predefined entity; its
// end in @p next.
bool isPredefinedReference(const char *amp, const char *end, const char **next)
{
    for (const char *name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (startsWith(amp, end, name)) {
            *next = amp + std::strlen(name);
            return true;
        }
    }
    return false;
}

// Every '&' begins a reference to a predefined entity, and there is no
// "]]>": in text, Qt's parser refuses the one and pugixml would take the
// other as it is. (In attribute values and comments both would be XML, but
// no machine description needs them there.)
bool hasPlainReferences(const char *begin, const char *end)
{
    for (const char *amp = begin; (amp = static_cast<const char *>(std::memchr(amp, '&', size_t(end - amp))));) {
        if (!isPredefinedReference(amp, end, &amp)) {
            return false;
        }
    }
    for (const char *bracket = begin; (bracket = static_cast<const char *>(std::memchr(bracket, ']', size_t(end - bracket)))); ++bracket) {
        if (startsWith(bracket, end, "]]>")) {
            return false;
        }
    }
    return true;
}

// The end of a name at @p p; @p p itself when none begins there. The bytes
// end in a NUL, which no name holds.
const char *nameEnd(const char *p)
{
    if (!isNameStart(*p)) {
        return p;
    }
    while (byteClasses.is(*++p, NameByte)) {
    }
    return p;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
// Whether an attribute name comes twice in the tag from @p p (after the
// element's name) to @p gt (its '>'), whose quoted values are closed. A tag
// of very many attributes counts as one that does: MachineReader decides.
bool repeatsAttribute(const char *p, const char *gt)
{
    QVarLengthArray<std::pair<const char *, int>, 8> names;
    while (p < gt) {
        if (*p == '"' || *p == '\'') {
            p = static_cast<const char *>(std::memchr(p + 1, *p, size_t(gt - p - 1))) + 1;
            continue;
        }
        const char *const end = nameEnd(p);
        if (end == p) {
            ++p;
            continue;
        }
        const int length = int(end - p);
        if (names.size() == 32) {
            return true;
        }
        for (const auto &name : names) {
            if (name.second == length && std::memcmp(name.first, p, size_t(length)) == 0) {
                return true;
            }
        }
        names.append({p, length});
        p = end;
    }
    return false;
}
#endif

const char *skipSpace(const char *p, const char *end)
{
    while (p < end && isXmlSpace(*p)) {
        ++p;
    }
    return p;
}

// A pseudo-attribute of the XML declaration at @p p (after white space):
// its name, '=', and one of @p values in either quotes, compared exactly or
// (when @p anyCase) in any letter case. The end of it, or null.
const char *declarationItem(const char *p, const char *end, const char *name, std::initializer_list<const char *> values, bool anyCase)
{
    if (!startsWith(p, end, name)) {
        return nullptr;
    }
    p = skipSpace(p + std::strlen(name), end);
    if (p == end || *p != '=') {
        return nullptr;
    }
    p = skipSpace(p + 1, end);
    if (p == end || (*p != '"' && *p != '\'')) {
        return nullptr;
    }
    const char quote = *p++;
    for (const char *value : values) {
        const int length = int(std::strlen(value));
        if (end - p > length && p[length] == quote && (anyCase ? qstrnicmp(p, length, value, length) == 0 : std::memcmp(p, value, size_t(length)) == 0)) {
            return p + length + 1;
        }
    }
    return nullptr;
}

// The XML declaration at @p p, in the order of its pseudo-attributes and
// with the values that MachineReader reads alike: version 1.0, encoding
// UTF-8 in any case, standalone yes or no. The end of it, or null.
const char *plainDeclaration(const char *p, const char *end)
{
    p += 5; // "<?xml"
    const char *item = skipSpace(p, end);
    if (item == p || !(p = declarationItem(item, end, "version", {"1.0"}, false))) {
        return nullptr;
    }
    item = skipSpace(p, end);
    if (item != p) {
        if (const char *next = declarationItem(item, end, "encoding", {"UTF-8"}, true)) {
            p = next;
            item = skipSpace(p, end);
        }
    }
    if (item != p) {
        if (const char *next = declarationItem(item, end, "standalone", {"yes", "no"}, false)) {
            p = next;
            item = skipSpace(p, end);
        }
    }
    return startsWith(item, end, "?>") ? item + 2 : nullptr;
}

/**
 * Where a plain document's parts are: its root's start tag, the places where
 * the text of the root's content may be cut into fragments (between two of
 * its children), and where that content ends. Judged by the bytes, in one
 * walk over them.
 */
struct Layout {
    const char *rootTag = nullptr; // its '<'
    const char *rootTagEnd = nullptr; // after its '>'
    int rootNameLength = 0;
    const char *rootName = nullptr;
    bool rootIsEmpty = false;
    // From rootTagEnd up to the root's end tag: the first cut is rootTagEnd,
    // the last the end tag's '<'.
    std::vector<const char *> cuts;
};

// The @p end of the bytes is a NUL (as that of a QByteArray is).
bool scanPlain(const char *begin, const char *end, Layout *layout)
{
    if (!isPlainUtf8(begin, end) || !hasPlainReferences(begin, end)) {
        return false;
    }
    const char *p = startsWith(begin, end, "\xef\xbb\xbf") ? begin + 3 : begin;
    if (startsWith(p, end, "<?xml") && end - p > 5 && isXmlSpace(p[5])) {
        p = plainDeclaration(p, end);
        if (!p) {
            return false;
        }
    }

    // The names of the open elements: a document whose end tags do not
    // match is no plain one, so that pugixml need not find that out first.
    std::vector<std::pair<const char *, int>> open;
    bool rootDone = false;
    while (p < end) {
        const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        const char *textEnd = lt ? lt : end;
        if (open.empty() && skipSpace(p, textEnd) != textEnd) {
            return false; // text around the root
        }
        if (!lt) {
            break;
        }
        const char *q = lt + 1;
        if (q < end && *q == '!') {
            if (!startsWith(q, end, "!--")) {
                return false;
            }
            const char *body = q + 3;
            const char *close = body;
            for (;; ++close) {
                close = static_cast<const char *>(std::memchr(close, '-', size_t(end - close)));
                if (!close || end - close < 2) {
                    return false;
                }
                if (close[1] == '-') {
                    break;
                }
            }
            // The first "--" must be the one of "-->", and not follow a '-'.
            if (end - close < 3 || close[2] != '>' || (close > body && close[-1] == '-')) {
                return false;
            }
            p = close + 3;
            continue;
        }
        if (q < end && *q == '/') {
            const char *name = q + 1;
            const char *afterName = nameEnd(name);
            const char *gt = skipSpace(afterName, end);
            if (afterName == name || gt == end || *gt != '>' || open.empty() || afterName - name != open.back().second
                || std::memcmp(name, open.back().first, size_t(open.back().second)) != 0) {
                return false;
            }
            open.pop_back();
            if (open.empty()) {
                layout->cuts.push_back(lt);
                rootDone = true;
            } else if (open.size() == 1 && gt + 1 - layout->cuts.back() >= fragmentSize) {
                layout->cuts.push_back(gt + 1);
            }
            p = gt + 1;
            continue;
        }
        // A start tag: its name, then names, white space, '=' and quoted
        // values up to its '>'.
        if (rootDone) {
            return false;
        }
        const char *afterName = nameEnd(q);
        if (afterName == q) {
            return false; // also '<?': no processing instruction is plain
        }
        const char *gt = afterName;
        for (;;) {
            while (byteClasses.is(*gt, TagByte)) {
                ++gt;
            }
            const char c = *gt;
            if (c == '>') {
                break;
            }
            if (c != '"' && c != '\'') {
                return false; // another byte, or the end
            }
            const char *close = static_cast<const char *>(std::memchr(gt + 1, c, size_t(end - gt - 1)));
            if (!close) {
                return false;
            }
            gt = close + 1;
        }
        // A '<' in a value.
        if (std::memchr(q, '<', size_t(gt - q))) {
            return false;
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        if (repeatsAttribute(afterName, gt)) {
            return false;
        }
#endif
        const bool empty = gt[-1] == '/';
        if (open.empty()) {
            layout->rootTag = lt;
            layout->rootTagEnd = gt + 1;
            layout->rootName = q;
            layout->rootNameLength = int(afterName - q);
            layout->rootIsEmpty = empty;
            layout->cuts.push_back(gt + 1);
            if (empty) {
                layout->cuts.push_back(gt + 1);
                rootDone = true;
            }
        }
        // An empty element counts as a level too, as the reader counts it.
        if (int(open.size()) + 1 > fakeMaximumElementDepth) {
            return false;
        }
        if (!empty) {
            open.emplace_back(q, int(afterName - q));
        } else if (open.size() == 1 && gt + 1 - layout->cuts.back() >= fragmentSize) {
            layout->cuts.push_back(gt + 1);
        }
        p = gt + 1;
    }
    return rootDone;
}

/**
 * The texts of one read, each made once: a machine repeats its keys and many
 * of its values. Found by their bytes, so that a text of ASCII without
 * references (nearly all of them) met again costs no conversion. The hash is
 * seeded per read: the bytes are the file's, and a file made to collide
 * would otherwise make its load take the square of its size.
 */
class Texts
{
public:
    Texts()
        : m_seed(QRandomGenerator::system()->generate64() | 1)
    {
    }

    /** The text of the @p size bytes at @p raw, its references decoded; it lives as long as this. */
    const QString &text(const char *raw, size_t size)
    {
        // The bytes eight at a time: their hash, whether any is from 0x80
        // up, and whether any is an '&'.
        quint64 h = m_seed ^ size;
        quint64 high = 0;
        quint64 amps = 0;
        const auto mix = [&](quint64 word) {
            high |= word;
            const quint64 x = word ^ 0x2626262626262626ULL;
            amps |= (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
            h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
            h ^= h >> 29;
        };
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, raw + i, 8);
            mix(word);
        }
        if (i < size) {
            // Padded with bytes that are neither '&' nor from 0x80 up.
            quint64 word = 0x2020202020202020ULL;
            std::memcpy(&word, raw + i, size - i);
            mix(word);
        }
        // Texts of ASCII without references (nearly all) are compared as
        // they are; the others once decoded.
        const bool ascii = !(high & 0x8080808080808080ULL) && !amps;
        QString decodedText;
        if (!ascii) {
            decodedText = decoded(raw, size);
        }
        if (2 * (m_count + 1) > int(m_slots.size())) {
            grow();
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = size_t(h) & mask;; slot = (slot + 1) & mask) {
            Slot &entry = m_slots[slot];
            if (!entry.text) {
                m_texts.push_back(ascii ? QString::fromLatin1(raw, int(size)) : decodedText);
                entry = {h, &m_texts.back()};
                ++m_count;
                return *entry.text;
            }
            if (entry.hash == h && (ascii ? sameAscii(*entry.text, raw, size) : *entry.text == decodedText)) {
                return *entry.text;
            }
        }
    }

    // Whether @p text is the @p size ASCII bytes at @p raw.
    static bool sameAscii(const QString &text, const char *raw, size_t size)
    {
        if (size_t(text.size()) != size) {
            return false;
        }
        const ushort *units = text.utf16();
        for (size_t i = 0; i < size; ++i) {
            if (units[i] != uchar(raw[i])) {
                return false;
            }
        }
        return true;
    }

    // QString::fromUtf8() drops a byte order mark at the start of its
    // input; inside a document that is the character U+FEFF, which Qt's
    // parser keeps.
    static QString utf8(const char *bytes, int size)
    {
        QString text;
        while (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            text += QChar(0xFEFF);
            bytes += 3;
            size -= 3;
        }
        return text.isEmpty() ? QString::fromUtf8(bytes, size) : text + QString::fromUtf8(bytes, size);
    }

    static QString decoded(const char *raw, size_t size)
    {
        const char *amp = static_cast<const char *>(std::memchr(raw, '&', size));
        if (!amp) {
            return utf8(raw, int(size));
        }
        QVarLengthArray<char, 256> bytes;
        const char *end = raw + size;
        for (const char *p = raw; p < end;) {
            if (*p != '&') {
                bytes.append(*p++);
                continue;
            }
            static const struct {
                const char *reference;
                char character;
            } predefined[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            for (const auto &entity : predefined) {
                if (startsWith(p, end, entity.reference)) {
                    bytes.append(entity.character);
                    p += std::strlen(entity.reference);
                    break;
                }
            }
        }
        return utf8(bytes.constData(), bytes.size());
    }

private:
    struct Slot {
        quint64 hash;
        const QString *text; // null: free
    };

    void grow()
    {
        std::vector<Slot> old(qMax<size_t>(1024, 2 * m_slots.size()), Slot{0, nullptr});
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &entry : old) {
            if (entry.text) {
                size_t slot = size_t(entry.hash) & mask;
                while (m_slots[slot].text) {
                    slot = (slot + 1) & mask;
                }
                m_slots[slot] = entry;
            }
        }
    }

    const quint64 m_seed;
    std::vector<Slot> m_slots;
    // The texts themselves, where they stay as more are added.
    std::deque<QString> m_texts;
    int m_count = 0;
};

// The value of the last attribute of @p element named @p name: null when
// there is none, as MachineReader tells it; an empty value is an empty text.
const QString &lastAttribute(const pugi::xml_node &element, const char *name, Texts &texts)
{
    static const QString none;
    static const QString empty = QLatin1String("");
    const char *value = nullptr;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (std::strcmp(attribute.name(), name) == 0) {
            value = attribute.value();
        }
    }
    if (!value) {
        return none;
    }
    return *value ? texts.text(value, std::strlen(value)) : empty;
}

// Whether Qt's parser leaves out the run of text @p text: every character a space.
bool isSpaceOnly(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}

// The text of the property element @p property: every run of text inside it,
// nested elements included, in document order; never null.
QString propertyText(const pugi::xml_node &property, Texts &texts)
{
    QString text = QLatin1String("");
    const pugi::xml_node first = property.first_child();
    // Nearly every property holds one run of text and nothing else.
    if (first && first.type() == pugi::node_pcdata && !first.next_sibling()) {
        const QString run = texts.text(first.value(), std::strlen(first.value()));
        return isSpaceOnly(run) ? text : run;
    }
    // Depth first, in document order, within the property.
    for (pugi::xml_node node = first; node;) {
        if (node.type() == pugi::node_pcdata) {
            const QString run = texts.text(node.value(), std::strlen(node.value()));
            if (!isSpaceOnly(run)) {
                text += run;
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != property && !node.next_sibling()) {
            node = node.parent();
        }
        if (node == property) {
            break;
        }
        node = node.next_sibling();
    }
    return text;
}

// The devices among the top-level nodes of @p fragment, children of the root;
// false where a device holds the state of its test surface, which
// MachineReader's walk reads.
bool collectDevices(const pugi::xml_node &fragment, Texts &texts, QVector<MachineDescription::Device> *devices)
{
    for (pugi::xml_node element = fragment.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element || std::strcmp(element.name(), "device") != 0) {
            continue;
        }
        QMap<QString, QVariant> properties;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && std::strcmp(child.name(), "property") == 0) {
                // A key given again: the later value replaces the earlier one
                // (and the key stays as first given).
                const QString &key = lastAttribute(child, "key", texts);
                properties.insert(key, QVariant())->setValue(propertyText(child, texts));
            } else if (child.type() == pugi::node_element && isFakeSurfaceElement(QString::fromUtf8(child.name()))) {
                return false;
            }
        }
        if (!properties.isEmpty()) {
            devices->append(qMakePair(lastAttribute(element, "udi", texts), std::move(properties)));
        }
    }
    return true;
}

// Parses @p size bytes at @p data with pugixml, as a fragment of a document
// or as one; into @p buffer, which it may write.
bool parse(pugi::xml_document &document, std::vector<char> &buffer, const char *data, size_t size, bool fragment)
{
    buffer.assign(data, data + size);
    unsigned options = pugi::parse_comments | (fragment ? pugi::parse_fragment : 0);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    options |= pugi::parse_eol | pugi::parse_wconv_attribute;
#endif
    return document.load_buffer_inplace(buffer.data(), buffer.size(), options, pugi::encoding_utf8).status == pugi::status_ok;
}
}

bool readPlainMachineDescription(const QByteArray &content, QVector<MachineDescription::Device> *devices)
{
    const char *const begin = content.constData();
    const char *const end = begin + content.size();
    Layout layout;
    if (!scanPlain(begin, end, &layout)) {
        return false;
    }

    pugi::xml_document document;
    std::vector<char> buffer;
    // The root's start tag, closed at once: what pugixml makes of its name and
    // attributes, which are not read.
    QByteArray root(layout.rootTag, int(layout.rootTagEnd - layout.rootTag));
    if (!layout.rootIsEmpty) {
        root += "</" + QByteArray(layout.rootName, layout.rootNameLength) + '>';
    }
    if (!parse(document, buffer, root.constData(), size_t(root.size()), false)) {
        return false;
    }

    Texts texts;
    QVector<MachineDescription::Device> read;
    for (size_t i = 0; i + 1 < layout.cuts.size(); ++i) {
        if (layout.cuts[i] == layout.cuts[i + 1]) {
            continue;
        }
        if (!parse(document, buffer, layout.cuts[i], size_t(layout.cuts[i + 1] - layout.cuts[i]), true)) {
            return false;
        }
        if (!collectDevices(document, texts, &read)) {
            return false;
        }
    }
    *devices = std::move(read);
    return true;
}
}
}
}
