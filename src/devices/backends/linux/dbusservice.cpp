// SPDX-License-Identifier: MIT
#include "dbusservice.h"

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusServiceWatcher>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
DBusService::DBusService(const QString &service, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_watcher(new QDBusServiceWatcher(service, bus(), QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusService::onOwnerChanged);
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
    QCoreApplication::sendPostedEvents(m_watcher, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void DBusService::start()
{
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question << m_service;
    const QDBusMessage answer = callAll({question}).first();
    const bool owned = answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() && answer.arguments().first().toBool();
    m_present = owned && arrive();
    if (!m_present) {
        clear();
    }
}

bool DBusService::arrive()
{
    if (!m_connected) {
        m_connected = true;
        connectSignals();
    }
    return read();
}

void DBusService::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    // A new owner (one that replaced the old at once, too) is read anew.
    clear();
    m_present = !newOwner.isEmpty() && arrive();
    if (!m_present) {
        clear();
    }
    emit presenceChanged();
}

QDBusMessage DBusService::methodCall(const QString &path, const QString &interface, const QString &method) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, path, interface, method);
    call.setAutoStartService(false);
    return call;
}

QVector<QDBusMessage> DBusService::callAll(const QVector<QDBusMessage> &calls)
{
    QVector<QDBusPendingCall> pending;
    pending.reserve(calls.size());
    for (QDBusMessage call : calls) {
        call.setAutoStartService(false);
        pending.append(bus().asyncCall(call, readTimeout));
    }
    QVector<QDBusMessage> replies;
    replies.reserve(calls.size());
    for (QDBusPendingCall &call : pending) {
        call.waitForFinished();
        replies.append(call.reply());
    }
    return replies;
}

bool DBusService::connectSignal(const QString &path, const QString &interface, const QString &name, const char *slot, const QStringList &argumentMatch)
{
    return bus().connect(m_service, path, interface, name, argumentMatch, QString(), this, slot);
}
}
}
}
