// SPDX-License-Identifier: MIT
#include "linuxprocessor.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Hands out one processor's values as mapProcessor() stored them, so a call here reads no file of
// the system.
LinuxProcessor::LinuxProcessor(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
}

LinuxProcessor::~LinuxProcessor()
{
}

int LinuxProcessor::number() const
{
    return data().processor.number;
}

int LinuxProcessor::maxSpeed() const
{
    return data().processor.maxSpeed;
}

bool LinuxProcessor::canChangeFrequency() const
{
    return data().processor.canChangeFrequency;
}

Kaldo::Processor::InstructionSets LinuxProcessor::instructionSets() const
{
    // Taken from the mapping's context, not from this processor's own cpuinfo block.
    return data().processor.instructionSets;
}
}
}
}
