// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_DEVICE_H
#define KALDO_IFACES_DEVICE_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kaldo
{
namespace Ifaces
{
/**
 * The contract of a backend device object: one per device record, owned by
 * that record.
 */
class KALDOCORE_EXPORT Device : public QObject
{
    Q_OBJECT

public:
    explicit Device(QObject *parent = nullptr);
    ~Device() override;

    virtual QString udi() = 0;
    /** The parent's UDI; empty unless a backend says otherwise. */
    virtual QString parentUdi();
    virtual QString vendor() = 0;
    virtual QString product() = 0;
    virtual QString icon() = 0;
    virtual QStringList emblems() = 0;
    /** The name to show to users; description() unless a backend says otherwise. */
    virtual QString displayName();
    virtual QString description() = 0;

    /** True when createDeviceInterface() can make an object of @p type. */
    virtual bool queryDeviceInterface(const Kaldo::DeviceInterface::Type &type) = 0;
    /**
     * A new backend interface object implementing the contract of @p type,
     * or null. The caller owns it.
     */
    virtual QObject *createDeviceInterface(const Kaldo::DeviceInterface::Type &type) = 0;
};
}
}

#endif
