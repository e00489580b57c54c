// SPDX-License-Identifier: MIT
#include "dbusservice.h"

#include "linuxlogging.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusServiceWatcher>

#include <algorithm>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
Q_LOGGING_CATEGORY(KALDO_LINUX, "kaldo.linux")

namespace
{
// How long a call that the bus turned down for its limit of waiting replies waits before it is sent again.
const int resendDelay = 100;

bool isTimeout(const QString &errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") || errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}
}

DBusService::DBusService(const QString &service, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_watcher(new QDBusServiceWatcher(service, bus(), QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusService::onOwnerChanged);
    // A thread without an event dispatcher sends again at its next deliver().
    if (QAbstractEventDispatcher::instance()) {
        m_resend = new QTimer(this);
        m_resend->setSingleShot(true);
        connect(m_resend, &QTimer::timeout, this, &DBusService::send);
    }
}

DBusService::~DBusService()
{
}

bool DBusService::busAvailable()
{
    // QtDBus needs the application object; without it, no bus.
    return QCoreApplication::instance() && bus().isConnected();
}

QDBusConnection DBusService::bus()
{
    return QDBusConnection::systemBus();
}

void DBusService::deliver()
{
    // The replies first: a signal that came meanwhile is newer than what a
    // reply to a reading says (the service tells of a change after it), or
    // is in it already. Each reply that came is taken whether or not its
    // watcher was told yet (of a reply that came before the watcher was
    // made, QtDBus tells through an object of its own).
    QVector<QDBusPendingCallWatcher *> calls;
    for (const InFlight &call : qAsConst(m_inFlight)) {
        calls.append(call.watcher);
    }
    for (QDBusPendingCallWatcher *watcher : qAsConst(calls)) {
        // A reply's handler may make and drop calls: each is taken while it waits.
        const auto waiting = std::find_if(m_inFlight.cbegin(), m_inFlight.cend(), [watcher](const InFlight &call) {
            return call.watcher == watcher;
        });
        if (waiting != m_inFlight.cend() && watcher->isFinished()) {
            answered(watcher);
        }
    }
    QCoreApplication::sendPostedEvents(m_watcher, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // Those answered, which no event loop deletes here.
    for (const QPointer<QDBusPendingCallWatcher> &watcher : qAsConst(m_answered)) {
        delete watcher.data();
    }
    m_answered.clear();
    send();
}

void DBusService::settle(const QVector<DBusService *> &services, QDeadlineTimer deadline)
{
    // The bus itself is waited for as long as one of its replies may take.
    const QDeadlineTimer busDeadline(readTimeout);
    for (;;) {
        bool settled = true;
        bool asking = false;
        for (DBusService *service : services) {
            service->deliver();
            settled = settled && !service->isUndecided();
            asking = asking || service->m_state == Asking;
        }
        if (settled || (deadline.hasExpired() && (!asking || busDeadline.hasExpired()))) {
            return;
        }
        // The replies come in QtDBus's own thread: a short nap between looks.
        QThread::usleep(100);
    }
}

void DBusService::start()
{
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << m_service;
    m_state = Asking;
    call(question, [this](const QDBusMessage &answer) {
        if (isReplyOf(answer, "b", "NameHasOwner") && answer.arguments().first().toBool()) {
            arrive();
        } else {
            m_state = Absent;
            emit decided();
        }
    });
}

void DBusService::arrive()
{
    if (!m_connected) {
        m_connected = true;
        connectSignals();
    }
    m_state = Reading;
    read();
}

void DBusService::readDone(bool ok)
{
    if (m_state != Reading) {
        return;
    }
    if (!ok) {
        // Until another owner comes: nothing more is asked of this one.
        m_state = Absent;
        forgetCalls();
        clear();
    } else {
        m_state = Present;
        emit presenceChanged();
    }
    emit decided();
}

void DBusService::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    const bool wasPresent = isPresent();
    // A new owner (one that replaced the old at once, too) is read anew.
    forgetCalls();
    clear();
    m_state = Absent;
    if (!newOwner.isEmpty()) {
        arrive();
    }
    // What it had is gone; what a new owner has is told once it is read.
    if (wasPresent) {
        emit presenceChanged();
    }
    if (!isUndecided()) {
        emit decided();
    }
}

QDBusMessage DBusService::methodCall(const QString &path, const QString &interface, const QString &method) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, path, interface, method);
    call.setAutoStartService(false);
    return call;
}

void DBusService::call(const QDBusMessage &message, const Handler &handler)
{
    m_queued.push_back(Call{message, handler, readTimeout, QDeadlineTimer()});
    send();
}

void DBusService::send()
{
    while (!m_queued.empty() && m_inFlight.size() < maxInFlight) {
        Call next = m_queued.front();
        if (!next.notBefore.hasExpired()) {
            if (m_resend && !m_resend->isActive()) {
                m_resend->start(int(std::max<qint64>(1, next.notBefore.remainingTime())));
            }
            return;
        }
        m_queued.pop_front();
        QDBusMessage message = next.message;
        message.setAutoStartService(false);
        auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(message, next.timeout), this);
        m_inFlight.append(InFlight{watcher, next});
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            answered(watcher);
        });
    }
}

void DBusService::answered(QDBusPendingCallWatcher *watcher)
{
    // Not when it was taken already (by deliver()), nor when it is for an owner that went.
    const auto waiting = std::find_if(m_inFlight.begin(), m_inFlight.end(), [watcher](const InFlight &call) {
        return call.watcher == watcher;
    });
    if (waiting == m_inFlight.end()) {
        return;
    }
    const Call call = waiting->call;
    m_inFlight.erase(waiting);
    // Deleted once its signal has returned: by the event loop, or else by the next deliver().
    watcher->deleteLater();
    if (!m_resend) {
        m_answered.append(watcher);
    }
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage && isTimeout(reply.errorName())) {
        // A service that answers late is asked again, and waited for longer.
        Call again = call;
        again.timeout = std::min(2 * call.timeout, longestTimeout);
        m_queued.push_back(again);
    } else if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.LimitsExceeded")) {
        // Too many replies wait for this connection (all threads' together): later.
        Call again = call;
        again.notBefore = QDeadlineTimer(resendDelay);
        m_queued.push_front(again);
    } else {
        call.handler(reply);
    }
    send();
}

void DBusService::forgetCalls()
{
    m_queued.clear();
    // Their replies, should they come, go nowhere.
    for (const InFlight &call : qAsConst(m_inFlight)) {
        delete call.watcher;
    }
    m_inFlight.clear();
}

bool DBusService::isReplyOf(const QDBusMessage &reply, const char *signature, const char *what) const
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    if (reply.signature() != QLatin1String(signature)) {
        qCWarning(KALDO_LINUX).noquote() << QStringLiteral("%1 answered %2 with \"%3\" where \"%4\" was due: the answer is ignored")
                                                .arg(m_service, QLatin1String(what), reply.signature(), QLatin1String(signature));
        return false;
    }
    return true;
}

bool DBusService::connectSignal(const QString &path, const QString &interface, const QString &name, const QString &signature, const char *slot,
                                const QStringList &argumentMatch)
{
    return bus().connect(m_service, path, interface, name, argumentMatch, signature, this, slot);
}
}
}
}
