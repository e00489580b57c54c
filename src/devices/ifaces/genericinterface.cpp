// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/genericinterface.h>

// Declared virtual here itself, since this contract has no base.
Kaldo::Ifaces::GenericInterface::~GenericInterface()
{
}
