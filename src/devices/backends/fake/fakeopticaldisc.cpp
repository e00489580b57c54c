#include <Kaldo/backends/fake/fakeopticaldisc.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeOpticalDisc::FakeOpticalDisc(FakeDevice *device)
    : FakeVolume(device)
{
}

FakeOpticalDisc::~FakeOpticalDisc()
{
}

Kaldo::OpticalDisc::ContentTypes FakeOpticalDisc::availableContent() const
{
    // No word stands for VideoBluRay: the fake backend cannot report it.
    static const Word<Kaldo::OpticalDisc::ContentType> words[] = {
        {"audio", Kaldo::OpticalDisc::Audio},
        {"data", Kaldo::OpticalDisc::Data},
        {"vcd", Kaldo::OpticalDisc::VideoCd},
        {"svcd", Kaldo::OpticalDisc::SuperVideoCd},
        {"videodvd", Kaldo::OpticalDisc::VideoDvd},
    };
    return readWordFlags<Kaldo::OpticalDisc::ContentTypes>(QStringLiteral("availableContent"), SplitAsWritten, words);
}

Kaldo::OpticalDisc::DiscType FakeOpticalDisc::discType() const
{
    static const Word<Kaldo::OpticalDisc::DiscType> words[] = {
        {"cd_rom", Kaldo::OpticalDisc::CdRom},
        {"cd_r", Kaldo::OpticalDisc::CdRecordable},
        {"cd_rw", Kaldo::OpticalDisc::CdRewritable},
        {"dvd_rom", Kaldo::OpticalDisc::DvdRom},
        {"dvd_ram", Kaldo::OpticalDisc::DvdRam},
        {"dvd_r", Kaldo::OpticalDisc::DvdRecordable},
        {"dvd_rw", Kaldo::OpticalDisc::DvdRewritable},
        {"dvd_plus_r", Kaldo::OpticalDisc::DvdPlusRecordable},
        {"dvd_plus_rw", Kaldo::OpticalDisc::DvdPlusRewritable},
        {"dvd_plus_r_dl", Kaldo::OpticalDisc::DvdPlusRecordableDuallayer},
        {"dvd_plus_rw_dl", Kaldo::OpticalDisc::DvdPlusRewritableDuallayer},
        {"bd_rom", Kaldo::OpticalDisc::BluRayRom},
        {"bd_r", Kaldo::OpticalDisc::BluRayRecordable},
        {"bd_re", Kaldo::OpticalDisc::BluRayRewritable},
        {"hddvd_rom", Kaldo::OpticalDisc::HdDvdRom},
        {"hddvd_r", Kaldo::OpticalDisc::HdDvdRecordable},
        {"hddvd_rw", Kaldo::OpticalDisc::HdDvdRewritable},
    };
    return readWord(QStringLiteral("discType"), words, Kaldo::OpticalDisc::UnknownDiscType);
}

bool FakeOpticalDisc::isAppendable() const
{
    return readBool(QStringLiteral("isAppendable"));
}

bool FakeOpticalDisc::isBlank() const
{
    return readBool(QStringLiteral("isBlank"));
}

bool FakeOpticalDisc::isRewritable() const
{
    return readBool(QStringLiteral("isRewritable"));
}

qulonglong FakeOpticalDisc::capacity() const
{
    return readULongLong(QStringLiteral("capacity"));
}
}
}
}
