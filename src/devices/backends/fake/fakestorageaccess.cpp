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
FakeStorageAccess::FakeStorageAccess(FakeDevice *device)
    : FakeDeviceInterface(device)
{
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
    owningDevice()->setProperty(DeviceKeys::isMounted.key(), true);
    return true;
}

bool FakeStorageAccess::teardown()
{
    if (owningDevice()->isBroken() || !isAccessible()) {
        return false;
    }
    owningDevice()->setProperty(DeviceKeys::isMounted.key(), false);
    return true;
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
