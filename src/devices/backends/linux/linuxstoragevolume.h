// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXSTORAGEVOLUME_H
#define KALDO_BACKENDS_LINUX_LINUXSTORAGEVOLUME_H

#include "linuxblock.h"

#include <Kaldo/ifaces/storagevolume.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A partition, a whole-disk file system, a partition table or a disc. Base of the optical disc. */
class LinuxStorageVolume : public LinuxBlock, public virtual Kaldo::Ifaces::StorageVolume
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageVolume)

public:
    LinuxStorageVolume(DeviceState *state, QObject *device);
    ~LinuxStorageVolume() override;

    bool isIgnored() const override;
    Kaldo::StorageVolume::UsageType usage() const override;
    QString fsType() const override;
    QString label() const override;
    QString uuid() const override;
    qulonglong size() const override;
    QString encryptedContainerUdi() const override;
};
}
}
}

#endif
