// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storageaccess.h>

// Out of line, so the library holds the contract's vtable.
Kaldo::Ifaces::StorageAccess::~StorageAccess()
{
}
