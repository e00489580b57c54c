// SPDX-License-Identifier: MIT
#include "domreference.h"

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "machineformat_p.h"
#include "machinereader_p.h"
#include "plainmachinereader_p.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>

#include <algorithm>

using Kaldo::Backends::Fake::FakeManager;
using Kaldo::Backends::Fake::MachineDescription;
using Kaldo::Backends::Fake::MachineHandler;
using Kaldo::Backends::Fake::MachinePosition;
using Kaldo::Backends::Fake::MachineReader;

namespace KaldoTest
{
namespace
{
// A text as the comparisons tell it apart: null, empty, or quoted.
QString shown(const QString &text)
{
    // A null text and an empty one compare equal as QString, so their difference would be lost in
    // a plain comparison. Here a null text becomes (null) and an empty one becomes two quotes with
    // nothing between them, which do differ as results.
    return text.isNull() ? QStringLiteral("(null)") : QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Puts the type's name before the text, so that equal texts of different types stay apart: a
// string 1 gives QString '1', an integer 1 gives int '1'.
QString shown(const QVariant &value)
{
    // An invalid variant has no type name to print, so it is answered first. It is also what a
    // map's value() returns for a missing key, which makes a lost property show as (invalid) in a
    // difference.
    if (!value.isValid()) {
        return QStringLiteral("(invalid)");
    }
    // The text and the variant are judged separately: shown() tells whether the string is null,
    // and the suffix tells whether the variant calls itself null.
    return QLatin1String(value.typeName()) + QLatin1Char(' ') + shown(value.toString()) + (value.isNull() ? QStringLiteral(" null") : QString());
}

QString at(const MachinePosition &position)
{
    return QStringLiteral(" @%1:%2").arg(position.line).arg(position.column);
}

// Every call of the walk, one line each, in the order made.
class Recorder : public MachineHandler
{
public:
    // The calls are kept as text so that loadDifferences() can compare two walks entry by entry
    // and print both sides of a mismatch as they stand.
    QStringList events;

    void root(const QString &name, const MachinePosition &position) override
    {
        events.append(QStringLiteral("root ") + shown(name) + at(position));
    }
    void startDevice(const QString &udi, bool hasUdi, const MachinePosition &position) override
    {
        // The flag is written out besides the text: it separates a device without the attribute
        // from one whose attribute is given but empty, even if a walk handed over the same text
        // for both.
        events.append(QStringLiteral("device ") + shown(udi) + (hasUdi ? QString() : QStringLiteral(" (no udi)")) + at(position));
    }
    void property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position) override
    {
        events.append(QStringLiteral("property ") + shown(key) + (hasKey ? QString() : QStringLiteral(" (no key)")) + QStringLiteral(" = ") + shown(text)
                      + at(position));
    }
    void endDevice() override
    {
        // This call carries no position, so the events tell where a device ends only by their
        // order.
        events.append(QStringLiteral("end"));
    }
    void ignoredElement(const QString &name, Element parent, const MachinePosition &position) override
    {
        events.append(QStringLiteral("ignored element %1 in %2").arg(shown(name)).arg(int(parent)) + at(position));
    }
    void nestedDevice(const MachinePosition &position) override
    {
        events.append(QStringLiteral("nested device") + at(position));
    }
    void ignoredAttribute(const QString &name, Element element, const MachinePosition &position) override
    {
        // withSortedAttributes() recognizes these events by the prefix "ignored attribute ".
        // Change the wording in both places or in neither, or the events are compared unsorted.
        events.append(QStringLiteral("ignored attribute %1 of %2").arg(shown(name)).arg(int(element)) + at(position));
    }
    void unresolvedEntity(const QString &name, const MachinePosition &position) override
    {
        events.append(QStringLiteral("unresolved entity ") + shown(name) + at(position));
    }
    void surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &position) override
    {
        // A QMap iterates in the order of its keys, so the attributes of a surface element come
        // out the same whichever order the walk inserted them in. They need no sorting afterwards.
        QStringList given;
        for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
            given.append(shown(it.key()) + QLatin1Char('=') + shown(it.value()));
        }
        events.append(QStringLiteral("surface ") + shown(name) + QLatin1Char(' ') + given.join(QLatin1Char(',')) + QStringLiteral(" = ") + shown(text)
                      + at(position));
    }
};

