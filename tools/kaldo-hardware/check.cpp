// SPDX-License-Identifier: MIT
// check: what the library silently makes of a machine description.
//
// The loader accepts anything well-formed and drops what it cannot use
// without a word. The checker is told what the file holds by the same reader
// the loader uses, and judges every value by the key descriptors the fake
// backend reads it with.

#include "commands.h"
#include "machinecheck.h"
#include "machinetext.h"
#include "tool.h"

#include "fakekey_p.h"
#include "machinedescription_p.h"
#include "machineformat_p.h"
#include "machinereader_p.h"
#include "timeline_p.h"

#include <Kaldo/deviceinterface.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <utility>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeKey;
using Kaldo::Backends::Fake::MachineDescription;
using Kaldo::Backends::Fake::MachineHandler;
using Kaldo::Backends::Fake::MachinePosition;
using Kaldo::Backends::Fake::Timeline;
using Kaldo::Backends::Fake::TimelineIssue;
using Kaldo::Backends::Fake::TimelineStep;

namespace
{
// A text of the file as a message shows it: escaped, and cut when long.
QString quoted(const QString &text)
{
    // The cut leaves room between its two lengths: a text of 80 characters is shown whole, one of
    // 81 becomes its first 60 and three dots. It is made before the escaping, so no escape
    // sequence is cut in half, and the shown text can come out longer than 63 characters.
    const QString shown = text.size() > 80 ? text.left(60) + QStringLiteral("...") : text;
    return QLatin1Char('\'') + Tool::printable(shown) + QLatin1Char('\'');
}

// One property element as the loader keeps it: the last one of its key.
struct PropertyValue {
    // The place of the element itself. report() turns it into the element's start and
    // reportValue() into the place of its content, so one stored position serves messages about
    // the key and messages about the value.
    MachinePosition position;
    QString value;
};

// What is gathered of one device element between startDevice() and endDevice(). The properties are
// a map, so a repeated key leaves a single value here, and only that one is judged by its
// descriptor.
struct DeviceEntry {
    QString udi;
    // Tells a missing attribute from an empty one: both leave an empty UDI, but checkUdi() words
    // them differently.
    bool hasUdi = false;
    MachinePosition position;
    QMap<QString, PropertyValue> properties;
    // The serial of the device's last event, and whether it has a property.
    qint64 serial = 0;
};

// Collects findings while a reader walks a machine description and calls the overridden methods in
// document order. Values are judged as each device ends; what needs the whole file waits for
// findings(). checkTimeline() has no walk of this kind: it uses the same object through report(),
// checkProperties() and checkValuesByKey().
class Checker : public MachineHandler
{
public:
    // Keeps a reference to the text, not a copy, so the text must outlive the checker. The callers
    // in this file declare the text first for that reason.
    explicit Checker(const MachineText &file)
        : m_file(file)
    {
    }

    /** What was found in the file read, in the order of the text. */
    QList<Finding> findings();

    void root(const QString &name, const MachinePosition &position) override;
    void startDevice(const QString &udi, bool hasUdi, const MachinePosition &position) override;
    void property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position) override;
    void endDevice() override;
    void ignoredElement(const QString &name, Element parent, const MachinePosition &position) override;
    void nestedDevice(const MachinePosition &position) override;
    void ignoredAttribute(const QString &name, Element element, const MachinePosition &position) override;
    void unresolvedEntity(const QString &name, const MachinePosition &position) override;
    void surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &position) override;

    /**
     * Judges @p properties, the properties of one device (or those of a
     * step of a timeline), by the keys that @p device (all the device's
     * properties; those given when null) reads through the interfaces its
     * "interfaces" names.
     */
    void checkProperties(const QMap<QString, PropertyValue> &properties, const QMap<QString, PropertyValue> *device);
    /** Judges each value of @p properties by its key, for a device whose interfaces are not known: no key is unknown then. */
    void checkValuesByKey(const QMap<QString, PropertyValue> &properties);

    /** An error or warning at the element at @p position. */
    void report(const MachinePosition &position, bool error, const QString &message, const QString &suggestion = QString());

private:
    // The flag chooses the place: true points at the element's content, false at its start, which
    // suits a NUL in an attribute.
    void checkNul(const MachinePosition &position, bool value, const QString &what, const QString &text);
    void reportValue(const MachinePosition &position, bool error, const QString &message, const QString &suggestion = QString());

    void checkUdi(const DeviceEntry &device);
    void checkInterfaces(const PropertyValue &property);
    void checkKey(const QString &key, const PropertyValue &property, const QSet<DeviceInterface::Type> &offered);
    void checkValue(const FakeKey &key, const PropertyValue &property);
    void checkList(const FakeKey &key, const PropertyValue &property);
    void checkParents();

    // Turns the positions that the reader hands out into the lines and columns of the findings,
    // and knows the bytes that are not UTF-8.
    const MachineText &m_file;
    QList<Finding> m_findings;
    // The device element being read.
    DeviceEntry m_device;
    // Devices in document order, and the one of each UDI that the loader keeps.
    QList<DeviceEntry> m_devices;
    // Maps a UDI to an index into m_devices. The list is only appended to, so an index stays
    // right; a device given again moves its UDI to the newer index and leaves the older entry in
    // the list.
    QMap<QString, int> m_kept;
};

// Findings are appended in the order they are made and sorted at the end, so callers need not care
// about the order in which they report.
void Checker::report(const MachinePosition &position, bool error, const QString &message, const QString &suggestion)
{
    Finding finding;
    m_file.startOf(position, &finding.line, &finding.column);
    finding.error = error;
    finding.message = message;
    finding.suggestion = suggestion;
    m_findings.append(finding);
}

// Differs from report() only in the place: it points at the content of the element, for messages
// about a value and not about the element, its key or its attributes.
void Checker::reportValue(const MachinePosition &position, bool error, const QString &message, const QString &suggestion)
{
    Finding finding;
    m_file.contentOf(position, &finding.line, &finding.column);
    finding.error = error;
    finding.message = message;
    finding.suggestion = suggestion;
    m_findings.append(finding);
}

