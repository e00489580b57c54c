// SPDX-License-Identifier: MIT
#ifndef KALDO_NETWORKSHARE_H
#define KALDO_NETWORKSHARE_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QUrl>

namespace Kaldo
{
class NetworkSharePrivate;

/**
 * A mounted or mountable remote file system: its sharing protocol and the
 * URL that names it. Without a backend it answers Unknown and an empty URL.
 */
class KALDOCORE_EXPORT NetworkShare : public DeviceInterface
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(NetworkShare)
    Q_PROPERTY(ShareType type READ type)
    Q_PROPERTY(QUrl url READ url)

public:
    enum ShareType {
        Unknown = 0,
        Nfs = 1,
        Cifs = 2,
        Smb3 = 3,
    };
    Q_ENUM(ShareType)

    ~NetworkShare() override;

    static Type interfaceType()
    {
        return DeviceInterface::NetworkShare;
    }

    ShareType type() const;
    QUrl url() const;

private:
    explicit NetworkShare(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
