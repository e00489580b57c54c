// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXOPTICALDISC_H
#define KALDO_BACKENDS_LINUX_LINUXOPTICALDISC_H

#include "linuxstoragevolume.h"

#include <Kaldo/ifaces/opticaldisc.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** The disc in an optical drive. */
class LinuxOpticalDisc : public LinuxStorageVolume, public virtual Kaldo::Ifaces::OpticalDisc
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::OpticalDisc)

public:
    LinuxOpticalDisc(DeviceState *state, QObject *device);
    ~LinuxOpticalDisc() override;

    Kaldo::OpticalDisc::ContentTypes availableContent() const override;
    Kaldo::OpticalDisc::DiscType discType() const override;
    bool isAppendable() const override;
    // Comes from the same media state as isAppendable(), so at most one of the two is true.
    bool isBlank() const override;
    // Follows from discType() being one of the rewritable kinds, DVD-RAM among them.
    bool isRewritable() const override;
    // The volume's size in bytes: 512 times its sector count, or 0 when that is unknown.
    qulonglong capacity() const override;
};
}
}
}

#endif