// The devices the store keeps of the reader's walk, in document order: a
// device element without property gives none, a key given again in one
// device replaces its value.
class Devices : public MachineHandler
{
public:
    QVector<MachineDescription::Device> devices;

    void startDevice(const QString &udi, bool, const MachinePosition &) override
    {
        // Assigning the whole pair also empties the property map. endDevice() leaves m_current as
        // it is, so without this the properties of one device would carry over into the next.
        m_current = {udi, {}};
    }
    void property(const QString &key, bool, const QString &text, const MachinePosition &) override
    {
        m_current.second.insert(key, text);
    }
    void endDevice() override
    {
        if (!m_current.second.isEmpty()) {
            devices.append(m_current);
        }
    }

private:
    // The device between startDevice() and endDevice(): first is its UDI, second its properties by
    // key. It enters the list in endDevice(), when its properties are complete.
    MachineDescription::Device m_current;
};

// The devices, one line each, with the forms of their texts.
QStringList shownDevices(const QVector<MachineDescription::Device> &devices)
{
    QStringList lines;
    for (const MachineDescription::Device &device : devices) {
        QString line = shown(device.first) + QLatin1Char(':');
        for (auto it = device.second.constBegin(); it != device.second.constEnd(); ++it) {
            line += QLatin1Char(' ') + shown(it.key()) + QLatin1Char('=') + shown(it.value());
        }
        lines.append(line);
    }
    return lines;
}

// The attributes of one element come in no fixed order from the DOM, whose
// attributes are a hash; the reader tells them in document order.
QStringList withSortedAttributes(QStringList events)
{
    // Sorts runs of neighbouring attribute events of one element and leaves the others in place.
    // With two such events at @2:3 followed by a property event, i is 0, end becomes 2, the two
    // are sorted, and the loop goes on at 2.
    for (int i = 0; i < events.size();) {
        int end = i;
        // The run is bounded by the position text as well as by the prefix: the attributes of the
        // next element have another position and must not be mixed in, since the order of elements
        // is part of what is compared.
        while (end < events.size() && events.at(end).startsWith(QLatin1String("ignored attribute "))
               && events.at(end).mid(events.at(end).lastIndexOf(QLatin1Char('@'))) == events.at(i).mid(events.at(i).lastIndexOf(QLatin1Char('@')))) {
            ++end;
        }
        std::sort(events.begin() + i, events.begin() + end);
        // If event i is no attribute event, end is still i and the sorted range was empty. The
        // step to i + 1 then keeps the loop from standing still.
        i = qMax(end, i + 1);
    }
    return events;
}

MachinePosition positionOf(const QDomNode &node)
{
    return MachinePosition{node.lineNumber(), node.columnNumber()};
}

// What the DOM makes of a document: refused, or a tree; the exact nesting
// count of the loader comes first.
struct Dom {
    // When this is set, parse() never called setContent(): wellFormed stays false, and the
    // message, the position and the document keep their defaults. Look at this field before those.
    bool tooDeep = false;
    bool wellFormed = false;
    QString errorString;
    MachinePosition errorPosition;
    QDomDocument document;
};

