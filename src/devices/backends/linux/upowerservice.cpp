// SPDX-License-Identifier: MIT
#include "upowerservice.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusObjectPath>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString upowerInterface = QStringLiteral("org.freedesktop.UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}

UPowerService::UPowerService(QObject *parent)
    : DBusService(QStringLiteral("org.freedesktop.UPower"), parent)
{
    start();
}

void UPowerService::connectSignals()
{
    connectSignal(upowerPath, upowerInterface, QStringLiteral("DeviceAdded"), SLOT(onDeviceAdded(QDBusObjectPath)));
    connectSignal(upowerPath, upowerInterface, QStringLiteral("DeviceRemoved"), SLOT(onDeviceRemoved(QDBusObjectPath)));
    connectSignal(QString(), propertiesInterface, QStringLiteral("PropertiesChanged"),
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)), {deviceInterface});
}

UPowerService::~UPowerService()
{
}

bool UPowerService::read()
{
    const QDBusMessage reply = callAll({methodCall(upowerPath, upowerInterface, QStringLiteral("EnumerateDevices"))}).first();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    QStringList paths;
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().first())) {
        paths.append(path.path());
    }
    return readDevices(paths);
}

void UPowerService::clear()
{
    m_devices.clear();
}

bool UPowerService::readDevices(const QStringList &paths)
{
    QVector<QDBusMessage> calls;
    for (const QString &path : paths) {
        QDBusMessage call = methodCall(path, propertiesInterface, QStringLiteral("GetAll"));
        call << deviceInterface;
        calls.append(call);
    }
    const QVector<QDBusMessage> replies = callAll(calls);
    bool answered = true;
    for (int i = 0; i < replies.size(); ++i) {
        const QDBusMessage &reply = replies.at(i);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            m_devices.insert(paths.at(i), qdbus_cast<QVariantMap>(reply.arguments().first()));
        } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
            answered = false;
        }
        // Else the device went before it could be read: nothing to keep.
    }
    return answered;
}

void UPowerService::onDeviceAdded(const QDBusObjectPath &path)
{
    // Also a device read already: it is read anew.
    if (isPresent()) {
        readDevices({path.path()});
        emit devicesChanged();
    }
}

void UPowerService::onDeviceRemoved(const QDBusObjectPath &path)
{
    if (m_devices.remove(path.path()) > 0) {
        emit devicesChanged();
    }
}

void UPowerService::onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated, const QDBusMessage &message)
{
    const auto device = m_devices.find(message.path());
    if (interface != deviceInterface || device == m_devices.end()) {
        return;
    }
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
        device->insert(it.key(), it.value());
    }
    if (!invalidated.isEmpty()) {
        readDevices({message.path()});
    }
    emit deviceChanged(message.path());
}
}
}
}
