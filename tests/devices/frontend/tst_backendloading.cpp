// SPDX-License-Identifier: MIT
// Which backends a thread's device manager loads: the fake one from
// KALDO_FAKEHW first, then the plug-ins KALDO_BACKENDS names, in that order,
// each thread with instances of its own; a name that gives no backend is
// skipped with one warning.

#include <Kaldo/device.h>
#include <Kaldo/ifaces/devicemanager.h>

#include "kaldotest.h"

#include <QtTest/QtTest>

#include <mutex>
#include <thread>
#include <vector>

using Kaldo::Device;

namespace
{
// A mutex of the C++ library, whose locking ThreadSanitizer sees.
std::mutex warningsMutex;
QStringList backendWarnings;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "kaldo.backends") == 0) {
        const std::lock_guard<std::mutex> locker(warningsMutex);
        backendWarnings.append(QString::number(type) + QLatin1Char(' ') + message);
        return;
    }
    previousHandler(type, context, message);
}

QStringList takeWarnings()
{
    const std::lock_guard<std::mutex> locker(warningsMutex);
    return std::exchange(backendWarnings, QStringList());
}

// The prefixes of the calling thread's backends, in load order.
QStringList prefixes()
{
    QStringList list;
    for (QObject *backend : KaldoTest::backends()) {
        auto *manager = qobject_cast<Kaldo::Ifaces::DeviceManager *>(backend);
        list.append(manager ? manager->udiPrefix() : QStringLiteral("<not a manager>"));
    }
    return list;
}

// Runs @p fn in a thread of its own, with a device manager of its own, and
// waits until it has ended (joined: the thread checkers see that the thread's
// work happened before what follows).
template<class Fn>
void withBackends(const char *names, Fn &&fn)
{
    qputenv("KALDO_BACKENDS", names);
    std::thread(std::forward<Fn>(fn)).join();
    qunsetenv("KALDO_BACKENDS");
}
}

class BackendLoadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // First: the plug-ins are found on the first use in the process.
    void threadsLoadAtOnce();
    void names_data();
    void names();
    void fakeBackendComesFirst();
    void unavailableBackendWarnsOnce_data();
    void unavailableBackendWarnsOnce();
    void eachThreadHasItsOwnInstance();
};

void BackendLoadingTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(collectWarnings);
}

void BackendLoadingTest::init()
{
    takeWarnings();
}

// Many threads start at once and each loads its own managers of the
// plug-ins: the first of them find the plug-ins for all, and every one gets
// managers of its own, in its own thread.
void BackendLoadingTest::threadsLoadAtOnce()
{
    qputenv("KALDO_BACKENDS", "alpha,beta,missing");
    const int count = 24;
    QSemaphore started;
    QSemaphore go;
    QAtomicInt good;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            started.release();
            go.acquire();
            const QList<QObject *> backends = KaldoTest::backends();
            bool own = backends.size() == 2;
            for (QObject *backend : backends) {
                own = own && backend->thread() == QThread::currentThread();
            }
            if (own && Device::allDevices().size() == 4) {
                good.ref();
            }
        });
    }
    const bool allStarted = started.tryAcquire(count, 30000);
    go.release(count);
    for (std::thread &thread : threads) {
        thread.join();
    }
    QVERIFY(allStarted);
    qunsetenv("KALDO_BACKENDS");
    QCOMPARE(good.loadRelaxed(), count);
    QCOMPARE(takeWarnings().size(), 1);
}

void BackendLoadingTest::names_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QStringList>("loaded");

    const QString alpha = QStringLiteral("/org/zorv/kaldo/alpha");
    const QString beta = QStringLiteral("/org/zorv/kaldo/beta");
    QTest::newRow("one") << QByteArray("alpha") << QStringList{alpha};
    QTest::newRow("in the order named") << QByteArray("beta,alpha") << QStringList{beta, alpha};
    QTest::newRow("blanks around names") << QByteArray(" alpha , beta ") << QStringList{alpha, beta};
    QTest::newRow("each once") << QByteArray("alpha,beta,alpha") << QStringList{alpha, beta};
    QTest::newRow("empty parts") << QByteArray(",alpha,,") << QStringList{alpha};
    QTest::newRow("empty") << QByteArray("") << QStringList();
    QTest::newRow("only commas") << QByteArray(" , ,") << QStringList();
}

