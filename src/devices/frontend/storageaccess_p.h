// SPDX-License-Identifier: MIT
#ifndef KALDO_STORAGEACCESS_P_H
#define KALDO_STORAGEACCESS_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Base for the records of StorageAccess subclasses; adds no state.
class StorageAccessPrivate : public DeviceInterfacePrivate
{
};
}

#endif