// Ends the check and is meant to be called once, after the walk: it adds the findings on parents
// and on bytes that are not UTF-8 to the stored list, so a second call would add them again.
QList<Finding> Checker::findings()
{
    // A parent may stand later in the file than its child, so this cannot be judged before all
    // devices have been read.
    checkParents();
    for (const MachineText::NotUtf8 &place : m_file.notUtf8()) {
        Finding finding;
        finding.line = place.line;
        finding.column = place.column;
        finding.message = Tool::Text::tr("byte 0x%1 is not UTF-8, which the file is read as: the library reads U+FFFD in its place; "
                                         "save the file as UTF-8, or name its encoding in an XML declaration")
                              .arg(place.byte, 2, 16, QLatin1Char('0'));
        m_findings.append(finding);
    }
    // The findings just added for parents and bytes stand at the end of the list, whatever place
    // they speak of, hence the sort. It is stable so that several findings at one place, such as
    // those for the entries of one list, keep the order in which they were made.
    std::stable_sort(m_findings.begin(), m_findings.end(), [](const Finding &a, const Finding &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return m_findings;
}

void Checker::root(const QString &name, const MachinePosition &position)
{
    // Any other root name is accepted without a word. A root called 'device' is singled out
    // because its author most likely meant a file with one device and would otherwise get no
    // device from it.
    if (name == QLatin1String("device")) {
        report(position, false,
               Tool::Text::tr("the root element is not read as a device: devices are the 'device' elements directly below the root; "
                              "wrap this one in another element, for example 'machine'"));
    }
}

void Checker::ignoredElement(const QString &name, Element parent, const MachinePosition &position)
{
    const QString read = parent == Root ? QStringLiteral("device") : QStringLiteral("property");
    // There is one candidate, the element that is read at this level, so the suggestion is either
    // that name or empty. An element with a quite different name gets the plain message.
    const QString suggestion = Tool::nearest(name, QStringList(read));
    report(position, false,
           (parent == Root ? Tool::Text::tr("element %1 is ignored: only 'device' elements are read here")
                           : Tool::Text::tr("element %1 is ignored: only 'property' elements are read in a device"))
                   .arg(quoted(name))
               + (suggestion.isEmpty() ? QString() : Tool::Text::tr("; did you mean '%1'?").arg(read)),
           suggestion);
}

void Checker::nestedDevice(const MachinePosition &position)
{
    report(position, false,
           Tool::Text::tr("this 'device' element is ignored: devices are never nested; put it directly below the root "
                          "and name its parent in its 'parent' property"));
}

// Judges attributes by the one name that is read on each element: 'udi' on a device, 'key' on a
// property.
void Checker::ignoredAttribute(const QString &name, Element element, const MachinePosition &position)
{
    // Handled before the search for a similar name: the answer here is not another spelling but
    // moving the value into the element's text.
    if (element == Property && name == QLatin1String("value")) {
        report(position, false, Tool::Text::tr("attribute 'value' is ignored: a property's value is the text of its element"));
        return;
    }
    const QString read = element == Device ? QStringLiteral("udi") : QStringLiteral("key");
    const QString suggestion = Tool::nearest(name, QStringList(read));
    report(position, false,
           (element == Device ? Tool::Text::tr("attribute %1 of a device is ignored") : Tool::Text::tr("attribute %1 of a property is ignored")).arg(quoted(name))
               + (suggestion.isEmpty() ? QString() : Tool::Text::tr("; did you mean '%1'?").arg(read)),
           suggestion);
}

void Checker::unresolvedEntity(const QString &name, const MachinePosition &position)
{
    // The position is the reference's ";": point at its "&".
    Finding finding;
    // This position is already one in the text, so it is not passed through m_file. For "&foo;"
    // with the ";" at column 10 the result is 10 - 3 - 1 = 6, the column of the "&". The lower
    // bounds keep line and column at 1 or above.
    finding.line = std::max(position.line, 1);
    finding.column = std::max(position.column - int(name.size()) - 1, 1);
    finding.message = Tool::Text::tr("entity '&%1;' is not resolved (the library reads no external entity): its text is missing from the value").arg(name);
    m_findings.append(finding);
}

// XML allows no NUL character, but the parser takes one as it is (a NUL byte,
// or the reference "&#0;"): the library keeps it in the text.
void Checker::checkNul(const MachinePosition &position, bool value, const QString &what, const QString &text)
{
    if (!text.contains(QChar(0))) {
        return;
    }
    const QString message = Tool::Text::tr("%1 %2 holds a NUL character, which XML does not allow: the library keeps it, but most readers of the text stop "
                                           "there, and other XML parsers refuse the file")
                                .arg(what, quoted(text));
    // Both ways report an error, not a warning: other XML parsers refuse the whole file.
    value ? reportValue(position, true, message) : report(position, true, message);
}

void Checker::startDevice(const QString &udi, bool hasUdi, const MachinePosition &position)
{
    checkNul(position, false, Tool::Text::tr("the UDI"), udi);
    // Starts from a fresh entry, which also sets the last serial back to 0: serials are compared
    // within one device, not across the file.
    m_device = DeviceEntry();
    m_device.udi = udi;
    m_device.hasUdi = hasUdi;
    m_device.position = position;
}

void Checker::property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position)
{
    // The key is an attribute, so its finding points at the element's start; the value is the
    // element's text, so its finding points at the content.
    checkNul(position, false, Tool::Text::tr("the key"), key);
    checkNul(position, true, Tool::Text::tr("the value"), text);
    if (!hasKey) {
        report(position, false, Tool::Text::tr("property without a 'key' attribute: it sets the empty key"));
    }
    // The lookup must come before the insert below, which replaces the entry and with it the
    // position of the earlier element.
    const auto earlier = m_device.properties.constFind(key);
    if (earlier != m_device.properties.constEnd()) {
        int line = 0;
        int column = 0;
        m_file.startOf(earlier->position, &line, &column);
        report(position, false, Tool::Text::tr("key %1 is given again (first at line %2): this later value wins").arg(quoted(key)).arg(line));
    }
    // Replaces an earlier value of the same key. The values are judged in endDevice(), so one that
    // was overridden is not complained about beyond the warning that the key is repeated.
    m_device.properties.insert(key, PropertyValue{position, text});
}

void Checker::endDevice()
{
    // Takes the finished entry out and leaves an empty one behind, so nothing of this device can
    // leak into the next.
    const DeviceEntry device = std::exchange(m_device, DeviceEntry());
    // Returns before the device is recorded: it produces no device, so it neither counts as an
    // earlier user of its UDI nor satisfies another device's 'parent'.
    if (device.properties.isEmpty()) {
        report(device.position, false, Tool::Text::tr("this device has no 'property' element: it produces no device"));
        return;
    }
    checkUdi(device);

    const auto kept = m_kept.constFind(device.udi);
    if (kept != m_kept.constEnd()) {
        int line = 0;
        int column = 0;
        m_file.startOf(m_devices.at(*kept).position, &line, &column);
        report(device.position, false, Tool::Text::tr("UDI %1 is given again (first at line %2): this later device replaces that one").arg(quoted(device.udi)).arg(line));
    }
    // The size is read before the append below, so it is the index the device is about to get: the
    // first device gets 0, the second 1. Swapping the two lines would make each index one too
    // high.
    m_kept.insert(device.udi, m_devices.size());
    m_devices.append(device);
    // Null means that these properties are all the device has, so its interfaces are taken from
    // them too. A device that a later one replaces is still judged here, because that is not known
    // yet.
    checkProperties(device.properties, nullptr);
}

void Checker::checkProperties(const QMap<QString, PropertyValue> &properties, const QMap<QString, PropertyValue> *device)
{
    // Two sets of properties are at play: the ones given are judged, while 'all' only supplies the
    // interfaces. For a step of a timeline the first holds what the step sets and the second the
    // device as the step leaves it.
    const QMap<QString, PropertyValue> &all = device ? *device : properties;
    const QString interfacesKey = Kaldo::Backends::Fake::DeviceKeys::interfaces.key();
    // The generic interface is offered whatever the value says, so its keys are not reported as
    // foreign to a device that names no interface.
    QSet<DeviceInterface::Type> offered{DeviceInterface::GenericInterface};
    const auto interfaces = all.constFind(interfacesKey);
    if (interfaces != all.constEnd()) {
        for (const QString &name : Kaldo::Backends::Fake::DeviceKeys::interfaces.parts(interfaces->value)) {
            // Only an entry spelt exactly as a type counts. One with a blank in front offers
            // nothing, so keys of that type are reported as well as the entry itself.
            if (Tool::typeNames().contains(name)) {
                offered.insert(DeviceInterface::stringToType(name));
            }
        }
    }
    // Judged only when it is among the given properties: a step that leaves 'interfaces' alone is
    // not blamed for a value that the machine or an earlier step gave.
    if (properties.contains(interfacesKey)) {
        checkInterfaces(properties.value(interfacesKey));
    }
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        checkKey(it.key(), it.value(), offered);
    }
}

