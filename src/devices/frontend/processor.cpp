// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/processor.h>
#include <Kaldo/processor.h>

#include "processor_p.h"

namespace Kaldo
{
// Passes each processor query to the backend object through Ifaces::Processor, with 0, false or
// the empty set as the answer without one.
Processor::Processor(QObject *backendObject)
    : DeviceInterface(*new ProcessorPrivate, backendObject)
{
}

Processor::~Processor()
{
}

int Processor::number() const
{
    KALDO_FORWARD(Ifaces::Processor, 0, number());
}

int Processor::maxSpeed() const
{
    KALDO_FORWARD(Ifaces::Processor, 0, maxSpeed());
}

bool Processor::canChangeFrequency() const
{
    KALDO_FORWARD(Ifaces::Processor, false, canChangeFrequency());
}

Processor::InstructionSets Processor::instructionSets() const
{
    // NoExtensions is 0 and converts to an empty flag set, so a test for any one extension fails.
    KALDO_FORWARD(Ifaces::Processor, NoExtensions, instructionSets());
}
}
