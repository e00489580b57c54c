// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/opticaldisc.h>

// The inherited volume and block contracts are destroyed after this one.
Kaldo::Ifaces::OpticalDisc::~OpticalDisc()
{
}
