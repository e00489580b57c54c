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

void FakeStorageAccess::onPropertyChanged(const QMap<QString, int> &changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.key() == QLatin1String(DeviceKeys::isMounted.name)) {
            emit accessibilityChanged(isAccessible(), owningDevice()->udi());
        }
    }
}
}
}
}
