// SPDX-License-Identifier: MIT
#include <Kaldo/camera.h>
#include <Kaldo/ifaces/camera.h>

#include "camera_p.h"

namespace Kaldo
{
// Passes questions about protocols and drivers on to the backend's Ifaces::Camera, arguments
// unchanged; without a backend the lists are empty and the driver handle is an invalid QVariant.
Camera::Camera(QObject *backendObject)
    : DeviceInterface(*new CameraPrivate, backendObject)
{
}

Camera::~Camera()
{
}

QStringList Camera::supportedProtocols() const
{
    KALDO_FORWARD(Ifaces::Camera, QStringList(), supportedProtocols());
}

QStringList Camera::supportedDrivers(const QString &protocol) const
{
    KALDO_FORWARD(Ifaces::Camera, QStringList(), supportedDrivers(protocol));
}

QVariant Camera::driverHandle(const QString &driver) const
{
    KALDO_FORWARD(Ifaces::Camera, QVariant(), driverHandle(driver));
}
}
