// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_STORAGEACTIONS_H
#define KALDO_BACKENDS_LINUX_STORAGEACTIONS_H

#include "devicedata.h"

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
 * device is under way.
 */
class StorageActions : public QObject
{
    Q_OBJECT

public:
    /** How long an action waits for its answer, in milliseconds: long enough for the user to authenticate. */
    static const int actionTimeout = 5 * 60 * 1000;

    /**
     * @p udisks may be null (no bus). @p beforeDone is called when an
     * answer came, before the action tells of it, so that what the action
     * changed (the mount table) is known by then.
     */
    StorageActions(UDisksService *udisks, const std::function<void()> &beforeDone, QObject *parent);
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
    };

    void answered(QDBusPendingCallWatcher *call);
    // Tells @p action of its outcome, and lets it go.
    static void finish(const QPointer<StorageAction> &action, Kaldo::ErrorType error, const QVariant &errorData);

    UDisksService *m_udisks;
    std::function<void()> m_beforeDone;
    QHash<QDBusPendingCallWatcher *, Pending> m_pending;
};
}
}
}

#endif
