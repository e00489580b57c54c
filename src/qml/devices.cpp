// SPDX-License-Identifier: MIT
#include "devices.h"

#include "devicesquery_p.h"
#include "qmldevice.h"

#include <Kaldo/device.h>

#include <QtCore/QScopedValueRollback>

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
    const quint64 generation = ++m_generation;
    // Receivers of the reset's signals commonly read the list again (every
    // binding on count does). Were such a read to initialize the object, the
    // new list would be announced in the middle of the reset, whose last
    // signal would then report an empty list that is no longer true, and
    // within the reading binding's own evaluation. So until the reset is
    // through, reads see the reset state; initialize() follows.
    {
        const QScopedValueRollback<bool> settingQuery(m_settingQuery, true);
        dropQueryObject(generation);
    }
    // A receiver that set yet another query has announced that one in full.
    if (generation != m_generation) {
        return;
    }
    initialize();
    if (generation != m_generation) {
        return;
    }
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

bool Devices::isValid() const
{
    initializeIfNeeded();
    return m_queryObject ? m_queryObject->predicate.isValid() : m_valid;
}

QString Devices::error() const
{
    initializeIfNeeded();
    return m_queryObject ? errorText(*m_queryObject) : m_error;
}

int Devices::errorOffset() const
{
    initializeIfNeeded();
    return m_queryObject ? m_queryObject->errorOffset : m_errorOffset;
}

void Devices::initializeIfNeeded() const
{
    // The first read is what initializes an object whose query was never set.
    if (!m_queryObject && !m_settingQuery) {
        const_cast<Devices *>(this)->initialize();
    }
}

QStringList Devices::sharedList() const
{
    initializeIfNeeded();
    return m_queryObject ? m_queryObject->matchingDevices : QStringList();
}

QObject *Devices::device(const QString &udi, const QString &type)
{
    Device device(udi);
    return QmlDevice::interfaceObject(device, type);
}

// The handlers below announce a change in several signals, each of which may
// reach a receiver that changes the state again before the next one goes out:
// - one that sets a new query has announced the new list already, and the
//   query object of the old one may be gone: nothing more of the old
//   announcement may follow, so each handler stops when the generation moved;
// - one that plugs or unplugs a device has announced that change in full:
//   the signals still due report the list as it is now, so that the last of
//   each kind is true.
// The list goes out as a copy: a receiver may delete the query object while
// the others still read the argument.

void Devices::addDevice(const QString &udi)
{
    if (m_queryObject) {
        announceList(m_queryObject->matchingDevices.count() == 1, &Devices::deviceAdded, udi);
    }
}

void Devices::removeDevice(const QString &udi)
{
    if (m_queryObject) {
        announceList(m_queryObject->matchingDevices.isEmpty(), &Devices::deviceRemoved, udi);
    }
}

bool Devices::announceList(bool emptinessChanged, void (Devices::*event)(const QString &), const QString &udi)
{
    const quint64 generation = m_generation;
    if (emptinessChanged) {
        emit emptyChanged(m_queryObject->matchingDevices.isEmpty());
        if (generation != m_generation) {
            return false;
        }
    }
    emit countChanged(m_queryObject->matchingDevices.count());
    if (generation != m_generation) {
        return false;
    }
    emit devicesChanged(QStringList(m_queryObject->matchingDevices));
    if (generation != m_generation) {
        return false;
    }
    if (event) {
        emit(this->*event)(udi);
    }
    return generation == m_generation;
}

void Devices::initialize()
{
    if (m_queryObject) {
        return;
    }
    m_queryObject = DevicesQueryPrivate::sharedForQuery(m_query);
    connect(m_queryObject.data(), &DevicesQueryPrivate::deviceAdded, this, &Devices::addDevice);
    connect(m_queryObject.data(), &DevicesQueryPrivate::deviceRemoved, this, &Devices::removeDevice);

    if (!m_queryObject->matchingDevices.isEmpty() && !announceList(true, nullptr, QString())) {
        return;
    }
    const quint64 generation = m_generation;
    const bool valid = m_queryObject->predicate.isValid();
    if (valid != m_valid) {
        m_valid = valid;
        emit validChanged(valid);
        if (generation != m_generation) {
            return;
        }
    }
    const QString error = errorText(*m_queryObject);
    if (error != m_error) {
        m_error = error;
        emit errorChanged(error);
        if (generation != m_generation) {
            return;
        }
    }
    const int offset = m_queryObject->errorOffset;
    if (offset != m_errorOffset) {
        m_errorOffset = offset;
        emit errorOffsetChanged(offset);
    }
}

QString Devices::errorText(const DevicesQueryPrivate &queryObject)
{
    if (queryObject.followsHotPlug()) {
        return QString();
    }
    if (queryObject.errorOffset < 0) {
        return tr("the query names an interface type that does not exist (names are case-sensitive)");
    }
    if (queryObject.errorOffset >= queryObject.query.size()) {
        return tr("the query does not parse: it ends where more is needed");
    }
    return tr("the query does not parse: the parser stopped at offset %1").arg(queryObject.errorOffset);
}

void Devices::reset()
{
    if (m_queryObject) {
        dropQueryObject(++m_generation);
    }
}

void Devices::dropQueryObject(quint64 generation)
{
    if (!m_queryObject) {
        return;
    }
    m_queryObject->disconnect(this);
    m_queryObject.reset();

    emit emptyChanged(true);
    if (generation != m_generation) {
        return;
    }
    emit countChanged(0);
    if (generation != m_generation) {
        return;
    }
    emit devicesChanged(QStringList());
}
}
