// SPDX-License-Identifier: MIT
#include <Kaldo/private/managerbase_p.h>

#include "backendloader_p.h"

namespace Kaldo
{
// Keeps the list of backend objects that the device manager works with. It starts empty, and
// loadBackends() has to run before backends() returns anything.
ManagerBasePrivate::ManagerBasePrivate()
{
}

ManagerBasePrivate::~ManagerBasePrivate()
{
}

void ManagerBasePrivate::loadBackends()
{
    // Appends without clearing first, so a second call would add a second set after the first.
    m_backends.append(loadBackendManagers());
}

QList<QObject *> ManagerBasePrivate::backends() const
{
    return m_backends;
}

QStringList ManagerBasePrivate::availableBackends()
{
    return availableBackendNames();
}
}
