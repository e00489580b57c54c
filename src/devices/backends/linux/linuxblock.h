// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXBLOCK_H
#define KALDO_BACKENDS_LINUX_LINUXBLOCK_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/block.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** The device numbers and node of a block device. Base of the drive and the volume. */
class LinuxBlock : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::Block
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Block)

public:
    LinuxBlock(DeviceState *state, QObject *device);
    ~LinuxBlock() override;

    int deviceMajor() const override;
    int deviceMinor() const override;
    QString device() const override;
};
}
}
}

#endif
