// SPDX-License-Identifier: MIT
#ifndef KALDO_STORAGEDRIVE_P_H
#define KALDO_STORAGEDRIVE_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state to its base; subclass records derive from it.
class StorageDrivePrivate : public DeviceInterfacePrivate
{
};
}

#endif
