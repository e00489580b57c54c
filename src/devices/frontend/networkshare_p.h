// SPDX-License-Identifier: MIT
#ifndef KALDO_NETWORKSHARE_P_H
#define KALDO_NETWORKSHARE_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state of its own to the base record.
class NetworkSharePrivate : public DeviceInterfacePrivate
{
};
}

#endif
