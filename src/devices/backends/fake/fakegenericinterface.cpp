// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakegenericinterface.h>

#include "connectbytext_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeGenericInterface::FakeGenericInterface(FakeDevice *device)
    : FakeDeviceInterface(device)
{
    // The shared state emits on each device object in turn, so a change made through one copy
    // arrives here although only this object's own device is connected.
    connectByText(device, SIGNAL(propertyChanged(QMap<QString, int>)), this, SIGNAL(propertyChanged(QMap<QString, int>)));
    connectByText(device, SIGNAL(conditionRaised(QString, QString)), this, SIGNAL(conditionRaised(QString, QString)));
}

FakeGenericInterface::~FakeGenericInterface()
{
}

QVariant FakeGenericInterface::property(const QString &key) const
{
    // An absent key and a key stored with an invalid variant read alike here; propertyExists()
    // tells them apart.
    return owningDevice()->property(key);
}

QMap<QString, QVariant> FakeGenericInterface::allProperties() const
{
    return owningDevice()->allProperties();
}

bool FakeGenericInterface::propertyExists(const QString &key) const
{
    return owningDevice()->propertyExists(key);
}
}
}
}
