// SPDX-License-Identifier: MIT
// Many threads using Kaldo at once, each with its own manager reading the
// same machine: listing, querying, parsing, making interfaces and
// hot-plugging, while device handles travel between the threads and are
// released on threads other than their own. Every thread must see exactly
// what the main thread sees.

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;

static const int threadCount = 8;
static const int rounds = 150;

static const char *const queries[] = {
    "IS Battery",
    "IS Processor",
    "[IS Camera OR IS PortableMediaPlayer]",
    "[IS Processor AND Processor.maxSpeed == 2400]",
    "Battery.chargeState == 'Discharging'",
    "[IS GenericInterface AND [IS Battery OR IS NetworkShare]]",
    "Camera.supportedDrivers == {'gphoto', 'usb'}",
    "Processor.number & 1",
};

static QString udisOf(const QList<Device> &devices)
{
    QStringList list;
    for (const Device &device : devices) {
        list.append(device.udi());
    }
    return list.join(QLatin1Char(' '));
}

static QString textOf(const QVariant &value)
{
    return value.canConvert<QString>() ? value.toString() : QString::number(value.toLongLong());
}

/**
 * Everything the calling thread sees of the machine, written out: the
 * generic data and every interface property of each device, the listings of
 * each type and the parse and result of each query.
 */
static QStringList describeMachine()
{
    QStringList lines;
    const QMetaEnum types = QMetaEnum::fromType<DeviceInterface::Type>();
    for (const Device &device : Device::allDevices()) {
        lines.append(QStringList{device.udi(), device.parentUdi(), device.product(), device.vendor(), device.icon(), device.emblems().join(QLatin1Char(','))}
                         .join(QLatin1Char('|')));
        for (int i = 0; i < types.keyCount(); ++i) {
            const auto type = static_cast<DeviceInterface::Type>(types.value(i));
            const DeviceInterface *iface = device.asDeviceInterface(type);
            if (!iface) {
                continue;
            }
            const QMetaObject *meta = iface->metaObject();
            for (int p = DeviceInterface::staticMetaObject.propertyOffset(); p < meta->propertyCount(); ++p) {
                lines.append(QLatin1String(types.key(i)) + QLatin1Char('.') + QLatin1String(meta->property(p).name()) + QLatin1Char('=')
                             + textOf(meta->property(p).read(iface)));
            }
        }
    }
    for (int i = 0; i < types.keyCount(); ++i) {
        lines.append(QLatin1String(types.key(i)) + QLatin1String(": ") + udisOf(Device::listFromType(static_cast<DeviceInterface::Type>(types.value(i)))));
    }
    for (const char *query : queries) {
        const QString text = QLatin1String(query);
        lines.append(text + QLatin1String(" -> ") + Predicate::fromString(text).toString() + QLatin1String(": ") + udisOf(Device::listFromQuery(text)));
    }
    return lines;
}

// The threads meet through the standard library's locks, which
// ThreadSanitizer follows; Qt's are inside its libraries, which are not built
// for it.
class Semaphore
{
public:
    void release(int count = 1)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_count += count;
        m_available.notify_all();
    }
    void acquire(int count = 1)
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        m_available.wait(locker, [this, count] { return m_count >= count; });
        m_count -= count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    int m_count = 0;
};

// Handles on their way from one thread to another. Whoever takes a handle
// only copies and releases it: a handle is used in its own thread alone.
class Mailbox
{
public:
    void post(int from, const QList<Device> &devices)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        for (const Device &device : devices) {
            m_letters.push_back({from, device});
        }
    }

    /** Up to @p count handles that other threads than @p to posted. */
    QList<Device> take(int to, int count)
    {
        QList<Device> taken;
        std::lock_guard<std::mutex> locker(m_mutex);
        for (auto it = m_letters.begin(); it != m_letters.end() && taken.size() < count;) {
            if (it->from != to) {
                taken.append(it->device);
                it = m_letters.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

    int size()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return int(m_letters.size());
    }

private:
    struct Letter {
        int from;
        Device device;
    };
    std::mutex m_mutex;
    std::vector<Letter> m_letters;
};

class ThreadStressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void threadsAtOnce();
    void predicatesSharedBetweenThreads();
};

void ThreadStressTest::initTestCase()
{
    // Set once, before any thread starts: every thread reads the same file.
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
}

