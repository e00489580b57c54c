// SPDX-License-Identifier: MIT
#include "storageactions.h"

#include "udisksservice.h"

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

#include <sys/sysmacros.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
StorageAction::StorageAction(Kind kind, QObject *owner)
    : QObject(owner)
    , m_kind(kind)
{
}

StorageAction::~StorageAction()
{
}

StorageActions::StorageActions(UDisksService *udisks, const std::function<void()> &beforeDone, QObject *parent)
    : QObject(parent)
    , m_udisks(udisks)
    , m_beforeDone(beforeDone)
{
}

StorageActions::~StorageActions()
{
}

StorageAction *StorageActions::start(const DeviceData &data, StorageAction::Kind kind, QObject *owner)
{
    if (!m_udisks || !m_udisks->isPresent()) {
        return nullptr;
    }
    // The same action once at a time; another (an unmount while the mount
    // is answered) goes to UDisks2, which does them in turn.
    for (const Pending &pending : qAsConst(m_pending)) {
        if (pending.udi == data.udi && pending.kind == kind) {
            return nullptr;
        }
    }
    const UDisksBlock *block = m_udisks->block(makedev(data.block.major, data.block.minor));
    if (!data.offers(Kaldo::DeviceInterface::Block) || !block) {
        return nullptr;
    }
    QDBusMessage call;
    if (kind == StorageAction::Eject) {
        if (!data.offers(Kaldo::DeviceInterface::OpticalDrive) || block->drive.isEmpty()) {
            return nullptr;
        }
        call = m_udisks->actionCall(block->drive, QStringLiteral("org.freedesktop.UDisks2.Drive"), QStringLiteral("Eject"));
    } else {
        if (!data.offers(Kaldo::DeviceInterface::StorageAccess) || data.access.encrypted || !block->filesystem) {
            return nullptr;
        }
        call = m_udisks->actionCall(block->path, QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
                                    kind == StorageAction::Setup ? QStringLiteral("Mount") : QStringLiteral("Unmount"));
    }
    auto *action = new StorageAction(kind, owner);
    auto *watcher = new QDBusPendingCallWatcher(DBusService::bus().asyncCall(call, actionTimeout), this);
    m_pending.insert(watcher, Pending{data.udi, kind, action});
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &StorageActions::answered);
    return action;
}

void StorageActions::deviceGone(const QString &udi)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->udi != udi) {
            ++it;
            continue;
        }
        const QPointer<StorageAction> action = it->action;
        it.key()->deleteLater();
        it = m_pending.erase(it);
        finish(action, Kaldo::OperationFailed, tr("The device was removed before the operation finished."));
    }
}

void StorageActions::deliver()
{
    const QList<QDBusPendingCallWatcher *> calls = m_pending.keys();
    for (QDBusPendingCallWatcher *call : calls) {
        if (m_pending.contains(call)) {
            QCoreApplication::sendPostedEvents(call, QEvent::MetaCall);
        }
    }
}

void StorageActions::answered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    if (!m_pending.contains(call)) {
        return;
    }
    // Still pending meanwhile: should the device go while the changes are
    // taken, it is told of that instead.
    if (m_beforeDone) {
        m_beforeDone();
    }
    const auto pending = m_pending.constFind(call);
    if (pending == m_pending.constEnd()) {
        return;
    }
    const Pending done = *pending;
    m_pending.erase(pending);
    if (call->isError()) {
        const QDBusError error = call->error();
        finish(done.action, storageError(error.name()), error.message());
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
