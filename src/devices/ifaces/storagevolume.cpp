/*
 * Defines the volume interface's destructor out of line, its only implemented member.
 */
#include <Kaldo/ifaces/storagevolume.h>

Kaldo::Ifaces::StorageVolume::~StorageVolume()
{
}
