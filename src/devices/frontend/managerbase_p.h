// SPDX-License-Identifier: MIT
#ifndef KALDO_MANAGERBASE_P_H
#define KALDO_MANAGERBASE_P_H

//
//  W A R N I N G
//  -------------
//
// This file is not part of the Kaldo API. It is installed only so that test
// harnesses can reach the backends of a thread's device manager. It may
// change from version to version without notice, or even be removed.
//
// We mean it.
//

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QList>
#include <QtCore/QStringList>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace Kaldo
{
/**
 * The backends of one thread's device manager. A test harness reaches them
 * through the notifier:
 *
 *     static_cast<Kaldo::ManagerBasePrivate *>(
 *         Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"))->backends()
 */
class KALDOCORE_EXPORT ManagerBasePrivate
{
public:
    ManagerBasePrivate();
    virtual ~ManagerBasePrivate();

    /** Creates the backends named by the environment (KALDO_FAKEHW, KALDO_BACKENDS); called once, by the manager. */
    void loadBackends();
    /** The backend manager objects, in load order. */
    QList<QObject *> backends() const;
    /** The names of the real backends that KALDO_BACKENDS may give here ("linux", "platform"). */
    static QStringList availableBackends();

protected:
    // Owned: the device manager deletes them, in this order, when it goes.
    QList<QObject *> m_backends;
};
}

#endif
