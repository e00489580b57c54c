// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/reusabledevices.h>

// Virtual, because the extension is a separate base beside the manager.
Kaldo::Ifaces::ReusableDevices::~ReusableDevices()
{
}
