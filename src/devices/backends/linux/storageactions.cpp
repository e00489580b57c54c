// SPDX-License-Identifier: MIT
#include "storageactions.h"

#include "udisksservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

#include <sys/sysmacros.h>

// The Linux backend's messages, enabled at every level as the default category is.
Q_LOGGING_CATEGORY(KALDO_LINUX_ACTIONS_LOG, "kaldo.linux")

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
bool refuse(DeviceState::Action action, const DeviceData &data, const char *why)
{
    const QString device = data.block.device.isEmpty() ? data.udi : data.block.device;
    qCWarning(KALDO_LINUX_ACTIONS_LOG).noquote() << QString::fromLatin1(why).arg(QLatin1String(verbs[action]), device);
    return false;
}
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

bool StorageActions::start(DeviceState *state, DeviceState::Action action)
{
    const DeviceData &data = state->data();
    if (!m_udisks || !m_udisks->isPresent()) {
        return refuse(action, data, "no UDisks2 on the system bus to %1 %2");
    }
    // The same action once at a time; another (an unmount while the mount
    // is answered) goes to UDisks2, which does them in turn.
    for (const Pending &pending : qAsConst(m_pending)) {
        if (pending.state == state && pending.action == action) {
            return refuse(action, data, "the %1 of %2 is under way already");
        }
    }
    if (!data.offers(Kaldo::DeviceInterface::Block)) {
        return refuse(action, data, "%2 is no block device, and UDisks2 does not %1 it");
    }
    const UDisksBlock *block = m_udisks->block(makedev(data.block.major, data.block.minor));
    if (!block) {
        return refuse(action, data, "UDisks2 does not know %2, so it cannot %1 it");
    }
    QDBusMessage call;
    if (action == DeviceState::Eject) {
        if (!data.offers(Kaldo::DeviceInterface::OpticalDrive) || block->drive.isEmpty()) {
            return refuse(action, data, "UDisks2 knows no drive of %2 to %1");
        }
        call = m_udisks->actionCall(block->drive, QStringLiteral("org.freedesktop.UDisks2.Drive"), QStringLiteral("Eject"));
    } else {
        if (!data.offers(Kaldo::DeviceInterface::StorageAccess)) {
            return refuse(action, data, "%2 has no file system to %1");
        }
        if (data.access.encrypted) {
            return refuse(action, data, "%2 is an encrypted container, which is not unlocked here, so there is nothing to %1");
        }
        if (!block->filesystem) {
            return refuse(action, data, "UDisks2 knows no file system on %2 to %1");
        }
        call = m_udisks->actionCall(block->path, QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
                                    action == DeviceState::Setup ? QStringLiteral("Mount") : QStringLiteral("Unmount"));
    }
    auto *watcher = new QDBusPendingCallWatcher(DBusService::bus().asyncCall(call, actionTimeout), this);
    m_pending.insert(watcher, Pending{state, action});
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &StorageActions::answered);
    state->requested(action);
    return true;
}

void StorageActions::deviceGone(DeviceState *state)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->state != state) {
            ++it;
            continue;
        }
        const DeviceState::Action action = it->action;
        it.key()->deleteLater();
        it = m_pending.erase(it);
        state->finish(action, Kaldo::OperationFailed, tr("The device was removed before the operation finished."));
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
    if (!done.state) {
        return;
    }
    if (call->isError()) {
        const QDBusError error = call->error();
        done.state->finish(done.action, storageError(error.name()), error.message());
    } else {
        done.state->finish(done.action, Kaldo::NoError, QVariant());
    }
}
}
}
}
