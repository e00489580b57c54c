// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_STORAGEACTIONS_H
#define KALDO_BACKENDS_LINUX_STORAGEACTIONS_H

#include "devicestate.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

QT_BEGIN_NAMESPACE
class QDBusPendingCallWatcher;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
class UDisksService;

/**
 * One thread's actions on storage, performed by UDisks2: mounting and
 * unmounting a volume's file system, ejecting a drive's medium. An action
 * starts a call and returns at once; the device emits actionRequested()
 * then, and actionDone() with the outcome when UDisks2 answers (polkit
 * decides whether the user may, and may ask first).
 *
 * Nothing is started without UDisks2, for a volume UDisks2 does not know
 * as a file system, for an encrypted container (there is no way to give
 * it a passphrase) or a network share, nor while the same action of the
 * device is under way; each says why with a warning in "kaldo.linux".
 */
class StorageActions : public QObject
{
    Q_OBJECT

public:
    /** How long an action waits for its answer, in milliseconds: long enough for the user to authenticate. */
    static const int actionTimeout = 5 * 60 * 1000;

    /**
     * @p udisks may be null (no bus). @p beforeDone is called when an
     * answer came, before the device is told, so that what the action
     * changed (the mount table) is known by then.
     */
    StorageActions(UDisksService *udisks, const std::function<void()> &beforeDone, QObject *parent);
    ~StorageActions() override;

    /** Starts @p action on the device of @p state; false when it cannot be started. */
    bool start(DeviceState *state, DeviceState::Action action);
    /** The device of @p state goes: an action under way on it ends now, failed. */
    void deviceGone(DeviceState *state);
    /** Delivers, without waiting, the answers that came and have not been delivered yet. */
    void deliver();

private:
    struct Pending {
        QPointer<DeviceState> state;
        DeviceState::Action action;
    };

    void answered(QDBusPendingCallWatcher *call);

    UDisksService *m_udisks;
    std::function<void()> m_beforeDone;
    QHash<QDBusPendingCallWatcher *, Pending> m_pending;
};
}
}
}

#endif
