// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICEMANAGER_P_H
#define KALDO_DEVICEMANAGER_P_H

#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include "recordtable_p.h"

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
    /** The registered record of @p udi, or null; never makes one. */
    DevicePrivate *registeredRecord(const QString &udi) const;
    QObject *createBackendDevice(const QString &udi);

private Q_SLOTS:
    void _k_deviceAdded(const QString &udi);
    void _k_deviceRemoved(const QString &udi);
    void _k_destroyed(QObject *object);

private:
    // A record's destructor unregisters it through _k_destroyed().
    friend class DevicePrivate;

    // The way back to this thread for references released last on other
    // threads; shared with the records, which may outlive the manager.
    HandBackList *m_handBackList;
    DevicePrivate *m_nullDevice;
    // Every registered record by its UDI. A record's destructor takes its
    // entry out (_k_destroyed()), so an entry never outlives its record and
    // the record, which knows its UDI, needs no entry the other way round.
    RecordTable m_records;
    // The class of the last backend device object made, checked already: a
    // listing makes one of the same class after another.
    const QMetaObject *m_lastDeviceClass = nullptr;
};
}

#endif
