// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXDEVICE_H
#define KALDO_BACKENDS_LINUX_LINUXDEVICE_H

#include "devicestate.h"

#include <Kaldo/backends/shared/rootdevice.h>
#include <Kaldo/ifaces/device.h>

#include <QtCore/QPointer>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
class StorageActions;

/**
 * The interface object of @p type for the device of @p state, a child of
 * @p device, whose actions @p actions performs (none: null); null for a
 * type it does not offer.
 */
QObject *createInterface(DeviceState *state, StorageActions *actions, Kaldo::DeviceInterface::Type type, QObject *device);

/**
 * A device of the Linux backend, as handed to one device record. It answers
 * from the device's state at the time of the call, and defaults once the
 * device has gone. Its product is also its description.
 */
class LinuxDevice : public Kaldo::Ifaces::Device
{
    Q_OBJECT

public:
    /** @p actions performs the actions of its interfaces; none (null) makes them return false. */
    LinuxDevice(DeviceState *state, StorageActions *actions);
    ~LinuxDevice() override;

    QString udi() override;
    QString parentUdi() override;
    QString vendor() override;
    QString product() override;
    QString icon() override;
    QStringList emblems() override;
    QString description() override;
    bool queryDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;
    QObject *createDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;

private:
    const DeviceData &data() const;

    QPointer<DeviceState> m_state;
    QPointer<StorageActions> m_actions;
};

/** The root of the backend's tree: the machine, with its own generic interface. */
class LinuxRootDevice : public Kaldo::Backends::Shared::RootDevice
{
    Q_OBJECT

public:
    explicit LinuxRootDevice(DeviceState *state);
    ~LinuxRootDevice() override;

    bool queryDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;
    QObject *createDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;

private:
    QPointer<DeviceState> m_state;
};
}
}
}

#endif
