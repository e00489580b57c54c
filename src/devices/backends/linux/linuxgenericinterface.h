// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXGENERICINTERFACE_H
#define KALDO_BACKENDS_LINUX_LINUXGENERICINTERFACE_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/genericinterface.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * The device's own properties: udev's. A change of the device reports the
 * keys that were added, changed and removed; the eject button of a drive
 * raises the condition "ejectRequest".
 */
class LinuxGenericInterface : public LinuxDeviceInterface, public Kaldo::Ifaces::GenericInterface
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::GenericInterface)

public:
    LinuxGenericInterface(DeviceState *state, QObject *device);
    ~LinuxGenericInterface() override;

    QVariant property(const QString &key) const override;
    QMap<QString, QVariant> allProperties() const override;
    bool propertyExists(const QString &key) const override;

Q_SIGNALS:
    void propertyChanged(const QMap<QString, int> &changes) override;
    void conditionRaised(const QString &condition, const QString &reason) override;

private:
    void onChanged(const DeviceData &before);
};
}
}
}

#endif
