// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKESTORAGE_H
#define KALDO_BACKENDS_FAKE_FAKESTORAGE_H

#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/ifaces/storagedrive.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A fake storage drive, from the keys "bus", "driveType", "isRemovable",
 * "isHotpluggable" and "size", plus the block keys. Base of the fake optical drive.
 */
class KALDOCORE_EXPORT FakeStorage : public FakeBlock, public virtual Kaldo::Ifaces::StorageDrive
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageDrive)

public:
    explicit FakeStorage(FakeDevice *device);
    ~FakeStorage() override;

public Q_SLOTS:
    /** The word of "bus" ("ide", "usb", "ieee1394", "scsi", "sata"); Platform for any other text. */
    Kaldo::StorageDrive::Bus bus() const override;
    /** The word of "driveType" ("disk", "cdrom", "floppy", ...); HardDisk for any other text. */
    Kaldo::StorageDrive::DriveType driveType() const override;
    bool isRemovable() const override;
    bool isHotpluggable() const override;
    qulonglong size() const override;
};
}
}
}

#endif
