// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/networkshare.h>
#include <Kaldo/networkshare.h>

#include "networkshare_p.h"

namespace Kaldo
{
// Passes both queries to the backend object given at construction, through Ifaces::NetworkShare.
// The second macro argument is the answer when there is no backend.
NetworkShare::NetworkShare(QObject *backendObject)
    : DeviceInterface(*new NetworkSharePrivate, backendObject)
{
}

NetworkShare::~NetworkShare()
{
}

NetworkShare::ShareType NetworkShare::type() const
{
    KALDO_FORWARD(Ifaces::NetworkShare, Unknown, type());
}

QUrl NetworkShare::url() const
{
    KALDO_FORWARD(Ifaces::NetworkShare, QUrl(), url());
}
}
