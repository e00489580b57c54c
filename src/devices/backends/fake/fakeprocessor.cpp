// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeprocessor.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Answers each processor query by applying one key descriptor to the owning device, with no state
// kept in this class.
FakeProcessor::FakeProcessor(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeProcessor::~FakeProcessor()
{
}

int FakeProcessor::number() const
{
    return ProcessorKeys::number.readInt(owningDevice());
}

int FakeProcessor::maxSpeed() const
{
    return ProcessorKeys::maxSpeed.readInt(owningDevice());
}

bool FakeProcessor::canChangeFrequency() const
{
    return ProcessorKeys::canChangeFrequency.readBool(owningDevice());
}

Kaldo::Processor::InstructionSets FakeProcessor::instructionSets() const
{
    // Words that match are ORed together and the others add nothing: "mmx,foo,sse2" gives IntelMmx
    // and IntelSse2.
    return Kaldo::Processor::InstructionSets(QFlag(ProcessorKeys::instructionSets.readWordFlags(owningDevice())));
}
}
}
}
