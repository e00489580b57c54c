// SPDX-License-Identifier: MIT
// record: the devices of the real backends (the machine this runs on) as a
// machine description, so that the fake backend that loads it answers as the
// live backends did.
//
// Every value is read through the library, as an application reads it, and
// written with the key the fake backend reads it by: its descriptor gives the
// word for an enumeration value and the conversion of the text back, and a
// value is written only as a text that reads back as the same value. What the
// format cannot hold (a flag without a word, an empty list where the fake
// backend reads one empty entry) is left out and reported as a note.

#include "commands.h"
#include "deviceview.h"
#include "recorder.h"

#include "fakekey_p.h"
#include "machineformat_p.h"

#include <Kaldo/battery.h>
#include <Kaldo/camera.h>
#include <Kaldo/device.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace Fake = Kaldo::Backends::Fake;
using Fake::FakeKey;
using Kaldo::DeviceInterface;

namespace
{
using Tool::Text;

using Fake::fakeXmlText;

// A text as the fake backend gets it from the file: what XML holds, and no
// text at all for blanks only, which the parser drops.
QString asLoaded(const QString &text)
{
    const QString held = fakeXmlText(text);
    return held.trimmed().isEmpty() ? QString() : held;
}

/**
 * What a live value reads as, after a key's conversion: the form in which the
 * live value and the value read back from a text are compared.
 */
QVariant normalized(const FakeKey &key, const QVariant &value, bool isEnumeration)
{
    switch (key.kind) {
    case FakeKey::Bool:
        return value.toBool();
    case FakeKey::Int:
    case FakeKey::Word:
    case FakeKey::WordFlags:
        return isEnumeration ? DeviceView::enumValue(value) : value.toInt();
    case FakeKey::LongLong:
        return value.toLongLong();
    case FakeKey::ULongLong:
        return value.toULongLong();
    case FakeKey::Double:
        return value.toDouble();
    case FakeKey::String:
        return value.toString();
    case FakeKey::Url:
        return value.toUrl();
    case FakeKey::List:
    case FakeKey::InterfaceList:
        return value.toStringList();
    case FakeKey::NumberList:
        return QVariant::fromValue(value.value<QList<int>>());
    }
    return value;
}

// What the fake backend reads from @p text (empty: the key is not given) for @p key.
QVariant readBack(const FakeKey &key, const QString &text)
{
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    switch (key.kind) {
    case FakeKey::Bool:
        return FakeKey::toBool(value);
    case FakeKey::Int:
        return FakeKey::toInt(value);
    case FakeKey::LongLong:
        return FakeKey::toLongLong(value);
    case FakeKey::ULongLong:
        return FakeKey::toULongLong(value);
    case FakeKey::Double:
        return FakeKey::toDouble(value);
    case FakeKey::String:
        return text;
    case FakeKey::Url:
        return FakeKey::toUrl(value);
    case FakeKey::Word:
        return key.lookup(text);
    case FakeKey::WordFlags:
        return key.flags(text);
    case FakeKey::List:
    case FakeKey::InterfaceList:
        return key.parts(text);
    case FakeKey::NumberList:
        return QVariant::fromValue(key.numbers(text));
    }
    return QVariant();
}

// Whether two values of a key's reading are the same: QVariant compares
// lists of numbers only by their address, having no comparison of its own
// for them.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.userType() == qMetaTypeId<QList<int>>() && b.userType() == qMetaTypeId<QList<int>>()) {
        return a.value<QList<int>>() == b.value<QList<int>>();
    }
    return a == b;
}

// The text that writes @p value for @p key; a null string when the format has none.
QString textOf(const FakeKey &key, const QVariant &value)
{
    switch (key.kind) {
    case FakeKey::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case FakeKey::Int:
    case FakeKey::LongLong:
        return QString::number(value.toLongLong());
    case FakeKey::ULongLong:
        return QString::number(value.toULongLong());
    case FakeKey::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FakeKey::String:
        return value.toString();
    case FakeKey::Url:
        return value.toUrl().toString();
    case FakeKey::Word:
        return key.wordOf(value.toInt());
    case FakeKey::WordFlags: {
        QStringList words;
        for (const QString &word : key.wordTexts()) {
            const int flag = key.lookup(word);
            if (flag != 0 && (value.toInt() & flag) == flag) {
                words.append(word);
            }
        }
        return words.join(QLatin1Char(','));
    }
    case FakeKey::List:
    case FakeKey::InterfaceList:
        return value.toStringList().join(QLatin1Char(','));
    case FakeKey::NumberList: {
        QStringList numbers;
        for (int number : value.value<QList<int>>()) {
            numbers.append(QString::number(number));
        }
        return numbers.join(QLatin1Char(','));
    }
    }
    return QString();
}

