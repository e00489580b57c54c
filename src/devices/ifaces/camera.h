// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_CAMERA_H
#define KALDO_IFACES_CAMERA_H

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Ifaces
{
/** The contract of a backend camera object. */
class KALDOCORE_EXPORT Camera : public virtual DeviceInterface
{
public:
    ~Camera() override;

    virtual QStringList supportedProtocols() const = 0;
    /** The drivers for @p protocol, or for any protocol when it is empty. */
    virtual QStringList supportedDrivers(QString protocol) const = 0;
    virtual QVariant driverHandle(const QString &driver) const = 0;
};
}
}

#endif