// Works in two passes: a stream reader counts the nesting, then setContent() builds the tree. A
// document found too deep never gets to the second pass, which also bounds the recursion of the
// walks below.
Dom parse(const QByteArray &content)
{
    Dom dom;
    QXmlStreamReader stream(content);
    int depth = 0;
    // atEnd() is also true after a parse error, so malformed text ends the count there. The
    // nesting up to that place still counts, and whether the text is well-formed is left to
    // setContent().
    while (!stream.atEnd() && !dom.tooDeep) {
        switch (stream.readNext()) {
        case QXmlStreamReader::StartElement:
            // The depth is raised before it is compared, so an element exactly at the maximum is
            // accepted and the first one a level below it is refused.
            dom.tooDeep = ++depth > Kaldo::Backends::Fake::fakeMaximumElementDepth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (!dom.tooDeep) {
        dom.wellFormed = dom.document.setContent(content, &dom.errorString, &dom.errorPosition.line, &dom.errorPosition.column);
    }
    return dom;
}

// Tells of a device element before it descends into it, which gives document order. The descent
// goes through every element, so a device is found at whatever depth it lies.
void walkNestedDevices(const QDomElement &element, MachineHandler &handler)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("device")) {
            handler.nestedDevice(positionOf(child));
        }
        walkNestedDevices(child, handler);
    }
}

// What a property holds besides text that its text does not show: device
// elements, and references to entities the parser left unresolved (empty
// reference nodes).
void walkPropertyContent(const QDomNode &node, MachineHandler &handler)
{
    // Goes over nodes rather than elements, because an entity reference is a node of its own that
    // firstChildElement() would pass over.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // A reference that was resolved has its content as children and is descended into like an
        // element; one without children is what the parser left open.
        if (child.isEntityReference() && !child.hasChildNodes()) {
            handler.unresolvedEntity(child.nodeName(), positionOf(child));
            continue;
        }
        if (child.isElement() && child.nodeName() == QLatin1String("device")) {
            handler.nestedDevice(positionOf(child));
        }
        walkPropertyContent(child, handler);
    }
}

void walkIgnoredAttributes(const QDomElement &element, const QString &known, MachineHandler::Element kind, MachineHandler &handler)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (name != known) {
            // The position is the element's, which gives all its attribute events one position.
            // The grouping in withSortedAttributes() rests on that.
            handler.ignoredAttribute(name, kind, positionOf(element));
        }
    }
}

// The text of a property, as the loader always took it.
QString textOf(const QDomElement &property)
{
    // A single non-empty text child is returned as it is. Everything else goes to text(), which
    // joins the texts at all depths: a<b>c</b> has two children and gives ac. An empty property
    // has a null first child, whose isText() is false, so it takes that way too.
    const QDomNode first = property.firstChild();
    if (first.isText() && first.nextSibling().isNull() && !first.nodeValue().isEmpty()) {
        return first.nodeValue();
    }
    return property.text();
}

// The walk of the tree, as the reader made it when it built one.
void walk(const QDomDocument &document, MachineHandler &handler)
{
    const QDomElement root = document.documentElement();
    // Events are compared by their index, so the order of calls matters here: the root, then for
    // each device its start, its ignored attributes, its children and its end. Moving a call
    // reports a difference at every place it shifts.
    handler.root(root.tagName(), positionOf(root));
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (element.tagName() != QLatin1String("device")) {
            handler.ignoredElement(element.tagName(), MachineHandler::Root, positionOf(element));
            walkNestedDevices(element, handler);
            continue;
        }
        const QDomAttr udi = element.attributeNode(QStringLiteral("udi"));
        handler.startDevice(udi.isNull() ? QString() : udi.value(), !udi.isNull(), positionOf(element));
        walkIgnoredAttributes(element, QStringLiteral("udi"), MachineHandler::Device, handler);
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("property")) {
                const QDomAttr key = child.attributeNode(QStringLiteral("key"));
                walkIgnoredAttributes(child, QStringLiteral("key"), MachineHandler::Property, handler);
                // What lies inside the property is told before the property itself, and its
                // ignored attributes before both.
                walkPropertyContent(child, handler);
                handler.property(key.isNull() ? QString() : key.value(), !key.isNull(), textOf(child), positionOf(child));
            } else if (Kaldo::Backends::Fake::isFakeSurfaceElement(child.tagName())) {
                // The state of the test surface: read as a property, with every attribute.
                QMap<QString, QString> attributes;
                const QDomNamedNodeMap all = child.attributes();
                for (int i = 0; i < all.count(); ++i) {
                    attributes.insert(all.item(i).nodeName(), all.item(i).nodeValue());
                }
                walkPropertyContent(child, handler);
                // All attributes are handed over in the map, so there is no call for ignored ones
                // as there is for a property.
                handler.surface(child.tagName(), attributes, textOf(child), positionOf(child));
            } else if (child.tagName() == QLatin1String("device")) {
                handler.nestedDevice(positionOf(child));
                walkNestedDevices(child, handler);
            } else {
                handler.ignoredElement(child.tagName(), MachineHandler::Device, positionOf(child));
                walkNestedDevices(child, handler);
            }
        }
        handler.endDevice();
    }
}

