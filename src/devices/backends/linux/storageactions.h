// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_STORAGEACTIONS_H
#define KALDO_BACKENDS_LINUX_STORAGEACTIONS_H

#include "devicedata.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

QT_BEGIN_NAMESPACE
class QDBusMessage;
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
 * One action under way, as the interface object that started it hears of
 * it: that object owns it, and it emits done() once, with the outcome.
 */
class StorageAction : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        Setup,
        Teardown,
        Eject,
    };
    Q_ENUM(Kind)

    ~StorageAction() override;

    Kind kind() const
    {
        return m_kind;
    }

Q_SIGNALS:
    void done(Kaldo::ErrorType error, const QVariant &errorData);

private:
    friend class StorageActions;
    StorageAction(Kind kind, QObject *owner);

    Kind m_kind;
};

/**
 * One thread's actions on storage, performed by UDisks2: mounting and
 * unmounting a volume's file system, ejecting a drive's medium. An action
 * starts a call and returns at once; its StorageAction tells the outcome
 * when UDisks2 answers (polkit decides whether the user may, and may ask
 * first).
 *
 * Nothing is started without UDisks2, for a volume UDisks2 does not know
 * as a file system, for an encrypted container (there is no way to give
 * it a passphrase) or a network share, nor while the same action of the
 * device is under way; each says why with a warning in "kaldo.linux". An
 * action asked while UDisks2 has not told yet what it has is started once
 * it has, or fails then.
 */
class StorageActions : public QObject
{
    Q_OBJECT

public:
    /** How long an action waits for its answer, in milliseconds: long enough for the user to authenticate. */
    static const int actionTimeout = 5 * 60 * 1000;

    /**
     * Called when UDisks2 answered an action on the device @p udi, before
     * the action tells of it, so that what the action changed (the mount
     * table) is known by then. @p mountPoint is where UDisks2 said a
     * successful mount put the volume (empty otherwise, or when it did not
     * say). Returns whether the volume is mounted now: a mount that shows
     * nowhere, in the mount table or in UDisks2's answer, did not work.
     */
    using Settle = std::function<bool(const QString &udi, StorageAction::Kind kind, bool succeeded, const QString &mountPoint)>;

    /** @p udisks may be null (no bus). */
    StorageActions(UDisksService *udisks, const Settle &settle, QObject *parent);
    ~StorageActions() override;

    /**
     * Starts @p kind on the device of @p data; null when it cannot be
     * started. The action returned is a child of @p owner, which hears of
     * the outcome through it.
     */
    StorageAction *start(const DeviceData &data, StorageAction::Kind kind, QObject *owner);
    /** The device @p udi goes: an action under way on it ends now, failed. */
    void deviceGone(const QString &udi);
    /** Delivers, without waiting, the answers that came and have not been delivered yet. */
    void deliver();

private:
    struct Pending {
        QString udi;
        StorageAction::Kind kind;
        // Null once its owner went: the answer is then dropped.
        QPointer<StorageAction> action;
        // For an action asked before UDisks2 told what it has: the device as it was.
        DeviceData data;
    };

    // The call that does @p kind to the device of @p data; none (an invalid
    // message) where UDisks2 cannot, and then @p why tells why.
    QDBusMessage call(const DeviceData &data, StorageAction::Kind kind, const char **why) const;
    void send(const QDBusMessage &message, const Pending &pending);
    // UDisks2 told what it has, or is not there: the actions asked meanwhile go, or fail.
    void sendDeferred();
    void answered(QDBusPendingCallWatcher *call);
    // Tells @p action of its outcome, and lets it go.
    static void finish(const QPointer<StorageAction> &action, Kaldo::ErrorType error, const QVariant &errorData);

    UDisksService *m_udisks;
    Settle m_settle;
    QHash<QDBusPendingCallWatcher *, Pending> m_pending;
    QVector<Pending> m_deferred;
};
}
}
}

#endif
