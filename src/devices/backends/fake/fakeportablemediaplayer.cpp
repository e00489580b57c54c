#include <Kaldo/backends/fake/fakeportablemediaplayer.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakePortableMediaPlayer::FakePortableMediaPlayer(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakePortableMediaPlayer::~FakePortableMediaPlayer()
{
}

QStringList FakePortableMediaPlayer::supportedProtocols() const
{
    return readList(QStringLiteral("supportedProtocols"), SimplifyThenSplit);
}

QStringList FakePortableMediaPlayer::supportedDrivers(QString protocol) const
{
    Q_UNUSED(protocol)
    return readList(QStringLiteral("supportedDrivers"), SimplifyThenSplit);
}

QVariant FakePortableMediaPlayer::driverHandle(const QString &driver) const
{
    Q_UNUSED(driver)
    return QVariant();
}
}
}
}
