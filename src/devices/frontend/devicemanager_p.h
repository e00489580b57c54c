#ifndef KALDO_DEVICEMANAGER_P_H
#define KALDO_DEVICEMANAGER_P_H

#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QAtomicPointer>
#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace Kaldo
{
class DevicePrivate;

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

    /** Takes over the last reference to @p record, released on another thread; safe on any thread. */
    void handBack(DevicePrivate *record);

private Q_SLOTS:
    void _k_deviceAdded(const QString &udi);
    void _k_deviceRemoved(const QString &udi);
    void _k_destroyed(QObject *object);

private:
    // Drops the references handed back by other threads; on this manager's thread only.
    void dropHandedBack();

    DevicePrivate *m_nullDevice;
    // Records whose last reference was released on another thread, linked
    // through DevicePrivate::m_nextHandedBack. Other threads push, this
    // thread takes the whole list at once: no lock, and no reuse of a node
    // while another thread looks at it.
    QAtomicPointer<DevicePrivate> m_handedBack;
    QHash<QString, QPointer<DevicePrivate>> m_devicesMap;
    QHash<QObject *, QString> m_reverseMap;
    // The number of records both maps have room for, at least.
    int m_recordRoom = 0;
};
}

#endif
