// SPDX-License-Identifier: MIT
#ifndef KALDO_BATTERY_P_H
#define KALDO_BATTERY_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state to DeviceInterfacePrivate; Battery's constructor creates it.
class BatteryPrivate : public DeviceInterfacePrivate
{
};
}

#endif
