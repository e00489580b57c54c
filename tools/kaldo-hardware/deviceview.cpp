// SPDX-License-Identifier: MIT
#include "deviceview.h"
#include "tool.h"

#include <Kaldo/block.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>

using Kaldo::DeviceInterface;

namespace DeviceView
{
// Asks the device about each type of Tool::interfaceTypes(), so the result keeps the order of that
// list. capabilityNames() and toJson() both build on it, which keeps the text and the JSON in the
// same order.
QList<DeviceInterface::Type> offeredTypes(const Kaldo::Device &device)
{
    QList<DeviceInterface::Type> result;
    for (DeviceInterface::Type type : Tool::interfaceTypes()) {
        if (device.isDeviceInterface(type)) {
            result.append(type);
        }
    }
    return result;
}

QStringList capabilityNames(const Kaldo::Device &device)
{
    QStringList names;
    for (DeviceInterface::Type type : offeredTypes(device)) {
        if (type != DeviceInterface::GenericInterface) {
            names.append(DeviceInterface::typeToString(type));
        }
    }
    return names;
}

// The text is a clause without capital or full stop, because callers set it inside their own:
// DeviceNames::resolve() after "is listed, but", print() between brackets.
QString unreachable(const Kaldo::Device &device)
{
    if (device.isValid()) {
        return QString();
    }
    return Tool::Text::tr("no device handle reaches it: its UDI does not begin with %1").arg(Tool::udiPrefixes().join(Tool::Text::tr(" or ")));
}

// An invalid device gets the same keys as a valid one, with "valid" telling them apart, so a
// reader of the JSON need not test for missing keys. Unlike capabilityNames(), "interfaces" keeps
// GenericInterface.
QJsonObject toJson(const Kaldo::Device &device)
{
    QStringList interfaces;
    for (DeviceInterface::Type type : offeredTypes(device)) {
        interfaces.append(DeviceInterface::typeToString(type));
    }
    return QJsonObject{
        {QStringLiteral("udi"), device.udi()},
        {QStringLiteral("valid"), device.isValid()},
        {QStringLiteral("parent"), device.parentUdi()},
        {QStringLiteral("product"), device.product()},
        {QStringLiteral("vendor"), device.vendor()},
        {QStringLiteral("description"), device.description()},
        {QStringLiteral("icon"), device.icon()},
        {QStringLiteral("emblems"), QJsonArray::fromStringList(device.emblems())},
        {QStringLiteral("interfaces"), QJsonArray::fromStringList(interfaces)},
    };
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : Tool::printable(text);
}

void printRows(const QList<std::pair<QString, QString>> &rows, const QString &indent)
{
    int width = 0;
    for (const auto &row : rows) {
        width = std::max(width, int(row.first.size()));
    }
    for (const auto &row : rows) {
        // The 2 added to the width are the colon and one space. With "interfaces" (10 characters)
        // as the longest name the column is 12 wide, so "icon:" is followed by 7 spaces.
        Tool::out() << indent << QString(row.first + QLatin1Char(':')).leftJustified(width + 2) << row.second << '\n';
    }
}

void print(const Kaldo::Device &device)
{
    using Tool::Text;
    QTextStream &out = Tool::out();
    out << device.udi() << '\n';
    // An invalid device shows only its UDI and the reason; the rows below are for devices a handle
    // reaches.
    if (!device.isValid()) {
        out << "  (" << unreachable(device) << ")\n";
        return;
    }
    QString icon = device.icon();
    if (!device.emblems().isEmpty()) {
        icon += QStringLiteral(" (") + device.emblems().join(QLatin1String(", ")) + QLatin1Char(')');
    }
    printRows({{Text::tr("product"), orDash(device.product())},
               {Text::tr("vendor"), orDash(device.vendor())},
               {Text::tr("parent"), orDash(device.parentUdi())},
               {Text::tr("icon"), icon},
               {Text::tr("interfaces"), orDash(capabilityNames(device).join(QLatin1String(", ")))}},
              QStringLiteral("  "));
}

// In JSON the devices are gathered first and written as one document. As text they are printed one
// by one with an empty line between them, none after the last. An empty list is a success too, and
// gives an empty array or no output.
int printAll(const QList<Kaldo::Device> &devices, bool json)
{
    if (json) {
        QJsonArray array;
        for (const Kaldo::Device &device : devices) {
            array.append(toJson(device));
        }
        Tool::writeJson(QJsonObject{{QStringLiteral("devices"), array}});
        return Tool::Success;
    }
    for (int i = 0; i < devices.size(); ++i) {
        if (i > 0) {
            Tool::out() << '\n';
        }
        print(devices.at(i));
    }
    return Tool::Success;
}

// Copies the bytes of the variant, since a variant of an enumeration's or flags' own type need not
// have a conversion that toInt() can use. Only the size is tested, not the type: a float would
// pass the test and give a meaningless number. The callers here therefore ask
// property.isEnumType() first.
int enumValue(const QVariant &value)
{
    // A value of another size goes through toInt(), so the copy below neither reads past the value
    // nor leaves part of the number unset.
    if (QMetaType(value.userType()).sizeOf() != int(sizeof(int))) {
        return value.toInt();
    }
    int number = 0;
    std::memcpy(&number, value.constData(), sizeof(int));
    return number;
}

// A number without a key comes back as its digits, for instance flags of 0 when no key stands for
// 0. valueJson() relies on this to tell named values from unnamed ones.
static QString enumText(const QMetaProperty &property, const QVariant &value)
{
    const QMetaEnum enumerator = property.enumerator();
    const int number = enumValue(value);
    if (enumerator.isFlag()) {
        const QByteArray keys = enumerator.valueToKeys(number);
        return keys.isEmpty() ? QString::number(number) : QString::fromLatin1(keys);
    }
    const char *key = enumerator.valueToKey(number);
    return key ? QString::fromLatin1(key) : QString::number(number);
}

// Lists are shown as compact JSON, such as [1,2] or ["a b","c"]. The quotes keep entries apart
// that hold spaces or commas themselves.
static QString listText(const QVariant &value)
{
    QJsonArray array;
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        for (int number : value.value<QList<int>>()) {
            array.append(number);
        }
    } else {
        array = QJsonArray::fromStringList(value.toStringList());
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString valueText(const QMetaProperty &property, const QVariant &value)
{
    // Enumerations come before the switch because their variants can carry a type id of their own,
    // which no case below would match.
    if (property.isEnumType()) {
        return enumText(property, value);
    }
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        // Gives the fewest digits that still read back as the same double, so 0.1 shows as 0.1 and
        // not with a tail of rounding digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QString:
        return value.toString().isEmpty() ? QStringLiteral("\"\"") : Tool::printable(value.toString());
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QStringList:
        return listText(value);
    default:
        // The id of QList<int> comes from a function call at run time, so it cannot be a case
        // label and is compared here.
        if (value.userType() == qMetaTypeId<QList<int>>()) {
            return listText(value);
        }
        return Tool::printable(value.toString());
    }
}

// JSON numbers are doubles: integers beyond 2^53 would lose digits, so they
// are written as strings of digits.
static QJsonValue integerJson(qlonglong number)
{
    const qlonglong exact = qlonglong(1) << 53;
    // 2^53 itself, 9007199254740992, is still written as a number; 9007199254740993 becomes a
    // string. Negative numbers follow the same limit.
    return number > exact || number < -exact ? QJsonValue(QString::number(number)) : QJsonValue(double(number));
}

// Enumerations become the name of their key, flags an array of names, and either one a plain
// number when no key fits. The other types map to their nearest JSON type. valueText() is the
// counterpart for text.
QJsonValue valueJson(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QString text = enumText(property, value);
        if (property.enumerator().isFlag()) {
            bool isNumber = false;
            // Keys are C++ identifiers and cannot start with a digit, so text that parses as an
            // integer is the fallback of enumText(). Otherwise "A|B" is split into ["A","B"], and
            // a single flag gives an array of one.
            text.toInt(&isNumber);
            return isNumber ? QJsonValue(enumValue(value)) : QJsonValue(QJsonArray::fromStringList(text.split(QLatin1Char('|'))));
        }
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        return isNumber ? QJsonValue(number) : QJsonValue(text);
    }
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return integerJson(value.toLongLong());
    case QMetaType::ULongLong:
        // Not passed to integerJson(), whose parameter is signed: a value from 2^63 on would
        // arrive there as a negative number.
        return value.toULongLong() > (qulonglong(1) << 53) ? QJsonValue(QString::number(value.toULongLong())) : QJsonValue(double(value.toULongLong()));
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    default:
        if (value.userType() == qMetaTypeId<QList<int>>()) {
            QJsonArray array;
            for (int number : value.value<QList<int>>()) {
                array.append(number);
            }
            return array;
        }
        return value.toString();
    }
}

