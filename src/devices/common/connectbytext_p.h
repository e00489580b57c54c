// SPDX-License-Identifier: MIT
#ifndef KALDO_CONNECTBYTEXT_P_H
#define KALDO_CONNECTBYTEXT_P_H

#include <QtCore/QObject>

namespace Kaldo
{
/**
 * QObject::connect(sender, signal, receiver, method) for SIGNAL() and SLOT()
 * texts, making the same connection, but each text is looked up only once
 * per thread in each class it is used with; later connections go straight to
 * the methods found. A text that does not resolve, or a pair that does not
 * fit, is handed to QObject::connect as it stands, which fails and warns as
 * it always does.
 *
 * Connecting by text normalizes and searches both texts every time, some
 * 20,000 instructions; devices, their copies and their interface objects are
 * made by the hundred thousand, each with connections of its own.
 */
QMetaObject::Connection connectByText(const QObject *sender, const char *signal, const QObject *receiver, const char *method);
}

#endif
