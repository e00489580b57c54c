// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_UPOWERSERVICE_H
#define KALDO_BACKENDS_LINUX_UPOWERSERVICE_H

#include "dbusservice.h"

#include <QtCore/QMap>
#include <QtCore/QVariantMap>

QT_BEGIN_NAMESPACE
class QDBusObjectPath;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * UPower (org.freedesktop.UPower) for one thread: its power devices, each
 * with its org.freedesktop.UPower.Device properties, kept up to date by
 * its signals.
 */
class UPowerService : public DBusService
{
    Q_OBJECT

public:
    explicit UPowerService(QObject *parent);
    ~UPowerService() override;

    /** The devices by object path; none while UPower is not there. */
    const QMap<QString, QVariantMap> &devices() const
    {
        return m_devices;
    }

Q_SIGNALS:
    /** A device came or went. */
    void devicesChanged();
    /** Properties of the device at @p path changed. */
    void deviceChanged(const QString &path);

protected:
    void connectSignals() override;
    bool read() override;
    void clear() override;

private Q_SLOTS:
    void onDeviceAdded(const QDBusObjectPath &path);
    void onDeviceRemoved(const QDBusObjectPath &path);
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated, const QDBusMessage &message);

private:
    // Reads the properties of the devices at @p paths; false when UPower did not answer.
    bool readDevices(const QStringList &paths);

    QMap<QString, QVariantMap> m_devices;
};
}
}
}

#endif
