// SPDX-License-Identifier: MIT
#include "linuxgenericinterface.h"

#include <Kaldo/genericinterface.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxGenericInterface::LinuxGenericInterface(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
    // The state must not be null here; createInterface() checks that beforehand. Both connections
    // end when either object is destroyed.
    connect(state, &DeviceState::changed, this, &LinuxGenericInterface::onChanged);
    connect(state, &DeviceState::ejectPressed, this, [this]() {
        emit conditionRaised(QStringLiteral("ejectRequest"), QString());
    });
}

LinuxGenericInterface::~LinuxGenericInterface()
{
}

QVariant LinuxGenericInterface::property(const QString &key) const
{
    // A missing key gives an invalid QVariant.
    return data().properties.value(key);
}

QMap<QString, QVariant> LinuxGenericInterface::allProperties() const
{
    return data().properties;
}

bool LinuxGenericInterface::propertyExists(const QString &key) const
{
    return data().properties.contains(key);
}

// Compares the data before the change with what the state holds now. From {A: 1, B: 2} to {B: 3,
// C: 4}, the first loop records B as modified and C as added, the second A as removed.
void LinuxGenericInterface::onChanged(const DeviceData &before)
{
    const QMap<QString, QVariant> &now = data().properties;
    QMap<QString, int> changes;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const auto old = before.properties.constFind(it.key());
        if (old == before.properties.constEnd()) {
            changes.insert(it.key(), Kaldo::GenericInterface::PropertyAdded);
        } else if (old.value() != it.value()) {
            changes.insert(it.key(), Kaldo::GenericInterface::PropertyModified);
        }
    }
    // Removed keys are absent from the new map, so only a pass over the old one finds them.
    for (auto it = before.properties.constBegin(); it != before.properties.constEnd(); ++it) {
        if (!now.contains(it.key())) {
            changes.insert(it.key(), Kaldo::GenericInterface::PropertyRemoved);
        }
    }
    // A change that touches only other device data emits nothing.
    if (!changes.isEmpty()) {
        emit propertyChanged(changes);
    }
}
}
}
}
