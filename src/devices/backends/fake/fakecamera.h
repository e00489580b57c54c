// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKECAMERA_H
#define KALDO_BACKENDS_FAKE_FAKECAMERA_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/camera.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** A camera read from the fake device's properties. */
class KALDOCORE_EXPORT FakeCamera : public FakeDeviceInterface, public virtual Kaldo::Ifaces::Camera
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Camera)

public:
    explicit FakeCamera(FakeDevice *device);
    ~FakeCamera() override;

public Q_SLOTS:
    /** One protocol: the text of "accessMethod" (an empty one when the key is absent). */
    QStringList supportedProtocols() const override;
    /** "gphoto" when "gphotoSupport" is true, else nothing, whatever @p protocol. */
    QStringList supportedDrivers(QString protocol) const override;
    /** Always an invalid variant. */
    QVariant driverHandle(const QString &driver) const override;
};
}
}
}

#endif
