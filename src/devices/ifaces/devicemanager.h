// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_DEVICEMANAGER_H
#define KALDO_IFACES_DEVICEMANAGER_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace Kaldo
{
namespace Ifaces
{
/**
 * The contract of a backend: one object per loaded backend, owned by the
 * calling thread's device manager.
 */
class KALDOCORE_EXPORT DeviceManager : public QObject
{
    Q_OBJECT

public:
    explicit DeviceManager(QObject *parent = nullptr);
    ~DeviceManager() override;

    /** The prefix that every UDI of this backend starts with. */
    virtual QString udiPrefix() = 0;
    /** The interface types that devices of this backend can offer. */
    virtual QSet<Kaldo::DeviceInterface::Type> supportedInterfaces() = 0;
    /** The UDIs of all present devices, in the backend's order. */
    virtual QStringList allDevices() = 0;
    /**
     * The UDIs of the devices below @p parentUdi (any parent when empty) that
     * offer @p type (any interface for Unknown), in the backend's order.
     */
    virtual QStringList devicesFromQuery(const QString &parentUdi,
                                         Kaldo::DeviceInterface::Type type) = 0;
    /**
     * A new backend device object for @p udi implementing Ifaces::Device, or
     * null. The caller owns it; every call returns a fresh object.
     */
    virtual QObject *createDevice(const QString &udi) = 0;

Q_SIGNALS:
    /** A device with this UDI has appeared; createDevice() already succeeds for it. */
    void deviceAdded(const QString &udi);
    /** The device with this UDI has gone. */
    void deviceRemoved(const QString &udi);
};
}
}

#endif
