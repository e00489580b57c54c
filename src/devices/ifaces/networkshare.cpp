// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/networkshare.h>

// Defined out of line, giving the vtable one home here.
Kaldo::Ifaces::NetworkShare::~NetworkShare()
{
}
