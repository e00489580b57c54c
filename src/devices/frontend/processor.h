// SPDX-License-Identifier: MIT
#ifndef KALDO_PROCESSOR_H
#define KALDO_PROCESSOR_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QFlags>

namespace Kaldo
{
class ProcessorPrivate;

/**
 * One processor (core) of the machine: its index, its maximum clock speed,
 * whether its frequency can change and its instruction set extensions.
 * Without a backend it answers 0, false and the empty set.
 */
class KALDOCORE_EXPORT Processor : public DeviceInterface
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(Processor)
    Q_PROPERTY(int number READ number)
    Q_PROPERTY(qulonglong maxSpeed READ maxSpeed)
    Q_PROPERTY(bool canChangeFrequency READ canChangeFrequency)
    Q_PROPERTY(InstructionSets instructionSets READ instructionSets)

public:
    enum InstructionSet {
        NoExtensions = 0x0,
        IntelMmx = 0x1,
        IntelSse = 0x2,
        IntelSse2 = 0x4,
        IntelSse3 = 0x8,
        IntelSsse3 = 0x80,
        IntelSse4 = 0x10,
        IntelSse41 = 0x10,
        IntelSse42 = 0x100,
        Amd3DNow = 0x20,
        AltiVec = 0x40,
    };
    Q_ENUM(InstructionSet)
    Q_DECLARE_FLAGS(InstructionSets, InstructionSet)
    Q_FLAG(InstructionSets)

    ~Processor() override;

    static Type interfaceType()
    {
        return DeviceInterface::Processor;
    }

    /** The index of the processor in the machine. */
    int number() const;
    /**
     * The maximum speed as the backend reports it. The property of the same
     * name is unsigned and 64 bits wide: a negative value reads through it
     * sign-extended (-1 as the largest unsigned 64-bit value).
     */
    int maxSpeed() const;
    bool canChangeFrequency() const;
    InstructionSets instructionSets() const;

private:
    explicit Processor(QObject *backendObject);
    friend class DevicePrivate;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Kaldo::Processor::InstructionSets)

#endif
