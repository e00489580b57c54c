// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICE_P_H
#define KALDO_DEVICE_P_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedData>

namespace Kaldo
{
class HandBackList;

/**
 * The record shared by every handle of one UDI in one thread. It owns the
 * backend device object and the public interface objects made from it, and
 * holds a reference to itself while that interface cache is not empty.
 */
class DevicePrivate : public QObject, public QSharedData
{
    Q_OBJECT

public:
    explicit DevicePrivate(const QString &udi);
    ~DevicePrivate() override;

    const QString &udi() const;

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

    /**
     * The backend device object; a record that its manager made for a
     * listing gets it here, on first use (see makeBackendObjectOnFirstUse()).
     */
    QObject *backendObject() const;
    void setBackendObject(QObject *object);

    /**
     * Lets the first use of backendObject() have the manager make the
     * backend object. A listing makes a record for every device it lists,
     * and most of them are dropped unused: a backend object each (and its
     * tracking by QPointer) was most of their cost, and of what the
     * allocator had to take back after them.
     */
    void makeBackendObjectOnFirstUse();
    /** Whether the backend object is still to be made on first use. */
    bool isBackendObjectPending() const
    {
        return m_backendObjectPending;
    }
    /** No backend object, and none to be made: the device is absent. */
    bool isAbsent() const
    {
        return !m_backendObjectPending && !m_backendObject;
    }

    DeviceInterface *cachedInterface(const DeviceInterface::Type &type) const;
    void cacheInterface(const DeviceInterface::Type &type, DeviceInterface *interface);

    /** Wraps @p backendInterface in the public class of @p type; null when it lacks the contract. */
    static DeviceInterface *createPublicInterface(DeviceInterface::Type type, QObject *backendInterface);

    bool event(QEvent *event) override;

    /**
     * Joins the record to the list by which its manager takes back the
     * references released last on other threads (see HandBackList); once,
     * when the manager registers the record.
     */
    void setHandBackList(HandBackList *list);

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
    mutable bool m_backendObjectPending = false;
    mutable QPointer<QObject> m_backendObject;
    // The backend object's destroyed() to _k_destroyed(), while the
    // interface cache is not empty.
    QMetaObject::Connection m_backendConnection;
    QMap<DeviceInterface::Type, QPointer<DeviceInterface>> m_ifaces;

    // The hash of the UDI, kept by the manager's table of records.
    uint m_udiHash = 0;
    friend class RecordTable;

    // Holds a reference to the list; null for a record of no manager.
    HandBackList *m_handBackList = nullptr;
    // The next record in that list while this one is linked there.
    DevicePrivate *m_nextHandedBack = nullptr;
    friend class HandBackList;
};
}

#endif
