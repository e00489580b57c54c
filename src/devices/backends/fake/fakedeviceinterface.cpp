#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakedeviceinterface.h>

#include <limits>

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
    return deviceProperty(key).toBool();
}

// Qt 5 converts a text to int through a 64-bit number and truncates it
// ("4294967297" would read as 1), so every integer reader goes through the
// 64-bit conversion and checks the range itself.
int FakeDeviceInterface::readInt(const QString &key) const
{
    const qlonglong value = readLongLong(key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return int(value);
}

qlonglong FakeDeviceInterface::readLongLong(const QString &key) const
{
    const QVariant value = deviceProperty(key);
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        return 0;
    }
    // A large unsigned value converts with a wrap; it does not fit.
    if (value.userType() == QMetaType::ULongLong && value.toULongLong() > qulonglong(std::numeric_limits<qlonglong>::max())) {
        return 0;
    }
    return number;
}

qulonglong FakeDeviceInterface::readULongLong(const QString &key) const
{
    const QVariant value = deviceProperty(key);
    bool ok = false;
    if (value.userType() == QMetaType::QString) {
        const qulonglong number = value.toString().toULongLong(&ok);
        return ok ? number : 0;
    }
    // Values set at run time: a negative number does not fit.
    const qlonglong asSigned = value.toLongLong(&ok);
    if (ok && asSigned < 0 && value.userType() != QMetaType::ULongLong) {
        return 0;
    }
    const qulonglong number = value.toULongLong(&ok);
    return ok ? number : 0;
}

// A text too large for a double converts to an infinity but reports that it
// did not convert; such a value reads as 0 like every other number that does
// not fit.
double FakeDeviceInterface::readDouble(const QString &key) const
{
    bool ok = false;
    const double number = deviceProperty(key).toDouble(&ok);
    return ok ? number : 0.0;
}

QStringList FakeDeviceInterface::readList(const QString &key, ListForm form) const
{
    QString text = readString(key);
    if (form == SimplifyThenSplit) {
        text = text.simplified();
    }
    return text.split(QLatin1Char(','));
}
}
}
}
