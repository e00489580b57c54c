// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storagepaths.h>

// Virtual, so an implementation is destroyed fully through this extension.
Kaldo::Ifaces::StoragePaths::~StoragePaths()
{
}
