// SPDX-License-Identifier: MIT
#include "linuxblock.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxBlock::LinuxBlock(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
}

LinuxBlock::~LinuxBlock()
{
}

// Returns its own copy of the number, like its siblings, so what a caller holds stays put when the
// state changes.
int LinuxBlock::deviceMajor() const
{
    return data().block.major;
}

int LinuxBlock::deviceMinor() const
{
    return data().block.minor;
}

QString LinuxBlock::device() const
{
    return data().block.device;
}
}
}
}
