// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_DOMREFERENCE_H
#define KALDO_TESTS_DOMREFERENCE_H

// The machine-description loader as it was when it read a whole DOM tree:
// the reference that the loader of today is held to. It lives here only, in
// the tests and the differential fuzzer.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace KaldoTest
{
/**
 * Where the machine-description module's reader and the fake manager, given
 * @p content (written to @p path for the manager), differ from what the DOM
 * of QDomDocument::setContent() makes of it: the documents accepted and
 * refused (with the parser's message and position), every call the reader
 * makes of the walk in the same order, the UDIs the manager lists in their
 * order, and every value with its null and empty forms. Empty when they
 * agree.
 */
QStringList loadDifferences(const QByteArray &content, const QString &path);
}

#endif