// The property of the public interface class that a key of its fake class stands for.
QByteArray propertyOfKey(const FakeKey &key)
{
    static const QHash<QByteArray, QByteArray> others = {
        {"isMounted", "accessible"},
        {"mountPoint", "filePath"},
        {"batteryType", "type"},
    };
    const QByteArray name(key.name);
    if (others.contains(name)) {
        return others.value(name);
    }
    // isRemovable: removable, isPowerSupply: powerSupply.
    if (name.size() > 2 && name.startsWith("is") && QChar::isUpper(name.at(2))) {
        return char(QChar::toLower(uint(name.at(2)))) + name.mid(3);
    }
    return name;
}

// A live value as a note shows it: enumerations and flags by their keys.
QString shownValue(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        const int number = DeviceView::enumValue(value);
        return QString::fromLatin1(enumeration.isFlag() ? enumeration.valueToKeys(number) : enumeration.valueToKey(number));
    }
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QStringList numbers;
        for (int number : value.value<QList<int>>()) {
            numbers.append(QString::number(number));
        }
        return QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (value.userType() == QMetaType::QStringList) {
        return QLatin1Char('[') + value.toStringList().join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return value.toString();
}

}

// A live UDI after its backend's prefix, below the fake backend's.
QString Recorder::recordedUdi(const QString &udi) const
{
    for (const QString &prefix : m_prefixes) {
        if (udi.startsWith(prefix)) {
            return Fake::fakeUdiPrefix() + udi.mid(prefix.size());
        }
    }
    return Fake::fakeUdiPrefix() + QLatin1Char('/') + udi;
}

Recorder::Recorder()
    : m_prefixes(Tool::udiPrefixes())
{
    // The longest prefix first, should one backend's begin another's.
    std::sort(m_prefixes.begin(), m_prefixes.end(), [](const QString &a, const QString &b) {
        return a.size() > b.size();
    });
}

QList<Recorded> Recorder::run()
{
    QList<Recorded> devices;
    for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
        if (device.isValid()) {
            devices.append(record(device));
        }
    }
    return devices;
}

void Recorder::noteLosses()
{
    for (auto it = losses.constBegin(); it != losses.constEnd(); ++it) {
        Tool::note(Text::tr("%1 of %n devices is not recorded exactly: %2", nullptr, it.value()).arg(it.key().first, it.key().second));
    }
    losses.clear();
}

// Writes @p key as the text that reads back as @p live. Where the format has
// none, the nearest text there is (the flags that have words) is written, or
// the key is left out where the fake backend's default is the live value;
// otherwise the loss is counted. @p shown is the live value for the note.
void Recorder::put(Recorded &recorded, const FakeKey &key, const QString &what, const QVariant &live, bool isEnumeration, const QString &shown)
{
    const QVariant wanted = normalized(key, live, isEnumeration);
    const QString text = textOf(key, wanted);
    const QString name = key.key();
    const auto given = std::find_if(recorded.properties.begin(), recorded.properties.end(), [&name](const std::pair<QString, QString> &property) {
        return property.first == name;
    });
    if (given != recorded.properties.end()) {
        // Two capabilities read the same key: it holds one value for both.
        if (!sameValue(readBack(key, asLoaded(given->second)), wanted)) {
            losses[{what, Text::tr("its capabilities differ on '%1', which the format holds once").arg(name)}] += 1;
        }
        return;
    }
    if (!text.isEmpty() && sameValue(readBack(key, asLoaded(text)), wanted)) {
        recorded.properties.append({name, text});
        return;
    }
    if (text.isEmpty() && sameValue(readBack(key, QString()), wanted)) {
        return;
    }
    if (!text.isEmpty()) {
        recorded.properties.append({name, text});
    }
    losses[{what, Text::tr("the format has no text for %1").arg(shown.isEmpty() ? QStringLiteral("''") : shown)}] += 1;
}

