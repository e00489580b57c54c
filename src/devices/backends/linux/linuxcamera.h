// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXCAMERA_H
#define KALDO_BACKENDS_LINUX_LINUXCAMERA_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/camera.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A camera that libgphoto2 knows (udev's ID_GPHOTO2). */
class LinuxCamera : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::Camera
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Camera)

public:
    // The device owns the new object through QObject parentage; the state is only watched, never
    // deleted here.
    LinuxCamera(DeviceState *state, QObject *device);
    ~LinuxCamera() override;

    QStringList supportedProtocols() const override;
    QStringList supportedDrivers(QString protocol) const override;
    // Gives an invalid QVariant unless the name equals the handle's driver exactly, so a caller
    // tests isValid() first.
    QVariant driverHandle(const QString &driver) const override;
};
}
}
}

#endif
