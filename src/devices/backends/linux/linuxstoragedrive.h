// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXSTORAGEDRIVE_H
#define KALDO_BACKENDS_LINUX_LINUXSTORAGEDRIVE_H

#include "linuxblock.h"

#include <Kaldo/ifaces/storagedrive.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A disk, card reader slot or optical drive. Base of the optical drive. */
class LinuxStorageDrive : public LinuxBlock, public virtual Kaldo::Ifaces::StorageDrive
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageDrive)

public:
    LinuxStorageDrive(DeviceState *state, QObject *device);
    ~LinuxStorageDrive() override;

    Kaldo::StorageDrive::Bus bus() const override;
    Kaldo::StorageDrive::DriveType driveType() const override;
    bool isRemovable() const override;
    bool isHotpluggable() const override;
    qulonglong size() const override;
};
}
}
}

#endif
