// kaldo-hardware: shows what Kaldo makes of a machine.

#include <Kaldo/device.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QTextStream>

#include <cstdio>

static QStringList interfaceNames(const Kaldo::Device &device)
{
    QStringList names;
    const QMetaEnum types = QMetaEnum::fromType<Kaldo::DeviceInterface::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = static_cast<Kaldo::DeviceInterface::Type>(types.value(i));
        if (type != Kaldo::DeviceInterface::Unknown && type != Kaldo::DeviceInterface::Last && device.isDeviceInterface(type)) {
            names.append(QLatin1String(types.key(i)));
        }
    }
    return names;
}

static int listDevices(QTextStream &out)
{
    for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
        out << device.udi() << '\n';
        out << "  product:     " << device.product() << '\n';
        out << "  vendor:      " << device.vendor() << '\n';
        out << "  parent:      " << device.parentUdi() << '\n';
        out << "  icon:        " << device.icon() << '\n';
        out << "  emblems:     " << device.emblems().join(QLatin1String(", ")) << '\n';
        out << "  description: " << device.description() << '\n';
        out << "  interfaces:  " << interfaceNames(device).join(QLatin1String(", ")) << '\n';
    }
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The library's progress notes are for debugging it, not for this tool's users.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-hardware"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the devices that Kaldo finds."));
    parser.addHelpOption();
    const QCommandLineOption machineOption(QStringLiteral("machine"),
                                           QStringLiteral("Read the machine description FILE instead of $KALDO_FAKEHW."),
                                           QStringLiteral("FILE"));
    parser.addOption(machineOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("list: every device with its generic data."));
    parser.process(app);

    if (parser.isSet(machineOption)) {
        // Read when the calling thread first needs its device manager.
        qputenv("KALDO_FAKEHW", parser.value(machineOption).toLocal8Bit());
    }

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0, QStringLiteral("list"));
    QTextStream out(stdout);
    if (command == QLatin1String("list") && arguments.size() <= 1) {
        return listDevices(out);
    }
    QTextStream(stderr) << "kaldo-hardware: unknown command '" << arguments.join(QLatin1Char(' ')) << "'\n";
    return 2;
}
