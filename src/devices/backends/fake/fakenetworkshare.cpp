#include <Kaldo/backends/fake/fakenetworkshare.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeNetworkShare::FakeNetworkShare(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeNetworkShare::~FakeNetworkShare()
{
}

Kaldo::NetworkShare::ShareType FakeNetworkShare::type() const
{
    static const Word<Kaldo::NetworkShare::ShareType> shareTypes[] = {
        {"nfs", Kaldo::NetworkShare::Nfs},
        {"cifs", Kaldo::NetworkShare::Cifs},
        {"smb3", Kaldo::NetworkShare::Smb3},
    };
    return readWord(QStringLiteral("type"), shareTypes, Kaldo::NetworkShare::Unknown);
}

QUrl FakeNetworkShare::url() const
{
    return QUrl(readString(QStringLiteral("url")), QUrl::TolerantMode);
}
}
}
}
