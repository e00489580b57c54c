// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecamera.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeCamera::FakeCamera(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeCamera::~FakeCamera()
{
}

QStringList FakeCamera::supportedProtocols() const
{
    // Holds one element even for an empty text, so isEmpty() on the list cannot reveal a missing
    // key.
    return QStringList(CameraKeys::accessMethod.readString(owningDevice()));
}

QStringList FakeCamera::supportedDrivers(QString protocol) const
{
    Q_UNUSED(protocol)
    if (CameraKeys::gphotoSupport.readBool(owningDevice())) {
        return QStringList(QStringLiteral("gphoto"));
    }
    return QStringList();
}

QVariant FakeCamera::driverHandle(const QString &driver) const
{
    Q_UNUSED(driver)
    return QVariant();
}
}
}
}
