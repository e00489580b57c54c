// SPDX-License-Identifier: MIT
#include "linuxstorageaccess.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxStorageAccess::LinuxStorageAccess(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
    connect(state, &DeviceState::changed, this, &LinuxStorageAccess::onChanged);
    connect(state, &DeviceState::actionRequested, this, [this](DeviceState::Action action) {
        if (action == DeviceState::Setup) {
            emit setupRequested(udi());
        } else if (action == DeviceState::Teardown) {
            emit teardownRequested(udi());
        }
    });
    connect(state, &DeviceState::actionDone, this, [this](DeviceState::Action action, Kaldo::ErrorType error, const QVariant &errorData) {
        if (action == DeviceState::Setup) {
            emit setupDone(error, errorData, udi());
        } else if (action == DeviceState::Teardown) {
            emit teardownDone(error, errorData, udi());
        }
    });
}

LinuxStorageAccess::~LinuxStorageAccess()
{
}

bool LinuxStorageAccess::isAccessible() const
{
    return data().access.accessible;
}

QString LinuxStorageAccess::filePath() const
{
    return data().access.filePath;
}

bool LinuxStorageAccess::isIgnored() const
{
    return data().access.ignored;
}

bool LinuxStorageAccess::isEncrypted() const
{
    return data().access.encrypted;
}

bool LinuxStorageAccess::setup()
{
    return state() && state()->perform(DeviceState::Setup);
}

bool LinuxStorageAccess::teardown()
{
    return state() && state()->perform(DeviceState::Teardown);
}

void LinuxStorageAccess::onChanged(const DeviceData &before)
{
    const AccessData &now = data().access;
    if (now.accessible != before.access.accessible) {
        emit accessibilityChanged(now.accessible, udi());
    }
}
}
}
}