void ThreadStressTest::threadsAtOnce()
{
    const QStringList expected = describeMachine();
    QVERIFY(expected.size() > 20);

    Mailbox mailbox;
    Semaphore finished;
    Semaphore release;
    std::vector<QStringList> problems(threadCount);
    std::vector<std::unique_ptr<QThread>> threads;

    for (int index = 0; index < threadCount; ++index) {
        QStringList *failures = &problems[size_t(index)];
        threads.emplace_back(QThread::create([index, failures, &expected, &mailbox, &finished, &release] {
            auto check = [failures](bool ok, const QString &what) {
                if (!ok) {
                    failures->append(what);
                }
            };
            QRandomGenerator random(quint32(index + 1));
            check(describeMachine() == expected, QStringLiteral("first view differs"));

            // Receivers that make handles inside the notifier's signals see the new state.
            int added = 0;
            int removed = 0;
            QObject receiver;
            QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &receiver, [&](const QString &udi) {
                ++added;
                check(Device(udi).isValid(), udi + QStringLiteral(" not valid in deviceAdded"));
            });
            QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &receiver, [&](const QString &udi) {
                ++removed;
                check(!Device(udi).isValid(), udi + QStringLiteral(" still valid in deviceRemoved"));
            });

            const QList<Device> all = Device::allDevices();
            QObject *manager = KaldoTest::fakeManager();
            for (int round = 0; round < rounds; ++round) {
                const Device device = all.at(random.bounded(all.size()));
                const QString udi = device.udi();
                QPointer<DeviceInterface> generic = Device(udi).asDeviceInterface(DeviceInterface::GenericInterface);
                check(!generic.isNull(), udi + QStringLiteral(" without generic interface"));

                // Copies go to the other threads, which release them there;
                // for a device nobody else holds (an absent one) the copy
                // there is the last handle.
                const Device absent(QStringLiteral("/org/zorv/kaldo/fakehw/absent%1").arg(random.bounded(4)));
                check(!absent.isValid(), absent.udi() + QStringLiteral(" is valid"));
                mailbox.post(index, {device, Device(udi), absent, Device(all.at(random.bounded(all.size())).udi())});
                QList<Device> foreign = mailbox.take(index, 4);
                const QList<Device> copies = foreign;
                foreign.clear();

                QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, udi));
                check(!device.isValid() && generic.isNull(), udi + QStringLiteral(" still there after unplug"));
                check(!udisOf(Device::listFromType(DeviceInterface::GenericInterface)).contains(udi), udi + QStringLiteral(" still listed"));
                check(!Predicate::fromString(QStringLiteral("IS GenericInterface")).matches(device), udi + QStringLiteral(" still matches"));
                QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, udi));
                check(device.isValid() && Device(udi).asDeviceInterface(DeviceInterface::GenericInterface), udi + QStringLiteral(" not back after plug"));

                if (round % 8 == 7) {
                    check(describeMachine() == expected, QStringLiteral("view differs in round %1").arg(round));
                }
            }
            check(added == rounds && removed == rounds, QStringLiteral("%1 additions and %2 removals").arg(added).arg(removed));

            // The thread keeps its manager until the handles still on their
            // way have been released elsewhere.
            finished.release();
            release.acquire();
        }));
    }
    for (const std::unique_ptr<QThread> &thread : threads) {
        thread->start();
    }
    // Every thread has stopped using Kaldo: the main thread releases the
    // handles still on their way, the last of many records among them.
    finished.acquire(threadCount);
    QVERIFY(mailbox.size() > 0);
    while (!mailbox.take(-1, 64).isEmpty()) {
    }
    release.release(threadCount);
    for (const std::unique_ptr<QThread> &thread : threads) {
        QVERIFY(thread->wait(60000));
    }
    QCOMPARE(mailbox.size(), 0);
    for (int index = 0; index < threadCount; ++index) {
        QVERIFY2(problems[size_t(index)].isEmpty(), qPrintable(problems[size_t(index)].join(QLatin1String("; "))));
    }
    QCOMPARE(describeMachine(), expected);
}

// Copies of one predicate share its tree: threads copy, combine, compare,
// match and drop them at once, the last reference going on any of them.
void ThreadStressTest::predicatesSharedBetweenThreads()
{
    auto source = std::make_unique<Predicate>(Predicate::fromString(QLatin1String(queries[5])));
    const QString text = source->toString();
    std::vector<Predicate> copies(threadCount, *source);
    QSemaphore start;
    std::vector<QStringList> problems(threadCount);
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&, index] {
            start.acquire();
            Predicate mine = std::move(copies[size_t(index)]);
            for (int round = 0; round < rounds; ++round) {
                Predicate combined = mine;
                combined &= Predicate(DeviceInterface::Battery);
                if (combined.firstOperand() != mine || mine.toString() != text) {
                    problems[size_t(index)].append(QStringLiteral("round %1: %2").arg(round).arg(mine.toString()));
                }
                combined.matches(Device(QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0")));
            }
        });
    }
    start.release(threadCount);
    source.reset();
    // Joined: the thread checkers see that the threads' work came first.
    for (std::thread &thread : threads) {
        thread.join();
    }
    for (const QStringList &found : problems) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("; "))));
    }
}

QTEST_GUILESS_MAIN(ThreadStressTest)

#include "tst_threadstress.moc"
