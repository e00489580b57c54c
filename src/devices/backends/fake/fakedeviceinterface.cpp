#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakedeviceinterface.h>

#include "fakekey_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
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

QVariant FakeDeviceInterface::deviceProperty(const QString &key) const
{
    return m_device->property(key);
}

QString FakeDeviceInterface::readString(const QString &key) const
{
    return deviceProperty(key).toString();
}

bool FakeDeviceInterface::readBool(const QString &key) const
{
    return FakeKey::toBool(deviceProperty(key));
}

int FakeDeviceInterface::readInt(const QString &key) const
{
    return FakeKey::toInt(deviceProperty(key));
}

qlonglong FakeDeviceInterface::readLongLong(const QString &key) const
{
    return FakeKey::toLongLong(deviceProperty(key));
}

qulonglong FakeDeviceInterface::readULongLong(const QString &key) const
{
    return FakeKey::toULongLong(deviceProperty(key));
}

double FakeDeviceInterface::readDouble(const QString &key) const
{
    return FakeKey::toDouble(deviceProperty(key));
}

QStringList FakeDeviceInterface::readList(const QString &key, ListForm form) const
{
    return FakeKey::split(readString(key), form == SimplifyThenSplit);
}
}
}
}