void Checker::checkValuesByKey(const QMap<QString, PropertyValue> &properties)
{
    // Gathers the descriptors of the device itself and of every interface type, since the type of
    // the device cannot be told. The first descriptor with the name of a key judges its value.
    QVector<const FakeKey *> keys = Kaldo::Backends::Fake::fakeDeviceKeys();
    for (DeviceInterface::Type type : Tool::interfaceTypes()) {
        keys += Kaldo::Backends::Fake::fakeInterfaceKeys(type) + Kaldo::Backends::Fake::fakeActionKeys(type);
    }
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const auto key = std::find_if(keys.constBegin(), keys.constEnd(), [&it](const FakeKey *descriptor) {
            return it.key() == QLatin1String(descriptor->name);
        });
        // A key that no descriptor knows is passed over in silence here, unlike in checkKey():
        // without the interfaces there is nothing to hold it against.
        if (key == keys.constEnd()) {
            continue;
        }
        // This kind has a check of its own, as in checkKey(); checkValue() does nothing for it.
        if ((*key)->kind == FakeKey::InterfaceList) {
            checkInterfaces(it.value());
        } else {
            checkValue(**key, it.value());
        }
    }
}

// The elements of the test surface's state: what a watching manager reads
// of them, and what it does not.
void Checker::surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &position)
{
    using namespace Kaldo::Backends::Fake;
    // Holds the attributes that are read of this element. It stays empty for an element that is no
    // event, which has two effects: every attribute of such an element is reported as ignored, and
    // the method returns before the checks on serials.
    QStringList known;
    if (name == QLatin1String(fakeConditionElement)) {
        known = QStringList{QLatin1String(fakeSerialAttribute), QLatin1String(fakeNameAttribute)};
    } else if (name == QLatin1String(fakeDoneElement)) {
        known = QStringList{QLatin1String(fakeSerialAttribute), QLatin1String(fakeActionAttribute), QLatin1String(fakeErrorAttribute)};
    }
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        if (!known.contains(it.key())) {
            const QString suggestion = Tool::nearest(it.key(), known);
            report(position, false,
                   Tool::Text::tr("attribute %1 of '%2' is ignored").arg(quoted(it.key()), name)
                       + (suggestion.isEmpty() ? QString() : Tool::Text::tr("; did you mean '%1'?").arg(suggestion)),
                   suggestion);
        }
    }
    // Blanks and line breaks are let pass, so a 'broken' element written over two lines gives no
    // warning.
    if (name == QLatin1String(fakeBrokenElement) && !text.trimmed().isEmpty()) {
        report(position, false, Tool::Text::tr("the text of 'broken' is ignored: the element alone breaks the device"));
    }
    if (known.isEmpty()) {
        return;
    }
    // An event: it has a serial greater than the device's last.
    const QString serialText = attributes.value(QLatin1String(fakeSerialAttribute));
    bool ok = false;
    const qint64 serial = serialText.toLongLong(&ok);
    // A missing attribute gives an empty text, which is no number either, so absence is tested
    // first to get the message that fits.
    if (!attributes.contains(QLatin1String(fakeSerialAttribute))) {
        report(position, true, Tool::Text::tr("'%1' without a 'serial' attribute is not read").arg(name));
    } else if (!ok || serial < 1) {
        report(position, true, Tool::Text::tr("serial %1 of '%2' is no number from 1: it is not read").arg(quoted(serialText), name));
    } else if (serial <= m_device.serial) {
        report(position, true,
               Tool::Text::tr("serial %1 is not greater than the device's serial before (%2): a watching application takes it for one it has seen")
                   .arg(serial)
                   .arg(m_device.serial));
    }
    // The last serial only moves up. For the serials 1, 3, 2, 4 the third is reported and the
    // count stays at 3, so the fourth passes. It starts at 0, so a serial below 1 does not change
    // it. 'condition' and 'done' elements of a device share this one count.
    if (ok && serial > m_device.serial) {
        m_device.serial = serial;
    }
    // A condition ends here; the rest concerns the action and the outcome of 'done'.
    if (name == QLatin1String(fakeConditionElement)) {
        if (!attributes.contains(QLatin1String(fakeNameAttribute))) {
            report(position, true, Tool::Text::tr("'condition' without a 'name' attribute raises a condition without a name"));
        }
        return;
    }
    FakeAction action;
    const QString actionName = attributes.value(QLatin1String(fakeActionAttribute));
    // Only whether the name is known matters here; the action it stands for is not used.
    if (!fakeActionFromName(actionName, &action)) {
        const QStringList actions{fakeActionName(FakeAction::Setup), fakeActionName(FakeAction::Teardown), fakeActionName(FakeAction::Eject)};
        const QString meant = Tool::nearest(actionName, actions);
        report(position, true,
               (attributes.contains(QLatin1String(fakeActionAttribute)) ? Tool::Text::tr("action %1 of 'done' is none: it is not read").arg(quoted(actionName))
                                                                         : Tool::Text::tr("'done' without an 'action' attribute is not read"))
                   + (meant.isEmpty() ? Tool::Text::tr("; the actions are %1").arg(actions.join(QLatin1String(", ")))
                                      : Tool::Text::tr("; did you mean '%1'?").arg(meant)),
               meant);
    }
    // An absent outcome leaves 'found' true and gives no finding. The word itself is not used,
    // only whether the table has it.
    const auto error = attributes.constFind(QLatin1String(fakeErrorAttribute));
    bool found = true;
    if (error != attributes.constEnd()) {
        fakeErrorWords.lookup(*error, &found);
    }
    if (!found) {
        const QString meant = Tool::nearest(*error, fakeErrorWords.wordTexts());
        report(position, true,
               Tool::Text::tr("outcome %1 is no outcome: it reads as OperationFailed").arg(quoted(*error))
                   + (meant.isEmpty() ? Tool::Text::tr("; the outcomes are %1").arg(fakeErrorWords.wordTexts().join(QLatin1String(", ")))
                                      : Tool::Text::tr("; did you mean '%1'?").arg(meant)),
               meant);
    }
}

