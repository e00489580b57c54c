// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_PORTABLEMEDIAPLAYER_H
#define KALDO_IFACES_PORTABLEMEDIAPLAYER_H

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Ifaces
{
/** The contract of a backend portable media player object. */
class KALDOCORE_EXPORT PortableMediaPlayer : public virtual DeviceInterface
{
public:
    ~PortableMediaPlayer() override;

    virtual QStringList supportedProtocols() const = 0;
    /** The drivers for @p protocol, or for any protocol when it is empty. */
    virtual QStringList supportedDrivers(QString protocol) const = 0;
    virtual QVariant driverHandle(const QString &driver) const = 0;
};
}
}

#endif
