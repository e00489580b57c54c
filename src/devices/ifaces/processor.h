// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_PROCESSOR_H
#define KALDO_IFACES_PROCESSOR_H

#include <Kaldo/ifaces/deviceinterface.h>
#include <Kaldo/processor.h>

namespace Kaldo
{
namespace Ifaces
{
/** The contract of a backend processor object. */
class KALDOCORE_EXPORT Processor : public virtual DeviceInterface
{
public:
    ~Processor() override;

    // This and the getters below have no matching change signals in the contract, so a caller that
    // wants a current value has to ask again.
    virtual int number() const = 0;
    virtual int maxSpeed() const = 0;
    virtual bool canChangeFrequency() const = 0;
    virtual Kaldo::Processor::InstructionSets instructionSets() const = 0;
};
}
}

#endif
