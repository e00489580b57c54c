// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXDEVICEINTERFACE_H
#define KALDO_BACKENDS_LINUX_LINUXDEVICEINTERFACE_H

#include "devicestate.h"

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * Base of the Linux interface classes. An object answers from the state of
 * the device it was made for, as it is at the time of the call; once the
 * device has gone it answers the defaults. Its QObject parent is the device
 * object that made it.
 */
class LinuxDeviceInterface : public QObject, public virtual Kaldo::Ifaces::DeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::DeviceInterface)

public:
    LinuxDeviceInterface(DeviceState *state, QObject *device);
    ~LinuxDeviceInterface() override;

protected:
    const DeviceData &data() const;
    DeviceState *state() const;
    QString udi() const;

private:
    QPointer<DeviceState> m_state;
};
}
}
}

#endif