// Divides by 1024 until the value is below it or the last unit is reached. 1536 gives "1.5 KiB"
// and 274877906944 gives "256 GiB". The limit of 6 is the last index of iecUnits; the largest
// 64-bit count comes to 16 EiB, so the table is long enough.
QString sizeText(qulonglong bytes)
{
    static const char *const iecUnits[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    int unit = 0;
    double value = double(bytes);
    while (value >= 1024 && unit < 6) {
        value /= 1024;
        ++unit;
    }
    // One decimal, none when it is 0; a value that rounds up to 1024 is one of the next unit.
    double rounded = std::round(value * 10) / 10;
    // 1048575 bytes are 1023.999 KiB after the loop, which rounds to 1024; this turns them into "1
    // MiB".
    if (rounded >= 1024 && unit < 6) {
        rounded = 1;
        ++unit;
    }
    return QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 1) + QLatin1Char(' ') + QLatin1String(iecUnits[unit]);
}

static QString bytesText(qulonglong bytes)
{
    // Below 1024 the short form would be the exact count again, so it is given once. The cast to
    // int cannot overflow in this range.
    if (bytes < 1024) {
        return Tool::Text::tr("%n byte(s)", nullptr, int(bytes));
    }
    return Tool::Text::tr("%1 (%2 bytes)").arg(sizeText(bytes)).arg(bytes);
}

