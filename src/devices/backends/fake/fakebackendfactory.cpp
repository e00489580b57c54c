// SPDX-License-Identifier: MIT
// The fake backend's way in: a factory built into the library, which every
// thread's device manager asks before the plug-ins. It makes a fake manager
// when KALDO_FAKEHW names a machine description, and nothing otherwise; the
// manager follows changes of the file when KALDO_FAKEHW_WATCH is set (to
// anything but the empty text and 0).

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/ifaces/backendfactory.h>

#include "builtinbackends_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
namespace
{
class FakeBackendFactory : public Kaldo::Ifaces::BackendFactory
{
public:
    QObject *createManager() override
    {
        // Decoded up to the first NUL byte, in the local 8-bit encoding.
        const QString machineFile = QString::fromLocal8Bit(qgetenv("KALDO_FAKEHW").constData());
        if (machineFile.isEmpty()) {
            return nullptr;
        }
        auto *manager = new FakeManager(nullptr, machineFile);
        const QByteArray watch = qgetenv("KALDO_FAKEHW_WATCH");
        if (!watch.isEmpty() && watch != "0") {
            manager->watchMachineFile();
        }
        return manager;
    }
};

void registerFakeBackend()
{
    static FakeBackendFactory factory;
    registerBuiltInBackend(&factory);
}
}

Q_CONSTRUCTOR_FUNCTION(registerFakeBackend)
}
}
}
