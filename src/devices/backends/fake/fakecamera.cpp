#include <Kaldo/backends/fake/fakecamera.h>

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
    return QStringList(readString(QStringLiteral("accessMethod")));
}

QStringList FakeCamera::supportedDrivers(QString protocol) const
{
    Q_UNUSED(protocol)
    if (readBool(QStringLiteral("gphotoSupport"))) {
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
