// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/backendfactory.h>

// Virtual, so deleting through the factory contract destroys the plug-in's object fully.
Kaldo::Ifaces::BackendFactory::~BackendFactory()
{
}
