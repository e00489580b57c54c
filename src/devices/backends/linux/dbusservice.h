// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_DBUSSERVICE_H
#define KALDO_BACKENDS_LINUX_DBUSSERVICE_H

#include <QtCore/QObject>
#include <QtCore/QVector>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

QT_BEGIN_NAMESPACE
class QDBusServiceWatcher;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * A service of the system bus as one thread's backend sees it: whether its
 * name has an owner, what it told when it came, and calls to it.
 *
 * No call starts the service (no activation), and none waits long: a
 * service that is not there costs one question to the bus, and one that
 * does not answer counts as not there. Replies and signals are delivered to
 * the object in its own thread, by that thread's event loop or, in a thread
 * without one, by deliver().
 */
class DBusService : public QObject
{
    Q_OBJECT

public:
    /** How long a call that reads waits for its reply, in milliseconds. */
    static const int readTimeout = 2000;

    ~DBusService() override;

    /** Whether the system bus can be used: there is one, and an application object for QtDBus. */
    static bool busAvailable();
    static QDBusConnection bus();

    /** Whether the service is there and told what it has. */
    bool isPresent() const
    {
        return m_present;
    }

    /** Delivers, without waiting, what the bus sent for this object and has not been delivered yet. */
    void deliver();

Q_SIGNALS:
    /** The service came (and what it has was read) or went. */
    void presenceChanged();

protected:
    DBusService(const QString &service, QObject *parent);

    /**
     * Asks whether the service is there and, if so, reads what it has.
     * Called by the subclass's constructor.
     */
    void start();
    /**
     * Connects the service's signals to this object; called once, when the
     * service is first there (a service that never comes costs nothing
     * more), before what it has is read, so that no change falls between.
     */
    virtual void connectSignals() = 0;
    /** Reads what the service has, having come; false when it could not. */
    virtual bool read() = 0;
    /** Forgets what the service had, having gone. */
    virtual void clear() = 0;

    /** A call of a method of the service that does not start it. */
    QDBusMessage methodCall(const QString &path, const QString &interface, const QString &method) const;
    /** The replies to @p calls, sent together: one wait of at most readTimeout for all. */
    static QVector<QDBusMessage> callAll(const QVector<QDBusMessage> &calls);
    /** Connects a signal of the service (any object when @p path is empty) to @p slot of this object. */
    bool connectSignal(const QString &path, const QString &interface, const QString &name, const char *slot,
                       const QStringList &argumentMatch = QStringList());

private Q_SLOTS:
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

private:
    // Connects the signals if it has not yet, then reads.
    bool arrive();

    QString m_service;
    bool m_present = false;
    bool m_connected = false;
    QDBusServiceWatcher *m_watcher;
};
}
}
}

#endif
