// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXPROCESSOR_H
#define KALDO_BACKENDS_LINUX_LINUXPROCESSOR_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/processor.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** One processor (core), after cpufreq and /proc/cpuinfo. */
class LinuxProcessor : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::Processor
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Processor)

public:
    LinuxProcessor(DeviceState *state, QObject *device);
    ~LinuxProcessor() override;

    // Taken from the kernel's name: cpu3 gives 3.
    int number() const override;
    // In MHz: cpufreq's maximum in kHz divided by 1000, so 3600000 gives 3600; without it,
    // cpuinfo's "cpu MHz", rounded.
    int maxSpeed() const override;
    // Needs both cpufreq limits, with the minimum below the maximum.
    bool canChangeFrequency() const override;
    Kaldo::Processor::InstructionSets instructionSets() const override;
};
}
}
}

#endif