// The devices the loader kept of a tree: by UDI, a key given again in one
// device replacing its value, a UDI given again replacing its device, and a
// device without property none.
QMap<QString, QVariantMap> devicesOf(const QDomDocument &document)
{
    QMap<QString, QVariantMap> devices;
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(QStringLiteral("device")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("device"))) {
        QVariantMap properties;
        for (QDomElement property = element.firstChildElement(QStringLiteral("property")); !property.isNull();
             property = property.nextSiblingElement(QStringLiteral("property"))) {
            // A key given again replaces the value; the key stays as first
            // given (a null and an empty key are the same key).
            properties.insert(property.attribute(QStringLiteral("key")), textOf(property));
        }
        if (!properties.isEmpty()) {
            // The later device replaces the earlier one, UDI and all (a null
            // and an empty UDI are the same key).
            const QString udi = element.attribute(QStringLiteral("udi"));
            // QMap::insert() on a key that is present replaces the value and keeps the old key
            // object. Without the removal, a null UDI followed by an empty one would leave the
            // null form in the map, and shown() would tell the two apart.
            devices.remove(udi);
            devices.insert(udi, properties);
        }
    }
    return devices;
}

// Whether the manager being made logs that the file did not load.
thread_local bool refusedMessage = false;
QtMessageHandler previousHandler = nullptr;

// Messages of the manager's parse function are swallowed here, whether they tell of a refusal or
// not; the others go on to the handler that was installed before. The flag is only ever raised, so
// a later harmless message does not clear it.
void noteRefusal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("void Kaldo::Backends::Fake::FakeManager::parseMachineFile() "))) {
        refusedMessage |= message.contains(QLatin1String("Error while creating the QDomDocument."));
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}
}