// Tells a missing UDI, one with the right prefix and one without it apart. Only the last gets a
// suggestion, since a missing attribute leaves nothing to build one from.
void Checker::checkUdi(const DeviceEntry &device)
{
    const QString prefix = Kaldo::Backends::Fake::fakeUdiPrefix();
    const QString &udi = device.udi;
    if (!device.hasUdi) {
        report(device.position, true, Tool::Text::tr("device without a 'udi' attribute: its UDI is empty, and no device handle reaches it"));
        return;
    }
    if (udi.startsWith(prefix)) {
        return;
    }
    QString suggestion;
    // Only the letter case of the prefix is wrong. A match that ignores case has the length of the
    // prefix, so the rest can be cut off by that length and kept as it was written.
    if (udi.startsWith(prefix, Qt::CaseInsensitive)) {
        suggestion = prefix + udi.mid(prefix.size());
    } else {
        // Keeps the last part that is not empty and puts it below the prefix: "/foo/bar/" gives
        // "bar", so the suggestion is the prefix and "/bar". An empty text, or one made of slashes
        // alone, has no such part and gets "device".
        const QString name = udi.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        suggestion = prefix + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("device") : name);
    }
    report(device.position, true,
           Tool::Text::tr("UDI %1 does not begin with %2: the backend lists it, but no device handle reaches it; did you mean %3?")
               .arg(quoted(udi), prefix, quoted(suggestion)),
           suggestion);
}

void Checker::checkInterfaces(const PropertyValue &property)
{
    const FakeKey &key = Kaldo::Backends::Fake::DeviceKeys::interfaces;
    const QStringList parts = key.parts(property.value);
    // An empty value splits into one empty entry. That names no interface and is no slip; without
    // this test it would be reported as a comma too many.
    if (parts == QStringList(QString())) {
        return;
    }
    const QStringList &names = Tool::typeNames();
    // The value as it was meant: every entry trimmed and spelt as its type.
    QStringList meant;
    // The correction covers the whole value, not one entry, because the suggestion stands for the
    // text of the element. With A and B as types, " A,,B" becomes "A,B". An entry that resembles
    // no type stays in it, trimmed, so that nothing the author wrote is lost.
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty()) {
            const QString name = Tool::nearest(part, names);
            meant.append(name.isEmpty() ? part.trimmed() : name);
        }
    }
    const QString fixed = meant.join(QLatin1Char(','));
    for (const QString &part : parts) {
        if (names.contains(part)) {
            continue;
        }
        // The tests go from the plainest slip to the vaguest: an empty entry, a right name with
        // blanks around it, then a misspelt one. The first is a warning because it takes nothing
        // from the device; the others are errors because an interface goes missing.
        if (part.isEmpty()) {
            reportValue(property.position, false, Tool::Text::tr("'interfaces' has an empty entry (a comma too many)"), fixed);
        } else if (names.contains(part.trimmed())) {
            reportValue(property.position, true,
                        Tool::Text::tr("interface %1 names no type: entries are split at bare commas and not trimmed; write %2")
                            .arg(quoted(part), quoted(fixed)),
                        fixed);
        } else {
            // Asked again for this entry alone, so the message can name the type that was meant
            // while the suggestion carries the whole corrected value.
            const QString name = Tool::nearest(part, names);
            if (!name.isEmpty()) {
                // The hint about letter case only where letter case is the slip.
                reportValue(property.position, true,
                            (name.compare(part.trimmed(), Qt::CaseInsensitive) == 0
                                 ? Tool::Text::tr("interface %1 names no type (names are case-sensitive); did you mean '%2'?")
                                 : Tool::Text::tr("interface %1 names no type; did you mean '%2'?"))
                                .arg(quoted(part), name),
                            fixed);
            } else {
                reportValue(property.position, true,
                            Tool::Text::tr("interface %1 names no type; the types are %2").arg(quoted(part), names.join(QLatin1String(", "))));
            }
        }
    }
}

// Sorts a key into one of four cases: read by this device, empty, read only by interfaces it does
// not name, or read by none. Only the first has its value judged; the last two are warnings, as
// the key is merely not used.
void Checker::checkKey(const QString &key, const PropertyValue &property, const QSet<DeviceInterface::Type> &offered)
{
    QList<const FakeKey *> readable;
    for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeDeviceKeys()) {
        readable.append(descriptor);
    }
    for (DeviceInterface::Type type : offered) {
        for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeInterfaceKeys(type) + Kaldo::Backends::Fake::fakeActionKeys(type)) {
            readable.append(descriptor);
        }
    }
    for (const FakeKey *descriptor : readable) {
        if (key == QLatin1String(descriptor->name)) {
            // "interfaces" has checks of its own.
            if (descriptor->kind != FakeKey::InterfaceList) {
                checkValue(*descriptor, property);
            }
            // The first descriptor of the name settles it, so a key that several descriptors share
            // is judged once.
            return;
        }
    }

    if (key.isEmpty()) {
        return; // reported with the missing attribute
    }
    // One pass over all types gathers both the types that read exactly this key and every key
    // there is, which serves as the second source of suggestions below.
    QStringList readers;
    QStringList allKeys;
    for (DeviceInterface::Type type : Tool::interfaceTypes()) {
        for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeInterfaceKeys(type) + Kaldo::Backends::Fake::fakeActionKeys(type)) {
            allKeys.append(descriptor->key());
            if (key == QLatin1String(descriptor->name)) {
                readers.append(DeviceInterface::typeToString(type));
            }
        }
    }
    if (!readers.isEmpty()) {
        report(property.position, false,
               Tool::Text::tr("key %1 is read only by %2, which 'interfaces' does not name").arg(quoted(key), readers.join(QLatin1String(" and "))));
        return;
    }
    QStringList readableKeys;
    for (const FakeKey *descriptor : readable) {
        readableKeys.append(descriptor->key());
    }
    // Keys that this device can read are tried first, as the likelier meaning. Only when none is
    // similar are those of all interfaces tried, and such a suggestion may also need another entry
    // in 'interfaces'.
    QString suggestion = Tool::nearest(key, readableKeys);
    if (suggestion.isEmpty()) {
        suggestion = Tool::nearest(key, allKeys);
    }
    report(property.position, false,
           Tool::Text::tr("no capability of this device reads key %1").arg(quoted(key))
               + (suggestion.isEmpty() ? Tool::Text::tr(" (raw properties keep it)") : Tool::Text::tr("; did you mean '%1'?").arg(suggestion)),
           suggestion);
}

