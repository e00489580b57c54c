// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_NETWORKSHARE_H
#define KALDO_IFACES_NETWORKSHARE_H

#include <Kaldo/ifaces/deviceinterface.h>
#include <Kaldo/networkshare.h>

#include <QtCore/QUrl>

namespace Kaldo
{
namespace Ifaces
{
/** The contract of a backend network share object. */
class KALDOCORE_EXPORT NetworkShare : public virtual DeviceInterface
{
public:
    ~NetworkShare() override;

    /* The Kaldo:: prefix selects the public class; plain NetworkShare is this contract. */
    virtual Kaldo::NetworkShare::ShareType type() const = 0;
    virtual QUrl url() const = 0;
};
}
}

#endif
