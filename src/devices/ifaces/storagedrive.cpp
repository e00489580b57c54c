// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storagedrive.h>

// Runs before the block contract's destructor, which it inherits virtually.
Kaldo::Ifaces::StorageDrive::~StorageDrive()
{
}
