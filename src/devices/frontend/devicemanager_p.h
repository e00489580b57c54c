#ifndef KALDO_DEVICEMANAGER_P_H
#define KALDO_DEVICEMANAGER_P_H

#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace Kaldo
{
class DevicePrivate;
class HandBackList;

/**
 * One thread's device manager: its backends, one device record per UDI, and
 * the notifier that applications connect to.
 */
class DeviceManagerPrivate : public DeviceNotifier, public ManagerBasePrivate
{
    Q_OBJECT

public:
    DeviceManagerPrivate();
    ~DeviceManagerPrivate() override;

    /** The calling thread's manager, created on first use. */
    static DeviceManagerPrivate *instance();

    DevicePrivate *findDeviceRecord(const QString &udi);
    QObject *createBackendDevice(const QString &udi);

private Q_SLOTS:
    void _k_deviceAdded(const QString &udi);
    void _k_deviceRemoved(const QString &udi);
    void _k_destroyed(QObject *object);

private:
    // The way back to this thread for references released last on other
    // threads; shared with the records, which may outlive the manager.
    HandBackList *m_handBackList;
    DevicePrivate *m_nullDevice;
    QHash<QString, QPointer<DevicePrivate>> m_devicesMap;
    QHash<QObject *, QString> m_reverseMap;
    // The number of records both maps have room for, at least.
    int m_recordRoom = 0;
};
}

#endif