Recorded Recorder::record(const Kaldo::Device &device)
{
    Recorded recorded{recordedUdi(device.udi()), {}};
    const QStringList interfaces = DeviceView::capabilityNames(device);
    if (!device.parentUdi().isEmpty()) {
        recorded.properties.append({Fake::DeviceKeys::parent.key(), recordedUdi(device.parentUdi())});
    }
    // Always given, so that even a device with nothing else to say is one.
    recorded.properties.append({Fake::DeviceKeys::name.key(), device.product()});
    if (!device.vendor().isEmpty()) {
        recorded.properties.append({Fake::DeviceKeys::vendor.key(), device.vendor()});
    }
    if (device.description() != device.product()) {
        losses[{Text::tr("The description"), Text::tr("the format has one name for the product and the description")}] += 1;
    }
    if (!interfaces.isEmpty()) {
        recorded.properties.append({Fake::DeviceKeys::interfaces.key(), interfaces.join(QLatin1Char(','))});
    }

    for (DeviceInterface::Type type : DeviceView::offeredTypes(device)) {
        const DeviceInterface *iface = device.asDeviceInterface(type);
        if (!iface) {
            continue;
        }
        const QString typeName = DeviceInterface::typeToString(type);
        const QMetaObject *meta = iface->metaObject();
        for (const FakeKey *key : Fake::fakeInterfaceKeys(type)) {
            const QByteArray name(key->name);
            const QString what = typeName + QLatin1Char('.') + QLatin1String(name);
            if (type == DeviceInterface::Battery && name == "currentLevel") {
                // The charge as a level of 100.
                put(recorded, *key, typeName + QStringLiteral(".chargePercent"), static_cast<const Kaldo::Battery *>(iface)->chargePercent());
                continue;
            }
            if (type == DeviceInterface::Battery && name == "lastFullLevel") {
                put(recorded, *key, typeName + QStringLiteral(".chargePercent"), 100);
                continue;
            }
            if (type == DeviceInterface::Camera && name == "accessMethod") {
                // The fake camera speaks one protocol.
                const QStringList protocols = static_cast<const Kaldo::Camera *>(iface)->supportedProtocols();
                if (protocols.size() == 1) {
                    put(recorded, *key, typeName + QStringLiteral(".supportedProtocols"), protocols.first());
                } else {
                    losses[{typeName + QStringLiteral(".supportedProtocols"), Text::tr("the format holds one protocol")}] += 1;
                }
                continue;
            }
            if (type == DeviceInterface::Camera && name == "gphotoSupport") {
                const QStringList drivers = static_cast<const Kaldo::Camera *>(iface)->supportedDrivers(QString());
                if (drivers.isEmpty() || drivers == QStringList(QStringLiteral("gphoto"))) {
                    put(recorded, *key, typeName + QStringLiteral(".supportedDrivers"), !drivers.isEmpty());
                } else {
                    losses[{typeName + QStringLiteral(".supportedDrivers"), Text::tr("the format holds the driver gphoto or none")}] += 1;
                }
                continue;
            }
            const int index = meta->indexOfProperty(propertyOfKey(*key).constData());
            if (index < 0) {
                losses[{what, Text::tr("no property of the capability gives it")}] += 1;
                continue;
            }
            const QMetaProperty property = meta->property(index);
            const QVariant value = property.read(iface);
            put(recorded, *key, typeName + QLatin1Char('.') + QLatin1String(property.name()), value, property.isEnumType(), shownValue(property, value));
        }
    }
    return recorded;
}

QByteArray machineXml(const QList<Recorded> &devices, const QString &backends, const QString &command)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    QString comment = QStringLiteral(" Recorded by kaldo-hardware %1 from the backends %2 ").arg(command, fakeXmlText(backends));
    // A comment cannot hold "--".
    writer.writeComment(comment.replace(QLatin1String("--"), QLatin1String("- -")));
    writer.writeStartElement(QStringLiteral("machine"));
    for (const Recorded &device : devices) {
        writer.writeStartElement(QStringLiteral("device"));
        writer.writeAttribute(QStringLiteral("udi"), device.udi);
        for (const auto &property : device.properties) {
            writer.writeStartElement(QStringLiteral("property"));
            writer.writeAttribute(QStringLiteral("key"), property.first);
            writer.writeCharacters(fakeXmlText(property.second));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

namespace
{
QByteArray toJson(const QList<Recorded> &devices)
{
    QJsonArray array;
    for (const Recorded &device : devices) {
        QJsonObject properties;
        for (const auto &property : device.properties) {
            properties.insert(property.first, property.second);
        }
        array.append(QJsonObject{{QStringLiteral("udi"), device.udi}, {QStringLiteral("properties"), properties}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), array}}).toJson(QJsonDocument::Indented);
}
}

int runRecord(const Tool::Arguments &args)
{
    using Tool::Text;
    QCommandLineParser parser;
    const int status = Tool::parse(parser, args, QString(),
                                   Text::tr("Writes the devices of the real backends as a machine description: those of\n"
                                            "--backend NAME, else of $KALDO_BACKENDS, else of the platform's own backend\n"
                                            "(on Linux the machine this runs on: its disks, volumes, batteries,\n"
                                            "processors, cameras, media players and mounted network shares). The fake\n"
                                            "backend that loads it answers as the live backends did; what the format\n"
                                            "cannot hold is left out with a note. --json writes the same devices as JSON\n"
                                            "instead (not loadable by the library)."));
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("record takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    // The machine itself, not a description of one.
    qputenv("KALDO_FAKEHW", QByteArray());
    if (qgetenv("KALDO_BACKENDS").trimmed().isEmpty()) {
        qputenv("KALDO_BACKENDS", "platform");
    }
    Tool::setMachine(QString());
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    const QString backends = QString::fromLocal8Bit(qgetenv("KALDO_BACKENDS"));

    Recorder recorder;
    const QList<Recorded> devices = recorder.run();
    recorder.noteLosses();
    const QByteArray document = parser.isSet(Tool::jsonOption()) ? toJson(devices) : machineXml(devices, backends, QStringLiteral("record"));
    if (!parser.isSet(QStringLiteral("output"))) {
        // Whether it got there is checked before the program ends.
        Tool::writeOut(document);
        return Tool::Success;
    }
    QString reason;
    if (!Tool::writeFileAtomically(parser.value(QStringLiteral("output")), document, &reason)) {
        Tool::error(Text::tr("cannot write %1: %2").arg(parser.value(QStringLiteral("output")), reason));
        return Tool::Failure;
    }
    return Tool::Success;
}
