// SPDX-License-Identifier: MIT
#include "builtinbackends_p.h"

namespace Kaldo
{
// Written only while the library starts, read afterwards: no lock.
static QVector<Ifaces::BackendFactory *> &registered()
{
    static QVector<Ifaces::BackendFactory *> factories;
    return factories;
}

QVector<Ifaces::BackendFactory *> builtInBackends()
{
    return registered();
}

void registerBuiltInBackend(Ifaces::BackendFactory *factory)
{
    registered().append(factory);
}
}