void BackendLoadingTest::names()
{
    QFETCH(QByteArray, names);
    QFETCH(QStringList, loaded);
    QStringList found;
    QStringList listed;
    withBackends(names.constData(), [&] {
        found = prefixes();
        for (const Device &device : Device::allDevices()) {
            listed.append(device.udi());
        }
    });
    QCOMPARE(found, loaded);
    QCOMPARE(listed.size(), 2 * loaded.size());
    QCOMPARE(takeWarnings(), QStringList());
}

void BackendLoadingTest::fakeBackendComesFirst()
{
    qputenv("KALDO_FAKEHW", QFile::encodeName(KaldoTest::testData("small.xml")));
    QStringList found;
    QString parentOfChild;
    withBackends("beta", [&] {
        found = prefixes();
        const Device child(QStringLiteral("/org/zorv/kaldo/beta/child"));
        parentOfChild = child.parent().product();
    });
    qputenv("KALDO_FAKEHW", "");
    QCOMPARE(found, (QStringList{QStringLiteral("/org/zorv/kaldo/fakehw"), QStringLiteral("/org/zorv/kaldo/beta")}));
    QCOMPARE(parentOfChild, QStringLiteral("beta"));
}

void BackendLoadingTest::unavailableBackendWarnsOnce_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QString>("warning");

    QTest::newRow("unknown") << QByteArray("alpha,nosuch") << QStringLiteral("Kaldo: backend \"nosuch\" of KALDO_BACKENDS skipped: no plug-in of that name");
    QTest::newRow("no manager") << QByteArray("hollow,alpha") << QStringLiteral("Kaldo: backend \"hollow\" of KALDO_BACKENDS skipped: it made no device manager");
    QTest::newRow("the fake one is no plug-in") << QByteArray("fake,alpha") << QStringLiteral("Kaldo: backend \"fake\" of KALDO_BACKENDS skipped: no plug-in of that name");
}

void BackendLoadingTest::unavailableBackendWarnsOnce()
{
    QFETCH(QByteArray, names);
    QFETCH(QString, warning);
    QStringList first;
    QStringList second;
    withBackends(names.constData(), [&] {
        first = prefixes();
    });
    const QStringList warnings = takeWarnings();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QString::number(QtWarningMsg) + QLatin1Char(' ') + warning), qPrintable(warnings.first()));
    // The others are loaded all the same; another thread hears no more of it.
    QCOMPARE(first, QStringList{QStringLiteral("/org/zorv/kaldo/alpha")});
    withBackends(names.constData(), [&] {
        second = prefixes();
    });
    QCOMPARE(second, first);
    QCOMPARE(takeWarnings(), QStringList());
}

void BackendLoadingTest::eachThreadHasItsOwnInstance()
{
    QSemaphore bothLoaded;
    QSemaphore done;
    QObject *backends[2] = {nullptr, nullptr};
    bool ownThread[2] = {false, false};
    qputenv("KALDO_BACKENDS", "alpha");
    auto run = [&](int index) {
        return [&, index] {
            backends[index] = KaldoTest::backends().value(0);
            ownThread[index] = backends[index] && backends[index]->thread() == QThread::currentThread();
            bothLoaded.release();
            // Both managers live until both threads have looked.
            done.acquire();
        };
    };
    std::thread one(run(0));
    std::thread two(run(1));
    const bool loaded = bothLoaded.tryAcquire(2, 10000);
    done.release(2);
    one.join();
    two.join();
    QVERIFY(loaded);
    qunsetenv("KALDO_BACKENDS");
    QVERIFY(backends[0] && backends[1]);
    QVERIFY(backends[0] != backends[1]);
    QVERIFY(ownThread[0]);
    QVERIFY(ownThread[1]);
}

QTEST_GUILESS_MAIN(BackendLoadingTest)

#include "tst_backendloading.moc"
