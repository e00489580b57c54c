// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/device.h>
#include <Kaldo/ifaces/devicemanager.h>

#include "contractsignals_p.h"
#include "device_p.h"
#include "devicemanager_p.h"
#include "handbacklist_p.h"

#include <QtCore/QThreadStorage>
#include <QtCore/QVector>

namespace Kaldo
{
Q_GLOBAL_STATIC(QThreadStorage<DeviceManagerPrivate *>, globalDeviceStorage)

DeviceNotifier::DeviceNotifier()
{
}

DeviceNotifier::~DeviceNotifier()
{
}

DeviceNotifier *DeviceNotifier::instance()
{
    return DeviceManagerPrivate::instance();
}

// The calling thread's manager, as its thread storage holds it, which
// deletes it when the thread finishes: every handle made asks for it, and a
// look into the thread storage was a sixth of the cost of a handle.
static thread_local DeviceManagerPrivate *currentManager = nullptr;

DeviceManagerPrivate *DeviceManagerPrivate::instance()
{
    DeviceManagerPrivate *manager = currentManager;
    if (!manager) {
        QThreadStorage<DeviceManagerPrivate *> *storage = globalDeviceStorage();
        if (!storage->hasLocalData()) {
            storage->setLocalData(new DeviceManagerPrivate);
        }
        manager = currentManager = storage->localData();
    }
    // Every use of the library in a thread passes here: the references that
    // other threads handed back go now.
    manager->m_handBackList->dropHandedBack();
    return manager;
}

DeviceManagerPrivate::DeviceManagerPrivate()
    : m_handBackList(new HandBackList(this))
    , m_nullDevice(new DevicePrivate(QString()))
{
    m_nullDevice->setHandBackList(m_handBackList);
    m_nullDevice->ref.ref();
    loadBackends();
    for (QObject *backend : qAsConst(m_backends)) {
        checkBackendClass(backend);
        connect(backend, SIGNAL(deviceAdded(QString)), this, SLOT(_k_deviceAdded(QString)));
        connect(backend, SIGNAL(deviceRemoved(QString)), this, SLOT(_k_deviceRemoved(QString)));
    }
}

DeviceManagerPrivate::~DeviceManagerPrivate()
{
    // On the manager's own thread, as it finishes.
    if (currentManager == this) {
        currentManager = nullptr;
    }
    for (QObject *backend : qAsConst(m_backends)) {
        backend->disconnect(this);
    }

    // Handles may outlive this manager (kept in a global, or carried out of a
    // finished thread, or on their way to another thread's release). Their
    // records are made absent, and each goes with its last handle, on
    // whatever thread; see handbacklist.cpp.
    // A record leaves the map as it is destroyed, so every one in it lives.
    QVector<DevicePrivate *> records = m_records.records();
    m_records.clear();
    records.append(m_nullDevice);
    m_handBackList->close(records);
    HandBackList::release(m_nullDevice);
    m_handBackList->deref();

    qDeleteAll(m_backends);
    m_backends.clear();
}

DevicePrivate *DeviceManagerPrivate::findDeviceRecord(const QString &udi)
{
    if (udi.isEmpty()) {
        return m_nullDevice;
    }
    // A record leaves the table as its destruction begins (_k_destroyed()).
    uint hash;
    if (DevicePrivate *record = m_records.find(udi, &hash)) {
        return record;
    }

    DevicePrivate *record = new DevicePrivate(udi);
    record->setHandBackList(m_handBackList);
    record->makeBackendObjectOnFirstUse();
    m_records.insert(record, hash);
    // The record's destructor tells this manager itself (_k_destroyed()),
    // which a connection of its destroyed() signal did at some three
    // times the cost of making the record and releasing it again.
    return record;
}

DevicePrivate *DeviceManagerPrivate::registeredRecord(const QString &udi) const
{
    return m_records.find(udi);
}

QObject *DeviceManagerPrivate::createBackendDevice(const QString &udi)
{
    for (QObject *backendObject : qAsConst(m_backends)) {
        auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject);
        if (!backend || !udi.startsWith(backend->udiPrefix())) {
            continue;
        }
        QObject *device = backend->createDevice(udi);
        if (device && !qobject_cast<Ifaces::Device *>(device)) {
            delete device;
            device = nullptr;
        }
        if (device && device->metaObject() != m_lastDeviceClass) {
            m_lastDeviceClass = device->metaObject();
            checkBackendClass(device);
        }
        return device;
    }
    return nullptr;
}

void DeviceManagerPrivate::_k_deviceAdded(const QString &udi)
{
    // A record whose backend object is still to be made gets the one of the
    // device as it is when it is first used.
    DevicePrivate *record = m_records.find(udi);
    if (record && record->isAbsent()) {
        record->makeBackendObjectOnFirstUse();
    }
    emit deviceAdded(udi);
}

void DeviceManagerPrivate::_k_deviceRemoved(const QString &udi)
{
    if (DevicePrivate *record = m_records.find(udi)) {
        record->setBackendObject(nullptr);
    }
    emit deviceRemoved(udi);
}

void DeviceManagerPrivate::_k_destroyed(QObject *object)
{
    // Called by a record's destructor, while the record is still one.
    const auto *record = qobject_cast<const DevicePrivate *>(object);
    if (!record || record->udi().isEmpty()) {
        return;
    }
    // Only the record's own entry goes: a record that is not registered (the
    // null device record) has none, and no other record stands under its UDI
    // while it is registered.
    m_records.remove(record);
}
}