// Chooses between two messages for an integer that was refused; it does not decide whether it is
// refused. "99999999999" matches, so for a 32-bit key it is said not to fit, while "12a" and
// "0x10" do not match and are said to be no decimal integer. A sign and blanks around the digits
// are allowed.
bool isDecimalInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    return integer.match(text).hasMatch();
}

// Converts the text with the descriptor's own functions and reports what they refuse. The three
// integer kinds leave the switch and share the message at the end; every other kind reports and
// returns within its case.
void Checker::checkValue(const FakeKey &key, const PropertyValue &property)
{
    const QString &text = property.value;
    const QVariant value(text);
    bool fits = true;
    switch (key.kind) {
    case FakeKey::Bool: {
        static const QStringList booleans{QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("false")};
        // Letter case does not matter, so "TRUE" passes. "true " with a blank does not, but its
        // trimmed form is in the list and is suggested. "yes" is reported without a suggestion. A
        // text of blanks alone trims to the empty entry of the list, which the test for emptiness
        // keeps from being suggested.
        if (!booleans.contains(text, Qt::CaseInsensitive)) {
            const QString meant = text.trimmed().toLower();
            const bool suggested = !meant.isEmpty() && booleans.contains(meant);
            reportValue(property.position, true,
                        Tool::Text::tr("%1 of %2 is not a boolean: it reads as %3 (only an empty text, '0' and 'false' read as false)")
                            .arg(quoted(text), quoted(key.key()), FakeKey::toBool(value) ? QStringLiteral("true") : QStringLiteral("false"))
                            + (suggested ? Tool::Text::tr("; did you mean '%1'?").arg(meant) : QString()),
                        suggested ? meant : QString());
        }
        return;
    }
    case FakeKey::Int:
        FakeKey::toInt(value, &fits);
        break;
    case FakeKey::LongLong:
        FakeKey::toLongLong(value, &fits);
        break;
    case FakeKey::ULongLong:
        FakeKey::toULongLong(value, &fits);
        break;
    case FakeKey::Double:
        FakeKey::toDouble(value, &fits);
        if (!fits) {
            // Tries the decimal comma as the likely slip and suggests the result only if it
            // converts: "1,5" becomes "1.5", while "1,2,3" becomes "1.2.3", which is no number,
            // and gets no suggestion.
            QString meant = text.trimmed();
            meant.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            FakeKey::toDouble(QVariant(meant), &ok);
            reportValue(property.position, true,
                        Tool::Text::tr("%1 of %2 is not a decimal number with a point: it reads as 0").arg(quoted(text), quoted(key.key()))
                            + (ok ? Tool::Text::tr("; did you mean '%1'?").arg(meant) : QString()),
                        ok ? meant : QString());
        }
        return;
    case FakeKey::Url:
        // An empty text is let pass: it is taken as no URL given, not as a broken one.
        if (!text.isEmpty() && !FakeKey::toUrl(value).isValid()) {
            reportValue(property.position, true, Tool::Text::tr("%1 of %2 is not a URL: %3").arg(quoted(text), quoted(key.key()), FakeKey::toUrl(value).errorString()));
        }
        return;
    case FakeKey::Word: {
        bool found = false;
        key.lookup(text, &found);
        if (!found) {
            const QString meant = Tool::nearest(text, key.wordTexts());
            reportValue(property.position, true,
                        Tool::Text::tr("%1 is not a word of %2: it reads as the fall-back").arg(quoted(text), quoted(key.key()))
                            + (meant.isEmpty() ? Tool::Text::tr("; the words are %1").arg(key.wordTexts().join(QLatin1String(", ")))
                                               : Tool::Text::tr("; did you mean '%1'?").arg(meant)),
                        meant);
        }
        return;
    }
    case FakeKey::WordFlags:
    case FakeKey::List:
    case FakeKey::NumberList:
        checkList(key, property);
        return;
    case FakeKey::String:
    // Not judged here: checkKey() and checkValuesByKey() both keep this kind away and leave it to
    // checkInterfaces().
    case FakeKey::InterfaceList:
        return;
    }

    // The integers.
    if (!fits) {
        // Indexed by the kind itself, so it relies on Int, LongLong and ULongLong being 1, 2 and 3
        // in the enum; moving them there means moving the texts here. The first entry only fills
        // index 0. The texts are marked for translation here and translated where they are used.
        static const char *const types[] = {"", QT_TRANSLATE_NOOP("Tool::Text", "a 32-bit integer"), QT_TRANSLATE_NOOP("Tool::Text", "a 64-bit integer"),
                                            QT_TRANSLATE_NOOP("Tool::Text", "an unsigned 64-bit integer")};
        reportValue(property.position, true,
                    isDecimalInteger(text) ? Tool::Text::tr("%1 of %2 does not fit %3: it reads as 0").arg(quoted(text), quoted(key.key()), Tool::Text::tr(types[key.kind]))
                                           : Tool::Text::tr("%1 of %2 is not a decimal integer: it reads as 0").arg(quoted(text), quoted(key.key())));
    }
}

