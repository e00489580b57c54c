// SPDX-License-Identifier: MIT
// monitor: what happens to the devices, as it happens: one line for each
// device added or removed, each change of a device's raw properties and of
// the figures of its interfaces, each mount and unmount and each condition a
// device raises, with the time, until the program is interrupted.

#include "commands.h"
#include "deviceview.h"

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/storageaccess.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileDevice>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
using Tool::Text;

// SIGINT and SIGTERM end the monitor through the event loop: the handler
// only writes to a socket that the loop watches.
int signalSockets[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    if (::write(signalSockets[0], &byte, 1) < 0) {
        // Nothing to do about it in a signal handler.
    }
}

// Calls back with the property of an interface object whose change signal
// came: one receiver for every property that announces its changes.
class PropertyWatch : public QObject
{
    Q_OBJECT

public:
    PropertyWatch(Kaldo::DeviceInterface *iface, const std::function<void(const QMetaProperty &)> &changed)
        : QObject(iface)
        , m_changed(changed)
    {
        const QMetaObject *meta = iface->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("notified()"));
        QSet<int> connected;
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal() && !connected.contains(property.notifySignalIndex())) {
                connected.insert(property.notifySignalIndex());
                connect(iface, property.notifySignal(), this, slot);
            }
        }
    }

public Q_SLOTS:
    void notified()
    {
        const QMetaObject *meta = sender()->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            if (meta->property(i).notifySignalIndex() == senderSignalIndex()) {
                m_changed(meta->property(i));
            }
        }
    }

private:
    std::function<void(const QMetaProperty &)> m_changed;
};

class Monitor
{
public:
    explicit Monitor(bool json)
        : m_json(json)
    {
        QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &m_context, [this](const QString &udi) {
            watch(Kaldo::Device(udi));
            report(QStringLiteral("added"), udi, QString(), QJsonObject());
        });
        QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &m_context, [this](const QString &udi) {
            report(QStringLiteral("removed"), udi, QString(), QJsonObject());
            m_devices.remove(udi);
            m_names.remove(udi);
        });
        for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
            watch(device);
        }
    }

