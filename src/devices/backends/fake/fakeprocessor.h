// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEPROCESSOR_H
#define KALDO_BACKENDS_FAKE_FAKEPROCESSOR_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/processor.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** A processor read from the fake device's properties. */
class KALDOCORE_EXPORT FakeProcessor : public FakeDeviceInterface, public Kaldo::Ifaces::Processor
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Processor)

public:
    explicit FakeProcessor(FakeDevice *device);
    ~FakeProcessor() override;

public Q_SLOTS:
    int number() const override;
    int maxSpeed() const override;
    bool canChangeFrequency() const override;
    /** The flags of the words in "instructionSets", split at every comma; parts are compared as written. */
    Kaldo::Processor::InstructionSets instructionSets() const override;
};
}
}
}

#endif
