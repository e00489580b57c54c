// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_UPOWERSERVICE_H
#define KALDO_BACKENDS_LINUX_UPOWERSERVICE_H

#include "dbusservice.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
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
 * its signals. A device is known once its properties are read; a reply of
 * the wrong type while UPower is first read makes it count as not there
 * (so that the batteries are the power supplies' own), and later skips the
 * one device it was about.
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
    void read() override;
    void clear() override;

private Q_SLOTS:
    void onDeviceAdded(const QDBusObjectPath &path);
    void onDeviceRemoved(const QDBusObjectPath &path);
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated, const QDBusMessage &message);

private:
    // Reads the properties of the device at @p path, and tells of them when they come.
    void readDevice(const QString &path);
    // The first reading ends once every device it found is read.
    void readDoneWhenRead();

    QMap<QString, QVariantMap> m_devices;
    // The devices whose properties are being read.
    QSet<QString> m_reading;
    // Whether the first reading has the list of devices.
    bool m_enumerated = false;
};
}
}
}

#endif
