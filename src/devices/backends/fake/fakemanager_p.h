#ifndef KALDO_BACKENDS_FAKE_FAKEMANAGER_P_H
#define KALDO_BACKENDS_FAKE_FAKEMANAGER_P_H

// The rules by which the fake manager takes a machine description apart,
// shared with kaldo-hardware's checker. Not installed.

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** The beginning of every UDI that the frontend hands to the fake manager. */
KALDOCORE_EXPORT QString fakeUdiPrefix();

/**
 * The deepest element nesting of a machine description that is loaded. The
 * DOM parser and the DOM itself recurse once per level; on a thread with a
 * small stack (1 MiB is the default of secondary threads on Android) some
 * 3000 levels overflow it. A machine description needs three levels plus
 * whatever markup a property text holds, so anything deeper is refused as a
 * document that cannot be built.
 */
constexpr int fakeMaximumElementDepth = 1024;

/** Whether the elements of @p content nest deeper than fakeMaximumElementDepth. */
KALDOCORE_EXPORT bool fakeNestsTooDeeply(const QByteArray &content);
}
}
}

#endif
