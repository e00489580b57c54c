#ifndef KALDO_BACKENDS_LINUX_STORAGEACTIONS_H
#define KALDO_BACKENDS_LINUX_STORAGEACTIONS_H

#include "devicedata.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * The actions on storage: mounting, unmounting and ejecting. Each returns
 * whether the action was started; its outcome would come as the access's or
 * the drive's done signal. This backend reads only: none is started, each
 * returns false and nothing is emitted.
 */
namespace StorageActions
{
bool setup(const DeviceData &device);
bool teardown(const DeviceData &device);
bool eject(const DeviceData &device);
}
}
}
}

#endif
