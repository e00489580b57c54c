#include <Kaldo/private/managerbase_p.h>
#include <Kaldo/backends/fake/fakemanager.h>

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
}

QList<QObject *> ManagerBasePrivate::backends() const
{
    return m_backends;
}
}
