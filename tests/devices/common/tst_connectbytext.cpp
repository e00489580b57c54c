// SPDX-License-Identifier: MIT
// connectByText(): the connections QObject::connect makes from SIGNAL() and
// SLOT() texts, with the lookups kept per call site and pair of classes.

#include "connectbytext_p.h"

#include <QtTest/QtTest>

using Kaldo::connectByText;

// Checks that connectByText() makes working connections from signature texts and fails with the
// warnings of QObject::connect. Sender emits and records what connectNotify() is told; the
// receivers turn slot calls into strings, so a test compares lists. All objects of a test live in
// one thread, so an emit runs the slots before it returns and the checks can follow at once.
// connectTake() gives several tests one shared call site, so that a lookup kept there meets more
// than one receiver class.
class Sender : public QObject
{
    Q_OBJECT

public:
    QList<QMetaMethod> notified;

Q_SIGNALS:
    void changed(const QString &text, int number);
    void pinged();

protected:
    // QObject calls this when something is connected to a signal of this object, so an empty list
    // after a failed call shows that nothing was connected.
    void connectNotify(const QMetaMethod &signal) override
    {
        notified.append(signal);
    }
};

class Receiver : public QObject
{
    Q_OBJECT

public:
    QStringList received;

public Q_SLOTS:
    void take(const QString &text, int number)
    {
        received.append(text + QLatin1Char(':') + QString::number(number));
    }
    void takeText(const QString &text)
    {
        received.append(text);
    }

Q_SIGNALS:
    void relayed(const QString &text, int number);
};

// Another class with the same slot at another method index: a lookup kept
// for Receiver must not be used for it.
class OtherReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList received;

public Q_SLOTS:
    void take(const QString &text, int number)
    {
        received.append(QStringLiteral("other ") + text + QLatin1Char(':') + QString::number(number));
    }
    // moc numbers signals before slots: counted within each class, Receiver has relayed at 0 and
    // take at 1, while here take is 0 and this slot is 1. Receiver's lookup used on this class
    // would land here and show as "unrelated" in the list.
    void unrelated()
    {
        received.append(QStringLiteral("unrelated"));
    }
};

// One call site, so that every call shares the literal texts.
static QMetaObject::Connection connectTake(const QObject *sender, const QObject *receiver)
{
    // The two texts write the string argument differently, const QString & and QString; both
    // normalise to QString, the form the meta-object stores.
    return connectByText(sender, SIGNAL(changed(const QString &, int)), receiver, SLOT(take(QString, int)));
}

class ConnectByTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectsSignalToSlot();
    void connectsSignalToSignal();
    void slotWithFewerArguments();
    void siteKeptPerPairOfClasses();
    void disconnects();
    void failsAsQObjectConnectFails_data();
    void failsAsQObjectConnectFails();
};

void ConnectByTextTest::connectsSignalToSlot()
{
    Sender sender;
    Receiver receiver;
    QVERIFY(connectTake(&sender, &receiver));
    emit sender.changed(QStringLiteral("a"), 1);
    QCOMPARE(receiver.received, QStringList{QStringLiteral("a:1")});
    // The sender hears of the connection as QObject::connect tells it.
    QCOMPARE(sender.notified.size(), 1);
    QCOMPARE(sender.notified.first(), QMetaMethod::fromSignal(&Sender::changed));
}

void ConnectByTextTest::connectsSignalToSignal()
{
    Sender sender;
    Receiver relay;
    Receiver end;
    // A signal as the receiving method: relay emits relayed in turn, with no slot in between.
    QVERIFY(connectByText(&sender, SIGNAL(changed(QString, int)), &relay, SIGNAL(relayed(QString, int))));
    QVERIFY(connectByText(&relay, SIGNAL(relayed(QString, int)), &end, SLOT(take(QString, int))));
    emit sender.changed(QStringLiteral("b"), 2);
    QCOMPARE(end.received, QStringList{QStringLiteral("b:2")});
}

void ConnectByTextTest::slotWithFewerArguments()
{
    Sender sender;
    Receiver receiver;
    // takeText takes only the first of the two arguments, so the 3 is dropped.
    QVERIFY(connectByText(&sender, SIGNAL(changed(QString, int)), &receiver, SLOT(takeText(QString))));
    emit sender.changed(QStringLiteral("c"), 3);
    QCOMPARE(receiver.received, QStringList{QStringLiteral("c")});
}

void ConnectByTextTest::siteKeptPerPairOfClasses()
{
    Sender sender;
    Receiver first;
    Receiver second;
    OtherReceiver other;
    QVERIFY(connectTake(&sender, &first));
    QVERIFY(connectTake(&sender, &second));
    // Same call site but another receiver class, so the lookup from the two calls before must not
    // serve it.
    QVERIFY(connectTake(&sender, &other));
    emit sender.changed(QStringLiteral("d"), 4);
    QCOMPARE(first.received, QStringList{QStringLiteral("d:4")});
    QCOMPARE(second.received, QStringList{QStringLiteral("d:4")});
    QCOMPARE(other.received, QStringList{QStringLiteral("other d:4")});
}

void ConnectByTextTest::disconnects()
{
    Sender sender;
    Receiver receiver;
    const QMetaObject::Connection connection = connectTake(&sender, &receiver);
    QVERIFY(QObject::disconnect(connection));
    emit sender.changed(QStringLiteral("e"), 5);
    QVERIFY(receiver.received.isEmpty());
}

void ConnectByTextTest::failsAsQObjectConnectFails_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no such signal") << QByteArray(SIGNAL(missing())) << QByteArray(SLOT(takeText(QString)))
                                    << QStringLiteral("QObject::connect: No such signal Sender::missing()");
    QTest::newRow("no such slot") << QByteArray(SIGNAL(pinged())) << QByteArray(SLOT(missing()))
                                  << QStringLiteral("QObject::connect: No such slot Receiver::missing()");
    QTest::newRow("arguments that do not fit") << QByteArray(SIGNAL(pinged())) << QByteArray(SLOT(takeText(QString)))
                                               << QStringLiteral("QObject::connect: Incompatible sender/receiver arguments");
    // SLOT() puts another leading digit before the text than SIGNAL(), so this is refused although
    // pinged() is a signal of Sender.
    QTest::newRow("a slot text as the signal") << QByteArray(SLOT(pinged())) << QByteArray(SLOT(takeText(QString)))
                                               << QStringLiteral("QObject::connect: Attempt to bind non-signal Sender::pinged()");
}

void ConnectByTextTest::failsAsQObjectConnectFails()
{
    QFETCH(QByteArray, signal);
    QFETCH(QByteArray, method);
    QFETCH(QString, warning);
    Sender sender;
    Receiver receiver;
    // Twice: a failed lookup is not kept as if it had succeeded.
    for (int i = 0; i < 2; ++i) {
        // The warning is announced before the call and anew in each round, since one announcement
        // takes one message; a message that never comes fails the test. The escape keeps the
        // parentheses literal, and the open end lets more text follow.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(warning)));
        QVERIFY(!connectByText(&sender, signal.constData(), &receiver, method.constData()));
    }
    QVERIFY(sender.notified.isEmpty());
}

QTEST_GUILESS_MAIN(ConnectByTextTest)

#include "tst_connectbytext.moc"
