// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_OPTICALDISC_H
#define KALDO_IFACES_OPTICALDISC_H

#include <Kaldo/ifaces/storagevolume.h>
#include <Kaldo/opticaldisc.h>

namespace Kaldo
{
namespace Ifaces
{
/** A disc in an optical drive. */
class KALDOCORE_EXPORT OpticalDisc : public virtual StorageVolume
{
public:
    // An implementation must also answer the pure virtuals of the volume and block contracts,
    // since a disc inherits both.
    ~OpticalDisc() override;

    virtual Kaldo::OpticalDisc::ContentTypes availableContent() const = 0;
    // Gives a single type, whereas availableContent() can describe several kinds of content at
    // once.
    virtual Kaldo::OpticalDisc::DiscType discType() const = 0;
    virtual bool isAppendable() const = 0;
    virtual bool isBlank() const = 0;
    virtual bool isRewritable() const = 0;
    /** The capacity in bytes. */
    virtual qulonglong capacity() const = 0;
};
}
}

#endif
