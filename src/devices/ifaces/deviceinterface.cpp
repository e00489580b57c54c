// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/deviceinterface.h>

// Virtual at the root, so deletion through any contract is complete.
Kaldo::Ifaces::DeviceInterface::~DeviceInterface()
{
}
