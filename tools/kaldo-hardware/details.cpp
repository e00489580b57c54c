// SPDX-License-Identifier: MIT
// details: everything the library answers about a device.

#include "commands.h"
#include "devicenames.h"
#include "deviceview.h"

#include <Kaldo/genericinterface.h>

#include <algorithm>
#include <utility>

using Kaldo::DeviceInterface;

namespace
{
// The interfaces in type order, the generic one (the raw properties) last.
QList<DeviceInterface::Type> sections(const Kaldo::Device &device)
{
    // The count from removeAll decides whether the generic type goes back in: a device that does
    // not offer it gets no such section, and one that does gets it once, at the end.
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
        rows.append({QLatin1String(property.name()), DeviceView::readableText(iface, property, property.read(iface))});
    }
    return rows;
}

// An optical drive is a storage drive too: when the device shows the storage
// drive's section as well, the text leaves its properties to that one.
int firstOwnProperty(Kaldo::Device &device, DeviceInterface *iface, DeviceInterface::Type type)
{
    // The floor is QObject's own count, which keeps objectName out of every section. A base
    // section with a higher count raises it: if the storage drive's class counts 6 properties, an
    // optical drive's rows start at index 6.
    int first = QObject::staticMetaObject.propertyCount();
    for (DeviceInterface::Type other : DeviceView::offeredTypes(device)) {
        // The type itself is skipped because a class counts as inheriting itself: its full count
        // would become the start and its section would be empty. A base that yields no object is
        // passed over too, so its properties stay in the derived section rather than vanish from
        // the text.
        const DeviceInterface *base = other == type ? nullptr : device.asDeviceInterface(other);
        if (base && iface->metaObject()->inherits(base->metaObject())) {
            // Each count includes what that class inherits, so the largest one covers every
            // matching base, whatever order the types come in.
            first = std::max(first, base->metaObject()->propertyCount());
        }
    }
    return first;
}

// Unlike the text rows, this starts right after QObject's properties, so an interface derived from
// another one repeats the inherited values and each JSON capability is complete by itself.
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

// The UDI is printed before the validity check, so that a device which cannot be reached is still
// named, followed by the reason in place of its data.
void printDetails(Kaldo::Device &device)
{
    using DeviceView::orDash;
    using Tool::Text;
    Tool::out() << device.udi() << '\n';
    if (!device.isValid()) {
        Tool::out() << "  (" << DeviceView::unreachable(device) << ")\n";
        return;
    }
    DeviceView::printRows({{Text::tr("product"), orDash(device.product())},
                           {Text::tr("vendor"), orDash(device.vendor())},
                           {Text::tr("parent"), orDash(device.parentUdi())},
                           {Text::tr("description"), orDash(device.description())},
                           {Text::tr("icon"), device.icon()},
                           {Text::tr("emblems"), orDash(device.emblems().join(QLatin1String(", ")))}},
                          QStringLiteral("  "));
    for (DeviceInterface::Type type : sections(device)) {
        const QString description = DeviceInterface::typeDescription(type);
        const QString name = DeviceInterface::typeToString(type);
        DeviceInterface *iface = device.asDeviceInterface(type);
        Tool::out() << "\n  ";
        // A type can be offered and still yield no object. The section then keeps its heading with
        // a note, and the loop goes on; textRows and firstOwnProperty both dereference the pointer
        // and must not see null.
        if (!iface) {
            Tool::out() << Text::tr("%1 [%2]: not available").arg(description, name) << '\n';
            continue;
        }
        Tool::out() << (type == DeviceInterface::GenericInterface ? Text::tr("%1 [%2], raw properties").arg(description, name)
                                                                  : description + QStringLiteral(" [") + name + QLatin1Char(']'))
                    << '\n';
        DeviceView::printRows(textRows(iface, type, firstOwnProperty(device, iface, type)), QStringLiteral("    "));
    }
}

// Extends the object from DeviceView::toJson with a "capabilities" array in the same order as the
// text sections.
QJsonObject detailsJson(Kaldo::Device &device)
{
    QJsonObject object = DeviceView::toJson(device);
    QJsonArray capabilities;
    for (DeviceInterface::Type type : sections(device)) {
        QJsonObject capability{{QStringLiteral("type"), DeviceInterface::typeToString(type)},
                               {QStringLiteral("description"), DeviceInterface::typeDescription(type)}};
        // Without an interface object the "properties" key is absent, which differs from an empty
        // object: the interface is offered but could not be had.
        if (DeviceInterface *iface = device.asDeviceInterface(type)) {
            capability.insert(QStringLiteral("properties"), jsonProperties(iface, type));
        }
        capabilities.append(capability);
    }
    // Inserted only once the array is filled, since the object takes a copy and later appends
    // would not reach it.
    object.insert(QStringLiteral("capabilities"), capabilities);
    return object;
}
}

int runDetails(const Tool::Arguments &args)
{
    using Tool::Text;
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DEVICE"),
                                 Text::tr("Devices to show: each a UDI, the last part of one, a device node such as /dev/sda, or the path of a "
                                          "file, which names the device whose storage access holds it."),
                                 QStringLiteral("DEVICE..."));
    const int status = Tool::parse(parser, args, QStringLiteral("(--all | DEVICE...)"),
                                   Text::tr("Shows each device's generic data, then for each interface it offers every\n"
                                            "property with its value (enumerations and flags by their key names), and last\n"
                                            "the raw properties of its generic interface."));
    if (status >= 0) {
        return status;
    }
    const QStringList names = parser.positionalArguments();
    const bool all = parser.isSet(QStringLiteral("all"));
    if (names.isEmpty() && !all) {
        return Tool::usageError(Text::tr("details needs --all or at least one DEVICE"), args.command);
    }
    if (!names.isEmpty() && all) {
        return Tool::usageError(Text::tr("details takes no DEVICE with --all, not '%1'").arg(names.first()), args.command);
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    const bool json = parser.isSet(Tool::jsonOption());

    const QList<Kaldo::Device> everyDevice = Kaldo::Device::allDevices();
    int result = Tool::Success;
    QList<Kaldo::Device> devices;
    if (all) {
        devices = everyDevice;
    }
    const DeviceNames resolver(everyDevice);
    for (const QString &name : names) {
        const DeviceNames::Named named = resolver.resolve(name);
        if (!named.error.isEmpty()) {
            Tool::error(named.error);
            result = Tool::Failure;
        }
        devices += named.devices;
    }

    QJsonArray array;
    for (int i = 0; i < devices.size(); ++i) {
        Kaldo::Device &device = devices[i];
        if (json) {
            array.append(detailsJson(device));
            continue;
        }
        if (i > 0) {
            Tool::out() << '\n';
        }
        printDetails(device);
    }
    if (json) {
        Tool::writeJson(QJsonObject{{QStringLiteral("devices"), array}});
    }
    return result;
}
