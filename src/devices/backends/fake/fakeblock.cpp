#include <Kaldo/backends/fake/fakeblock.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeBlock::FakeBlock(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeBlock::~FakeBlock()
{
}

int FakeBlock::deviceMajor() const
{
    return readInt(QStringLiteral("major"));
}

int FakeBlock::deviceMinor() const
{
    return readInt(QStringLiteral("minor"));
}

QString FakeBlock::device() const
{
    return readString(QStringLiteral("device"));
}
}
}
}
