// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEVOLUME_H
#define KALDO_BACKENDS_FAKE_FAKEVOLUME_H

#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/ifaces/storagevolume.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A fake storage volume, from the keys "isIgnored", "usage", "fsType",
 * "label", "uuid" and "size", plus the block keys. Base of the fake optical disc.
 */
class KALDOCORE_EXPORT FakeVolume : public FakeBlock, public virtual Kaldo::Ifaces::StorageVolume
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageVolume)

public:
    explicit FakeVolume(FakeDevice *device);
    ~FakeVolume() override;

public Q_SLOTS:
    bool isIgnored() const override;
    /** The word of "usage" ("filesystem", "partitiontable", "raid", "unused"); Other for any other text. */
    Kaldo::StorageVolume::UsageType usage() const override;
    QString fsType() const override;
    QString label() const override;
    /** "uuid" as written; the public class lower-cases it. */
    QString uuid() const override;
    qulonglong size() const override;
    /** Always empty: fake volumes are never unlocked from a container. */
    QString encryptedContainerUdi() const override;
};
}
}
}

#endif
