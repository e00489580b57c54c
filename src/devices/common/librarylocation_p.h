// SPDX-License-Identifier: MIT
#ifndef KALDO_LIBRARYLOCATION_P_H
#define KALDO_LIBRARYLOCATION_P_H

// Where the library itself lies. Files installed with it (its message
// catalogs, plug-ins) are found relative to that place, wherever
// `cmake --install --prefix` put the install, and whatever program loaded it.
// The answer is the file this code is linked into: kaldocore, for the
// library's own code (a plug-in that links this module would get its own).

#include <QtCore/QString>

namespace Kaldo
{
/**
 * The absolute directory of the file kaldocore was loaded from, symbolic
 * links resolved (the directory of libkaldocore.so.0.1.0, not of a link to
 * it elsewhere). Empty when the platform cannot tell.
 */
QString libraryDirectory();
}

#endif
