// SPDX-License-Identifier: MIT
#include "linuxnetworkshare.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Answers from the share part of the mapped data on each call; mapShares() makes both values from
// the share's mount entry.
LinuxNetworkShare::LinuxNetworkShare(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
}

LinuxNetworkShare::~LinuxNetworkShare()
{
}

Kaldo::NetworkShare::ShareType LinuxNetworkShare::type() const
{
    return data().share.type;
}

QUrl LinuxNetworkShare::url() const
{
    return data().share.url;
}
}
}
}
