// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QObject>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
class FakeDevice;

/**
 * Base of the fake interface classes. An object belongs to the fake device it
 * was created for (its QObject parent) and reads every answer from that
 * device's properties at the time of the call, each key through its
 * descriptor of the machine description's keys.
 */
class KALDOCORE_EXPORT FakeDeviceInterface : public QObject, public virtual Kaldo::Ifaces::DeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::DeviceInterface)

public:
    explicit FakeDeviceInterface(FakeDevice *device);
    ~FakeDeviceInterface() override;

    /** The fake device whose properties this object reads; also its QObject parent. */
    FakeDevice *owningDevice() const;

private:
    FakeDevice *m_device;
};
}
}
}

#endif
