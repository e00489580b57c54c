#include <Kaldo/backends/fake/fakecdrom.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeCdrom::FakeCdrom(FakeDevice *device)
    : FakeStorage(device)
{
}

FakeCdrom::~FakeCdrom()
{
}

Kaldo::OpticalDrive::MediumTypes FakeCdrom::supportedMedia() const
{
    static const Word<Kaldo::OpticalDrive::MediumType> words[] = {
        {"cdr", Kaldo::OpticalDrive::Cdr},
        {"cdrw", Kaldo::OpticalDrive::Cdrw},
        {"dvd", Kaldo::OpticalDrive::Dvd},
        {"dvdr", Kaldo::OpticalDrive::Dvdr},
        {"dvdrw", Kaldo::OpticalDrive::Dvdrw},
        {"dvdram", Kaldo::OpticalDrive::Dvdram},
        {"dvdplusr", Kaldo::OpticalDrive::Dvdplusr},
        {"dvdplusrw", Kaldo::OpticalDrive::Dvdplusrw},
        {"dvdplusrdl", Kaldo::OpticalDrive::Dvdplusdl},
        {"dvdplusrwdl", Kaldo::OpticalDrive::Dvdplusdlrw},
        {"bd", Kaldo::OpticalDrive::Bd},
        {"bdr", Kaldo::OpticalDrive::Bdr},
        {"bdre", Kaldo::OpticalDrive::Bdre},
        {"hddvd", Kaldo::OpticalDrive::HdDvd},
        {"hddvdr", Kaldo::OpticalDrive::HdDvdr},
        {"hddvdrw", Kaldo::OpticalDrive::HdDvdrw},
    };
    return readWordFlags<Kaldo::OpticalDrive::MediumTypes>(QStringLiteral("supportedMedia"), SimplifyThenSplit, words);
}

int FakeCdrom::readSpeed() const
{
    return readInt(QStringLiteral("readSpeed"));
}

int FakeCdrom::writeSpeed() const
{
    return readInt(QStringLiteral("writeSpeed"));
}

QList<int> FakeCdrom::writeSpeeds() const
{
    QList<int> speeds;
    for (const QString &part : readList(QStringLiteral("writeSpeeds"), SimplifyThenSplit)) {
        // QString::toInt() checks the range: a number that does not fit reads as 0.
        speeds.append(part.toInt(nullptr, 10));
    }
    return speeds;
}

bool FakeCdrom::eject()
{
    return false;
}
}
}
}
