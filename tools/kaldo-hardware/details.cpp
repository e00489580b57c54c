// details: everything the library answers about a device.

#include "commands.h"
#include "deviceview.h"

#include "machineformat_p.h"

#include <Kaldo/genericinterface.h>

#include <algorithm>
#include <utility>

using Kaldo::DeviceInterface;

namespace
{
// The interfaces in type order, the generic one (the raw properties) last.
QList<DeviceInterface::Type> sections(const Kaldo::Device &device)
{
    QList<DeviceInterface::Type> types = DeviceView::offeredTypes(device);
    if (types.removeAll(DeviceInterface::GenericInterface) > 0) {
        types.append(DeviceInterface::GenericInterface);
    }
    return types;
}

// Name and value of every property an interface object offers; for the
// generic interface, its raw properties.
QList<std::pair<QString, QString>> textRows(DeviceInterface *iface, DeviceInterface::Type type, int firstOwnProperty)
{
    QList<std::pair<QString, QString>> rows;
    if (type == DeviceInterface::GenericInterface) {
        const QMap<QString, QVariant> properties = static_cast<Kaldo::GenericInterface *>(iface)->allProperties();
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
            rows.append({Tool::printable(it.key()), DeviceView::rawText(it.value())});
        }
        return rows;
    }
    const QMetaObject *meta = iface->metaObject();
    for (int i = firstOwnProperty; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        rows.append({QLatin1String(property.name()), DeviceView::valueText(property, property.read(iface))});
    }
    return rows;
}

// An optical drive is a storage drive too: when the device shows the storage
// drive's section as well, the text leaves its properties to that one.
int firstOwnProperty(Kaldo::Device &device, DeviceInterface *iface, DeviceInterface::Type type)
{
    int first = QObject::staticMetaObject.propertyCount();
    for (DeviceInterface::Type other : DeviceView::offeredTypes(device)) {
        const DeviceInterface *base = other == type ? nullptr : device.asDeviceInterface(other);
        if (base && iface->metaObject()->inherits(base->metaObject())) {
            first = std::max(first, base->metaObject()->propertyCount());
        }
    }
    return first;
}

QJsonObject jsonProperties(DeviceInterface *iface, DeviceInterface::Type type)
{
    QJsonObject object;
    if (type == DeviceInterface::GenericInterface) {
        const QMap<QString, QVariant> properties = static_cast<Kaldo::GenericInterface *>(iface)->allProperties();
        for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
            object.insert(it.key(), DeviceView::rawJson(it.value()));
        }
        return object;
    }
    const QMetaObject *meta = iface->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        object.insert(QLatin1String(property.name()), DeviceView::valueJson(property, property.read(iface)));
    }
    return object;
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

void printDetails(Kaldo::Device &device)
{
    const auto orDash = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : Tool::printable(text);
    };
    Tool::out() << device.udi() << '\n';
    printRows({{QStringLiteral("product"), orDash(device.product())},
               {QStringLiteral("vendor"), orDash(device.vendor())},
               {QStringLiteral("parent"), orDash(device.parentUdi())},
               {QStringLiteral("description"), orDash(device.description())},
               {QStringLiteral("icon"), device.icon()},
               {QStringLiteral("emblems"), orDash(device.emblems().join(QLatin1String(", ")))}},
              QStringLiteral("  "));
    for (DeviceInterface::Type type : sections(device)) {
        Tool::out() << "\n  " << DeviceInterface::typeDescription(type) << " [" << DeviceInterface::typeToString(type) << ']';
        DeviceInterface *iface = device.asDeviceInterface(type);
        if (!iface) {
            Tool::out() << ": not available\n";
            continue;
        }
        Tool::out() << (type == DeviceInterface::GenericInterface ? ", raw properties\n" : "\n");
        printRows(textRows(iface, type, firstOwnProperty(device, iface, type)), QStringLiteral("    "));
    }
}

QJsonObject detailsJson(Kaldo::Device &device)
{
    QJsonObject object = DeviceView::toJson(device);
    QJsonArray capabilities;
    for (DeviceInterface::Type type : sections(device)) {
        QJsonObject capability{{QStringLiteral("type"), DeviceInterface::typeToString(type)},
                               {QStringLiteral("description"), DeviceInterface::typeDescription(type)}};
        if (DeviceInterface *iface = device.asDeviceInterface(type)) {
            capability.insert(QStringLiteral("properties"), jsonProperties(iface, type));
        }
        capabilities.append(capability);
    }
    object.insert(QStringLiteral("capabilities"), capabilities);
    return object;
}
}

int runDetails(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("UDI"), QStringLiteral("Devices to show."), QStringLiteral("UDI..."));
    const int status = Tool::parse(parser, args, QStringLiteral("[--json] UDI..."),
                                   QStringLiteral("Shows each device's generic data, then for each interface it offers every\n"
                                                  "property with its value (enumerations and flags by their key names), and last\n"
                                                  "the raw properties of its generic interface."));
    if (status >= 0) {
        return status;
    }
    const QStringList udis = parser.positionalArguments();
    if (udis.isEmpty()) {
        return Tool::usageError(QStringLiteral("details needs at least one UDI"), args.command);
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    const bool json = parser.isSet(Tool::jsonOption());

    int result = Tool::Success;
    QJsonArray array;
    bool first = true;
    for (const QString &udi : udis) {
        Kaldo::Device device(udi);
        if (!device.isValid()) {
            QStringList known;
            bool listed = false;
            for (const Kaldo::Device &other : Kaldo::Device::allDevices()) {
                listed = listed || other.udi() == udi;
                if (other.isValid()) {
                    known.append(other.udi());
                }
            }
            const QString meant = Tool::nearest(udi, known);
            QString message = QStringLiteral("no device has the UDI '%1'").arg(udi);
            if (listed) {
                message = QStringLiteral("'%1' is listed, but %2").arg(udi, DeviceView::unreachable(device));
            } else if (!meant.isEmpty()) {
                message += QStringLiteral("; did you mean '%1'?").arg(meant);
            } else if (!udi.startsWith(Kaldo::Backends::Fake::fakeUdiPrefix())) {
                message += QStringLiteral(" (UDIs begin with %1)").arg(Kaldo::Backends::Fake::fakeUdiPrefix());
            }
            Tool::error(message);
            result = Tool::Failure;
            continue;
        }
        if (json) {
            array.append(detailsJson(device));
            continue;
        }
        if (!first) {
            Tool::out() << '\n';
        }
        first = false;
        printDetails(device);
    }
    if (json) {
        Tool::writeJson(QJsonObject{{QStringLiteral("devices"), array}});
    }
    return result;
}
