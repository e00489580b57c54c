// SPDX-License-Identifier: MIT
#ifndef KALDO_KALDOCORE_EXPORT_H
#define KALDO_KALDOCORE_EXPORT_H

#include <QtCore/qglobal.h>

#if defined(KALDOCORE_LIBRARY)
#  define KALDOCORE_EXPORT Q_DECL_EXPORT
#else
// Code that links against the library lands here and imports the symbols.
#  define KALDOCORE_EXPORT Q_DECL_IMPORT
#endif

#endif
