// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDLOADER_P_H
#define KALDO_BACKENDLOADER_P_H

#include <QtCore/QList>
#include <QtCore/QStringList>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace Kaldo
{
/**
 * The real backends that KALDO_BACKENDS names (the build's default when it
 * is not set), each as a new backend manager of the calling thread, in the
 * order named. A name that is unknown or whose backend cannot be loaded is
 * skipped with one warning per process in "kaldo.backends".
 */
QList<QObject *> loadNamedBackends();

/** The names KALDO_BACKENDS may give: the backend plug-ins found, then "platform" where the build's own is among them. */
QStringList availableBackendNames();
}

#endif
