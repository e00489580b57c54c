// SPDX-License-Identifier: MIT
#include "devicestate.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
DeviceState::DeviceState(const DeviceData &data)
    : m_data(data)
{
}

DeviceState::~DeviceState()
{
}

void DeviceState::setData(const DeviceData &data)
{
    // Copied before the assignment, as the signal carries the old values while data() already
    // gives the new ones to its receivers.
    const DeviceData before = m_data;
    m_data = data;
    emit changed(before);
}

void DeviceState::pressEject()
{
    emit ejectPressed();
}
}
}
}
