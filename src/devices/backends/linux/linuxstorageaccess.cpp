// SPDX-License-Identifier: MIT
#include "linuxstorageaccess.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Serves the mount state of a volume or share and turns its changes into signals. Both setup() and
// teardown() go through start(), which hands the mapped data to the storage actions, announces the
// request and reports the outcome when the action is done. A change of accessibility is told
// separately, by onChanged().
LinuxStorageAccess::LinuxStorageAccess(DeviceState *state, StorageActions *actions, QObject *device)
    : LinuxDeviceInterface(state, device)
    , m_actions(actions)
{
    connect(state, &DeviceState::changed, this, &LinuxStorageAccess::onChanged);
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
    return start(StorageAction::Setup);
}

bool LinuxStorageAccess::teardown()
{
    return start(StorageAction::Teardown);
}

bool LinuxStorageAccess::start(StorageAction::Kind kind)
{
    StorageAction *action = state() && m_actions ? m_actions->start(data(), kind, this) : nullptr;
    if (!action) {
        return false;
    }
    const bool setup = kind == StorageAction::Setup;
    // With this as the context object the connection ends with the interface, so a late outcome
    // never reaches a destroyed one.
    connect(action, &StorageAction::done, this, [this, setup](Kaldo::ErrorType error, const QVariant &errorData) {
        if (setup) {
            emit setupDone(error, errorData, udi());
        } else {
            emit teardownDone(error, errorData, udi());
        }
    });
    if (setup) {
        emit setupRequested(udi());
    } else {
        emit teardownRequested(udi());
    }
    return true;
}

void LinuxStorageAccess::onChanged(const DeviceData &before)
{
    const AccessData &now = data().access;
    // Only a flip of the flag counts: a volume that stays mounted but moves to another path emits
    // nothing here.
    if (now.accessible != before.access.accessible) {
        emit accessibilityChanged(now.accessible, udi());
    }
}
}
}
}
