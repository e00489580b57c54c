// SPDX-License-Identifier: MIT
#ifndef KALDO_GENERICINTERFACE_P_H
#define KALDO_GENERICINTERFACE_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state to the base, which holds the backend object.
class GenericInterfacePrivate : public DeviceInterfacePrivate
{
};
}

#endif