void Checker::checkList(const FakeKey &key, const PropertyValue &property)
{
    const QStringList parts = key.parts(property.value);
    // As in checkInterfaces(): an empty value is an empty list, not a list with an empty entry.
    if (parts == QStringList(QString())) {
        return;
    }
    QStringList meant;
    for (const QString &part : parts) {
        if (part.trimmed().isEmpty()) {
            continue;
        }
        // Only flags have a table of words to correct from. Entries of the other lists are just
        // trimmed, and empty ones dropped: "1, 2,,3" is put right as "1,2,3".
        const QString word = key.kind == FakeKey::WordFlags ? Tool::nearest(part, key.wordTexts()) : QString();
        meant.append(word.isEmpty() ? part.trimmed() : word);
    }
    const QString fixed = meant.join(QLatin1Char(','));
    for (const QString &part : parts) {
        if (part.isEmpty()) {
            reportValue(property.position, false,
                        Tool::Text::tr("%1 has an empty entry (a comma too many)%2").arg(quoted(key.key()), key.kind == FakeKey::NumberList ? Tool::Text::tr(": it reads as 0") : QString()),
                        fixed);
            continue;
        }
        switch (key.kind) {
        case FakeKey::WordFlags: {
            bool found = false;
            // Looked up as written first and trimmed second, so that a good word with a blank
            // beside it is told about the blank and not about its spelling. A break here leaves
            // the switch; the loop goes on to the next entry.
            key.lookup(part, &found);
            if (found) {
                break;
            }
            key.lookup(part.trimmed(), &found);
            if (found) {
                reportValue(property.position, true,
                            Tool::Text::tr("entry %1 of %2 is dropped: the list is split at bare commas and entries are not trimmed; write %3")
                                .arg(quoted(part), quoted(key.key()), quoted(fixed)),
                            fixed);
                break;
            }
            const QString word = Tool::nearest(part, key.wordTexts());
            reportValue(property.position, true,
                        Tool::Text::tr("entry %1 of %2 is not a word of its table and adds nothing").arg(quoted(part), quoted(key.key()))
                            + (word.isEmpty() ? Tool::Text::tr("; the words are %1").arg(key.wordTexts().join(QLatin1String(", ")))
                                              : Tool::Text::tr("; did you mean '%1'?").arg(word)),
                        word.isEmpty() ? QString() : fixed);
            break;
        }
        case FakeKey::List:
            // A warning, since the entry is still used, only with its blanks. In a list of flags
            // the same slip is an error, because the entry is dropped there.
            if (part != part.trimmed()) {
                reportValue(property.position, false,
                            Tool::Text::tr("entry %1 of %2 keeps its blanks: the list is split at bare commas and entries are not trimmed; write %3")
                                .arg(quoted(part), quoted(key.key()), quoted(fixed)),
                            fixed);
            }
            break;
        case FakeKey::NumberList: {
            bool fits = false;
            FakeKey::toListNumber(part, &fits);
            if (!fits) {
                // No correction is offered: a wrong number gives no hint of the one that was
                // meant.
                reportValue(property.position, true,
                            Tool::Text::tr("entry %1 of %2 is not a decimal integer that fits 32 bits: it reads as 0").arg(quoted(part), quoted(key.key())));
            }
            break;
        }
        // Not reached by way of checkValue(), which hands over the three kinds above and no other.
        default:
            break;
        }
    }
}

// Parents name devices of the file, and following them ends at a root.
void Checker::checkParents()
{
    const QString parentKey = Kaldo::Backends::Fake::DeviceKeys::parent.key();
    const QStringList udis = m_kept.keys();
    // Goes through the kept devices only, so a device that a later one replaced is not judged by
    // its parent. A missing or empty parent makes a root and is no fault.
    for (int index : m_kept) {
        const DeviceEntry &device = m_devices.at(index);
        const auto parent = device.properties.constFind(parentKey);
        if (parent == device.properties.constEnd() || parent->value.isEmpty() || m_kept.contains(parent->value)) {
            continue;
        }
        // Blanks around a right UDI are tried before similar ones, as the surer guess.
        QString suggestion = m_kept.contains(parent->value.trimmed()) ? parent->value.trimmed() : Tool::nearest(parent->value, udis);
        reportValue(parent->position, true,
                    Tool::Text::tr("parent %1 names no device of this file").arg(quoted(parent->value))
                        + (suggestion.isEmpty() ? QString() : Tool::Text::tr("; did you mean %1?").arg(quoted(suggestion))),
                    suggestion);
    }

    // Holds the UDIs whose way up has been walked, across all starting points. A walk that reaches
    // one of them stops, so each device is visited once and each cycle is found once.
    QSet<QString> done;
    for (int index : m_kept) {
        QStringList path;
        QSet<QString> onPath;
        QString udi = m_devices.at(index).udi;
        bool cyclic = false;
        while (!done.contains(udi)) {
            if (onPath.contains(udi)) {
                cyclic = true;
                break;
            }
            path.append(udi);
            onPath.insert(udi);
            // The index is there for certain: the walk begins at a kept device and goes on only to
            // a UDI that is kept. A device without a parent yields an empty text, which ends the
            // walk at a root.
            udi = m_devices.at(m_kept.value(udi)).properties.value(parentKey).value;
            // A parent that the file does not have ends the walk as a root does; the loop above
            // has reported it.
            if (udi.isEmpty() || !m_kept.contains(udi)) {
                break;
            }
        }
        if (cyclic) {
            // The walk may have entered the cycle from outside. With A below B, B below C and C
            // below B, the path from A is A, B, C and the walk meets B again: the cut leaves B, C,
            // and the message reads "B -> C -> B". A is not named as a member.
            const QStringList cycle = path.mid(path.indexOf(udi));
            // Reported once, at the member that comes first in the file.
            const DeviceEntry *first = &m_devices.at(m_kept.value(cycle.first()));
            for (const QString &member : cycle) {
                const DeviceEntry &candidate = m_devices.at(m_kept.value(member));
                if (candidate.position.line < first->position.line) {
                    first = &candidate;
                }
            }
            report(first->properties.value(parentKey).position, true,
                   Tool::Text::tr("the parents form a cycle (%1 -> %2): these devices have no root").arg(cycle.join(QLatin1String(" -> ")), cycle.first()));
        }
        // The whole path is marked, including devices that merely lead into a cycle, so starting
        // from B or C later does not report the same cycle again.
        done.unite(onPath);
    }
}

void print(const QString &file, const Finding &finding)
{
    Tool::out() << file << ':' << finding.line << ':' << finding.column << ": " << (finding.error ? "error" : "warning") << ": " << finding.message << '\n';
}

// A machine description that does not load, as one finding.
Finding faultOf(const MachineDescription &machine)
{
    Finding finding;
    bool inText = false;
    finding.message = Tool::machineFault(machine, &finding.line, &finding.column, &inText);
    if (inText) {
        finding.line = std::max(finding.line, 1);
        finding.column = std::max(finding.column, 1);
    }
    return finding;
}