// Uses the two largest units that fit and leaves out a second one of zero. 90 gives "1 min 30 s
// (90 s)" and 7260 gives "2 h 1 min (7260 s)". From an hour on, odd seconds show only in the
// brackets: 3601 gives "1 h (3601 s)". A negative number is shown as unknown.
static QString timeText(qlonglong seconds)
{
    if (seconds < 0) {
        return Tool::Text::tr("unknown (%1)").arg(seconds);
    }
    if (seconds < 60) {
        return QStringLiteral("%1 s").arg(seconds);
    }
    QString text;
    if (seconds < 3600) {
        text = QStringLiteral("%1 min").arg(seconds / 60);
        if (seconds % 60 != 0) {
            text += QStringLiteral(" %1 s").arg(seconds % 60);
        }
    } else {
        text = QStringLiteral("%1 h").arg(seconds / 3600);
        if (seconds % 3600 / 60 != 0) {
            text += QStringLiteral(" %1 min").arg(seconds % 3600 / 60);
        }
    }
    return text + QStringLiteral(" (%1 s)").arg(seconds);
}

// The properties whose numbers have a unit, by the class that declares them.
struct Unit {
    const char *className;
    const char *property;
    const char *unit; // "bytes" and "seconds" are written out in words
};

// The class is part of the key because a property name alone is ambiguous: "capacity" is in bytes
// for a disc and in percent for a battery. Names are compared as text, so a renamed class or
// property silently loses its unit here.
const Unit units[] = {
    {"Kaldo::StorageDrive", "size", "bytes"},
    {"Kaldo::StorageVolume", "size", "bytes"},
    {"Kaldo::OpticalDisc", "capacity", "bytes"},
    {"Kaldo::Battery", "chargePercent", "%"},
    {"Kaldo::Battery", "capacity", "%"},
    {"Kaldo::Battery", "timeToEmpty", "seconds"},
    {"Kaldo::Battery", "timeToFull", "seconds"},
    {"Kaldo::Battery", "remainingTime", "seconds"},
    {"Kaldo::Battery", "energy", "Wh"},
    {"Kaldo::Battery", "energyFull", "Wh"},
    {"Kaldo::Battery", "energyFullDesign", "Wh"},
    {"Kaldo::Battery", "energyRate", "W"},
    {"Kaldo::Battery", "voltage", "V"},
    {"Kaldo::Battery", "temperature", "\u00b0C"},
};

// Finds the class that declares the property, then looks up that class and the property name in
// the units table. An inherited property is thus found under its base class, whatever subclass
// iface is. A property that is not in the table is shown by valueText() alone.
QString readableText(const QObject *iface, const QMetaProperty &property, const QVariant &value)
{
    // The class of the hierarchy that declares the property.
    const QMetaObject *declaring = iface->metaObject();
    // propertyIndex() counts through the whole hierarchy and propertyOffset() is the first index a
    // class adds itself. If a class starts at 3, its property 1 is inherited, and the walk goes on
    // to the superclass.
    while (declaring->superClass() && property.propertyIndex() < declaring->propertyOffset()) {
        declaring = declaring->superClass();
    }
    for (const Unit &unit : units) {
        if (qstrcmp(unit.className, declaring->className()) != 0 || qstrcmp(unit.property, property.name()) != 0) {
            continue;
        }
        if (qstrcmp(unit.unit, "bytes") == 0) {
            return bytesText(value.toULongLong());
        }
        if (qstrcmp(unit.unit, "seconds") == 0) {
            return timeText(value.toLongLong());
        }
        return valueText(property, value) + QLatin1Char(' ') + QString::fromUtf8(unit.unit);
    }
    return valueText(property, value);
}

QString deviceNode(const Kaldo::Device &device)
{
    const auto *block = device.asInterface<Kaldo::Block>();
    return block ? block->device() : QString();
}

qulonglong size(const Kaldo::Device &device)
{
    if (const auto *volume = device.asInterface<Kaldo::StorageVolume>()) {
        return volume->size();
    }
    const auto *drive = device.asInterface<Kaldo::StorageDrive>();
    return drive ? drive->size() : 0;
}

// The path is asked for only while the storage is accessible, so a path is never shown for storage
// that is not mounted.
QString mountPoint(const Kaldo::Device &device)
{
    const auto *access = device.asInterface<Kaldo::StorageAccess>();
    return access && access->isAccessible() ? access->filePath() : QString();
}

// No QMetaProperty comes with these values, so an enumeration cannot be named here as valueText()
// does. An empty value shows as a pair of quotes, to be seen on the line.
QString rawText(const QVariant &value)
{
    return value.toString().isEmpty() ? QStringLiteral("\"\"") : Tool::printable(value.toString());
}

QJsonValue rawJson(const QVariant &value)
{
    return value.userType() == QMetaType::QString ? QJsonValue(value.toString()) : QJsonValue::fromVariant(value);
}
}
