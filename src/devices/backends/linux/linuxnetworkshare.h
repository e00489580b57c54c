// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXNETWORKSHARE_H
#define KALDO_BACKENDS_LINUX_LINUXNETWORKSHARE_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/networkshare.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A mounted NFS, CIFS or SMB3 share. */
class LinuxNetworkShare : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::NetworkShare
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::NetworkShare)

public:
    LinuxNetworkShare(DeviceState *state, QObject *device);
    ~LinuxNetworkShare() override;

    Kaldo::NetworkShare::ShareType type() const override;
    QUrl url() const override;
};
}
}
}

#endif