QString timelineIssueText(const TimelineIssue &issue)
{
    using Tool::Text;
    switch (issue.kind) {
    case TimelineIssue::UnknownElement: {
        QStringList names;
        // Relies on Plug being the first and Done the last of the step kinds, without a gap. A
        // kind added between them is then suggested by itself, but the sentence below lists the
        // steps by hand and has to be extended too.
        for (int kind = TimelineStep::Plug; kind <= TimelineStep::Done; ++kind) {
            names.append(TimelineStep::elementName(TimelineStep::Kind(kind)));
        }
        names += QStringList{QStringLiteral("property"), QStringLiteral("remove")};
        return Text::tr("element %1 is ignored: a timeline holds the steps plug, unplug, set, mount, unmount, condition and done, "
                        "and a step its 'property' and 'remove' elements")
                   .arg(quoted(issue.name))
            + Tool::didYouMean(issue.name, names);
    }
    case TimelineIssue::UnknownAttribute:
        return Text::tr("attribute %1 is ignored").arg(quoted(issue.name));
    case TimelineIssue::MissingAttribute:
        // What is lost depends on the attribute: without 'time' the step still counts, without
        // 'key' one element of it is dropped, and without any other the whole step is.
        if (issue.name == QLatin1String("time")) {
            return Text::tr("the attribute 'time' is missing: the step is taken at the time of the one before");
        }
        if (issue.name == QLatin1String("key")) {
            return Text::tr("the attribute 'key' is missing: the element is not read");
        }
        return Text::tr("the attribute '%1' is missing: the step is not replayed").arg(issue.name);
    case TimelineIssue::NotATime:
        return Text::tr("time %1 is no number of milliseconds: the step is taken at the time of the one before").arg(quoted(issue.value));
    case TimelineIssue::EarlierTime:
        return Text::tr("time %1 is earlier than that of the step before: the step is taken at that time").arg(quoted(issue.value));
    case TimelineIssue::NotAnAction: {
        using namespace Kaldo::Backends::Fake;
        const QStringList actions{fakeActionName(FakeAction::Setup), fakeActionName(FakeAction::Teardown), fakeActionName(FakeAction::Eject)};
        // The list of actions is given only when no similar one is found, so a message holds
        // either a guess or the full choice.
        return Text::tr("action %1 is none: the step is not replayed").arg(quoted(issue.value))
            + (Tool::nearest(issue.value, actions).isEmpty() ? Text::tr("; the actions are %1").arg(actions.join(QLatin1String(", ")))
                                                             : Tool::didYouMean(issue.value, actions));
    }
    case TimelineIssue::NotAnOutcome: {
        const QStringList outcomes = Kaldo::Backends::Fake::fakeErrorWords.wordTexts();
        return Text::tr("outcome %1 is no outcome: it reads as OperationFailed").arg(quoted(issue.value))
            + (Tool::nearest(issue.value, outcomes).isEmpty() ? Text::tr("; the outcomes are %1").arg(outcomes.join(QLatin1String(", ")))
                                                              : Tool::didYouMean(issue.value, outcomes));
    }
    }
    return QString();
}

// What the root element of @p content is named; empty when there is none.
QString rootName(const QByteArray &content)
{
    // Reads no further than the first start tag, so a file that is broken later on is still
    // recognised by its root and gets the messages for its kind.
    QXmlStreamReader xml(content);
    return xml.readNextStartElement() ? xml.qualifiedName().toString() : QString();
}

QByteArray fileContent(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        // The reason is set on this way only. The caller starts with an empty reason and tests
        // that, not the bytes, because an empty file gives an empty array too.
        return QByteArray();
    }
    return file.readAll();
}
}

// The text and the walk get the same bytes, so positions from the walk fit the text. When the
// description does not load, the result is that single fault, and whatever the checker had
// collected up to then is left out.
QList<Finding> checkMachine(const QByteArray &content)
{
    const MachineText text(content);
    Checker checker(text);
    const MachineDescription machine = MachineDescription::walkContent(content, checker);
    return machine.isLoaded() ? checker.findings() : QList<Finding>{faultOf(machine)};
}

QList<Finding> checkMachineFile(const QString &path, QByteArray *content)
{
    QByteArray bytes;
    const MachineText text(bytes);
    Checker checker(text);
    const MachineDescription machine = MachineDescription::walk(path, checker, &bytes);
    // Handed out before the result is looked at: runCheck() needs the bytes of a file that did not
    // load as a machine as well, to see whether it is a timeline.
    if (content) {
        *content = bytes;
    }
    return machine.isLoaded() ? checker.findings() : QList<Finding>{faultOf(machine)};
}

// Judges a timeline by replaying it: each step is held against the devices present at that moment,
// and then changes them for the steps after it. A fault of the timeline as a whole is returned
// alone, before any step is looked at.
QList<Finding> checkTimeline(const QByteArray &content, const MachineDescription *machine)
{
    using Tool::Text;
    const Timeline timeline = Timeline::read(content);
    Finding fault;
    // The place for faults that concern the whole document; only XML that is not well-formed has a
    // better one.
    fault.line = 1;
    fault.column = 1;
    switch (timeline.fault()) {
    case Timeline::NoFault:
        break;
    case Timeline::NotWellFormed:
        fault.line = std::max(timeline.errorPosition().line, 1);
        fault.column = std::max(timeline.errorPosition().column, 1);
        fault.message = Text::tr("not well-formed XML: %1").arg(timeline.errorString());
        return {fault};
    case Timeline::NotATimeline:
        fault.message = Text::tr("the root element is not 'timeline': this is no timeline");
        return {fault};
    case Timeline::UnknownVersion:
        fault.message = timeline.version() == 0 ? Text::tr("the timeline says no version; this tool reads version %1").arg(Timeline::currentVersion)
                                                : Text::tr("timeline version %1 is not one this tool reads (it reads version %2)").arg(timeline.version()).arg(Timeline::currentVersion);
        return {fault};
    }

    const MachineText text(content);
    Checker checker(text);
    for (const TimelineIssue &issue : timeline.issues()) {
        // An unknown name is simply passed over, so it is a warning. The other issues drop a step
        // or an element, or change a time or an outcome, and are errors.
        const bool error = issue.kind != TimelineIssue::UnknownElement && issue.kind != TimelineIssue::UnknownAttribute;
        checker.report(issue.position, error, timelineIssueText(issue));
    }

    // The devices present at each step, with their properties: those of the
    // machine it starts from, when it is known, and those the timeline plugs.
    QMap<QString, QMap<QString, PropertyValue>> present;
    QSet<QString> known;
    if (machine) {
        for (const MachineDescription::Device &device : machine->devices()) {
            QMap<QString, PropertyValue> properties;
            for (auto it = device.second.constBegin(); it != device.second.constEnd(); ++it) {
                // These values get an empty position because none of them is reported: they only
                // make up the device that a step is judged against, and checkProperties() reports
                // on the step's own values.
                properties.insert(it.key(), PropertyValue{MachinePosition(), it.value().toString()});
            }
            present.insert(device.first, properties);
        }
    }
    const QString prefix = Kaldo::Backends::Fake::fakeUdiPrefix();
    for (const TimelineStep &step : timeline.steps()) {
        QMap<QString, PropertyValue> properties;
        for (int i = 0; i < step.properties.size(); ++i) {
            // Each value is paired by index with its position, and a key given twice in a step
            // ends with its later value, as in a machine description.
            properties.insert(step.properties.at(i).first, PropertyValue{step.propertyPositions.value(i), step.properties.at(i).second});
        }
        const bool isKnown = machine || known.contains(step.udi);
        const bool isPresent = present.contains(step.udi);
        if (step.kind == TimelineStep::Plug) {
            if (isPresent) {
                checker.report(step.position, true, Text::tr("%1 is present already at this step: a device is plugged once").arg(quoted(step.udi)));
            }
            if (!step.udi.startsWith(prefix)) {
                checker.report(step.position, true, Text::tr("UDI %1 does not begin with %2: no device handle reaches it").arg(quoted(step.udi), prefix));
            }
            if (properties.isEmpty()) {
                checker.report(step.position, true, Text::tr("this step plugs a device without a property, which is no device"));
            }
            // A plugged device brings all its properties with it, so they are judged like those of
            // a device element. They also replace what was there if the device was present
            // already, and the replay goes on from them.
            checker.checkProperties(properties, nullptr);
            present.insert(step.udi, properties);
            known.insert(step.udi);
            continue;
        }
        if (isKnown && !isPresent) {
            checker.report(step.position, true, Text::tr("%1 is not present at this step: the machine has no such device, or it went before").arg(quoted(step.udi)));
        }
        known.insert(step.udi);
        if (step.kind == TimelineStep::Unplug) {
            present.remove(step.udi);
            continue;
        }
        // The remaining kinds, such as 'condition', change no property, so there is nothing more
        // to judge or to carry over to later steps.
        if (step.kind != TimelineStep::Set && step.kind != TimelineStep::Mount && step.kind != TimelineStep::Unmount) {
            continue;
        }
        if (!isPresent) {
            checker.checkValuesByKey(properties);
            continue;
        }
        // A reference into the map, so the changes below are what the next steps find.
        QMap<QString, PropertyValue> &device = present[step.udi];
        // Keys are removed before the new ones are set, so a key that a step both removes and sets
        // ends up set.
        for (const QString &key : step.removed) {
            device.remove(key);
        }
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
            device.insert(it.key(), it.value());
        }
        // Must come after the changes: a step that names a new interface and sets one of its keys
        // at once is judged by the new list. Judged before them, that key would be reported as one
        // the device does not read.
        checker.checkProperties(properties, &device);
    }
    // This also runs checkParents(), which finds nothing to do: no device element was walked, so
    // the checker's own list of devices is empty.
    return checker.findings();
}

