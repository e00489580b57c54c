// SPDX-License-Identifier: MIT
#include "linuxbackendfactory.h"

#include "linuxmanager.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
QObject *LinuxBackendFactory::createManager()
{
    // Each call makes a separate manager and keeps no pointer to it.
    return new LinuxManager;
}
}
}
}
