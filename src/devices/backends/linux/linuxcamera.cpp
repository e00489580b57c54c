// SPDX-License-Identifier: MIT
#include "linuxcamera.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxCamera::LinuxCamera(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
}

LinuxCamera::~LinuxCamera()
{
}

QStringList LinuxCamera::supportedProtocols() const
{
    return data().camera.protocols;
}

// libgphoto2 handles the camera whatever protocol it speaks.
QStringList LinuxCamera::supportedDrivers(QString protocol) const
{
    // The reference avoids copying the camera's data and is used only within this call.
    const MediaDeviceData &camera = data().camera;
    // The test groups as (empty or listed) ? drivers : none. An empty protocol therefore means no
    // filter, and one the camera does not list gives an empty list.
    return protocol.isEmpty() || camera.protocols.contains(protocol) ? camera.drivers : QStringList();
}

QVariant LinuxCamera::driverHandle(const QString &driver) const
{
    const MediaDeviceData &camera = data().camera;
    return driver == camera.handleDriver ? camera.handle : QVariant();
}
}
}
}
