// SPDX-License-Identifier: MIT
#ifndef KALDO_BLOCK_P_H
#define KALDO_BLOCK_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state to DeviceInterfacePrivate; Block's constructor creates it.
class BlockPrivate : public DeviceInterfacePrivate
{
};
}

#endif
