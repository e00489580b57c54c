// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakenetworkshare.h>

#include "fakekey_p.h"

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
    // The cast is unchecked, so the numbers that readWord() gives for this key must match the
    // values of ShareType.
    return Kaldo::NetworkShare::ShareType(NetworkShareKeys::type.readWord(owningDevice()));
}

QUrl FakeNetworkShare::url() const
{
    // Asks the owning device on each call; no copy is kept here.
    return NetworkShareKeys::url.readUrl(owningDevice());
}
}
}
}
