// SPDX-License-Identifier: MIT
#include <Kaldo/private/managerbase_p.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "backendloader_p.h"

namespace Kaldo
{
ManagerBasePrivate::ManagerBasePrivate()
{
}

ManagerBasePrivate::~ManagerBasePrivate()
{
}

void ManagerBasePrivate::loadBackends()
{
    // Decoded up to the first NUL byte, in the local 8-bit encoding.
    const QString machineFile = QString::fromLocal8Bit(qgetenv("KALDO_FAKEHW").constData());
    if (!machineFile.isEmpty()) {
        m_backends.append(new Backends::Fake::FakeManager(nullptr, machineFile));
    }
    // The real backends come after the fake one, in the order named.
    m_backends.append(loadNamedBackends());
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
