// SPDX-License-Identifier: MIT
#include "linuxdeviceinterface.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxDeviceInterface::LinuxDeviceInterface(DeviceState *state, QObject *device)
    : QObject(device)
    , m_state(state)
{
}

LinuxDeviceInterface::~LinuxDeviceInterface()
{
}

const DeviceData &LinuxDeviceInterface::data() const
{
    static const DeviceData gone;
    // The QPointer clears itself when the state is deleted, which is what switches later calls to
    // the defaults.
    return m_state ? m_state->data() : gone;
}

DeviceState *LinuxDeviceInterface::state() const
{
    // Null once the state is deleted, so test it before use.
    return m_state;
}

QString LinuxDeviceInterface::udi() const
{
    return data().udi;
}
}
}
}
