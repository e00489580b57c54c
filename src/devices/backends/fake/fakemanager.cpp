#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "fakekey_p.h"
#include "fakemanager_p.h"
#include "stringtable_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>

#include <cstring>
#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
QString fakeUdiPrefix()
{
    return QStringLiteral("/org/zorv/kaldo/fakehw");
}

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

// The depth of the elements, counted on the bytes: a start tag counts from its
// '<' on, so every depth the stream reader reaches before its first error is
// reached here too. True when that count stays within the limit. False also
// for what this count does not follow: another encoding than UTF-8, bytes
// that are not UTF-8 (a decoder may swallow markup), and a document type
// declaration (its entities can expand to elements).
static bool surelyWithinDepth(const QByteArray &content)
{
    const char *p = content.constData();
    const char *const end = p + content.size();
    if (!isUtf8(p, end) || std::memchr(p, '\0', size_t(content.size()))) {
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
        const char *encoding = findText(start, close, "encoding", 8);
        if (encoding) {
            const char *quote = encoding + 8;
            while (quote < close && *quote != '"' && *quote != '\'') {
                ++quote;
            }
            const char *value = quote + 1;
            const char *valueEnd = value;
            while (valueEnd < close && *valueEnd != *quote) {
                ++valueEnd;
            }
            if (quote >= close || qstrnicmp(value, int(valueEnd - value), "UTF-8", 5) != 0) {
                return false;
            }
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

// QIODevice::readAll() reads a file of known size into a buffer of twice its
// size and shrinks it afterwards: for a large file that is an extra copy and
// a large allocation. This reads the same bytes into a buffer of their size.
static QByteArray readWholeFile(QFile &file)
{
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0 || size >= std::numeric_limits<int>::max() / 2) {
        return file.readAll();
    }
    QByteArray content(int(size), Qt::Uninitialized);
    const qint64 read = file.read(content.data(), size);
    content.resize(int(qMax<qint64>(read, 0)));
    // Whatever the file has grown by meanwhile.
    content += file.readAll();
    return content;
}

bool fakeNestsTooDeeply(const QByteArray &content)
{
    // The count on the bytes is cheap; only a document that it cannot clear
    // is counted again, exactly.
    return !surelyWithinDepth(content) && streamNestsTooDeeply(content);
}

FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_machineFile(xmlFile)
{
    parseMachineFile();

    m_supportedTypes = {
        Kaldo::DeviceInterface::GenericInterface,
        Kaldo::DeviceInterface::Processor,
        Kaldo::DeviceInterface::Block,
        Kaldo::DeviceInterface::StorageAccess,
        Kaldo::DeviceInterface::StorageDrive,
        Kaldo::DeviceInterface::OpticalDrive,
        Kaldo::DeviceInterface::StorageVolume,
        Kaldo::DeviceInterface::OpticalDisc,
        Kaldo::DeviceInterface::Camera,
        Kaldo::DeviceInterface::PortableMediaPlayer,
        Kaldo::DeviceInterface::Battery,
        Kaldo::DeviceInterface::NetworkShare,
    };
}

FakeManager::~FakeManager()
{
    qDeleteAll(m_presentDevices);
}

QString FakeManager::udiPrefix() const
{
    return fakeUdiPrefix();
}

QSet<Kaldo::DeviceInterface::Type> FakeManager::supportedInterfaces() const
{
    return m_supportedTypes;
}

QStringList FakeManager::allDevices()
{
    return m_presentDevices.keys();
}

QStringList FakeManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    if (parentUdi.isEmpty() && type == Kaldo::DeviceInterface::Unknown) {
        return allDevices();
    }
    QStringList result;
    for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
        const FakeDevice *device = it.value();
        if (!parentUdi.isEmpty() && DeviceKeys::parent.readString(device) != parentUdi) {
            continue;
        }
        if (type != Kaldo::DeviceInterface::Unknown && !device->queryDeviceInterface(type)) {
            continue;
        }
        result.append(it.key());
    }
    return result;
}

QObject *FakeManager::createDevice(const QString &udi)
{
    const FakeDevice *device = m_presentDevicesByUdi.value(udi);
    return device ? new FakeDevice(*device) : nullptr;
}

