// SPDX-License-Identifier: MIT
#include "storageactions.h"

#include "linuxlogging.h"
#include "udisksservice.h"

#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

#include <algorithm>

#include <sys/sysmacros.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
const char *const verbs[] = {"mount", "unmount", "eject"};

// An action that is not started says why, in words that follow "cannot
// mount X: " as well as they stand alone in a log.
void refuse(StorageAction::Kind kind, const DeviceData &data, const char *why)
{
    const QString device = data.block.device.isEmpty() ? data.udi : data.block.device;
    qCWarning(KALDO_LINUX).noquote() << QString::fromLatin1(why).arg(QLatin1String(verbs[kind]), device);
}

// Why UDisks2 never does @p kind to the device of @p data, whatever it has; null where it may.
const char *impossible(const DeviceData &data, StorageAction::Kind kind)
{
    if (!data.offers(Kaldo::DeviceInterface::Block)) {
        return "%2 is no block device, and UDisks2 does not %1 it";
    }
    if (kind == StorageAction::Eject) {
        return data.offers(Kaldo::DeviceInterface::OpticalDrive) ? nullptr : "UDisks2 knows no drive of %2 to %1";
    }
    if (!data.offers(Kaldo::DeviceInterface::StorageAccess)) {
        return "%2 has no file system to %1";
    }
    return data.access.encrypted ? "%2 is an encrypted container, which is not unlocked here, so there is nothing to %1" : nullptr;
}
}

StorageAction::StorageAction(Kind kind, QObject *owner)
    : QObject(owner)
    , m_kind(kind)
{
}

StorageAction::~StorageAction()
{
}

StorageActions::StorageActions(UDisksService *udisks, const Settle &settle, QObject *parent)
    : QObject(parent)
    , m_udisks(udisks)
    , m_settle(settle)
{
    if (m_udisks) {
        connect(m_udisks, &DBusService::decided, this, &StorageActions::sendDeferred);
    }
}

StorageActions::~StorageActions()
{
}

StorageAction *StorageActions::start(const DeviceData &data, StorageAction::Kind kind, QObject *owner)
{
    // The same action once at a time; another (an unmount while the mount
    // is answered) goes to UDisks2, which does them in turn.
    const auto same = [&data, kind](const Pending &pending) {
        return pending.udi == data.udi && pending.kind == kind;
    };
    const char *why = !m_udisks || (!m_udisks->isPresent() && !m_udisks->isUndecided()) ? "no UDisks2 on the system bus to %1 %2"
        : std::any_of(m_pending.cbegin(), m_pending.cend(), same) || std::any_of(m_deferred.cbegin(), m_deferred.cend(), same)
        ? "the %1 of %2 is under way already"
        : impossible(data, kind);
    if (why) {
        refuse(kind, data, why);
        return nullptr;
    }
    // Asked before UDisks2 told what it has: sent once it has.
    if (m_udisks->isUndecided()) {
        auto *action = new StorageAction(kind, owner);
        m_deferred.append(Pending{data.udi, kind, action, data});
        return action;
    }
    const QDBusMessage message = call(data, kind, &why);
    if (message.type() != QDBusMessage::MethodCallMessage) {
        refuse(kind, data, why);
        return nullptr;
    }
    auto *action = new StorageAction(kind, owner);
    send(message, Pending{data.udi, kind, action, DeviceData()});
    return action;
}

QDBusMessage StorageActions::call(const DeviceData &data, StorageAction::Kind kind, const char **why) const
{
    const UDisksBlock *block = m_udisks->isPresent() ? m_udisks->block(makedev(data.block.major, data.block.minor)) : nullptr;
    if (!m_udisks->isPresent()) {
        *why = "no UDisks2 on the system bus to %1 %2";
    } else if (!block) {
        *why = "UDisks2 does not know %2, so it cannot %1 it";
    } else if (kind == StorageAction::Eject) {
        if (!block->drive.isEmpty()) {
            return m_udisks->actionCall(block->drive, QStringLiteral("org.freedesktop.UDisks2.Drive"), QStringLiteral("Eject"));
        }
        *why = "UDisks2 knows no drive of %2 to %1";
    } else if (block->filesystem) {
        return m_udisks->actionCall(block->path, QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
                                    kind == StorageAction::Setup ? QStringLiteral("Mount") : QStringLiteral("Unmount"));
    } else {
        *why = "UDisks2 knows no file system on %2 to %1";
    }
    return QDBusMessage();
}

