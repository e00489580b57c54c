#ifndef KALDO_DEVICE_P_H
#define KALDO_DEVICE_P_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QAtomicPointer>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedData>

namespace Kaldo
{
class DeviceManagerPrivate;

/**
 * The record shared by every handle of one UDI in one thread. It owns the
 * backend device object and the public interface objects made from it, and
 * holds a reference to itself while that interface cache is not empty.
 */
class KALDOCORE_EXPORT DevicePrivate : public QObject, public QSharedData
{
    Q_OBJECT

public:
    explicit DevicePrivate(const QString &udi);
    ~DevicePrivate() override;

    QString udi() const;

    /**
     * Makes this record, which no manager registers, stand for the device
     * @p udi from now on: a query points one such record at its candidates
     * in turn, with a backend object that the backend points at each of
     * them (Ifaces::ReusableDevices). Its interface cache keeps the objects
     * made for earlier candidates; the backend object makes them answer for
     * the new one, and asDeviceInterface() hands out only those of the types
     * that the new one offers.
     */
    void standIn(const QString &udi);
    bool isStandIn() const;

    QObject *backendObject() const;
    void setBackendObject(QObject *object);

    DeviceInterface *cachedInterface(const DeviceInterface::Type &type) const;
    void cacheInterface(const DeviceInterface::Type &type, DeviceInterface *interface);

    /** Wraps @p backendInterface in the public class of @p type; null when it lacks the contract. */
    static DeviceInterface *createPublicInterface(DeviceInterface::Type type, QObject *backendInterface);

    bool event(QEvent *event) override;

    /** The manager of the thread this record belongs to; null for a record of no manager or once the manager is gone. */
    DeviceManagerPrivate *manager() const;
    void setManager(DeviceManagerPrivate *manager);

    /**
     * Drops the reference of a handle, on any thread. On the record's own
     * thread, or once its manager is gone, the last reference deletes the
     * record at once. On another thread the last reference is handed back
     * to the record's manager instead, which drops it on its own thread: that
     * thread may be finding the record in its map at this very moment.
     */
    static void release(DevicePrivate *record);

public Q_SLOTS:
    void _k_destroyed(QObject *object);

private:
    // Deletes the backend object without letting its destruction reach _k_destroyed().
    void deleteBackendObject();
    // Deletes every cached interface object; true when the cache was not empty.
    bool clearInterfaceCache();

    template<class Public, class Contract>
    static DeviceInterface *wrap(QObject *backendInterface);

    QString m_udi;
    bool m_standIn = false;
    QPointer<QObject> m_backendObject;
    // The backend object's destroyed() to _k_destroyed(), while the
    // interface cache is not empty.
    QMetaObject::Connection m_backendConnection;
    QMap<DeviceInterface::Type, QPointer<DeviceInterface>> m_ifaces;

    QAtomicPointer<DeviceManagerPrivate> m_manager;
    // The next record in the manager's list of references handed back.
    DevicePrivate *m_nextHandedBack = nullptr;
    friend class DeviceManagerPrivate;
};
}

#endif
