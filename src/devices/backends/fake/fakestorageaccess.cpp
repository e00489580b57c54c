#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakestorageaccess.h>

#include "connectbytext_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
static QString mountedKey()
{
    return QStringLiteral("isMounted");
}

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
    return readBool(mountedKey());
}

QString FakeStorageAccess::filePath() const
{
    return readString(QStringLiteral("mountPoint"));
}

bool FakeStorageAccess::isIgnored() const
{
    return readBool(QStringLiteral("isIgnored"));
}

bool FakeStorageAccess::isEncrypted() const
{
    return readBool(QStringLiteral("isEncrypted"));
}

bool FakeStorageAccess::setup()
{
    if (owningDevice()->isBroken() || isAccessible()) {
        return false;
    }
    owningDevice()->setProperty(mountedKey(), true);
    return true;
}

bool FakeStorageAccess::teardown()
{
    if (owningDevice()->isBroken() || !isAccessible()) {
        return false;
    }
    owningDevice()->setProperty(mountedKey(), false);
    return true;
}

void FakeStorageAccess::onPropertyChanged(const QMap<QString, int> &changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.key() == mountedKey()) {
            emit accessibilityChanged(isAccessible(), owningDevice()->udi());
        }
    }
}
}
}
}
