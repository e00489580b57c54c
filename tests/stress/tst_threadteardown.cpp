// SPDX-License-Identifier: MIT
// Threads that end while other threads still release handles to their
// device records: the last reference to a record goes on another thread at
// the moment the record's own thread tears its manager down. Every record
// must be deleted exactly once: a record deleted twice crashes (or shows up
// under AddressSanitizer), one that is never deleted is counted here.

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>

#include "device_p.h"
#include "devicemanager_p.h"
#include "kaldotest.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QAtomicPointer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

// Qt's libraries are not built for ThreadSanitizer, so it does not see the
// locks by which Qt's event queue hands an event, or a queued signal, to
// another thread. These mark such a hand-over for it; otherwise they are
// nothing.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
static void handingOver(void *what)
{
    __tsan_release(what);
}
static void handedOver(void *what)
{
    __tsan_acquire(what);
}
#else
static void handingOver(void *)
{
}
static void handedOver(void *)
{
}
#endif

using Kaldo::Device;
using Kaldo::DeviceInterface;

// Handles for every device of the machine, each with its interfaces made
// (such a record keeps itself alive once the handles are gone), for absent
// devices, whose records go with their last handle, and for no device (the
// thread's null record). Each record counts itself once in @p made, and
// once in @p deleted when it is deleted, on whatever thread.
static QList<Device> handlesOfThisThread(QAtomicInt &made, QAtomicInt &deleted, int absent)
{
    QList<Device> handles = Device::allDevices();
    for (const Device &device : qAsConst(handles)) {
        device.asDeviceInterface(DeviceInterface::GenericInterface);
        device.asDeviceInterface(DeviceInterface::StorageAccess);
        device.asDeviceInterface(DeviceInterface::Battery);
    }
    for (int i = 0; i < absent; ++i) {
        handles.append(Device(QStringLiteral("/org/zorv/kaldo/fakehw/absent%1").arg(i)));
    }
    handles.append(Device());
    for (const Device &device : qAsConst(handles)) {
        Kaldo::DevicePrivate *record = Kaldo::DeviceManagerPrivate::instance()->findDeviceRecord(device.udi());
        made.ref();
        QObject::connect(record, &QObject::destroyed, [&deleted] { deleted.ref(); });
    }
    return handles;
}

// A worker's handles on their way through the main thread's event queue.
class HandlesEvent : public QEvent
{
public:
    explicit HandlesEvent(const QList<Device> &handles)
        : QEvent(QEvent::User)
        , handles(handles)
    {
    }

    QList<Device> handles;
};

// In the main thread: drops the handles that come by its event queue. It
// filters the application's events, where it sees them before the event
// filter of the library's translation loader reads them.
class Dropper : public QObject
{
public:
    Dropper()
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != this) {
            return false;
        }
        handedOver(this);
        if (event->type() != QEvent::User) {
            return false;
        }
        static_cast<HandlesEvent *>(event)->handles.clear();
        dropped.ref();
        return true;
    }

    QAtomicInt dropped;
};

/**
 * @p rounds rounds of @p workers threads that @p makeWorker makes, started
 * at once; each round processes the main thread's events until @p dropped
 * has counted every worker of the round, then waits for its threads.
 */
template<class MakeWorker>
static void inRounds(int rounds, int workers, const QAtomicInt &dropped, MakeWorker makeWorker)
{
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back(makeWorker());
            threads.back()->start();
        }
        while (dropped.loadAcquire() < (round + 1) * workers) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (const std::unique_ptr<QThread> &thread : threads) {
            QVERIFY(thread->wait(60000));
        }
    }
}

class ThreadTeardownTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listPostedToTheMainThread();
    void handlesDroppedWhenTheThreadFinishes();
    void lastHandleReleasedWhileTheThreadEnds();
};

void ThreadTeardownTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
}

void ThreadTeardownTest::listPostedToTheMainThread()
{
    // Each worker posts its handles to the main thread's event loop and
    // ends at once; the main thread drops them when the event comes.
    const int rounds = 60;
    const int workers = 6;
    QAtomicInt made;
    QAtomicInt deleted;
    Dropper dropper;
    inRounds(rounds, workers, dropper.dropped, [&] {
        return QThread::create([&] {
            auto *event = new HandlesEvent(handlesOfThisThread(made, deleted, 200));
            handingOver(&dropper);
            QCoreApplication::postEvent(&dropper, event);
        });
    });
    QCOMPARE(deleted.loadAcquire(), made.loadAcquire());
}

void ThreadTeardownTest::handlesDroppedWhenTheThreadFinishes()
{
    // A receiver in the main thread of each worker's finished() drops the
    // worker's handles: finished() comes just before the worker's manager
    // goes.
    const int rounds = 60;
    const int workers = 6;
    QAtomicInt made;
    QAtomicInt deleted;
    QAtomicInt dropped;
    QObject mainThread;
    inRounds(rounds, workers, dropped, [&] {
        auto handles = std::make_shared<QList<Device>>();
        QThread *worker = QThread::create([&, handles] {
            *handles = handlesOfThisThread(made, deleted, 200);
            handingOver(handles.get());
        });
        QObject::connect(worker, &QThread::finished, &mainThread, [handles, &dropped] {
            handedOver(handles.get());
            handles->clear();
            dropped.ref();
        });
        return worker;
    });
    QCOMPARE(deleted.loadAcquire(), made.loadAcquire());
}

void ThreadTeardownTest::lastHandleReleasedWhileTheThreadEnds()
{
    // Round after round, a worker hands its handles over and ends; this
    // thread drops them the moment it has them, while the worker ends.
    const int rounds = 5000;
    QAtomicInt made;
    QAtomicInt deleted;
    for (int round = 0; round < rounds; ++round) {
        QAtomicPointer<QList<Device>> mailbox;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            mailbox.storeRelease(new QList<Device>(handlesOfThisThread(made, deleted, 20)));
        }));
        worker->start();
        QList<Device> *handles;
        while (!(handles = mailbox.loadAcquire())) {
            QThread::yieldCurrentThread();
        }
        delete handles;
        QVERIFY(worker->wait(60000));
    }
    QCOMPARE(deleted.loadAcquire(), made.loadAcquire());
}

QTEST_GUILESS_MAIN(ThreadTeardownTest)

#include "tst_threadteardown.moc"
