// SPDX-License-Identifier: MIT
#include "deviceview.h"
#include "tool.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>

#include <algorithm>
#include <cstring>

using Kaldo::DeviceInterface;

namespace DeviceView
{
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

QString unreachable(const Kaldo::Device &device)
{
    if (device.isValid()) {
        return QString();
    }
    return Tool::Text::tr("no device handle reaches it: its UDI does not begin with %1").arg(Tool::udiPrefixes().join(Tool::Text::tr(" or ")));
}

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
        Tool::out() << indent << QString(row.first + QLatin1Char(':')).leftJustified(width + 2) << row.second << '\n';
    }
}

void print(const Kaldo::Device &device)
{
    using Tool::Text;
    QTextStream &out = Tool::out();
    out << device.udi() << '\n';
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

int enumValue(const QVariant &value)
{
    if (QMetaType::sizeOf(value.userType()) != int(sizeof(int))) {
        return value.toInt();
    }
    int number = 0;
    std::memcpy(&number, value.constData(), sizeof(int));
    return number;
}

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
    if (property.isEnumType()) {
        return enumText(property, value);
    }
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QString:
        return value.toString().isEmpty() ? QStringLiteral("\"\"") : Tool::printable(value.toString());
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QStringList:
        return listText(value);
    default:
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
    return number > exact || number < -exact ? QJsonValue(QString::number(number)) : QJsonValue(double(number));
}

QJsonValue valueJson(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QString text = enumText(property, value);
        if (property.enumerator().isFlag()) {
            bool isNumber = false;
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

QString rawText(const QVariant &value)
{
    return value.toString().isEmpty() ? QStringLiteral("\"\"") : Tool::printable(value.toString());
}

QJsonValue rawJson(const QVariant &value)
{
    return value.userType() == QMetaType::QString ? QJsonValue(value.toString()) : QJsonValue::fromVariant(value);
}
}
