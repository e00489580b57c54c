// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDLOADER_P_H
#define KALDO_BACKENDLOADER_P_H

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

/** Where the library speaks of its backends: those it skips, and faults of their classes. */
Q_DECLARE_LOGGING_CATEGORY(KALDO_BACKENDS_LOG)

namespace Kaldo
{
/**
 * New backend managers of the calling thread, in load order: those of the
 * backends built into the library that make one (the fake backend, when
 * KALDO_FAKEHW names a machine description), then those of the plug-ins
 * that KALDO_BACKENDS names (the build's default when it is not set), in the
 * order named. A name that is unknown or whose backend cannot be loaded is
 * skipped with one warning per process in "kaldo.backends".
 */
QList<QObject *> loadBackendManagers();

/** The names KALDO_BACKENDS may give: the backend plug-ins found, then "platform" where the build's own is among them. */
QStringList availableBackendNames();
}

#endif
