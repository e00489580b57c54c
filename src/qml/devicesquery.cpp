// SPDX-License-Identifier: MIT
#include "devicesquery_p.h"

#include <Kaldo/device.h>

#include <QtCore/QHash>

namespace Kaldo
{
// Every query object of the process by its exact text. The registry keeps no
// object alive; entries go with their objects.
using QueryRegistry = QHash<QString, QWeakPointer<DevicesQueryPrivate>>;
Q_GLOBAL_STATIC(QueryRegistry, queryRegistry)

QSharedPointer<DevicesQueryPrivate> DevicesQueryPrivate::sharedForQuery(const QString &query)
{
    // An entry whose object is already being destroyed gives a null pointer
    // here and is replaced.
    QSharedPointer<DevicesQueryPrivate> shared = queryRegistry->value(query).toStrongRef();
    if (!shared) {
        shared.reset(new DevicesQueryPrivate(query));
        queryRegistry->insert(query, shared);
    }
    return shared;
}

DevicesQueryPrivate::DevicesQueryPrivate(const QString &query)
    : query(query)
    , predicate(Predicate::fromString(query, &errorOffset))
    , notifier(DeviceNotifier::instance())
{
    connect(notifier.data(), &DeviceNotifier::deviceAdded, this, &DevicesQueryPrivate::addDevice);
    connect(notifier.data(), &DeviceNotifier::deviceRemoved, this, &DevicesQueryPrivate::removeDevice);

    if (query.isEmpty()) {
        errorOffset = -1;
    } else if (!predicate.isValid()) {
        return;
    }
    // Only the empty text gets here with an invalid predicate, which lists
    // every device.
    // A backend may take waiting hot-plug events during the listing and
    // announce a device from inside it, which addDevice() has then taken
    // before the listing returns it too: the listing's order, each once.
    const QList<Device> found = Device::listFromQuery(predicate);
    QStringList listed;
    listed.reserve(found.size());
    for (const Device &device : found) {
        listed.append(device.udi());
    }
    for (const QString &udi : qAsConst(matchingDevices)) {
        if (!listed.contains(udi)) {
            listed.append(udi);
        }
    }
    matchingDevices = listed;
}

DevicesQueryPrivate::~DevicesQueryPrivate()
{
    if (queryRegistry.isDestroyed()) {
        return;
    }
    // The entry under this text is this object's, now expired, unless a
    // live object has replaced it.
    const auto entry = queryRegistry->constFind(query);
    if (entry != queryRegistry->constEnd() && entry->isNull()) {
        queryRegistry->erase(entry);
    }
}

bool DevicesQueryPrivate::followsHotPlug() const
{
    return predicate.isValid() || query.isEmpty();
}

void DevicesQueryPrivate::addDevice(const QString &udi)
{
    if (!followsHotPlug()) {
        return;
    }
    // The empty text lists every device, as the listing above does.
    if (query.isEmpty() || predicate.matches(Device(udi))) {
        matchingDevices.append(udi);
        emit deviceAdded(udi);
    }
}

void DevicesQueryPrivate::removeDevice(const QString &udi)
{
    if (!followsHotPlug()) {
        return;
    }
    if (matchingDevices.removeAll(udi) > 0) {
        emit deviceRemoved(udi);
    }
}
}
