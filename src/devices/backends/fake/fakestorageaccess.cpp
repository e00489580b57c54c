// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>

#include "connectbytext_p.h"
#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Models mounting as one boolean property of the owning device. setup() and teardown() either
// write it at once or hand the action to startAction(), and onPropertyChanged() turns each
// reported change of it into a signal. No mounted flag is kept here, so the property stays the
// only source of the state.
FakeStorageAccess::FakeStorageAccess(FakeDevice *device)
    : FakeDeviceInterface(device)
{
    // The slot is named by text, so a changed name or argument type would still compile and no
    // longer match.
    connectByText(device, SIGNAL(propertyChanged(QMap<QString, int>)), this, SLOT(onPropertyChanged(QMap<QString, int>)));
}

FakeStorageAccess::~FakeStorageAccess()
{
}

bool FakeStorageAccess::isAccessible() const
{
    return DeviceKeys::isMounted.readBool(owningDevice());
}

QString FakeStorageAccess::filePath() const
{
    return StorageAccessKeys::mountPoint.readString(owningDevice());
}

bool FakeStorageAccess::isIgnored() const
{
    return StorageAccessKeys::isIgnored.readBool(owningDevice());
}

bool FakeStorageAccess::isEncrypted() const
{
    return StorageAccessKeys::isEncrypted.readBool(owningDevice());
}

bool FakeStorageAccess::setup()
{
    if (owningDevice()->isBroken() || isAccessible()) {
        return false;
    }
    // This test must come before the property is written: a device with action keys gets its
    // change later, through the started action.
    if (StorageAccessKeys::setup.askedBy(owningDevice())) {
        return startAction(FakeDevice::Setup);
    }
    // The change signal is emitted inside this call and a receiver may delete this object, so only
    // a constant is returned after it.
    owningDevice()->setProperty(DeviceKeys::isMounted.key(), true);
    return true;
}

bool FakeStorageAccess::teardown()
{
    if (owningDevice()->isBroken() || !isAccessible()) {
        return false;
    }
    if (StorageAccessKeys::teardown.askedBy(owningDevice())) {
        return startAction(FakeDevice::Teardown);
    }
    owningDevice()->setProperty(DeviceKeys::isMounted.key(), false);
    return true;
}

// An action other than setup and teardown emits nothing here.
void FakeStorageAccess::announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData)
{
    const QString udi = owningDevice()->udi();
    if (action == FakeDevice::Setup) {
        if (done) {
            emit setupDone(error, errorData, udi);
        } else {
            emit setupRequested(udi);
        }
    } else if (action == FakeDevice::Teardown) {
        if (done) {
            emit teardownDone(error, errorData, udi);
        } else {
            emit teardownRequested(udi);
        }
    }
}

// A receiver of accessibilityChanged() may delete this object (by unplugging
// the device): nothing is done after the signal.
void FakeStorageAccess::onPropertyChanged(const QMap<QString, int> &changes)
{
    if (changes.contains(DeviceKeys::isMounted.key())) {
        emit accessibilityChanged(isAccessible(), owningDevice()->udi());
    }
}
}
}
}
