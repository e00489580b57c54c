// SPDX-License-Identifier: MIT
// check: what the library silently makes of a machine description.
//
// The loader accepts anything well-formed and drops what it cannot use
// without a word. The checker is told what the file holds by the same reader
// the loader uses, and judges every value by the key descriptors the fake
// backend reads it with.

#include "commands.h"
#include "machinetext.h"
#include "tool.h"

#include "fakekey_p.h"
#include "machinedescription_p.h"
#include "machineformat_p.h"
#include "machinereader_p.h"

#include <Kaldo/deviceinterface.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <utility>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeKey;
using Kaldo::Backends::Fake::MachineHandler;
using Kaldo::Backends::Fake::MachinePosition;

namespace
{
struct Finding {
    int line = 0;
    int column = 0;
    bool error = true;
    QString message;
    /** What to write in place of the text the finding points at; empty when nothing is suggested. */
    QString suggestion;
};

// A text of the file as a message shows it: escaped, and cut when long.
QString quoted(const QString &text)
{
    const QString shown = text.size() > 80 ? text.left(60) + QStringLiteral("...") : text;
    return QLatin1Char('\'') + Tool::printable(shown) + QLatin1Char('\'');
}

// One property element as the loader keeps it: the last one of its key.
struct PropertyValue {
    MachinePosition position;
    QString value;
};

struct DeviceEntry {
    QString udi;
    bool hasUdi = false;
    MachinePosition position;
    QMap<QString, PropertyValue> properties;
};

class Checker : public MachineHandler
{
public:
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

private:
    void checkNul(const MachinePosition &position, bool value, const QString &what, const QString &text);
    void report(const MachinePosition &position, bool error, const QString &message, const QString &suggestion = QString());
    void reportValue(const MachinePosition &position, bool error, const QString &message, const QString &suggestion = QString());

    void checkUdi(const DeviceEntry &device);
    void checkInterfaces(const PropertyValue &property);
    void checkKey(const QString &key, const PropertyValue &property, const QSet<DeviceInterface::Type> &offered);
    void checkValue(const FakeKey &key, const PropertyValue &property);
    void checkList(const FakeKey &key, const PropertyValue &property);
    void checkParents();

