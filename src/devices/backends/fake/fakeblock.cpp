// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakeblock.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "fakekey_p.h"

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
    return BlockKeys::deviceMajor.readInt(owningDevice());
}

int FakeBlock::deviceMinor() const
{
    return BlockKeys::deviceMinor.readInt(owningDevice());
}

QString FakeBlock::device() const
{
    return BlockKeys::device.readString(owningDevice());
}
}
}
}