// Compares by message and leaves out the place, since an edit can move an old error to another
// line. Warnings are not considered on either side.
QList<Finding> newErrors(const QList<Finding> &before, const QList<Finding> &after)
{
    QStringList old;
    for (const Finding &finding : before) {
        if (finding.error) {
            old.append(finding.message);
        }
    }
    QList<Finding> errors;
    for (const Finding &finding : after) {
        // Each old message pays for one new one and is then used up: if a message occurs once
        // before and twice after, the first is matched and the second is returned as new.
        if (finding.error && !old.removeOne(finding.message)) {
            errors.append(finding);
        }
    }
    return errors;
}

int runCheck(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), Tool::Text::tr("Machine descriptions, timelines and recordings to check."), QStringLiteral("FILE..."));
    const int status = Tool::parse(parser, args, QStringLiteral("FILE..."),
                                   Tool::Text::tr("Reports, one per line as FILE:LINE:COLUMN: error|warning: message, what the library\n"
                                                  "would silently drop or misread in each machine description. A file whose root\n"
                                                  "element is 'timeline' is checked as a timeline; a folder with a timeline.xml\n"
                                                  "as a recording, its machine.xml and its timeline.xml, each step against the\n"
                                                  "devices present then.\n"
                                                  "Exit status 0 when no error is found (warnings allowed), 1 when any is, 2 on\n"
                                                  "usage errors."));
    // A status of 0 or more means the parser has already settled how the program ends; a negative
    // one means to go on.
    if (status >= 0) {
        return status;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return Tool::usageError(Tool::Text::tr("check needs at least one FILE"), args.command);
    }
    const bool json = parser.isSet(Tool::jsonOption());

    // What each argument stands for: a file of its own, or the two files of a recording.
    QList<std::pair<QString, QList<Finding>>> checked;
    for (const QString &path : arguments) {
        const QString machinePath = QDir(path).filePath(QStringLiteral("machine.xml"));
        const QString timelinePath = QDir(path).filePath(QStringLiteral("timeline.xml"));
        // A folder counts as a recording only if it has a timeline. Any other path, including a
        // folder without one, is taken as a file below and gets the fault that reading it gives.
        if (QFileInfo(path).isDir() && QFileInfo::exists(timelinePath)) {
            checked.append({machinePath, checkMachineFile(machinePath)});
            QString reason;
            const QByteArray timeline = fileContent(timelinePath, &reason);
            if (!reason.isEmpty()) {
                Finding finding;
                finding.message = Tool::Text::tr("cannot read the file: %1").arg(reason);
                checked.append({timelinePath, {finding}});
                continue;
            }
            // A machine that did not load is not passed on, and the timeline is then checked
            // without knowing what was present at the start. The machine's own fault is already
            // among the findings of the entry before.
            const QSharedPointer<const MachineDescription> machine = MachineDescription::read(machinePath);
            checked.append({timelinePath, checkTimeline(timeline, machine->isLoaded() ? machine.data() : nullptr)});
            continue;
        }
        QByteArray content;
        // Checked as a machine first, because that also yields the bytes. If the root turns out to
        // be a timeline, those findings are replaced, not added to. Such a file stands alone, so
        // no machine is given.
        QList<Finding> findings = checkMachineFile(path, &content);
        if (rootName(content) == QLatin1String("timeline")) {
            findings = checkTimeline(content);
        }
        checked.append({path, findings});
    }

    int errors = 0;
    int warnings = 0;
    QJsonArray fileResults;
    for (const auto &file : qAsConst(checked)) {
        const QString &path = file.first;
        QJsonArray items;
        for (const Finding &finding : file.second) {
            // Counted before the ways of output part, so the totals and the exit status are the
            // same with and without JSON.
            finding.error ? ++errors : ++warnings;
            if (json) {
                QJsonObject item{{QStringLiteral("line"), finding.line},
                                 {QStringLiteral("column"), finding.column},
                                 {QStringLiteral("severity"), finding.error ? QStringLiteral("error") : QStringLiteral("warning")},
                                 {QStringLiteral("message"), finding.message}};
                if (!finding.suggestion.isEmpty()) {
                    item.insert(QStringLiteral("suggestion"), finding.suggestion);
                }
                items.append(item);
            }
            // Such a finding is told on standard error even when JSON is asked for, and is in the
            // JSON as well. One with a place goes either into the JSON or onto a line of its own.
            if (finding.line == 0) {
                // Not a text to point into: said on standard error.
                Tool::error(path + QStringLiteral(": ") + finding.message);
            } else if (!json) {
                print(path, finding);
            }
        }
        fileResults.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("findings"), items}});
    }

    if (json) {
        Tool::writeJson(QJsonObject{{QStringLiteral("files"), fileResults}, {QStringLiteral("errors"), errors}, {QStringLiteral("warnings"), warnings}});
    } else if (errors + warnings > 0) {
        // Flushed before the totals are written to the other stream, so that they come after the
        // findings when both go to the same terminal.
        Tool::out().flush();
        Tool::err() << Tool::Text::tr("%n error(s)", nullptr, errors) << ", " << Tool::Text::tr("%n warning(s)", nullptr, warnings) << '\n';
        Tool::err().flush();
    }
    // Warnings alone leave the run a success.
    return errors > 0 ? Tool::Failure : Tool::Success;
}