    const MachineText &m_file;
    QList<Finding> m_findings;
    // The device element being read.
    DeviceEntry m_device;
    // Devices in document order, and the one of each UDI that the loader keeps.
    QList<DeviceEntry> m_devices;
    QMap<QString, int> m_kept;
};

void Checker::report(const MachinePosition &position, bool error, const QString &message, const QString &suggestion)
{
    Finding finding;
    m_file.startOf(position, &finding.line, &finding.column);
    finding.error = error;
    finding.message = message;
    finding.suggestion = suggestion;
    m_findings.append(finding);
}

void Checker::reportValue(const MachinePosition &position, bool error, const QString &message, const QString &suggestion)
{
    Finding finding;
    m_file.contentOf(position, &finding.line, &finding.column);
    finding.error = error;
    finding.message = message;
    finding.suggestion = suggestion;
    m_findings.append(finding);
}

QList<Finding> Checker::findings()
{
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
    std::stable_sort(m_findings.begin(), m_findings.end(), [](const Finding &a, const Finding &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return m_findings;
}

void Checker::root(const QString &name, const MachinePosition &position)
{
    if (name == QLatin1String("device")) {
        report(position, false,
               Tool::Text::tr("the root element is not read as a device: devices are the 'device' elements directly below the root; "
                              "wrap this one in another element, for example 'machine'"));
    }
}

void Checker::ignoredElement(const QString &name, Element parent, const MachinePosition &position)
{
    const QString read = parent == Root ? QStringLiteral("device") : QStringLiteral("property");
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

void Checker::ignoredAttribute(const QString &name, Element element, const MachinePosition &position)
{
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
    value ? reportValue(position, true, message) : report(position, true, message);
}

void Checker::startDevice(const QString &udi, bool hasUdi, const MachinePosition &position)
{
    checkNul(position, false, Tool::Text::tr("the UDI"), udi);
    m_device = DeviceEntry();
    m_device.udi = udi;
    m_device.hasUdi = hasUdi;
    m_device.position = position;
}

void Checker::property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position)
{
    checkNul(position, false, Tool::Text::tr("the key"), key);
    checkNul(position, true, Tool::Text::tr("the value"), text);
    if (!hasKey) {
        report(position, false, Tool::Text::tr("property without a 'key' attribute: it sets the empty key"));
    }
    const auto earlier = m_device.properties.constFind(key);
    if (earlier != m_device.properties.constEnd()) {
        int line = 0;
        int column = 0;
        m_file.startOf(earlier->position, &line, &column);
        report(position, false, Tool::Text::tr("key %1 is given again (first at line %2): this later value wins").arg(quoted(key)).arg(line));
    }
    m_device.properties.insert(key, PropertyValue{position, text});
}

void Checker::endDevice()
{
    const DeviceEntry device = std::exchange(m_device, DeviceEntry());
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
    m_kept.insert(device.udi, m_devices.size());
    m_devices.append(device);

    QSet<DeviceInterface::Type> offered{DeviceInterface::GenericInterface};
    const auto interfaces = device.properties.constFind(Kaldo::Backends::Fake::DeviceKeys::interfaces.key());
    if (interfaces != device.properties.constEnd()) {
        checkInterfaces(*interfaces);
        for (const QString &name : Kaldo::Backends::Fake::DeviceKeys::interfaces.parts(interfaces->value)) {
            if (Tool::typeNames().contains(name)) {
                offered.insert(DeviceInterface::stringToType(name));
            }
        }
    }
    for (auto it = device.properties.constBegin(); it != device.properties.constEnd(); ++it) {
        checkKey(it.key(), it.value(), offered);
    }
}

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
    if (udi.startsWith(prefix, Qt::CaseInsensitive)) {
        suggestion = prefix + udi.mid(prefix.size());
    } else {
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
    if (parts == QStringList(QString())) {
        return;
    }
    const QStringList &names = Tool::typeNames();
    // The value as it was meant: every entry trimmed and spelt as its type.
    QStringList meant;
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
        if (part.isEmpty()) {
            reportValue(property.position, false, Tool::Text::tr("'interfaces' has an empty entry (a comma too many)"), fixed);
        } else if (names.contains(part.trimmed())) {
            reportValue(property.position, true,
                        Tool::Text::tr("interface %1 names no type: entries are split at bare commas and not trimmed; write %2")
                            .arg(quoted(part), quoted(fixed)),
                        fixed);
        } else {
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

void Checker::checkKey(const QString &key, const PropertyValue &property, const QSet<DeviceInterface::Type> &offered)
{
    QList<const FakeKey *> readable;
    for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeDeviceKeys()) {
        readable.append(descriptor);
    }
    for (DeviceInterface::Type type : offered) {
        for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeInterfaceKeys(type)) {
            readable.append(descriptor);
        }
    }
    for (const FakeKey *descriptor : readable) {
        if (key == QLatin1String(descriptor->name)) {
            // "interfaces" has checks of its own.
            if (descriptor->kind != FakeKey::InterfaceList) {
                checkValue(*descriptor, property);
            }
            return;
        }
    }

    if (key.isEmpty()) {
        return; // reported with the missing attribute
    }
    QStringList readers;
    QStringList allKeys;
    for (DeviceInterface::Type type : Tool::interfaceTypes()) {
        for (const FakeKey *descriptor : Kaldo::Backends::Fake::fakeInterfaceKeys(type)) {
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
    QString suggestion = Tool::nearest(key, readableKeys);
    if (suggestion.isEmpty()) {
        suggestion = Tool::nearest(key, allKeys);
    }
    report(property.position, false,
           Tool::Text::tr("no capability of this device reads key %1").arg(quoted(key))
               + (suggestion.isEmpty() ? Tool::Text::tr(" (raw properties keep it)") : Tool::Text::tr("; did you mean '%1'?").arg(suggestion)),
           suggestion);
}

bool isDecimalInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    return integer.match(text).hasMatch();
}

void Checker::checkValue(const FakeKey &key, const PropertyValue &property)
{
    const QString &text = property.value;
    const QVariant value(text);
    bool fits = true;
    switch (key.kind) {
    case FakeKey::Bool: {
        static const QStringList booleans{QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("false")};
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
    case FakeKey::InterfaceList:
        return;
    }

    // The integers.
    if (!fits) {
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
    if (parts == QStringList(QString())) {
        return;
    }
    QStringList meant;
    for (const QString &part : parts) {
        if (part.trimmed().isEmpty()) {
            continue;
        }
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
                reportValue(property.position, true,
                            Tool::Text::tr("entry %1 of %2 is not a decimal integer that fits 32 bits: it reads as 0").arg(quoted(part), quoted(key.key())));
            }
            break;
        }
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
    for (int index : m_kept) {
        const DeviceEntry &device = m_devices.at(index);
        const auto parent = device.properties.constFind(parentKey);
        if (parent == device.properties.constEnd() || parent->value.isEmpty() || m_kept.contains(parent->value)) {
            continue;
        }
        QString suggestion = m_kept.contains(parent->value.trimmed()) ? parent->value.trimmed() : Tool::nearest(parent->value, udis);
        reportValue(parent->position, true,
                    Tool::Text::tr("parent %1 names no device of this file").arg(quoted(parent->value))
                        + (suggestion.isEmpty() ? QString() : Tool::Text::tr("; did you mean %1?").arg(quoted(suggestion))),
                    suggestion);
    }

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
            udi = m_devices.at(m_kept.value(udi)).properties.value(parentKey).value;
            if (udi.isEmpty() || !m_kept.contains(udi)) {
                break;
            }
        }
        if (cyclic) {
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
        done.unite(onPath);
    }
}

void print(const QString &file, const Finding &finding)
{
    Tool::out() << file << ':' << finding.line << ':' << finding.column << ": " << (finding.error ? "error" : "warning") << ": " << finding.message << '\n';
}
}

int runCheck(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), Tool::Text::tr("Machine descriptions to check."), QStringLiteral("FILE..."));
    const int status = Tool::parse(parser, args, QStringLiteral("FILE..."),
                                   Tool::Text::tr("Reports, one per line as FILE:LINE:COLUMN: error|warning: message, what the library\n"
                                                  "would silently drop or misread in each machine description. Exit status 0\n"
                                                  "when no error is found (warnings allowed), 1 when any is, 2 on usage errors."));
    if (status >= 0) {
        return status;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        return Tool::usageError(Tool::Text::tr("check needs at least one FILE"), args.command);
    }
    const bool json = parser.isSet(Tool::jsonOption());

    int errors = 0;
    int warnings = 0;
    QJsonArray fileResults;
    for (const QString &path : files) {
        QByteArray content;
        const MachineText text(content);
        Checker checker(text);
        const Kaldo::Backends::Fake::MachineDescription machine = Kaldo::Backends::Fake::MachineDescription::walk(path, checker, &content);
        QList<Finding> findings;
        if (machine.isLoaded()) {
            findings = checker.findings();
        } else {
            Finding finding;
            bool inText = false;
            finding.message = Tool::machineFault(machine, &finding.line, &finding.column, &inText);
            if (inText) {
                finding.line = std::max(finding.line, 1);
                finding.column = std::max(finding.column, 1);
            } else {
                // Not a text to point into: said on standard error.
                Tool::error(path + QStringLiteral(": ") + finding.message);
            }
            findings.append(finding);
        }

        QJsonArray items;
        int fileErrors = 0;
        for (const Finding &finding : findings) {
            finding.error ? ++fileErrors : ++warnings;
            if (json) {
                QJsonObject item{{QStringLiteral("line"), finding.line},
                                 {QStringLiteral("column"), finding.column},
                                 {QStringLiteral("severity"), finding.error ? QStringLiteral("error") : QStringLiteral("warning")},
                                 {QStringLiteral("message"), finding.message}};
                if (!finding.suggestion.isEmpty()) {
                    item.insert(QStringLiteral("suggestion"), finding.suggestion);
                }
                items.append(item);
            } else if (finding.line > 0) {
                print(path, finding);
            }
        }
        errors += fileErrors;
        fileResults.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("findings"), items}});
    }

    if (json) {
        Tool::writeJson(QJsonObject{{QStringLiteral("files"), fileResults}, {QStringLiteral("errors"), errors}, {QStringLiteral("warnings"), warnings}});
    } else if (errors + warnings > 0) {
        Tool::out().flush();
        Tool::err() << Tool::Text::tr("%n error(s)", nullptr, errors) << ", " << Tool::Text::tr("%n warning(s)", nullptr, warnings) << '\n';
        Tool::err().flush();
    }
    return errors > 0 ? Tool::Failure : Tool::Success;
}
