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
class KALDOCORE_EXPORT DeviceManagerPrivate : public DeviceNotifier, public ManagerBasePrivate
{
    Q_OBJECT

public:
    DeviceManagerPrivate();
    ~DeviceManagerPrivate() override;

    /** The calling thread's manager, created on first use. */
    static DeviceManagerPrivate *instance();

    DevicePrivate *findDeviceRecord(const QString &udi);
    /** The registered record of @p udi, or null; never makes one. */
    DevicePrivate *registeredRecord(const QString &udi) const;
    QObject *createBackendDevice(const QString &udi);

    /** Takes over the last reference to @p record, released on another thread; safe on any thread. */
    void handBack(DevicePrivate *record);

private Q_SLOTS:
    void _k_deviceAdded(const QString &udi);
    void _k_deviceRemoved(const QString &udi);
    void _k_destroyed(QObject *object);

private:
    // A record's destructor unregisters it through _k_destroyed().
    friend class DevicePrivate;

    // Drops the references handed back by other threads; on this manager's thread only.
    void dropHandedBack();

    DevicePrivate *m_nullDevice;
    // Records whose last reference was released on another thread, linked
    // through DevicePrivate::m_nextHandedBack. Other threads push, this
    // thread takes the whole list at once: no lock, and no reuse of a node
    // while another thread looks at it.
    QAtomicPointer<DevicePrivate> m_handedBack;
    // Every registered record by its UDI. A record's destructor takes its
    // entry out (_k_destroyed()), so an entry never outlives its record and
    // the record, which knows its UDI, needs no entry the other way round.
    QHash<QString, DevicePrivate *> m_devicesMap;
    // The number of records the map has room for, at least.
    int m_recordRoom = 0;
};
}

#endif
