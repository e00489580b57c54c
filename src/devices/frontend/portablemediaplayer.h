// SPDX-License-Identifier: MIT
#ifndef KALDO_PORTABLEMEDIAPLAYER_H
#define KALDO_PORTABLEMEDIAPLAYER_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace Kaldo
{
class PortableMediaPlayerPrivate;

/**
 * A portable media player: the transfer protocols it speaks, the drivers
 * that can handle it and the handle a driver needs to reach it. Without a
 * backend the lists are empty and the handle is an invalid variant.
 */
class KALDOCORE_EXPORT PortableMediaPlayer : public DeviceInterface
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(PortableMediaPlayer)
    Q_PROPERTY(QStringList supportedProtocols READ supportedProtocols)
    Q_PROPERTY(QStringList supportedDrivers READ supportedDrivers)

public:
    ~PortableMediaPlayer() override;

    static Type interfaceType()
    {
        return DeviceInterface::PortableMediaPlayer;
    }

    QStringList supportedProtocols() const;
    /** The drivers able to handle the device for @p protocol, or for any protocol when it is empty. */
    QStringList supportedDrivers(const QString &protocol = QString()) const;
    /** The data that @p driver needs to reach the device. */
    QVariant driverHandle(const QString &driver) const;

private:
    explicit PortableMediaPlayer(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
