// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeopticaldisc.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Answers each disc query by handing the owning device to the matching key descriptor, which does
// the reading and converting; the class keeps no state of its own, and the volume queries are left
// to its base.
FakeOpticalDisc::FakeOpticalDisc(FakeDevice *device)
    : FakeVolume(device)
{
}

FakeOpticalDisc::~FakeOpticalDisc()
{
}

Kaldo::OpticalDisc::ContentTypes FakeOpticalDisc::availableContent() const
{
    // The matching words are ORed into one integer, which QFlag carries into the typed set;
    // "audio, data" gives Audio only, because the part " data" matches no word.
    return Kaldo::OpticalDisc::ContentTypes(QFlag(OpticalDiscKeys::availableContent.readWordFlags(owningDevice())));
}

Kaldo::OpticalDisc::DiscType FakeOpticalDisc::discType() const
{
    return Kaldo::OpticalDisc::DiscType(OpticalDiscKeys::discType.readWord(owningDevice()));
}

bool FakeOpticalDisc::isAppendable() const
{
    return OpticalDiscKeys::isAppendable.readBool(owningDevice());
}

bool FakeOpticalDisc::isBlank() const
{
    return OpticalDiscKeys::isBlank.readBool(owningDevice());
}

bool FakeOpticalDisc::isRewritable() const
{
    return OpticalDiscKeys::isRewritable.readBool(owningDevice());
}

qulonglong FakeOpticalDisc::capacity() const
{
    return OpticalDiscKeys::capacity.readULongLong(owningDevice());
}
}
}
}