QStringList loadDifferences(const QByteArray &content, const QString &path)
{
    QStringList differences;
    // Compares plain strings, for which null and empty are equal. Where that difference matters,
    // callers pass both sides through shown() first.
    const auto differ = [&differences](const QString &what, const QString &reference, const QString &now) {
        if (reference != now) {
            differences.append(what + QStringLiteral(": the DOM ") + reference + QStringLiteral(", now ") + now);
        }
    };

    const Dom dom = parse(content);
    const bool accepted = !dom.tooDeep && dom.wellFormed;

    Recorder reference;
    if (accepted) {
        walk(dom.document, reference);
    }
    Recorder told;
    MachineReader reader(told);
    const bool read = reader.read(content);
    differ(QStringLiteral("read"), accepted ? QStringLiteral("accepts") : QStringLiteral("refuses"), read ? QStringLiteral("accepts") : QStringLiteral("refuses"));
    // Calls are compared only where both sides accept the document: a refused one has no reference
    // walk, and a reader may have made calls before it came to the fault.
    if (accepted && read) {
        const QStringList expected = withSortedAttributes(reference.events);
        const QStringList events = withSortedAttributes(told.events);
        for (int i = 0; i < qMax(expected.size(), events.size()); ++i) {
            // The shorter list is filled up with (none). If the DOM gives three calls and the
            // reader two, the third is reported against (none) rather than passed over.
            differ(QStringLiteral("call %1 of the walk").arg(i + 1), expected.value(i, QStringLiteral("(none)")), events.value(i, QStringLiteral("(none)")));
        }
    } else if (!accepted && !read) {
        differ(QStringLiteral("fault"), dom.tooDeep ? QStringLiteral("too deep") : QStringLiteral("not well-formed"),
               reader.fault() == MachineReader::TooDeep ? QStringLiteral("too deep") : QStringLiteral("not well-formed"));
        // The message and the position come from setContent(), which did not run for a document
        // that is too deep.
        if (!dom.tooDeep) {
            differ(QStringLiteral("the parser's message"), dom.errorString, reader.errorString());
            differ(QStringLiteral("the fault's position"), at(dom.errorPosition), at(reader.errorPosition()));
        }
    }

    // The fast reader of plain documents: it takes only documents that the
    // reader's parser accepts, and reads the devices the reader reads.
    QVector<MachineDescription::Device> plain;
    // The plain reader may decline a document, and then nothing is compared. If it takes one, the
    // document must be acceptable to the DOM, and its devices must match those the full reader
    // gives to Devices.
    if (Kaldo::Backends::Fake::readPlainMachineDescription(content, &plain)) {
        differ(QStringLiteral("read as a plain document"), accepted ? QStringLiteral("accepts") : QStringLiteral("refuses"), QStringLiteral("accepts"));
        Devices walked;
        if (MachineReader(walked).read(content)) {
            const QStringList expected = shownDevices(walked.devices);
            const QStringList devices = shownDevices(plain);
            for (int i = 0; i < qMax(expected.size(), devices.size()); ++i) {
                differ(QStringLiteral("device %1 read as a plain document").arg(i + 1), expected.value(i, QStringLiteral("(none)")),
                       devices.value(i, QStringLiteral("(none)")));
            }
        }
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        return differences << QStringLiteral("cannot write ") + path;
    }
    file.close();
    // The flag outlives a call, so a refusal from an earlier document on this thread has to be
    // cleared before the next manager is made.
    refusedMessage = false;
    // The handler is in place just while the manager is constructed, and the earlier one is put
    // back right after it. Messages logged later in this function therefore take their usual way.
    previousHandler = qInstallMessageHandler(noteRefusal);
    FakeManager manager(nullptr, path);
    qInstallMessageHandler(previousHandler);
    differ(QStringLiteral("load"), accepted ? QStringLiteral("accepts") : QStringLiteral("refuses"),
           refusedMessage ? QStringLiteral("refuses") : QStringLiteral("accepts"));

    // A refused document is expected to leave the manager without any device, not with those that
    // came before the fault.
    const QMap<QString, QVariantMap> expected = accepted ? devicesOf(dom.document) : QMap<QString, QVariantMap>();
    FakeManager &loaded = manager;
    const QStringList udis = loaded.allDevices();
    QStringList expectedUdis;
    // The map iterates by UDI, so joining the keys also fixes the order in which the manager has
    // to list its devices.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        expectedUdis.append(shown(it.key()));
    }
    QStringList shownUdis;
    for (const QString &udi : udis) {
        shownUdis.append(shown(udi));
    }
    differ(QStringLiteral("devices"), expectedUdis.join(QLatin1Char(' ')), shownUdis.join(QLatin1Char(' ')));
    // Goes by the manager's own list: a UDI missing from it has already been reported above, and
    // one it has too many meets an empty reference map here and shows up through its keys.
    for (const QString &udi : udis) {
        const QVariantMap properties = loaded.deviceByUdi(udi)->allProperties();
        const QVariantMap reference = expected.value(udi);
        differ(QStringLiteral("keys of ") + shown(udi), QStringList(reference.keys()).join(QLatin1Char(' ')),
               QStringList(properties.keys()).join(QLatin1Char(' ')));
        for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
            differ(QStringLiteral("value of %1 of %2").arg(shown(it.key()), shown(udi)), shown(it.value()), shown(properties.value(it.key())));
        }
    }
    return differences;
}
}
