// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_MACHINEFORMAT_P_H
#define KALDO_BACKENDS_FAKE_MACHINEFORMAT_P_H

// The rules of the machine description that are no key: where its UDIs
// begin, how large it may be and how deeply it may nest. Part of the machine-description module,
// which the library and the tool both link; not installed.

#include <QtCore/QString>

#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** The beginning of every UDI that the frontend hands to the fake manager. */
inline QString fakeUdiPrefix()
{
    return QStringLiteral("/org/zorv/kaldo/fakehw");
}

/**
 * The deepest element nesting of a machine description that is loaded. The
 * DOM parser and the DOM itself recurse once per level; on a thread with a
 * small stack (1 MiB is the default of secondary threads on Android) some
 * 3000 levels overflow it. A machine description needs three levels plus
 * whatever markup a property text holds, so anything deeper is refused as a
 * document that cannot be built.
 */
constexpr int fakeMaximumElementDepth = 1024;

/**
 * The largest machine description that is loaded, in bytes: the file is read
 * whole into one byte array, which counts its bytes in an int and keeps room
 * for its header. A larger file loads no device.
 */
constexpr qint64 fakeMaximumFileSize = std::numeric_limits<int>::max() - 64;
}
}
}

#endif
