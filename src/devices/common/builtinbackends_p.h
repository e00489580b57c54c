// SPDX-License-Identifier: MIT
#ifndef KALDO_BUILTINBACKENDS_P_H
#define KALDO_BUILTINBACKENDS_P_H

// The backends built into the library. A backend that is part of kaldocore
// registers its factory here as the library starts, and the frontend asks
// each of them, in every thread, before the plug-ins that KALDO_BACKENDS
// names: both reach one another only through this module and the factory
// contract.

#include <QtCore/QVector>

namespace Kaldo
{
namespace Ifaces
{
class BackendFactory;
}

/**
 * The factories registered so far, in the order registered. Each decides
 * for itself (from the environment) whether it makes a manager in a thread;
 * one that makes none is left out without a word.
 */
QVector<Ifaces::BackendFactory *> builtInBackends();

/**
 * Adds @p factory, which must live as long as the process, to the built-in
 * backends. Called while the library starts (Q_CONSTRUCTOR_FUNCTION), before
 * any thread can use it.
 */
void registerBuiltInBackend(Ifaces::BackendFactory *factory);
}

#endif
