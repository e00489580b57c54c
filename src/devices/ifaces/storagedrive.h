// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_STORAGEDRIVE_H
#define KALDO_IFACES_STORAGEDRIVE_H

#include <Kaldo/ifaces/block.h>
#include <Kaldo/storagedrive.h>

namespace Kaldo
{
namespace Ifaces
{
/**
 * A physical drive that holds media or volumes. Whether the drive is in use
 * is not asked of the backend: the frontend works it out from the drive's
 * children.
 */
class KALDOCORE_EXPORT StorageDrive : public virtual Block
{
public:
    ~StorageDrive() override;

    virtual Kaldo::StorageDrive::Bus bus() const = 0;
    virtual Kaldo::StorageDrive::DriveType driveType() const = 0;
    virtual bool isRemovable() const = 0;
    virtual bool isHotpluggable() const = 0;
    /** The size in bytes. */
    virtual qulonglong size() const = 0;
};
}
}

#endif
