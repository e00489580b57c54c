// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_DBUSSERVICE_H
#define KALDO_BACKENDS_LINUX_DBUSSERVICE_H

#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <deque>
#include <functional>

QT_BEGIN_NAMESPACE
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QTimer;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * A service of the system bus as one thread's backend sees it: whether its
 * name has an owner that told what it has, and calls to it.
 *
 * Nothing waits for the service: every call is sent and its reply handled
 * when it comes, by the thread's event loop or, in a thread without one,
 * by deliver(). No call starts the service (no activation). A call whose
 * reply does not come in time is sent again, waiting longer each time, so
 * that a service that answers late is followed once it answers; at most
 * maxInFlight calls of a service wait for their replies at once, and a
 * call the bus turns down for having too many waiting is sent again later,
 * so that nothing is lost to the bus's limit.
 *
 * Replies and signals are peers' input: each is taken only with the
 * signature it must have. A reply of another signature makes the service
 * count as not there (or the one object it was about is skipped), with
 * one warning.
 */
class DBusService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool present READ isPresent NOTIFY presenceChanged)

public:
    /** How long the first call of a reading waits for its reply, in milliseconds; each call sent again waits twice as long. */
    static constexpr int readTimeout = 2000;
    /** The most that a call sent again waits. */
    static constexpr int longestTimeout = 64000;
    /** How many calls of one service wait for their replies at once, at most. */
    static constexpr int maxInFlight = 16;

    ~DBusService() override;

    /** Whether the system bus can be used: there is one, and an application object for QtDBus. */
    static bool busAvailable();
    static QDBusConnection bus();

    /** Whether the service is there and told what it has. */
    bool isPresent() const
    {
        return m_state == Present;
    }
    /** Whether it is yet to be known if the service is there: the bus or the service has not answered yet. */
    bool isUndecided() const
    {
        return m_state == Asking || m_state == Reading;
    }

    /** Delivers, without waiting, what the bus sent for this object and has not been delivered yet. */
    void deliver();

    /**
     * Delivers what comes for @p services until each knows whether its
     * service is there and what it has: the wait of a thread's first use
     * of the library. It waits for the bus's answer whether a service's
     * name has an owner (the bus answers at once), and for the services'
     * own answers until @p deadline at most. Runs no event loop.
     */
    static void settle(const QVector<DBusService *> &services, QDeadlineTimer deadline);

Q_SIGNALS:
    /** The service came (and what it has was read) or went. */
    void presenceChanged();
    /** Whether the service is there is known now (isUndecided() turned false). */
    void decided();

protected:
    /** Called with the reply to a call; not called when the service went or changed its owner meanwhile. */
    using Handler = std::function<void(const QDBusMessage &reply)>;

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
    /** Starts reading what the service has, having come; it ends with readDone(). */
    virtual void read() = 0;
    /** Forgets what the service had, having gone. */
    virtual void clear() = 0;

    /** The reading that read() started ended: the service is there, or (@p ok false) counts as not there. */
    void readDone(bool ok);
    /** Whether read() started a reading that has not ended yet. */
    bool isReading() const
    {
        return m_state == Reading;
    }

    /** A call of a method of the service that does not start it. */
    QDBusMessage methodCall(const QString &path, const QString &interface, const QString &method) const;
    /**
     * Sends @p message once fewer than maxInFlight calls wait, and calls
     * @p handler with its reply: a reply, or an error other than a timeout
     * or the bus's limit (for those the call is sent again).
     */
    void call(const QDBusMessage &message, const Handler &handler);
    /**
     * Whether @p reply is a reply with the signature @p signature; an error
     * is not, without a word, and a reply of another signature is not, with
     * one warning that names @p what.
     */
    bool isReplyOf(const QDBusMessage &reply, const char *signature, const char *what) const;
    /** Connects a signal of the service (any object when @p path is empty) with @p signature to @p slot of this object. */
    bool connectSignal(const QString &path, const QString &interface, const QString &name, const QString &signature, const char *slot,
                       const QStringList &argumentMatch = QStringList());

private Q_SLOTS:
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

private:
    enum State {
        Asking, // whether the name has an owner
        Reading,
        Present,
        Absent,
    };

    struct Call {
        QDBusMessage message;
        Handler handler;
        int timeout;
        // Before this the call is not sent again (after the bus turned it down).
        QDeadlineTimer notBefore;
    };

    // Connects the signals if it has not yet, then reads.
    void arrive();
    // Sends what waits, as far as the bound and the calls' times let.
    void send();
    void answered(QDBusPendingCallWatcher *watcher);
    // Another owner, or none: what is under way is for the old one.
    void forgetCalls();

    QString m_service;
    State m_state = Asking;
    bool m_connected = false;
    QDBusServiceWatcher *m_watcher;
    struct InFlight {
        QDBusPendingCallWatcher *watcher;
        Call call;
    };

    // Waiting to be sent, in order, and sent.
    std::deque<Call> m_queued;
    QVector<InFlight> m_inFlight;
    // In a thread without an event loop: the answered ones, deleted by deliver().
    QVector<QPointer<QDBusPendingCallWatcher>> m_answered;
    // Sends what the bus turned down; only in a thread with an event loop.
    QTimer *m_resend = nullptr;
};
}
}
}

#endif
