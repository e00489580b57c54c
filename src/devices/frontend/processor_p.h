// SPDX-License-Identifier: MIT
#ifndef KALDO_PROCESSOR_P_H
#define KALDO_PROCESSOR_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state of its own to the base record.
class ProcessorPrivate : public DeviceInterfacePrivate
{
};
}

#endif
