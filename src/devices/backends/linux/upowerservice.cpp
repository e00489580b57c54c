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
// Keeps a map of power devices and their properties in step with the UPower service over D-Bus. A
// first reading asks for the list of device paths, then sends one GetAll per path; m_reading holds
// the paths still awaiting an answer, and the reading ends when that set is empty. Signals then
// add, drop or update single devices through the same readDevice(). Replies arrive later as
// callbacks, so each one checks the shared state again before it changes anything.
const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString upowerInterface = QStringLiteral("org.freedesktop.UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}

UPowerService::UPowerService(QObject *parent)
    : DBusService(QStringLiteral("org.freedesktop.UPower"), parent)
{
    // Called in the body, when the object is already a UPowerService, so virtual calls made from
    // here reach the overrides below.
    start();
}

void UPowerService::connectSignals()
{
    connectSignal(upowerPath, upowerInterface, QStringLiteral("DeviceAdded"), QStringLiteral("o"), SLOT(onDeviceAdded(QDBusObjectPath)));
    connectSignal(upowerPath, upowerInterface, QStringLiteral("DeviceRemoved"), QStringLiteral("o"), SLOT(onDeviceRemoved(QDBusObjectPath)));
    // No path is given, since each device has its own; the slot takes the path from the message.
    connectSignal(QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)), {deviceInterface});
}

UPowerService::~UPowerService()
{
}

void UPowerService::read()
{
    call(methodCall(upowerPath, upowerInterface, QStringLiteral("EnumerateDevices")), [this](const QDBusMessage &reply) {
        if (!isReplyOf(reply, "ao", "EnumerateDevices")) {
            readDone(false);
            return;
        }
        m_enumerated = true;
        for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().first())) {
            readDevice(path.path());
        }
        // Needed for an empty list: no GetAll reply would follow to end the reading.
        readDoneWhenRead();
    });
}

void UPowerService::clear()
{
    m_devices.clear();
    // A late GetAll reply whose path is no longer in this set is dropped.
    m_reading.clear();
    m_enumerated = false;
}

void UPowerService::readDevice(const QString &path)
{
    // One request per path at a time: a device both announced and listed during the first reading
    // is asked for once.
    if (m_reading.contains(path)) {
        return;
    }
    m_reading.insert(path);
    QDBusMessage call = methodCall(path, propertiesInterface, QStringLiteral("GetAll"));
    call << deviceInterface;
    this->call(call, [this, path](const QDBusMessage &reply) {
        // Not when the device went meanwhile.
        if (!m_reading.remove(path)) {
            return;
        }
        // Must be looked up before the insert below, which would make every device look known and
        // devicesChanged() never be emitted.
        const bool known = m_devices.contains(path);
        if (isReplyOf(reply, "a{sv}", "GetAll")) {
            m_devices.insert(path, qdbus_cast<QVariantMap>(reply.arguments().first()));
            if (isPresent()) {
                if (known) {
                    emit deviceChanged(path);
                } else {
                    emit devicesChanged();
                }
            }
        } else if (reply.type() == QDBusMessage::ReplyMessage && isReading()) {
            // An answer of the wrong type: what UPower says cannot be trusted.
            readDone(false);
            return;
        } else if (m_devices.remove(path) > 0 && isPresent()) {
            // Gone before it could be read, or skipped.
            emit devicesChanged();
        }
        // Error replies count as answered too: of three devices with one failing, the reading
        // still ends, with two in the map.
        readDoneWhenRead();
    });
}

void UPowerService::readDoneWhenRead()
{
    // Without m_enumerated, a device announced and answered before the list came would end the
    // reading too early.
    if (isReading() && m_enumerated && m_reading.isEmpty()) {
        readDone(true);
    }
}

void UPowerService::onDeviceAdded(const QDBusObjectPath &path)
{
    // Also a device read already: it is read anew.
    if (isPresent() || isReading()) {
        readDevice(path.path());
    }
}

void UPowerService::onDeviceRemoved(const QDBusObjectPath &path)
{
    // Makes the callback of a pending GetAll return early, so the device is not put back.
    m_reading.remove(path.path());
    if (m_devices.remove(path.path()) > 0 && isPresent()) {
        emit devicesChanged();
    }
    // The device that went may have been the last one awaited.
    readDoneWhenRead();
}

void UPowerService::onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated, const QDBusMessage &message)
{
    // Devices not yet in the map are ignored here; their values come with GetAll.
    const auto device = m_devices.find(message.path());
    if (interface != deviceInterface || device == m_devices.end()) {
        return;
    }
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
        device->insert(it.key(), it.value());
    }
    // What UPower only says has changed is read anew, and told when it comes.
    if (!invalidated.isEmpty()) {
        readDevice(message.path());
    }
    if (isPresent()) {
        emit deviceChanged(message.path());
    }
}
}
}
}
