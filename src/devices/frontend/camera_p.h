// SPDX-License-Identifier: MIT
#ifndef KALDO_CAMERA_P_H
#define KALDO_CAMERA_P_H

#include "deviceinterface_p.h"

namespace Kaldo
{
// Adds no state to DeviceInterfacePrivate; Camera's constructor creates it.
class CameraPrivate : public DeviceInterfacePrivate
{
};
}

#endif
