// SPDX-License-Identifier: MIT
#include "devicestate.h"

#include "storageactions.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
DeviceState::DeviceState(const DeviceData &data, StorageActions *actions)
    : m_data(data)
    , m_actions(actions)
{
}

DeviceState::~DeviceState()
{
}

void DeviceState::setData(const DeviceData &data)
{
    const DeviceData before = m_data;
    m_data = data;
    emit changed(before);
}

void DeviceState::pressEject()
{
    emit ejectPressed();
}

bool DeviceState::perform(Action action)
{
    return m_actions && m_actions->start(this, action);
}

void DeviceState::requested(Action action)
{
    emit actionRequested(action);
}

void DeviceState::finish(Action action, Kaldo::ErrorType error, const QVariant &errorData)
{
    emit actionDone(action, error, errorData);
}
}
}
}
