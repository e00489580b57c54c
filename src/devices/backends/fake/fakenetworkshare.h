// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKENETWORKSHARE_H
#define KALDO_BACKENDS_FAKE_FAKENETWORKSHARE_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/networkshare.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A network share read from the fake device's properties. Unlike the other
 * fake classes its operations are not slots: they cannot be called by name.
 */
class KALDOCORE_EXPORT FakeNetworkShare : public FakeDeviceInterface, public Kaldo::Ifaces::NetworkShare
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::NetworkShare)

public:
    explicit FakeNetworkShare(FakeDevice *device);
    ~FakeNetworkShare() override;

    /** The share type of the word in "type" ("nfs", "cifs", "smb3"); Unknown for any other text. */
    Kaldo::NetworkShare::ShareType type() const override;
    /** The text of "url", parsed tolerantly. */
    QUrl url() const override;
};
}
}
}

#endif
