// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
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

    /**
     * The device's values were changed from outside the application (its
     * watched machine description changed): emits the change signals of
     * this interface for what it now answers otherwise than it did with the
     * properties @p before. The device has emitted its propertyChanged()
     * for each key already. Nothing by default.
     */
    virtual void announceChanges(const QMap<QString, QVariant> &before);

    /**
     * An action of the device was requested (@p done false) or ended with
     * @p error and @p errorData: emits this interface's request or
     * completion signal for it, where it has one. Nothing by default.
     */
    virtual void announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData);

protected:
    /** Starts @p action on the device as a real backend would; false when the same action is under way. */
    bool startAction(FakeDevice::Action action);

private:
    FakeDevice *m_device;
};
}
}
}

#endif
