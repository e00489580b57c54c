// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakedeviceinterface.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// The parent link matters twice: the device deletes this object along with itself, and
// forEachInterface() finds it among the device's children, so an object given another parent would
// no longer hear announceChanges() or announceAction().
FakeDeviceInterface::FakeDeviceInterface(FakeDevice *device)
    : QObject(device)
    , m_device(device)
{
}

FakeDeviceInterface::~FakeDeviceInterface()
{
}

FakeDevice *FakeDeviceInterface::owningDevice() const
{
    return m_device;
}

void FakeDeviceInterface::announceChanges(const QMap<QString, QVariant> &)
{
}

void FakeDeviceInterface::announceAction(FakeDevice::Action, bool, Kaldo::ErrorType, const QVariant &)
{
}

bool FakeDeviceInterface::startAction(FakeDevice::Action action)
{
    return m_device->startAction(action);
}
}
}
}
