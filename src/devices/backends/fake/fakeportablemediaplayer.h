// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEPORTABLEMEDIAPLAYER_H
#define KALDO_BACKENDS_FAKE_FAKEPORTABLEMEDIAPLAYER_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/portablemediaplayer.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** A portable media player read from the fake device's properties. */
class KALDOCORE_EXPORT FakePortableMediaPlayer : public FakeDeviceInterface, public virtual Kaldo::Ifaces::PortableMediaPlayer
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::PortableMediaPlayer)

public:
    explicit FakePortableMediaPlayer(FakeDevice *device);
    ~FakePortableMediaPlayer() override;

public Q_SLOTS:
    /** The list in "supportedProtocols": white space simplified, split at every comma, parts not trimmed. */
    QStringList supportedProtocols() const override;
    /** The list in "supportedDrivers", read like the protocols, whatever @p protocol. */
    QStringList supportedDrivers(QString protocol) const override;
    /** Always an invalid variant. */
    QVariant driverHandle(const QString &driver) const override;
};
}
}
}

#endif
