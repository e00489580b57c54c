// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storagevolume.h>

// Runs before the block contract's destructor, and after a disc's.
Kaldo::Ifaces::StorageVolume::~StorageVolume()
{
}
