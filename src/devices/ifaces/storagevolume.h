// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_STORAGEVOLUME_H
#define KALDO_IFACES_STORAGEVOLUME_H

#include <Kaldo/ifaces/block.h>
#include <Kaldo/storagevolume.h>

namespace Kaldo
{
namespace Ifaces
{
/** A volume on a storage drive: a partition, a whole medium, a RAID member or an encrypted container. */
class KALDOCORE_EXPORT StorageVolume : public virtual Block
{
public:
    ~StorageVolume() override;

    virtual bool isIgnored() const = 0;
    virtual Kaldo::StorageVolume::UsageType usage() const = 0;
    virtual QString fsType() const = 0;
    virtual QString label() const = 0;
    virtual QString uuid() const = 0;
    /** The size in bytes. */
    virtual qulonglong size() const = 0;
    /** The UDI of the encrypted container this volume was unlocked from; empty when there is none. */
    virtual QString encryptedContainerUdi() const = 0;
};
}
}

#endif
