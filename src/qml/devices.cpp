#include "devices.h"

#include "devicesquery_p.h"

#include <Kaldo/device.h>
#include <Kaldo/deviceinterface.h>

#include <QtCore/QScopedValueRollback>
#include <QtQml/QQmlEngine>

namespace Kaldo
{
Devices::Devices(QObject *parent)
    : QObject(parent)
{
}

Devices::~Devices() = default;

QString Devices::query() const
{
    return m_query;
}

void Devices::setQuery(const QString &query)
{
    if (query == m_query) {
        return;
    }
    m_query = query;
    // Receivers of the reset's signals commonly read the list again (every
    // binding on count does). Were such a read to initialize the object, the
    // new list would be announced in the middle of the reset, whose last
    // signal would then report an empty list that is no longer true, and
    // within the reading binding's own evaluation. So until the reset is
    // through, reads see the reset state; initialize() follows.
    {
        const QScopedValueRollback<bool> settingQuery(m_settingQuery, true);
        reset();
    }
    initialize();
    emit queryChanged(query);
}

int Devices::count() const
{
    return sharedList().count();
}

bool Devices::isEmpty() const
{
    return sharedList().isEmpty();
}

QStringList Devices::devices() const
{
    return sharedList();
}

QStringList Devices::sharedList() const
{
    // The first read is what initializes an object whose query was never set.
    if (!m_queryObject && !m_settingQuery) {
        const_cast<Devices *>(this)->initialize();
    }
    return m_queryObject ? m_queryObject->matchingDevices : QStringList();
}

QObject *Devices::device(const QString &udi, const QString &type)
{
    Device device(udi);
    DeviceInterface *iface = device.asDeviceInterface(DeviceInterface::stringToType(type));
    if (iface) {
        // The object belongs to the device's record, which deletes it when the
        // device goes away. Left to its default, the engine would take a
        // parentless object returned from a call for its own and let the
        // garbage collector delete it under the record.
        QQmlEngine::setObjectOwnership(iface, QQmlEngine::CppOwnership);
    }
    return iface;
}

// The handlers below emit from a copy of the shared list: a receiver may set
// a new query, which can delete the query object in the middle of them.

void Devices::addDevice(const QString &udi)
{
    if (!m_queryObject) {
        return;
    }
    const QStringList list = m_queryObject->matchingDevices;
    if (list.count() == 1) {
        emit emptyChanged(false);
    }
    emit countChanged(list.count());
    emit devicesChanged(list);
    emit deviceAdded(udi);
}

void Devices::removeDevice(const QString &udi)
{
    if (!m_queryObject) {
        return;
    }
    const QStringList list = m_queryObject->matchingDevices;
    if (list.isEmpty()) {
        emit emptyChanged(true);
    }
    emit countChanged(list.count());
    emit devicesChanged(list);
    emit deviceRemoved(udi);
}

void Devices::initialize()
{
    if (m_queryObject) {
        return;
    }
    m_queryObject = DevicesQueryPrivate::sharedForQuery(m_query);
    connect(m_queryObject.data(), &DevicesQueryPrivate::deviceAdded, this, &Devices::addDevice);
    connect(m_queryObject.data(), &DevicesQueryPrivate::deviceRemoved, this, &Devices::removeDevice);

    const QStringList list = m_queryObject->matchingDevices;
    if (!list.isEmpty()) {
        emit emptyChanged(false);
        emit countChanged(list.count());
        emit devicesChanged(list);
    }
}

void Devices::reset()
{
    if (!m_queryObject) {
        return;
    }
    m_queryObject->disconnect(this);
    m_queryObject.reset();

    emit emptyChanged(true);
    emit countChanged(0);
    emit devicesChanged(QStringList());
}
}
