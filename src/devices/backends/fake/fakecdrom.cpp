// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakecdrom.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "fakecdrom_p.h"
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
    // QFlag lets MediumTypes take several media combined as raw bits.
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
    if (!OpticalDriveKeys::eject.askedBy(owningDevice()) || owningDevice()->isBroken()) {
        return false;
    }
    return startAction(FakeDevice::Eject);
}

void FakeCdrom::announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData)
{
    if (action == FakeDevice::Eject && done) {
        emit ejectDone(error, errorData, owningDevice()->udi());
    }
}

FakeEjectingCdrom::FakeEjectingCdrom(FakeDevice *device)
    : FakeCdrom(device)
{
}

FakeEjectingCdrom::~FakeEjectingCdrom()
{
}

void FakeEjectingCdrom::announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData)
{
    if (action == FakeDevice::Eject && !done) {
        emit ejectRequested(owningDevice()->udi());
    } else {
        FakeCdrom::announceAction(action, done, error, errorData);
    }
}
}
}
}