private:
    // Keeps a handle, so that the device's interface objects, and the connections to them, live.
    void watch(const Kaldo::Device &device)
    {
        m_devices.insert(device.udi(), device);
        Kaldo::Device &kept = m_devices[device.udi()];
        const QString udi = device.udi();
        remember(kept);
        if (auto *generic = kept.asInterface<Kaldo::GenericInterface>()) {
            QObject::connect(generic, &Kaldo::GenericInterface::propertyChanged, generic, [this, udi](const QMap<QString, int> &changes) {
                static const char *const kinds[] = {"modified", "added", "removed"};
                QStringList text;
                QJsonObject json;
                for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
                    const QString kind = it.value() >= 0 && it.value() < 3 ? QLatin1String(kinds[it.value()]) : QString::number(it.value());
                    text.append(Tool::printable(it.key()) + QStringLiteral(" (") + kind + QLatin1Char(')'));
                    json.insert(it.key(), kind);
                }
                report(QStringLiteral("changed"), udi, text.join(QLatin1String(", ")),
                       QJsonObject{{QStringLiteral("interface"), QStringLiteral("GenericInterface")}, {QStringLiteral("changes"), json}});
            });
            QObject::connect(generic, &Kaldo::GenericInterface::conditionRaised, generic, [this, udi](const QString &condition, const QString &reason) {
                report(QStringLiteral("condition"), udi, Tool::printable(condition) + (reason.isEmpty() ? QString() : QStringLiteral(": ") + Tool::printable(reason)),
                       QJsonObject{{QStringLiteral("condition"), condition}, {QStringLiteral("reason"), reason}});
            });
        }
        if (auto *access = kept.asInterface<Kaldo::StorageAccess>()) {
            QObject::connect(access, &Kaldo::StorageAccess::accessibilityChanged, access, [this, udi, access](bool accessible) {
                if (accessible) {
                    report(QStringLiteral("mounted"), udi, Text::tr("at %1").arg(Tool::printable(access->filePath())),
                           QJsonObject{{QStringLiteral("filePath"), access->filePath()}});
                } else {
                    report(QStringLiteral("unmounted"), udi, QString(), QJsonObject());
                }
            });
        }
        // Every property of a typed interface that announces its changes
        // (a battery's figures), with its new value.
        for (Kaldo::DeviceInterface::Type type : DeviceView::offeredTypes(kept)) {
            Kaldo::DeviceInterface *iface = kept.asDeviceInterface(type);
            if (!iface || type == Kaldo::DeviceInterface::GenericInterface) {
                continue;
            }
            const QString typeName = Kaldo::DeviceInterface::typeToString(type);
            new PropertyWatch(iface, [this, udi, iface, typeName](const QMetaProperty &property) {
                const QVariant value = property.read(iface);
                report(QStringLiteral("changed"), udi,
                       typeName + QLatin1Char('.') + QLatin1String(property.name()) + QStringLiteral(": ") + DeviceView::readableText(iface, property, value),
                       QJsonObject{{QStringLiteral("interface"), typeName},
                                   {QStringLiteral("property"), QLatin1String(property.name())},
                                   {QStringLiteral("value"), DeviceView::valueJson(property, value)}});
            });
        }
    }

    // What a person knows a device by, beside its UDI: its product and its
    // device node, kept for when it has gone.
    void remember(const Kaldo::Device &device)
    {
        if (device.isValid()) {
            m_names.insert(device.udi(), {device.product(), DeviceView::deviceNode(device)});
        }
    }

    void report(const QString &event, const QString &udi, const QString &text, QJsonObject json)
    {
        const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        remember(m_devices.value(udi));
        const std::pair<QString, QString> name = m_names.value(udi);
        if (m_json) {
            json.insert(QStringLiteral("time"), time);
            json.insert(QStringLiteral("event"), event);
            json.insert(QStringLiteral("udi"), udi);
            json.insert(QStringLiteral("product"), name.first);
            json.insert(QStringLiteral("node"), name.second);
            Tool::writeOut(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
        } else {
            QStringList names;
            for (const QString &part : {name.first, name.second}) {
                if (!part.isEmpty()) {
                    names.append(Tool::printable(part));
                }
            }
            QTextStream &out = Tool::out();
            out << time << ' ' << event << ' ' << Tool::printable(udi);
            if (!names.isEmpty()) {
                out << " (" << names.join(QLatin1String(", ")) << ')';
            }
            if (!text.isEmpty()) {
                out << ' ' << text;
            }
            out << '\n';
            out.flush();
        }
        // Each line as it happens, also into a pipe.
        if (auto *file = qobject_cast<QFileDevice *>(Tool::out().device())) {
            file->flush();
        }
    }

    const bool m_json;
    QObject m_context;
    QHash<QString, Kaldo::Device> m_devices;
    QHash<QString, std::pair<QString, QString>> m_names;
};
}

int runMonitor(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    const int status = Tool::parse(parser, args, QString(),
                                   Text::tr("Prints what happens to the devices, as it happens, until interrupted: one line\n"
                                            "for each device added or removed, each change of a device's raw properties\n"
                                            "(the keys and whether they were added, modified or removed), each new value of\n"
                                            "a figure of its interfaces (a battery's charge, state and times), each mount\n"
                                            "and unmount and each condition a device raises, after the time (UTC) and with\n"
                                            "the device's product and node beside its UDI. --json writes one JSON object per\n"
                                            "line instead."));
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("monitor takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        Tool::error(Text::tr("cannot watch for interruptions: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return Tool::Failure;
    }
    QSocketNotifier interrupted(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const Monitor monitor(parser.isSet(Tool::jsonOption()));
    Tool::note(Text::tr("watching the devices; interrupt (Ctrl+C) to stop"));
    QCoreApplication::exec();
    return Tool::Success;
}

#include "monitor.moc"