void StorageActions::send(const QDBusMessage &message, const Pending &pending)
{
    auto *watcher = new QDBusPendingCallWatcher(DBusService::bus().asyncCall(message, actionTimeout), this);
    m_pending.insert(watcher, pending);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &StorageActions::answered);
}

void StorageActions::sendDeferred()
{
    if (m_udisks->isUndecided()) {
        return;
    }
    const QVector<Pending> deferred = m_deferred;
    m_deferred.clear();
    for (const Pending &pending : deferred) {
        if (!pending.action) {
            continue;
        }
        const char *why = nullptr;
        const QDBusMessage message = call(pending.data, pending.kind, &why);
        if (message.type() == QDBusMessage::MethodCallMessage) {
            send(message, Pending{pending.udi, pending.kind, pending.action, DeviceData()});
        } else {
            refuse(pending.kind, pending.data, why);
            finish(pending.action, Kaldo::OperationFailed, tr("UDisks2 is not there, or cannot do this to the device."));
        }
    }
}

void StorageActions::deviceGone(const QString &udi)
{
    const QString removed = tr("The device was removed before the operation finished.");
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->udi != udi) {
            ++it;
            continue;
        }
        const QPointer<StorageAction> action = it->action;
        it.key()->deleteLater();
        it = m_pending.erase(it);
        finish(action, Kaldo::OperationFailed, removed);
    }
    for (int i = 0; i < m_deferred.size();) {
        if (m_deferred.at(i).udi != udi) {
            ++i;
            continue;
        }
        const QPointer<StorageAction> action = m_deferred.takeAt(i).action;
        finish(action, Kaldo::OperationFailed, removed);
    }
}

void StorageActions::deliver()
{
    // Each answer that came, whether or not its watcher was told yet (of an
    // answer that came before the watcher was made, QtDBus tells through an
    // object of its own); deleted here, where no event loop may delete it.
    const QList<QDBusPendingCallWatcher *> calls = m_pending.keys();
    for (QDBusPendingCallWatcher *call : calls) {
        if (m_pending.contains(call) && call->isFinished()) {
            answered(call);
            delete call;
        }
    }
}

void StorageActions::answered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const auto found = m_pending.constFind(call);
    if (found == m_pending.constEnd()) {
        return;
    }
    const QDBusMessage reply = call->reply();
    const bool succeeded = reply.type() == QDBusMessage::ReplyMessage;
    // Mount answers where it mounted the volume (a path); anything else tells nothing.
    QString mountPoint;
    if (succeeded && found->kind == StorageAction::Setup) {
        if (reply.signature() == QLatin1String("s")) {
            mountPoint = reply.arguments().first().toString();
        } else {
            qCWarning(KALDO_LINUX, "org.freedesktop.UDisks2 answered Mount with \"%s\" where \"s\" was due: the answer tells no mount point",
                      qPrintable(reply.signature()));
        }
    }
    // Still pending meanwhile: should the device go while the changes are
    // taken, it is told of that instead.
    const QString udi = found->udi;
    const bool mounted = !m_settle || m_settle(udi, found->kind, succeeded, mountPoint);
    const auto pending = m_pending.constFind(call);
    if (pending == m_pending.constEnd()) {
        return;
    }
    const Pending done = *pending;
    m_pending.erase(pending);
    if (!succeeded) {
        finish(done.action, storageError(reply.errorName()), reply.errorMessage());
    } else if (done.kind == StorageAction::Setup && !mounted) {
        finish(done.action, Kaldo::OperationFailed, tr("UDisks2 reported the volume as mounted, but neither the mount table nor UDisks2 tells where."));
    } else {
        finish(done.action, Kaldo::NoError, QVariant());
    }
}

void StorageActions::finish(const QPointer<StorageAction> &action, Kaldo::ErrorType error, const QVariant &errorData)
{
    if (!action) {
        return;
    }
    emit action->done(error, errorData);
    // Its receiver may have let it go already, with its owner.
    delete action.data();
}
}
}
}
