#include <Kaldo/backends/fake/fakestorage.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeStorage::FakeStorage(FakeDevice *device)
    : FakeBlock(device)
{
}

FakeStorage::~FakeStorage()
{
}

Kaldo::StorageDrive::Bus FakeStorage::bus() const
{
    static const Word<Kaldo::StorageDrive::Bus> words[] = {
        {"ide", Kaldo::StorageDrive::Ide},
        {"usb", Kaldo::StorageDrive::Usb},
        {"ieee1394", Kaldo::StorageDrive::Ieee1394},
        {"scsi", Kaldo::StorageDrive::Scsi},
        {"sata", Kaldo::StorageDrive::Sata},
    };
    return readWord(QStringLiteral("bus"), words, Kaldo::StorageDrive::Platform);
}

Kaldo::StorageDrive::DriveType FakeStorage::driveType() const
{
    // No word stands for Xd: the fake backend cannot report that drive type.
    static const Word<Kaldo::StorageDrive::DriveType> words[] = {
        {"disk", Kaldo::StorageDrive::HardDisk},
        {"cdrom", Kaldo::StorageDrive::CdromDrive},
        {"floppy", Kaldo::StorageDrive::Floppy},
        {"tape", Kaldo::StorageDrive::Tape},
        {"compact_flash", Kaldo::StorageDrive::CompactFlash},
        {"memory_stick", Kaldo::StorageDrive::MemoryStick},
        {"smart_media", Kaldo::StorageDrive::SmartMedia},
        {"sd_mmc", Kaldo::StorageDrive::SdMmc},
    };
    return readWord(QStringLiteral("driveType"), words, Kaldo::StorageDrive::HardDisk);
}

bool FakeStorage::isRemovable() const
{
    return readBool(QStringLiteral("isRemovable"));
}

bool FakeStorage::isHotpluggable() const
{
    return readBool(QStringLiteral("isHotpluggable"));
}

qulonglong FakeStorage::size() const
{
    return readULongLong(QStringLiteral("size"));
}
}
}
}