FakeDevice *FakeManager::deviceByUdi(const QString &udi)
{
    return m_presentDevicesByUdi.value(udi);
}

bool FakeManager::reuseDevice(QObject *device, const QString &udi)
{
    auto *copy = qobject_cast<FakeDevice *>(device);
    const FakeDevice *present = m_presentDevicesByUdi.value(udi);
    if (!copy || !present) {
        return false;
    }
    copy->shareStateOf(*present);
    return true;
}

void FakeManager::plug(const QString &udi)
{
    if (!m_unpluggedDevices.contains(udi)) {
        return;
    }
    const QMap<QString, QVariant> properties = m_unpluggedDevices.take(udi);
    FakeDevice *device = new FakeDevice(udi, properties);
    m_presentDevices.insert(udi, device);
    m_presentDevicesByUdi.insert(udi, device);
    emit deviceAdded(udi);
}

void FakeManager::unplug(const QString &udi)
{
    FakeDevice *device = m_presentDevices.take(udi);
    m_presentDevicesByUdi.remove(udi);
    if (!device) {
        return;
    }
    m_unpluggedDevices.insert(udi, device->allProperties());
    emit deviceRemoved(udi);
    delete device;
}

void FakeManager::parseMachineFile()
{
    QFile machineFile(m_machineFile);
    if (!machineFile.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "Error while opening" << m_machineFile;
        return;
    }

    QDomDocument fakeDocument;
    {
        const QByteArray content = readWholeFile(machineFile);
        if (fakeNestsTooDeeply(content) || !fakeDocument.setContent(content)) {
            qWarning() << Q_FUNC_INFO << "Error while creating the QDomDocument.";
            machineFile.close();
            return;
        }
    }
    machineFile.close();

    qDebug() << Q_FUNC_INFO << "Parsing fake computer XML:" << m_machineFile;

    // Repeated keys and values are kept once.
    const StringTable strings;

    for (QDomNode node = fakeDocument.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName() != QLatin1String("device")) {
            continue;
        }
        FakeDevice *device = parseDeviceElement(element);
        if (!device) {
            continue;
        }
        const QString udi = device->udi();
        // One search finds the entry or the place of a new one. A replaced
        // device goes as if unplugged: the frontend holds copies that share
        // its state, and would otherwise go on showing a device that the
        // manager no longer has. Nobody outside holds the manager's own
        // object, so it can go at once.
        const auto place = m_presentDevices.lowerBound(udi);
        if (place != m_presentDevices.end() && place.key() == udi) {
            FakeDevice *replaced = place.value();
            m_presentDevices.erase(place);
            m_presentDevicesByUdi.remove(udi);
            emit deviceRemoved(udi);
            delete replaced;
            m_presentDevices.insert(udi, device);
        } else {
            m_presentDevices.insert(QMap<QString, FakeDevice *>::const_iterator(place), udi, device);
        }
        m_presentDevicesByUdi.insert(udi, device);
        // A device unplugged before this load is present again from the
        // file; its kept properties would let plug() make a second object
        // for the present UDI, leaking the one the file made.
        m_unpluggedDevices.remove(udi);
        emit deviceAdded(udi);
    }
}

// QDomElement::text(): the text of every text and CDATA node inside the
// element, in document order. text() builds a new string even for the one
// text node that nearly every property holds; that node's own value is the
// same text.
static QString elementText(const QDomElement &element)
{
    const QDomNode child = element.firstChild();
    if (child.isText() && child.nextSibling().isNull()) {
        const QString value = child.nodeValue();
        // text() never answers a null string; leave that case to it.
        if (!value.isEmpty()) {
            return value;
        }
    }
    return element.text();
}

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    const QString udi = StringTable::share(element.attribute(QStringLiteral("udi")));
    QMap<QString, QVariant> properties;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement property = node.toElement();
        if (property.isNull() || property.tagName() != QLatin1String("property")) {
            continue;
        }
        properties.insert(StringTable::share(property.attribute(QStringLiteral("key"))), StringTable::share(elementText(property)));
    }
    return properties.isEmpty() ? nullptr : new FakeDevice(udi, properties);
}
}
}
}
