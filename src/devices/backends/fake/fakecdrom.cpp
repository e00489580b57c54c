// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "fakekey_p.h"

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
    return Kaldo::OpticalDrive::MediumTypes(QFlag(OpticalDriveKeys::supportedMedia.readWordFlags(owningDevice())));
}

int FakeCdrom::readSpeed() const
{
    return OpticalDriveKeys::readSpeed.readInt(owningDevice());
}

int FakeCdrom::writeSpeed() const
{
    return OpticalDriveKeys::writeSpeed.readInt(owningDevice());
}

QList<int> FakeCdrom::writeSpeeds() const
{
    return OpticalDriveKeys::writeSpeeds.readNumbers(owningDevice());
}

bool FakeCdrom::eject()
{
    return false;
}
}
}
}
