#include <Kaldo/backends/fake/fakeprocessor.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeProcessor::FakeProcessor(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeProcessor::~FakeProcessor()
{
}

int FakeProcessor::number() const
{
    return readInt(QStringLiteral("number"));
}

int FakeProcessor::maxSpeed() const
{
    return readInt(QStringLiteral("maxSpeed"));
}

bool FakeProcessor::canChangeFrequency() const
{
    return readBool(QStringLiteral("canChangeFrequency"));
}

Kaldo::Processor::InstructionSets FakeProcessor::instructionSets() const
{
    // No word stands for IntelSsse3 or IntelSse42; "sse4" is IntelSse41 too.
    static const Word<Kaldo::Processor::InstructionSet> words[] = {
        {"mmx", Kaldo::Processor::IntelMmx},
        {"sse", Kaldo::Processor::IntelSse},
        {"sse2", Kaldo::Processor::IntelSse2},
        {"sse3", Kaldo::Processor::IntelSse3},
        {"sse4", Kaldo::Processor::IntelSse4},
        {"3dnow", Kaldo::Processor::Amd3DNow},
        {"altivec", Kaldo::Processor::AltiVec},
    };
    return readWordFlags<Kaldo::Processor::InstructionSets>(QStringLiteral("instructionSets"), SplitAsWritten, words);
}
}
}
}
