// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/camera.h>

Kaldo::Ifaces::Camera::~Camera()
{
}
