/*
 * Answers from the current device data and narrows the state's general change signal to one about
 * accessibility.
 */
#include "linuxstorageaccess.h"

#include "storageactions.h"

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
    return StorageActions::setup(data());
}

bool LinuxStorageAccess::teardown()
{
    return StorageActions::teardown(data());
}

// Compares data(), which holds the new values, with before, which holds the old ones.
void LinuxStorageAccess::onChanged(const DeviceData &before)
{
    const AccessData &now = data().access;
    // Going from false to true emits true; a change of filePath alone emits nothing, so listeners
    // hear only real transitions.
    if (now.accessible != before.access.accessible) {
        emit accessibilityChanged(now.accessible, udi());
    }
}
}
}
}
