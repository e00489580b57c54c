// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEBLOCK_H
#define KALDO_BACKENDS_FAKE_FAKEBLOCK_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/block.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * The block device numbers and node of a fake device, from its keys
 * "major", "minor" and "device". Base of the fake storage drive and volume.
 */
class KALDOCORE_EXPORT FakeBlock : public FakeDeviceInterface, public virtual Kaldo::Ifaces::Block
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Block)

public:
    explicit FakeBlock(FakeDevice *device);
    ~FakeBlock() override;

public Q_SLOTS:
    int deviceMajor() const override;
    int deviceMinor() const override;
    QString device() const override;
};
}
}
}

#endif
