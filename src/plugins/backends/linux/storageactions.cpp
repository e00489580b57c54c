/*
 * Refuses each storage action without looking at the device data it is given.
 */
#include "storageactions.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace StorageActions
{
bool setup(const DeviceData &)
{
    return false;
}

bool teardown(const DeviceData &)
{
    return false;
}

bool eject(const DeviceData &)
{
    return false;
}
}
}
}
}
