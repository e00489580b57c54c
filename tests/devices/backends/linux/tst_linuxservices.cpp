// SPDX-License-Identifier: MIT
// The Linux backend with the services of the system bus: batteries from
// UPower, mounting, unmounting and ejecting through UDisks2, and both
// coming and going while the application runs. The services are mocks (a
// UPower of python3-dbusmock's template, a UDisks2 of the project's own)
// or the real upowerd on a test bed, on a bus of the test's own.

#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagevolume.h>

#include "kaldotest.h"
#include "linuxtestbed.h"
#include "privatebus.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtTest/QtTest>

#include <memory>
#include <thread>

using Kaldo::Device;
using KaldoTest::inThread;
using KaldoTest::udis;

namespace
{
/**
 * Runs @p body in a thread of its own (with a device manager of its own)
 * while this thread serves what the body asks of it through onMainThread().
 */
void inServedThread(const std::function<void()> &body)
{
    // QThread::wait(10) gives false while the body still runs, so the loop alternates ten
    // milliseconds of waiting with a turn of this thread's events. Those turns are what execute a
    // call posted by onMainThread(). A plain wait() without a time would deadlock, with the body
    // waiting for this thread and this thread for the body.
    std::unique_ptr<QThread> thread(QThread::create(body));
    thread->start();
    while (!thread->wait(10)) {
        QCoreApplication::processEvents();
    }
}

/**
 * Waits until the calling thread's Linux backend has read the services
 * @p names ("UPowerService", "UDisksService"): their first answers may come
 * after the first use, which waits for them only briefly.
 */
bool servicesRead(const QStringList &names)
{
    // With no backend in the calling thread, value(0) yields a null pointer and the answer is
    // false rather than a crash. Callers wrap the call in QVERIFY, so that case is a failed test.
    QObject *backend = KaldoTest::backends().value(0);
    if (!backend) {
        return false;
    }
    for (const QString &name : names) {
        QObject *service = nullptr;
        for (QObject *child : backend->children()) {
            // The services are recognised by their class name because the test sees them only as
            // child objects of the backend. The "::" before the name matches a class in whatever
            // namespace, and keeps a longer name that merely ends in the same letters from
            // matching.
            if (QString::fromLatin1(child->metaObject()->className()).endsWith(QStringLiteral("::") + name)) {
                service = child;
            }
        }
        // A missing child fails at once. One that is there gets up to 20 seconds, during which
        // qWaitFor() runs this thread's events, so that D-Bus answers can be delivered. The names
        // are waited for one after the other, so two silent services can take 40 seconds.
        if (!service || !QTest::qWaitFor([service] { return service->property("present").toBool(); }, 20000)) {
            return false;
        }
    }
    return true;
}

/** Runs @p work in the thread of the test functions, from the body of inServedThread(), and waits for it. */
void onMainThread(const std::function<void()> &work)
{
    // The application object lives in the main thread, so the work runs there while the caller is
    // blocked until it has returned. The work may therefore use the caller's locals by reference.
    // Calling this from the main thread itself would deadlock, and so would a main thread that
    // processes no events, which is why it belongs inside inServedThread().
    QMetaObject::invokeMethod(QCoreApplication::instance(), work, Qt::BlockingQueuedConnection);
}
}

namespace
{
// The constants from here on are built before main(), in the order in which they stand in this
// file. The ones made by udiOf() need the prefix, so it has to stay above them.
const QString prefix = QStringLiteral("/org/zorv/kaldo/linux");
const QString sda = QStringLiteral("/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString sdb = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb");
const QString sr0 = QStringLiteral("/sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
const QString bat0 = QStringLiteral("/sys/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0");
const QString hidpp =
    QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/0003:046D:4051.0004/power_supply/hidpp_battery_0");

QString udiOf(const QString &syspath)
{
    // The first four characters, "/sys", give way to the prefix: "/sys/devices/pci0000:00/x"
    // becomes "/org/zorv/kaldo/linux/devices/pci0000:00/x". A path that does not begin with "/sys"
    // would lose four characters of its own.
    return prefix + syspath.mid(4);
}

// A volume that fills its whole disk or disc is a device below the drive: the drive has the UDI of
// its block device, and the volume the same one with "/volume" behind it. Partitions such as sda1
// have a syspath of their own and need no such suffix.
const QString stickVolume = udiOf(sdb) + QStringLiteral("/volume");
const QString disc = udiOf(sr0) + QStringLiteral("/volume");
// The name serves twice: behind UPower's device path it is the D-Bus object, and behind "/upower/"
// it is the end of the UDI. Such a UDI is for a battery that no power supply of udev's matches.
const QString mouseObject = QStringLiteral("mouse_dev_00_1A_7D_DA_71_13");
const QString mouseUdi = prefix + QStringLiteral("/upower/") + mouseObject;

// The machine's battery as UPower tells of it: other figures than its sysfs files give.
QVariantMap mainBattery()
{
    // The C++ types are part of the data, since they decide the D-Bus types that are sent: 2u goes
    // out as an unsigned integer, qlonglong as a 64-bit one. The fractions are chosen so that
    // rounding shows, 64.6 being expected as 65 and 88.4 as 88. The percentage and the state also
    // differ from the files' 80 % and discharging, so a test can tell which source answered.
    return {
        {QStringLiteral("NativePath"), QStringLiteral("BAT0")},
        {QStringLiteral("Type"), 2u},
        {QStringLiteral("PowerSupply"), true},
        {QStringLiteral("IsPresent"), true},
        {QStringLiteral("IsRechargeable"), true},
        {QStringLiteral("State"), 1u},
        {QStringLiteral("Percentage"), 64.6},
        {QStringLiteral("Capacity"), 88.4},
        {QStringLiteral("Energy"), 33.3},
        {QStringLiteral("EnergyFull"), 51.5},
        {QStringLiteral("EnergyFullDesign"), 56.0},
        {QStringLiteral("EnergyRate"), 9.5},
        {QStringLiteral("Voltage"), 12.1},
        {QStringLiteral("Temperature"), 31.5},
        {QStringLiteral("TimeToEmpty"), qlonglong(0)},
        {QStringLiteral("TimeToFull"), qlonglong(1920)},
        {QStringLiteral("Technology"), 2u},
        {QStringLiteral("Model"), QStringLiteral("Main battery")},
        {QStringLiteral("Vendor"), QStringLiteral("Northcell")},
        {QStringLiteral("Serial"), QStringLiteral("NC-4410")},
    };
}

// A Bluetooth mouse: a battery that stands for no power supply of udev's.
QVariantMap bluetoothMouse()
{
    // Here the native path is an object of BlueZ and no name under power_supply, so the UDI has to
    // come from UPower's object name. The zeros count as well: a capacity of 0.0 is expected to
    // read as 100, and a time to empty of 0, while discharging, as a remaining time of -1.
    return {
        {QStringLiteral("NativePath"), QStringLiteral("/org/bluez/hci0/dev_00_1A_7D_DA_71_13")},
        {QStringLiteral("Type"), 5u},
        {QStringLiteral("PowerSupply"), false},
        {QStringLiteral("IsPresent"), true},
        {QStringLiteral("IsRechargeable"), true},
        {QStringLiteral("State"), 2u},
        {QStringLiteral("Percentage"), 40.0},
        {QStringLiteral("Capacity"), 0.0},
        {QStringLiteral("TimeToEmpty"), qlonglong(0)},
        {QStringLiteral("TimeToFull"), qlonglong(0)},
        {QStringLiteral("Technology"), 0u},
        {QStringLiteral("Model"), QStringLiteral("Travel Mouse")},
        {QStringLiteral("Vendor"), QString()},
        {QStringLiteral("Serial"), QString()},
    };
}

// The mains adapter: no battery.
QVariantMap lineAdapter()
{
    // The adapter is handed to UPower beside the batteries in upowerFigures(), to check that a
    // device of this type yields neither a battery in the list nor a valid UDI.
    return {
        {QStringLiteral("NativePath"), QStringLiteral("AC")},
        {QStringLiteral("Type"), 1u},
        {QStringLiteral("PowerSupply"), true},
        {QStringLiteral("Online"), true},
    };
}

// A Python literal of @p value for the any-answer mock, with its D-Bus type.
QString pythonValue(const QVariant &value)
{
    // The type of the variant picks the D-Bus type of the literal, because a bare Python number
    // would leave that choice to the binding. A type without a case of its own, a plain int for
    // instance, ends up as quoted text. New figures therefore have to use one of the four types
    // handled here.
    switch (value.userType()) {
    case QMetaType::UInt:
        return QStringLiteral("dbus.UInt32(%1)").arg(value.toUInt());
    case QMetaType::LongLong:
        return QStringLiteral("dbus.Int64(%1)").arg(value.toLongLong());
    case QMetaType::Double:
        // Seventeen significant digits are enough to bring each double back exactly. So 64.6 is
        // written as 64.599999999999994, and Python reads the very same number from it.
        return QStringLiteral("dbus.Double(%1)").arg(value.toDouble(), 0, 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("dbus.Boolean(True)") : QStringLiteral("dbus.Boolean(False)");
    default:
        break;
    }
    QString quoted = QStringLiteral("'");
    for (const QChar c : value.toString()) {
        // A quote would end the Python string and a backslash would start an escape, so both get a
        // backslash in front: it's becomes 'it\'s'. An empty or null string gives '' and stays a
        // valid literal.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

// An a{sv} of UPower's properties, as a Python literal.
QString pythonProperties(const QVariantMap &properties)
{
    QStringList items;
    // QVariantMap iterates in the order of its keys, so the same properties always give the same
    // text. The keys go through pythonValue() too, which quotes them as strings.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        items.append(pythonValue(it.key()) + QStringLiteral(": ") + pythonValue(*it));
    }
    // The signature is spelled out since Python's D-Bus binding cannot work out the type of an
    // empty dictionary, and would otherwise derive the value type from an entry instead of using a
    // variant. One property gives dbus.Dictionary({'NativePath': 'BAT0'}, signature='sv').
    return QStringLiteral("dbus.Dictionary({%1}, signature='sv')").arg(items.join(QStringLiteral(", ")));
}

const QString upowerDevicePath = QStringLiteral("/org/freedesktop/UPower/devices/");
const QString batteryObject = upowerDevicePath + QStringLiteral("battery_BAT0");
const QString stickBlock = QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb");

// UDisks2's objects as the any-answer mock plays them: the stick's block with its file system.
const QString stickObjects = KaldoTest::AnyMock::fixtureStickObjects();

// The messages of the logging category "kaldo.linux", from every thread, while it lives; the others pass on.
class BackendLog
{
public:
    BackendLog()
    {
        // The static pointer is set before the handler goes in, because a message from another
        // thread may arrive as soon as it is installed and collect() dereferences the pointer at
        // once. There is one such pointer, so only one log may live at a time.
        s_current = this;
        m_previous = qInstallMessageHandler(collect);
    }
    ~BackendLog()
    {
        // The reverse of the constructor's order: the former handler is back in place before the
        // pointer is cleared, so that a message logged from now on does not reach collect() with a
        // null pointer.
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    BackendLog(const BackendLog &) = delete;
    BackendLog &operator=(const BackendLog &) = delete;

    QStringList messages() const
    {
        // Backend threads may be appending while a test reads. The caller gets a copy made under
        // the lock and can go through it without holding anything.
        const QMutexLocker locker(&m_mutex);
        return m_messages;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // A message handler is a plain function without an object, hence the detour through
        // s_current. qstrcmp() copes with a message that has no category. What belongs to other
        // categories goes to the former handler and still shows up in the test's output.
        if (qstrcmp(context.category, "kaldo.linux") == 0) {
            const QMutexLocker locker(&s_current->m_mutex);
            s_current->m_messages.append(message);
        } else {
            s_current->m_previous(type, context, message);
        }
    }

    inline static BackendLog *s_current = nullptr;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

// Records what the calling thread's notifier says, in order.
class NotifierLog : public QObject
{
public:
    NotifierLog()
    {
        // The log is the context object of both connections, so they end with it. It has to be
        // constructed in the thread that it listens to, since instance() gives the notifier of the
        // calling thread.
        connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, this, [this](const QString &udi) {
            events.append(QStringLiteral("+") + udi);
        });
        connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, this, [this](const QString &udi) {
            events.append(QStringLiteral("-") + udi);
        });
    }

    // An entry is "+" or "-" and the UDI. Both kinds share one list, so a test can check the order
    // of a removal and an addition as well as their number.
    QStringList events;
};

// The completion signals of the storage actions, as a list each, with the
// thread that each came in.
class ActionLog : public QObject
{
public:
    explicit ActionLog(QObject *object)
    {
        // The object may be of either kind, and the casts sort out which signals there are to
        // hear. The constructor therefore takes a plain QObject, and an object that is neither of
        // the two, or null, simply leaves the list empty.
        if (auto *access = qobject_cast<Kaldo::StorageAccess *>(object)) {
            connect(access, &Kaldo::StorageAccess::setupRequested, this, [this](const QString &udi) {
                note(QStringLiteral("setupRequested ") + udi);
            });
            connect(access, &Kaldo::StorageAccess::setupDone, this, [this](Kaldo::ErrorType error, const QVariant &data, const QString &udi) {
                done(QStringLiteral("setupDone"), error, data, udi);
            });
            connect(access, &Kaldo::StorageAccess::teardownRequested, this, [this](const QString &udi) {
                note(QStringLiteral("teardownRequested ") + udi);
            });
            connect(access, &Kaldo::StorageAccess::teardownDone, this, [this](Kaldo::ErrorType error, const QVariant &data, const QString &udi) {
                done(QStringLiteral("teardownDone"), error, data, udi);
            });
            connect(access, &Kaldo::StorageAccess::accessibilityChanged, this, [this](bool accessible, const QString &udi) {
                note(QStringLiteral("accessibilityChanged %1 %2").arg(accessible).arg(udi));
            });
        }
        if (auto *drive = qobject_cast<Kaldo::OpticalDrive *>(object)) {
            connect(drive, &Kaldo::OpticalDrive::ejectRequested, this, [this](const QString &udi) {
                note(QStringLiteral("ejectRequested ") + udi);
            });
            connect(drive, &Kaldo::OpticalDrive::ejectDone, this, [this](Kaldo::ErrorType error, const QVariant &data, const QString &udi) {
                done(QStringLiteral("ejectDone"), error, data, udi);
            });
        }
    }

    static QString doneText(const char *signal, Kaldo::ErrorType error, const QString &data, const QString &udi)
    {
        // The log and the expected values are both made here, so the format cannot drift apart
        // between them. The text and the UDI go in together in one arg() call, as the last ones: a
        // UDI such as ".../mount/%2Fnet%2Fprojects" has "%2" in it, which a later arg() would take
        // for a place to fill.
        return QStringLiteral("%1 %2 \"%3\" %4").arg(QLatin1String(signal)).arg(int(error)).arg(data, udi);
    }

    QStringList events;
    // It starts true and can only turn false, so one signal in the wrong thread is remembered
    // whatever comes after it. While no signal has come it says nothing, which is why tests check
    // it along with the events.
    bool inOwnThread = true;

private:
    void note(const QString &event)
    {
        events.append(event);
        // thread() is the thread in which the log was constructed. The completion signals come
        // through here as well, by way of done(), so each recorded event is also checked for its
        // thread.
        inOwnThread = inOwnThread && QThread::currentThread() == thread();
    }
    void done(const QString &signal, Kaldo::ErrorType error, const QVariant &data, const QString &udi)
    {
        note(doneText(qPrintable(signal), error, data.toString(), udi));
    }
};

// A battery's fourteen change signals, each as the list of the values it sent.
class BatteryLog : public QObject
{
public:
    explicit BatteryLog(Kaldo::Battery *battery)
    {
        const QMetaObject *meta = battery->metaObject();
        // The signals are found through the meta-object rather than listed by name, beginning at
        // methodOffset() so that those inherited from the base classes, such as destroyed(), stay
        // out.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // The two-argument form: the one-argument one is the same signal.
            if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 2) {
                const QString name = QString::fromLatin1(method.name());
                // The "2" in front is what Qt's SIGNAL() macro puts before a signature, and
                // QSignalSpy expects it in this form. The spies are held by pointer because a
                // QSignalSpy can be neither copied nor moved, while the vector moves its elements
                // as it grows.
                m_spies.emplace_back(name, std::make_unique<QSignalSpy>(battery, QByteArray("2" + method.methodSignature()).constData()));
            }
        }
    }

    /** What came since the last call: "signal value", in the signals' order. */
    QStringList take()
    {
        // The result follows the order in which the class declares its signals, not the order of
        // their arrival. An expected list with two entries has to be written that way:
        // chargeStateChanged comes before remainingTimeChanged.
        QStringList changes;
        for (auto &spy : m_spies) {
            for (const QList<QVariant> &arguments : qAsConst(*spy.second)) {
                changes.append(spy.first + QLatin1Char(' ') + arguments.at(0).toString());
            }
            // Emptying each spy makes the next call start from here. An empty result thus means
            // that nothing came since the last one, not since the log was made.
            spy.second->clear();
        }
        return changes;
    }

    int signalCount() const
    {
        // A test compares this with the number it expects before it relies on take(). Without
        // that, a log that had found no signals at all would pass for a battery that did not
        // change.
        return int(m_spies.size());
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
}

// Qt Test runs init() before and cleanup() after each test function, and for each data row again,
// so every row gets a fresh machine and no service. The tests start the services that they need
// themselves. The devices are used in threads of their own, so that each test begins with a device
// manager that has read nothing yet.
class LinuxServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void upowerFigures();
    void upowerChanges_data();
    void upowerChanges();
    void upowerHotplug();
    void upowerComesAndGoes();
    void upowerDoesNotAnswer();
    void realUPower();
    void upsKeepsItsType();

    void badReplies_data();
    void badReplies();
    void badSignals_data();
    void badSignals();
    void silentServicesAtFirstUse();
    void lateUPower();
    void slowDeviceAdded();
    void manyUPowerDevices();

    void setupAndTeardown();
    void mountOutsideTheTable_data();
    void mountOutsideTheTable();
    void eject();
    void failures_data();
    void failures();
    void notStarted_data();
    void notStarted();
    void slowReply();
    void unpluggedWhilePending();
    void udisksGoesWhilePending();
    void hints();
    void twoThreads();
    void threadWithoutEventLoop();

private:
    void startUPower(const QMap<QString, QVariantMap> &devices);
    void startUDisks();
    // The any-answer mock as UPower with @p devices (by object name), or as UDisks2 with the stick.
    void startAnyUPower(const QMap<QString, QVariantMap> &devices);
    void startAnyUDisks();
    // Calls a method of a mock on the private bus and gives back its reply. It may be called from
    // any of the test threads.
    QDBusMessage steer(const QString &service, const QString &path, const QString &interface, const QString &method, const QVariantList &arguments);

    // Members are destroyed in the reverse order of their declaration, so the bus, standing first,
    // outlives the mocks that run on it.
    KaldoTest::PrivateBus m_bus;
    // Empty when the bus could be started, and otherwise the reason, which SKIP_WITHOUT_MOCKS()
    // gives as the reason for skipping.
    QString m_busError;
    std::unique_ptr<KaldoTest::LinuxTestbed> m_testbed;
    // The base type lets the same member hold the mock of UPower or, in realUPower(), the real
    // daemon, and cleanup() ends either in the same way.
    std::unique_ptr<KaldoTest::BusProgram> m_upower;
    std::unique_ptr<KaldoTest::UDisksMock> m_udisks;
    std::unique_ptr<KaldoTest::AnyMock> m_anyUPower;
    std::unique_ptr<KaldoTest::AnyMock> m_anyUDisks;
};

// This is a macro because QSKIP works by returning from the function in which it stands. In a
// helper function it would end the helper only, and the test would go on without a bus.
#define SKIP_WITHOUT_MOCKS()                                                                                                                         \
    do {                                                                                                                                           \
        if (!m_busError.isEmpty()) {                                                                                                               \
            QSKIP(qPrintable(m_busError));                                                                                                         \
        }                                                                                                                                          \
    } while (false)

void LinuxServicesTest::initTestCase()
{
    // The choice of backend is made before any test creates a device manager. servicesRead() leans
    // on it, as it takes the first backend in the list for the Linux one.
    qputenv("KALDO_BACKENDS", "linux");
    // Before any use of the system bus in this process.
    m_busError = m_bus.startForMocks();
}

void LinuxServicesTest::init()
{
    // The explicit reset destroys the former test bed before the next one is constructed. With the
    // second line alone the new one would be constructed first, and two would exist side by side
    // for a moment.
    m_testbed.reset();
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QVERIFY(m_testbed->loadFixtureMachine());
}

void LinuxServicesTest::cleanup()
{
    // This runs also after a test that a failed check ended early, so a mock that was left behind
    // cannot answer the next test.
    m_upower.reset();
    m_udisks.reset();
    m_anyUPower.reset();
    m_anyUDisks.reset();
}

void LinuxServicesTest::startUPower(const QMap<QString, QVariantMap> &devices)
{
    // A mock that does not start is reported by QVERIFY2, which records the failure and returns
    // from this helper. The test function that called it is not ended by that.
    m_upower.reset(new KaldoTest::UPowerMock(m_bus, KaldoTest::UPowerMock::parameters(devices)));
    QVERIFY2(m_upower->start(), qPrintable(m_upower->error()));
}

void LinuxServicesTest::startUDisks()
{
    m_udisks.reset(new KaldoTest::UDisksMock(m_bus));
    QVERIFY2(m_udisks->start(), qPrintable(m_udisks->error()));
    // The mock is given the mount table and the media directory of the test bed. A mount that it
    // carries out thus appears in the table that the backend reads, and the stick turns up at
    // "/media/sdb" below the test bed's root. The test bed has to exist before this is called,
    // which init() sees to.
    m_udisks->addFixtureMachine(m_testbed->root() + QStringLiteral("/proc/self/mountinfo"), m_testbed->root() + QStringLiteral("/media"));
}

void LinuxServicesTest::startAnyUPower(const QMap<QString, QVariantMap> &devices)
{
    m_anyUPower.reset(new KaldoTest::AnyMock(m_bus, QStringLiteral("org.freedesktop.UPower")));
    QVERIFY2(m_anyUPower->start(), qPrintable(m_anyUPower->error()));
    QStringList paths;
    // Each device needs two things: its path in the answer to EnumerateDevices, and an answer of
    // its own to GetAll. The brackets around the properties make the list of the reply's
    // arguments, here with a single one in it.
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        paths.append(QStringLiteral("dbus.ObjectPath('%1')").arg(upowerDevicePath + it.key()));
        m_anyUPower->setReply(upowerDevicePath + it.key(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), QStringLiteral("a{sv}"),
                              QLatin1Char('[') + pythonProperties(*it) + QLatin1Char(']'));
    }
    // With no devices this comes to [dbus.Array([], signature='o')], an empty array that still has
    // its type. The signature is needed for just that case, as an empty Python list has no element
    // to take a type from.
    m_anyUPower->setReply(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"),
                          QStringLiteral("ao"), QStringLiteral("[dbus.Array([%1], signature='o')]").arg(paths.join(QStringLiteral(", "))));
}

void LinuxServicesTest::startAnyUDisks()
{
    m_anyUDisks.reset(new KaldoTest::AnyMock(m_bus, QStringLiteral("org.freedesktop.UDisks2")));
    QVERIFY2(m_anyUDisks->start(), qPrintable(m_anyUDisks->error()));
    // The stick's objects and replies are the mock's own fixture. A test that wants another answer
    // replaces it with setReply() after this call.
    m_anyUDisks->playFixtureStick();
}

QDBusMessage LinuxServicesTest::steer(const QString &service, const QString &path, const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    // The call blocks until the mock has replied, so a change that it orders has been accepted by
    // the mock when steer() returns. The signals that follow from it may still be on their way to
    // the backend, so callers wait for their effect. An error reply becomes a warning in the
    // output and no failed check.
    const QDBusMessage reply = m_bus.connection().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("%s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    }
    return reply;
}

// ---- UPower ------------------------------------------------------------------

// UPower is the one source of battery figures: the machine's battery keeps
// its power supply's UDI, a Bluetooth mouse gets one of its own, and a power
// supply UPower does not tell of is no battery.
void LinuxServicesTest::upowerFigures()
{
    SKIP_WITHOUT_MOCKS();
    // Three devices for three outcomes: a battery that belongs to a power supply of udev's, one
    // that belongs to none, and a device that is no battery. The machine also has the power supply
    // hidpp_battery_0, which UPower is not told of here.
    startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}, {mouseObject, bluetoothMouse()}, {QStringLiteral("line_power_AC"), lineAdapter()}});
    inThread([] {
        // Before UPower's answer has been read the battery would still show the files' figures, 80
        // % for instance, and the comparisons below would fail now and then.
        QVERIFY(servicesRead({QStringLiteral("UPowerService")}));
        const QStringList batteries = udis(Device::listFromType(Kaldo::DeviceInterface::Battery));
        QCOMPARE(batteries, (QStringList{udiOf(bat0), mouseUdi}));

        Device machine(udiOf(bat0));
        QCOMPARE(machine.parentUdi(), prefix);
        QCOMPARE(machine.product(), QStringLiteral("Main battery"));
        QCOMPARE(machine.vendor(), QStringLiteral("Northcell"));
        auto *battery = machine.asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QVERIFY(battery->isPresent());
        QCOMPARE(battery->type(), Kaldo::Battery::PrimaryBattery);
        // UPower's 64.6 is rounded, not cut: cutting would give 64. The capacity below goes the
        // other way, from 88.4 down to 88.
        QCOMPARE(battery->chargePercent(), 65);
        QCOMPARE(battery->capacity(), 88);
        QVERIFY(battery->isRechargeable());
        QVERIFY(battery->isPowerSupply());
        QCOMPARE(battery->chargeState(), Kaldo::Battery::Charging);
        QCOMPARE(battery->timeToEmpty(), qlonglong(0));
        QCOMPARE(battery->timeToFull(), qlonglong(1920));
        // While the battery charges, the remaining time is the time to full. That is why 1920 is
        // expected here although the time to empty is 0.
        QCOMPARE(battery->remainingTime(), qlonglong(1920));
        QCOMPARE(battery->technology(), Kaldo::Battery::LithiumPolymer);
        QCOMPARE(battery->energy(), 33.3);
        QCOMPARE(battery->energyFull(), 51.5);
        QCOMPARE(battery->energyFullDesign(), 56.0);
        QCOMPARE(battery->energyRate(), 9.5);
        QCOMPARE(battery->voltage(), 12.1);
        QCOMPARE(battery->temperature(), 31.5);
        QCOMPARE(battery->serial(), QStringLiteral("NC-4410"));
        // The generic interface tells UPower's properties.
        auto *generic = machine.asInterface<Kaldo::GenericInterface>();
        QVERIFY(generic);
        QCOMPARE(generic->property(QStringLiteral("NativePath")).toString(), QStringLiteral("BAT0"));
        QCOMPARE(generic->property(QStringLiteral("Percentage")).toDouble(), 64.6);

        Device mouse(mouseUdi);
        QCOMPARE(mouse.parentUdi(), prefix);
        QCOMPARE(mouse.product(), QStringLiteral("Travel Mouse"));
        auto *mouseBattery = mouse.asInterface<Kaldo::Battery>();
        QVERIFY(mouseBattery);
        QCOMPARE(mouseBattery->type(), Kaldo::Battery::MouseBattery);
        QCOMPARE(mouseBattery->chargePercent(), 40);
        QVERIFY(!mouseBattery->isPowerSupply());
        // A capacity UPower does not know reads as the default.
        QCOMPARE(mouseBattery->capacity(), 100);
        // The mouse is discharging and its time to empty is 0, which stands for not known, so the
        // remaining time is -1 and not 0.
        QCOMPARE(mouseBattery->remainingTime(), qlonglong(-1));

        // This power supply is in udev and would be a battery without UPower. Now that UPower's
        // list has been read and does not name it, it is no device at all.
        QVERIFY(!Device(udiOf(hidpp)).isValid());
        QVERIFY(!Device(prefix + QStringLiteral("/upower/line_power_AC")).isValid());
    });
}

void LinuxServicesTest::upowerChanges_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("expected");

    // The value keeps the D-Bus type that UPower uses for the property, hence 2u and
    // qlonglong(5400). upowerChanges() also compares it with the one in mainBattery() to find out
    // whether the row changes anything.
    auto row = [](const char *name, const char *property, const QVariant &value, const QStringList &signalList) {
        QTest::newRow(name) << QString::fromLatin1(property) << value << signalList;
    };
    // The expected text has the figure as the battery tells it: 71.2 is rounded to 71. Each row
    // starts from mainBattery(), so only the property that it names differs.
    row("Percentage", "Percentage", 71.2, {QStringLiteral("chargePercentChanged 71")});
    row("Capacity", "Capacity", 75.0, {QStringLiteral("capacityChanged 75")});
    row("IsPresent", "IsPresent", false, {QStringLiteral("presentStateChanged false")});
    row("PowerSupply", "PowerSupply", false, {QStringLiteral("powerSupplyStateChanged false")});
    // Discharging, the time left is the time to empty, which UPower does not know yet.
    row("State", "State", 2u, {QStringLiteral("chargeStateChanged 2"), QStringLiteral("remainingTimeChanged -1")});
    // The battery is charging, so its remaining time follows the time to full and stays at 1920.
    // Only one signal is due here, while a change of TimeToFull in the next row brings two.
    row("TimeToEmpty", "TimeToEmpty", qlonglong(5400), {QStringLiteral("timeToEmptyChanged 5400")});
    row("TimeToFull", "TimeToFull", qlonglong(1000), {QStringLiteral("timeToFullChanged 1000"), QStringLiteral("remainingTimeChanged 1000")});
    row("Energy", "Energy", 40.5, {QStringLiteral("energyChanged 40.5")});
    row("EnergyFull", "EnergyFull", 50.0, {QStringLiteral("energyFullChanged 50")});
    row("EnergyFullDesign", "EnergyFullDesign", 55.0, {QStringLiteral("energyFullDesignChanged 55")});
    row("EnergyRate", "EnergyRate", 7.25, {QStringLiteral("energyRateChanged 7.25")});
    row("Voltage", "Voltage", 11.7, {QStringLiteral("voltageChanged 11.7")});
    row("Temperature", "Temperature", 33.0, {QStringLiteral("temperatureChanged 33")});
    // These last two rows expect silence for different reasons. Here the property is set to the
    // value it has already, and in the next row it changes but belongs to no figure of the
    // battery.
    row("same value", "Percentage", 64.6, {});
    row("no figure", "IconName", QStringLiteral("battery-low"), {});
}

// Each changed property of UPower's emits the change signal of its figure
// (the time left too, where it follows), and no other.
void LinuxServicesTest::upowerChanges()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QStringList, expected);
    QVariantMap battery = mainBattery();
    // The icon name is there from the start so that the test can change it later. It serves as a
    // change that is visible in the generic interface and touches none of the battery's figures.
    battery.insert(QStringLiteral("IconName"), QStringLiteral("battery-good"));
    startUPower({{QStringLiteral("battery_BAT0"), battery}});
    inThread([&] {
        QVERIFY(servicesRead({QStringLiteral("UPowerService")}));
        Device machine(udiOf(bat0));
        auto *battery = machine.asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        // The log is made only after UPower has been read. The change from the files' figures to
        // UPower's would otherwise be counted as well.
        BatteryLog log(battery);
        QCOMPARE(log.signalCount(), 14);
        auto *generic = machine.asInterface<Kaldo::GenericInterface>();
        QSignalSpy properties(generic, &Kaldo::GenericInterface::propertyChanged);

        steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
              QStringLiteral("SetDeviceProperties"),
              {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0"))), QVariantMap{{property, value}}});
        // Only the "same value" row comes in here. The "no figure" row does not, since
        // mainBattery() has no IconName and an invalid variant is not equal to "battery-low".
        // Signals of one sender arrive in the order in which they were sent, so once the second
        // change is seen, the first has been dealt with, and an empty log means that it caused
        // nothing.
        if (value == mainBattery().value(property)) {
            // Nothing changes: wait for a change that comes after it.
            steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
                  QStringLiteral("SetDeviceProperties"),
                  {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0"))),
                   QVariantMap{{QStringLiteral("IconName"), QStringLiteral("battery-full")}}});
            QTRY_COMPARE(generic->property(QStringLiteral("IconName")).toString(), QStringLiteral("battery-full"));
        } else {
            // The generic property is the sign that the change has arrived. The battery's log is
            // read right after it without another wait, so the figure's signals have to be out by
            // the time the property shows the new value.
            QTRY_COMPARE(generic->property(property), value);
            QVERIFY(!properties.isEmpty());
        }
        QCOMPARE(log.take(), expected);
    });
}

// UPower's DeviceAdded and DeviceRemoved are hot-plug.
void LinuxServicesTest::upowerHotplug()
{
    SKIP_WITHOUT_MOCKS();
    startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    inThread([this] {
        QVERIFY(servicesRead({QStringLiteral("UPowerService")}));
        NotifierLog log;
        // The UDI must be unknown at first. Without this check a mouse that had been there all
        // along would make the later one worthless.
        QVERIFY(!Device(mouseUdi).isValid());
        steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
              QStringLiteral("AddDevice"), {mouseObject, bluetoothMouse()});
        // The whole list is compared, so an extra event, such as a second announcement, fails the
        // test too. The device must be usable as soon as it has been announced, which the next
        // line tries.
        QTRY_COMPARE(log.events, QStringList{QStringLiteral("+") + mouseUdi});
        QCOMPARE(Device(mouseUdi).asInterface<Kaldo::Battery>()->chargePercent(), 40);

        // A power supply UPower comes to know: its own UDI, now a battery.
        steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
              QStringLiteral("AddDevice"),
              {QStringLiteral("battery_hidpp_battery_0"),
               QVariantMap{{QStringLiteral("NativePath"), QStringLiteral("hidpp_battery_0")}, {QStringLiteral("Type"), 5u}, {QStringLiteral("Percentage"), 55.0}}});
        // The UDI expected is the one made from the syspath and not one below "/upower/", because
        // the native path "hidpp_battery_0" names a power supply that udev has. This device gives
        // only three of the properties, and the battery has to do with those.
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1), QStringLiteral("+") + udiOf(hidpp));
        QCOMPARE(Device(udiOf(hidpp)).asInterface<Kaldo::Battery>()->type(), Kaldo::Battery::MouseBattery);

        // The mock removes the object by its path, whereas AddDevice above took the bare name.
        // Afterwards only the mouse may be gone, so the machine's battery is checked once more.
        steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
              QStringLiteral("RemoveDevice"), {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/") + mouseObject))});
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(log.events.at(2), QStringLiteral("-") + mouseUdi);
        QVERIFY(!Device(mouseUdi).isValid());
        QVERIFY(Device(udiOf(bat0)).isValid());
    });
}

// A UPower that comes and goes while the application runs: the battery's
// figures change source, its UDI and its objects stay, and only the
// batteries that one source has and the other lacks come and go.
void LinuxServicesTest::upowerComesAndGoes()
{
    SKIP_WITHOUT_MOCKS();
    // The mock is started and destroyed by way of onMainThread(), because m_upower is owned by the
    // test object in the main thread. This thread keeps its device manager across both changes,
    // which is the point of the test.
    inServedThread([this] {
        NotifierLog log;
        Device machine(udiOf(bat0));
        auto *battery = machine.asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        // The power supply's own figures (its files say 80 %, discharging).
        QCOMPARE(battery->chargePercent(), 80);
        QCOMPARE(battery->chargeState(), Kaldo::Battery::Discharging);
        QVERIFY(Device(udiOf(hidpp)).isValid());
        QSignalSpy percent(battery, &Kaldo::Battery::chargePercentChanged);
        QSignalSpy state(battery, &Kaldo::Battery::chargeStateChanged);

        onMainThread([this] {
            startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}, {mouseObject, bluetoothMouse()}});
        });
        // This waits for a single change, from 80 to 65. All that follows is compared without
        // another wait, so the state, the removal of the one battery and the arrival of the other
        // have to be through by then.
        QTRY_COMPARE(percent.size(), 1);
        QCOMPARE(percent.at(0), (QVariantList{65, machine.udi()}));
        QCOMPARE(state.size(), 1);
        QCOMPARE(state.at(0), (QVariantList{int(Kaldo::Battery::Charging), machine.udi()}));
        // The order is fixed too: the battery that only the files know goes before the one that
        // only UPower knows comes. On the way back, below, the roles are exchanged and the removal
        // comes last.
        QCOMPARE(log.events, (QStringList{QStringLiteral("-") + udiOf(hidpp), QStringLiteral("+") + mouseUdi}));
        QVERIFY(battery->isValid());
        // The pointer is the same as before, so an application may go on using an interface that
        // it obtained while the source was another one.
        QCOMPARE(machine.asInterface<Kaldo::Battery>(), battery);

        onMainThread([this] {
            m_upower.reset();
        });
        // The second change goes back from 65 to the files' 80. The events now number four, two
        // for each change of source, and mid(2) picks the latter two.
        QTRY_COMPARE(percent.size(), 2);
        QCOMPARE(percent.at(1), (QVariantList{80, machine.udi()}));
        QCOMPARE(battery->chargeState(), Kaldo::Battery::Discharging);
        QCOMPARE(log.events.size(), 4);
        QCOMPARE(log.events.mid(2), (QStringList{QStringLiteral("+") + udiOf(hidpp), QStringLiteral("-") + mouseUdi}));
        QVERIFY(battery->isValid());
        // POWER_SUPPLY_NAME is a property of udev's, so the generic interface has changed its
        // source as well and no longer tells UPower's properties.
        QCOMPARE(machine.asInterface<Kaldo::GenericInterface>()->property(QStringLiteral("POWER_SUPPLY_NAME")).toString(), QStringLiteral("BAT0"));
    });
}

// A UPower that owns its name but does not answer counts as not there,
// after a short wait: the batteries are the power supplies' own.
void LinuxServicesTest::upowerDoesNotAnswer()
{
    SKIP_WITHOUT_MOCKS();
    startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    // The mock's one thread sleeps on the next call.
    steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
          QStringLiteral("AddMethod"),
          {QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"), QString(), QStringLiteral("ao"),
           QStringLiteral("import time; time.sleep(4); ret = []")});
    inThread([] {
        // There is no servicesRead() here, since a service that does not answer in time is not
        // expected to be present. The checks go straight at the first use and look for the files'
        // 80 %.
        auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QCOMPARE(battery->chargePercent(), 80);
        QVERIFY(Device(udiOf(hidpp)).isValid());
    });
}

// The real upowerd, on a test bed of the same machine (umockdev-run), on the private bus.
void LinuxServicesTest::realUPower()
{
    SKIP_WITHOUT_MOCKS();
    // The two programs may be missing on a machine where the mocks work, so they have a skip of
    // their own besides the one for the bus.
    if (KaldoTest::BusPrograms::upowerd().isEmpty() || KaldoTest::BusPrograms::umockdevRun().isEmpty()) {
        QSKIP("upowerd (Debian's upower) or umockdev-run is not installed");
    }
    QTemporaryDir state;
    QVERIFY(state.isValid());
    QFile config(state.filePath(QStringLiteral("UPower.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[UPower]\nNoPollBatteries=true\nIgnoreLid=true\nUsePercentageForPolicy=true\nCriticalPowerAction=PowerOff\n");
    // Closing the file writes out what is still buffered. It has to happen before the daemon is
    // started, which reads the file under the name given to it below.
    config.close();
    QProcessEnvironment environment = m_bus.cleanEnvironment();
    // Its history and its settings in the test's own directory, none of the machine's.
    environment.insert(QStringLiteral("UPOWER_HISTORY_DIR"), state.path());
    environment.insert(QStringLiteral("UPOWER_CONF_FILE_NAME"), config.fileName());
    // What stands after the "--" is the command that umockdev-run starts on the mock devices. The
    // name handed to BusProgram is the one that upowerd, and not umockdev-run, takes on the bus.
    // The path of the data file is a macro with a string literal, which the compiler joins with
    // the literal beside it.
    m_upower.reset(new KaldoTest::BusProgram(m_bus, QStringLiteral("org.freedesktop.UPower"), KaldoTest::BusPrograms::umockdevRun(),
                                             {QStringLiteral("--device"), QStringLiteral(KALDO_LINUX_TEST_DATA "/machine.umockdev"), QStringLiteral("--"),
                                              KaldoTest::BusPrograms::upowerd()},
                                             environment));
    QVERIFY2(m_upower->start(), qPrintable(m_upower->error()));
    inThread([] {
        // The batteries of the power supplies, by their udev UDIs, now with UPower's figures.
        QTRY_COMPARE(udis(Device::listFromType(Kaldo::DeviceInterface::Battery)), (QStringList{udiOf(bat0), udiOf(hidpp)}));
        Device machine(udiOf(bat0));
        auto *battery = machine.asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        // The list of batteries above is the same with UPower and without it. This property exists
        // only in UPower's answer, so it is what shows that the figures come from there.
        QCOMPARE(machine.asInterface<Kaldo::GenericInterface>()->property(QStringLiteral("NativePath")).toString(), QStringLiteral("BAT0"));
        QCOMPARE(battery->type(), Kaldo::Battery::PrimaryBattery);
        QCOMPARE(battery->chargePercent(), 80);
        QCOMPARE(battery->chargeState(), Kaldo::Battery::Discharging);
        QCOMPARE(battery->technology(), Kaldo::Battery::LithiumIon);
        // UPower works out what the files do not tell: the capacity, the time to empty.
        QCOMPARE(battery->capacity(), 92);
        // The exact time depends on the daemon's own reckoning, so only its sign is checked. The
        // battery is discharging, and the remaining time has to equal whatever the time to empty
        // is.
        QVERIFY(battery->timeToEmpty() > 0);
        QCOMPARE(battery->remainingTime(), battery->timeToEmpty());
        QCOMPARE(machine.product(), QStringLiteral("Main battery"));
    });
}

// A UPS (of the kernel's type "UPS") that UPower calls a battery stays a UPS
// when UPower comes: its type does not change under the application.
void LinuxServicesTest::upsKeepsItsType()
{
    SKIP_WITHOUT_MOCKS();
    const QString ups = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-7/1-7:1.0/0003:051D:0002.0009/power_supply/hiddev0");
    // The device is added to the machine that init() has loaded. Its path is given without the
    // leading "/sys", the E line is a property of udev's and the A lines are files in sysfs.
    QVERIFY(m_testbed->loadText("P: " + ups.mid(4).toUtf8() + "\nE: SUBSYSTEM=power_supply\nA: type=UPS\nA: capacity=97\nA: status=Charging\n"));
    // UPower says 96 and the files say 97, a difference made so that the change of source can be
    // seen. The type 2 is the one that makes the machine's own battery a primary battery in the
    // other tests.
    QVariantMap properties{{QStringLiteral("NativePath"), QStringLiteral("hiddev0")}, {QStringLiteral("Type"), 2u}, {QStringLiteral("PowerSupply"), true},
                           {QStringLiteral("Percentage"), 96.0}, {QStringLiteral("IsPresent"), true}};
    inServedThread([&] {
        auto *battery = Device(udiOf(ups)).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QCOMPARE(battery->type(), Kaldo::Battery::UpsBattery);
        QCOMPARE(battery->chargePercent(), 97);
        onMainThread([&] {
            startUPower({{QStringLiteral("ups_hiddev0"), properties}});
        });
        // The wait for 96 comes first, since only then do UPower's properties apply. A check of
        // the type before that would see the answer from sysfs and prove nothing.
        QTRY_COMPARE(battery->chargePercent(), 96);
        QCOMPARE(battery->type(), Kaldo::Battery::UpsBattery);
        QCOMPARE(Device(udiOf(ups)).asInterface<Kaldo::Battery>(), battery);
    });
}

// ---- Services that misbehave -------------------------------------------------

void LinuxServicesTest::badReplies_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("arguments");

    // The last column is the Python list of the reply's arguments, and the third one their D-Bus
    // signature. "ai" with [[1, 2]] is thus a single argument, an array of two integers.
    QTest::newRow("EnumerateDevices ai") << "UPower" << "EnumerateDevices" << "ai" << "[[1, 2]]";
    QTest::newRow("EnumerateDevices aay") << "UPower" << "EnumerateDevices" << "aay" << "[[b'ab', b'c']]";
    QTest::newRow("EnumerateDevices as") << "UPower" << "EnumerateDevices" << "as" << "[['/org/freedesktop/UPower/devices/battery_BAT0']]";
    QTest::newRow("EnumerateDevices s") << "UPower" << "EnumerateDevices" << "s" << "['/org/freedesktop/UPower/devices/battery_BAT0']";
    // An empty signature with an empty list is a reply that succeeds and has no arguments at all,
    // so code that took the first argument unasked would find none.
    QTest::newRow("EnumerateDevices, nothing") << "UPower" << "EnumerateDevices" << "" << "[]";
    QTest::newRow("GetAll a{ss}") << "UPower" << "GetAll" << "a{ss}" << "[{'NativePath': 'BAT0', 'Percentage': '12'}]";
    QTest::newRow("GetAll a{iv}") << "UPower" << "GetAll" << "a{iv}" << "[{1: 'BAT0'}]";
    QTest::newRow("GetManagedObjects a{sa{sa{ss}}}") << "UDisks2" << "GetManagedObjects" << "a{sa{sa{ss}}}"
                                                      << "[{'/x': {'org.freedesktop.UDisks2.Block': {'DeviceNumber': '2064'}}}]";
    QTest::newRow("GetManagedObjects a{oa{ss}}") << "UDisks2" << "GetManagedObjects" << "a{oa{ss}}"
                                                  << "[{dbus.ObjectPath('/org/freedesktop/UDisks2/block_devices/sdb'): {'org.freedesktop.UDisks2.Block': 'x'}}]";
    QTest::newRow("GetManagedObjects ai") << "UDisks2" << "GetManagedObjects" << "ai" << "[[1]]";
    // The objects are those of the working stick with one value exchanged, so the signature is
    // right and only the content of a variant is wrong. The number 2064 is the device number 8:16
    // of /dev/sdb, from 8 * 256 + 16.
    QTest::newRow("block with a DeviceNumber of text") << "UDisks2" << "GetManagedObjects" << "a{oa{sa{sv}}}"
                                                         << QString(stickObjects).replace(QStringLiteral("dbus.UInt64(2064)"), QStringLiteral("'2064'"));
}

// A reply of the wrong type is no reply: the service counts as not there
// (the batteries are the power supplies' own, nothing is mounted), or the
// one device it told of is skipped, with one warning.
void LinuxServicesTest::badReplies()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(QString, service);
    QFETCH(QString, method);
    QFETCH(QString, signature);
    QFETCH(QString, arguments);
    const bool upower = service == QLatin1String("UPower");
    // The service is first set up to work, then one single reply is replaced. If the battery falls
    // back to the files, or the stick cannot be mounted, that reply is the reason.
    if (upower) {
        startAnyUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
        if (method == QLatin1String("EnumerateDevices")) {
            m_anyUPower->setReply(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), method, signature, arguments);
        } else {
            m_anyUPower->setReply(batteryObject, QStringLiteral("org.freedesktop.DBus.Properties"), method, signature, arguments);
        }
    } else {
        startAnyUDisks();
        m_anyUDisks->setReply(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("org.freedesktop.DBus.ObjectManager"), method, signature, arguments);
    }
    // The log is made before the thread starts, because the warning may come as early as the first
    // use.
    BackendLog log;
    inThread([&] {
        // The first use asks the services; their answers come meanwhile or afterwards.
        Device::allDevices();
        // The wait ends at one warning, before setup() is tried below. Otherwise the message about
        // the mount could be taken for the one about the answer.
        QTRY_COMPARE(log.messages().size(), 1);
        if (upower) {
            auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
            QVERIFY(battery);
            QCOMPARE(battery->chargePercent(), 80);
            QCOMPARE(battery->chargeState(), Kaldo::Battery::Discharging);
            QVERIFY(Device(udiOf(hidpp)).isValid());
        } else {
            auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
            QVERIFY(access);
            // setup() has to give false at once, and it is what adds the second message in the
            // UDisks2 rows.
            QVERIFY(!access->setup());
        }
    });
    // The one about the answer; for UDisks2 then why the stick is not mounted.
    const QStringList messages = log.messages();
    // This is counted again after the thread has ended, so a warning that was repeated later on,
    // for instance on a second read of the same answer, would be noticed.
    QCOMPARE(messages.size(), upower ? 1 : 2);
    QVERIFY2(messages.constFirst().contains(method), qPrintable(messages.constFirst()));
    if (!upower) {
        // There are two wordings, as the whole answer may have been refused, which leaves no
        // UDisks2, or only the one block, which leaves a UDisks2 that does not know the device.
        QVERIFY2(messages.constLast().endsWith(QStringLiteral("/dev/sdb, so it cannot mount it")) || messages.constLast() == QStringLiteral("no UDisks2 on the system bus to mount /dev/sdb"),
                 qPrintable(messages.constLast()));
    }
    if (!upower) {
        // The mock's list of calls must show no attempt to mount. Refusing in setup() is not
        // enough if a call had gone out all the same.
        QVERIFY(!m_anyUDisks->calls().join(QLatin1Char(',')).contains(QStringLiteral("Mount")));
    }
}

void LinuxServicesTest::badSignals_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("arguments");

    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // Each row is a signal from the right object with the right name, and only the types of its
    // arguments are off. The mock has no matching change of state behind it, so reading the device
    // again would show the old values.
    QTest::newRow("UPower PropertiesChanged a{ss}") << "UPower" << batteryObject << properties << "PropertiesChanged"
                                                    << "sa{ss}as" << "['org.freedesktop.UPower.Device', {'Percentage': '12'}, []]";
    QTest::newRow("UPower PropertiesChanged without its list") << "UPower" << batteryObject << properties << "PropertiesChanged"
                                                               << "sa{sv}" << "['org.freedesktop.UPower.Device', {'Percentage': dbus.Double(12.0)}]";
    QTest::newRow("UPower DeviceAdded s") << "UPower" << "/org/freedesktop/UPower" << "org.freedesktop.UPower" << "DeviceAdded"
                                          << "s" << "['/org/freedesktop/UPower/devices/mouse']";
    QTest::newRow("UPower DeviceRemoved as") << "UPower" << "/org/freedesktop/UPower" << "org.freedesktop.UPower" << "DeviceRemoved"
                                             << "as" << "[['/org/freedesktop/UPower/devices/battery_BAT0']]";
    QTest::newRow("UDisks2 InterfacesAdded a{sa{ss}}") << "UDisks2" << "/org/freedesktop/UDisks2" << "org.freedesktop.DBus.ObjectManager" << "InterfacesAdded"
                                                       << "oa{sa{ss}}"
                                                       << "[dbus.ObjectPath('/org/freedesktop/UDisks2/block_devices/sdb'), "
                                                          "{'org.freedesktop.UDisks2.Block': {'HintIgnore': 'true'}}]";
    QTest::newRow("UDisks2 InterfacesRemoved ai") << "UDisks2" << "/org/freedesktop/UDisks2" << "org.freedesktop.DBus.ObjectManager" << "InterfacesRemoved"
                                                  << "oai" << "[dbus.ObjectPath('/org/freedesktop/UDisks2/block_devices/sdb'), [1]]";
    QTest::newRow("UDisks2 PropertiesChanged a{ss}") << "UDisks2" << stickBlock << properties << "PropertiesChanged"
                                                     << "sa{ss}as" << "['org.freedesktop.UDisks2.Block', {'HintIgnore': 'true'}, []]";
}

// A signal of the wrong type from the service is no signal; the next right one counts.
void LinuxServicesTest::badSignals()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(QString, service);
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, name);
    QFETCH(QString, signature);
    QFETCH(QString, arguments);
    const bool upower = service == QLatin1String("UPower");
    if (upower) {
        startAnyUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    } else {
        startAnyUDisks();
    }
    KaldoTest::AnyMock *mock = upower ? m_anyUPower.get() : m_anyUDisks.get();
    inThread([&] {
        if (upower) {
            auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
            QVERIFY(battery);
            // The wait for 65 makes sure that UPower has been read before a signal is sent. The
            // spy comes afterwards, so that the change from the files' 80 is not in it.
            QTRY_COMPARE(battery->chargePercent(), 65);
            QSignalSpy percent(battery, &Kaldo::Battery::chargePercentChanged);
            mock->emitSignal(path, interface, name, signature, arguments);
            // The right signal is sent straight after the wrong one by the same sender, so it also
            // arrives after it. When 50 is seen as the first and only change, the wrong one has
            // been passed over: a 12 taken from it would have come first.
            mock->emitSignal(batteryObject, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                             QStringLiteral("['org.freedesktop.UPower.Device', {'Percentage': dbus.Double(50.0)}, []]"));
            QTRY_COMPARE(percent.size(), 1);
            QCOMPARE(percent.at(0).at(0).toInt(), 50);
            QVERIFY(Device(udiOf(bat0)).isValid());
            // The list is checked because two of the rows name devices: the wrong DeviceAdded must
            // not have brought a mouse, and the wrong DeviceRemoved must not have taken the
            // battery.
            QCOMPARE(udis(Device::listFromType(Kaldo::DeviceInterface::Battery)), QStringList{udiOf(bat0)});
        } else {
            auto *volume = Device(stickVolume).asInterface<Kaldo::StorageVolume>();
            QVERIFY(volume);
            QVERIFY(!volume->isIgnored());
            mock->emitSignal(path, interface, name, signature, arguments);
            mock->emitSignal(stickBlock, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                             QStringLiteral("['org.freedesktop.UDisks2.Block', {'HintIgnore': dbus.Boolean(True)}, []]"));
            // The stick was not ignored before, so this can only come true through the right
            // signal. It shows that the wrong one has not cut the backend off from UDisks2.
            QTRY_VERIFY(volume->isIgnored());
        }
    });
}

// Services that own their names and do not answer: the first use waits for
// them only briefly (not for the seconds a call may take), and answers from
// sysfs and udev.
void LinuxServicesTest::silentServicesAtFirstUse()
{
    SKIP_WITHOUT_MOCKS();
    startAnyUPower({});
    // Elsewhere the last argument is a delay in milliseconds. The -1 here is for a reply that does
    // not come at all, while the mock still owns the name.
    m_anyUPower->setReply(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"),
                          QStringLiteral("ao"), QStringLiteral("[[]]"), -1);
    startAnyUDisks();
    m_anyUDisks->setReply(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"),
                          QStringLiteral("a{oa{sa{sv}}}"), stickObjects, -1);
    // The start value is a sign that nothing was measured. If the body ended before the listing
    // was done, the -1 would fail the check at the end rather than pass for a very quick answer.
    qint64 firstUse = -1;
    inThread([&] {
        QElapsedTimer clock;
        // The clock runs across the first listing only. What comes after it in the body, the
        // comparisons and the second lookup, is not part of the first use.
        clock.start();
        const QStringList batteries = udis(Device::listFromType(Kaldo::DeviceInterface::Battery));
        firstUse = clock.elapsed();
        QCOMPARE(batteries, (QStringList{udiOf(bat0), udiOf(hidpp)}));
        QCOMPARE(Device(udiOf(bat0)).asInterface<Kaldo::Battery>()->chargePercent(), 80);
    });
    // A call waits seconds for its reply; the first use waits a tenth of one.
    QVERIFY2(firstUse >= 0 && firstUse < 1000, qPrintable(QString::number(firstUse)));
}

// A UPower that answers its first question late (after a call's time ran
// out) is asked again and followed once it answers: its figures come as
// changes, and its devices' hot-plug follows.
void LinuxServicesTest::lateUPower()
{
    SKIP_WITHOUT_MOCKS();
    startAnyUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    // The same list as before, but three seconds late. The battery's own properties have no delay,
    // so the list alone holds up the start.
    m_anyUPower->setReply(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"),
                          QStringLiteral("ao"), QStringLiteral("[dbus.Array([dbus.ObjectPath('%1')], signature='o')]").arg(batteryObject), 3000);
    // The mouse is not in the list, so this reply is not asked for until the DeviceAdded signal
    // further down names its path.
    m_anyUPower->setReply(upowerDevicePath + mouseObject, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), QStringLiteral("a{sv}"),
                          QLatin1Char('[') + pythonProperties(bluetoothMouse()) + QLatin1Char(']'));
    inThread([this] {
        NotifierLog notifier;
        auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
        QVERIFY(battery);
        QCOMPARE(battery->chargePercent(), 80);
        QSignalSpy percent(battery, &Kaldo::Battery::chargePercentChanged);
        // The limit is well above the usual one of QTRY_COMPARE, because the first question has to
        // run out of time before another one is asked and answered. Exactly one change is due,
        // from the files' 80 to 65.
        QTRY_COMPARE_WITH_TIMEOUT(percent.size(), 1, 30000);
        QCOMPARE(percent.at(0).at(0).toInt(), 65);
        // The signal is sent only after the late answer has been taken in. It thus tests that a
        // service which was given up at first is listened to as well as asked.
        m_anyUPower->emitSignal(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("DeviceAdded"),
                                QStringLiteral("o"), QStringLiteral("[dbus.ObjectPath('%1')]").arg(upowerDevicePath + mouseObject));
        QTRY_VERIFY(notifier.events.contains(QStringLiteral("+") + mouseUdi));
        QCOMPARE(Device(mouseUdi).asInterface<Kaldo::Battery>()->chargePercent(), 40);
    });
}

// Devices whose properties come slowly: the thread goes on meanwhile (the
// reads are under way together), and each is announced when they come.
void LinuxServicesTest::slowDeviceAdded()
{
    SKIP_WITHOUT_MOCKS();
    startAnyUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    QVariantMap mouse = bluetoothMouse();
    // An empty path is for the objects that have no reply of their own. The battery has one and
    // answers at once, while mouse0 to mouse4 fall under this one and take a second and a half.
    m_anyUPower->setReply(QString(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), QStringLiteral("a{sv}"),
                          QLatin1Char('[') + pythonProperties(mouse) + QLatin1Char(']'), 1500);
    inThread([this] {
        NotifierLog notifier;
        // The first use has to come before the signals, since it is what sets up the backend of
        // this thread that listens for them.
        QVERIFY(Device(udiOf(bat0)).isValid());
        for (int i = 0; i < 5; ++i) {
            m_anyUPower->emitSignal(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("DeviceAdded"),
                                    QStringLiteral("o"), QStringLiteral("[dbus.ObjectPath('%1mouse%2')]").arg(upowerDevicePath).arg(i));
        }
        QTRY_COMPARE_WITH_TIMEOUT(notifier.events.size(), 5, 30000);
        for (int i = 0; i < 5; ++i) {
            // The events are looked up and not compared as a list, because the order in which the
            // five replies come in is not settled.
            QVERIFY(notifier.events.contains(QStringLiteral("+%1/upower/mouse%2").arg(prefix).arg(i)));
        }
    });
    // Five replies were open at the same time, so the properties were asked for without waiting in
    // between. Asked for one by one there would never be more than one open, and the five would
    // take 7.5 seconds instead of about 1.5.
    QCOMPARE(m_anyUPower->mostPending(), 5u);
}

// More devices than the bus lets replies wait for one connection: none is lost.
void LinuxServicesTest::manyUPowerDevices()
{
    SKIP_WITHOUT_MOCKS();
    startAnyUPower({});
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        paths.append(QStringLiteral("dbus.ObjectPath('%1mouse%2')").arg(upowerDevicePath).arg(i));
    }
    m_anyUPower->setReply(QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"),
                          QStringLiteral("ao"), QStringLiteral("[dbus.Array([%1], signature='o')]").arg(paths.join(QStringLiteral(", "))));
    // The 50 ms keep each reply open for a while, so that the questions pile up if they are all
    // sent at once. Even one after another the 200 would take 10 seconds, well within the limit
    // below.
    m_anyUPower->setReply(QString(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), QStringLiteral("a{sv}"),
                          QLatin1Char('[') + pythonProperties(bluetoothMouse()) + QLatin1Char(']'), 50);
    inThread([] {
        // The list is made anew on each try and grows as the replies come in. The last device is
        // checked by its UDI as well, so that the count is not made up by something else.
        QTRY_COMPARE_WITH_TIMEOUT(Device::listFromType(Kaldo::DeviceInterface::Battery).size(), 200, 30000);
        QVERIFY(Device(prefix + QStringLiteral("/upower/mouse199")).isValid());
    });
}

// ---- UDisks2 ----------------------------------------------------------------

// Mounting and unmounting: the request, the mount table's change, then the
// outcome, by which time the access tells where the volume is.
void LinuxServicesTest::setupAndTeardown()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    inThread([this] {
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        QVERIFY(!access->isAccessible());
        ActionLog log(access);
        QString pathAtDone;
        // The path is read inside the signal's handler. Reading it after the wait would not show
        // whether it was known at the moment at which the application learns of the outcome. The
        // log is the context object, so the connection ends along with the local variable that the
        // lambda writes to.
        connect(access, &Kaldo::StorageAccess::setupDone, &log, [&] {
            pathAtDone = access->filePath();
        });
        QVERIFY(access->setup());
        // There is no wait before this line: the request is announced from within setup() itself,
        // and the other two events come later from the event loop.
        QCOMPARE(log.events, QStringList{QStringLiteral("setupRequested ") + stickVolume});
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(log.events.mid(1), (QStringList{QStringLiteral("accessibilityChanged 1 ") + stickVolume,
                                                  ActionLog::doneText("setupDone", Kaldo::NoError, QString(), stickVolume)}));
        // The mock was given the test bed's media directory in startUDisks(), and it mounts the
        // block "sdb" under its own name there.
        const QString mountPoint = m_testbed->root() + QStringLiteral("/media/sdb");
        QCOMPARE(pathAtDone, mountPoint);
        QVERIFY(access->isAccessible());
        QCOMPARE(Device::storageAccessFromPath(mountPoint).udi(), stickVolume);

        QVERIFY(access->teardown());
        // Three more events on top of the first three. Because the list is compared from the third
        // on, the change of the mount table has to come before the outcome, just as it did for the
        // mount.
        QTRY_COMPARE(log.events.size(), 6);
        QCOMPARE(log.events.mid(3), (QStringList{QStringLiteral("teardownRequested ") + stickVolume, QStringLiteral("accessibilityChanged 0 ") + stickVolume,
                                                  ActionLog::doneText("teardownDone", Kaldo::NoError, QString(), stickVolume)}));
        QVERIFY(!access->isAccessible());
        QVERIFY(log.inOwnThread);
    });
    const QString calls = QStringLiteral("Mount /org/freedesktop/UDisks2/block_devices/sdb,Unmount /org/freedesktop/UDisks2/block_devices/sdb");
    // The list must be exact: one call for each action, on the block object, and none repeated.
    QCOMPARE(m_udisks->calls().join(QLatin1Char(',')), calls);
}

void LinuxServicesTest::mountOutsideTheTable_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("filePath");

    // An empty path in the last column marks the rows in which the mount has to fail, and the test
    // takes its branch by it.
    QTest::newRow("where UDisks2 says") << "s" << "['/run/media/elsewhere/STICK']" << "/run/media/elsewhere/STICK";
    QTest::newRow("nowhere") << "s" << "['']" << "";
    QTest::newRow("an answer of another type") << "i" << "[0]" << "";
}

// UDisks2 says a mount worked, and the mount table does not show it (UDisks2
// in another mount namespace, a race): the volume is where UDisks2 says until
// the table shows it, and the mount failed when neither tells where.
void LinuxServicesTest::mountOutsideTheTable()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(QString, signature);
    QFETCH(QString, arguments);
    QFETCH(QString, filePath);
    startAnyUDisks();
    m_anyUDisks->setReply(stickBlock, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Mount"), signature, arguments);
    if (signature != QLatin1String("s")) {
        // The message has to be announced before the call that causes it. Qt Test fails a test in
        // which an announced message does not come, so this is a check of the warning too.
        QTest::ignoreMessage(QtWarningMsg, "org.freedesktop.UDisks2 answered Mount with \"i\" where \"s\" was due: the answer tells no mount point");
    }
    m_anyUDisks->setReply(stickBlock, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Unmount"), QString(), QStringLiteral("[]"));
    inThread([&] {
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        ActionLog log(access);
        QString pathAtDone;
        connect(access, &Kaldo::StorageAccess::setupDone, &log, [&] {
            pathAtDone = access->filePath();
        });
        QVERIFY(access->setup());
        // The number of events differs between the rows, two for a failure and three for a
        // success. The wait therefore looks for the outcome as the last event and not for a count.
        QTRY_VERIFY(log.events.size() >= 2 && log.events.constLast().startsWith(QStringLiteral("setupDone")));
        if (filePath.isEmpty()) {
            QCOMPARE(log.events, (QStringList{QStringLiteral("setupRequested ") + stickVolume,
                                              ActionLog::doneText("setupDone", Kaldo::OperationFailed,
                                                                  QStringLiteral("UDisks2 reported the volume as mounted, but neither the mount table nor UDisks2 tells where."),
                                                                  stickVolume)}));
            QVERIFY(!access->isAccessible());
            QCOMPARE(access->filePath(), QString());
            // This leaves the body of the thread. The remaining part needs a volume that is
            // mounted.
            return;
        }
        QCOMPARE(log.events, (QStringList{QStringLiteral("setupRequested ") + stickVolume, QStringLiteral("accessibilityChanged 1 ") + stickVolume,
                                          ActionLog::doneText("setupDone", Kaldo::NoError, QString(), stickVolume)}));
        QCOMPARE(pathAtDone, filePath);
        QVERIFY(access->isAccessible());

        // Once the table shows the mount, the table tells where.
        const QString mountPoint = m_testbed->root() + QStringLiteral("/media/sdb");
        QDir().mkpath(mountPoint);
        // The added line has 8:16, the device number of /dev/sdb, and a mount point other than the
        // one that UDisks2 gave. The path can thus show which of the two is believed.
        m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo") + "40 28 8:16 / " + mountPoint.toUtf8() + " rw - vfat /dev/sdb rw\n");
        QTRY_COMPARE(access->filePath(), mountPoint);
        QVERIFY(access->isAccessible());
        // And when it no longer does, it is not mounted.
        m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo"));
        QTRY_VERIFY(!access->isAccessible());
        QCOMPARE(access->filePath(), QString());

        // Mounted elsewhere again, then unmounted through UDisks2.
        log.events.clear();
        // The same reply of the mock gives a mount outside the table once more. The change to not
        // accessible must now come from the unmount itself, since the table never showed this
        // mount and has nothing to report.
        QVERIFY(access->setup());
        QTRY_COMPARE(log.events.size(), 3);
        QVERIFY(access->isAccessible());
        QVERIFY(access->teardown());
        QTRY_COMPARE(log.events.size(), 6);
        QCOMPARE(log.events.mid(3), (QStringList{QStringLiteral("teardownRequested ") + stickVolume, QStringLiteral("accessibilityChanged 0 ") + stickVolume,
                                                  ActionLog::doneText("teardownDone", Kaldo::NoError, QString(), stickVolume)}));
        QVERIFY(!access->isAccessible());
    });
}

void LinuxServicesTest::eject()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    inThread([] {
        // The UDI is that of the drive, without the "/volume" of the disc in it. The call at the
        // end accordingly goes to UDisks2's drive object and not to a block device.
        auto *drive = Device(udiOf(sr0)).asInterface<Kaldo::OpticalDrive>();
        QVERIFY(drive);
        ActionLog log(drive);
        QVERIFY(drive->eject());
        QCOMPARE(log.events, QStringList{QStringLiteral("ejectRequested ") + udiOf(sr0)});
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1), ActionLog::doneText("ejectDone", Kaldo::NoError, QString(), udiOf(sr0)));
    });
    QCOMPARE(m_udisks->calls(), QStringList{QStringLiteral("Eject /org/freedesktop/UDisks2/drives/HL_DT_ST_DVD_RW")});
}

void LinuxServicesTest::failures_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("errorName");
    QTest::addColumn<int>("error");

    const QString udisks = QStringLiteral("org.freedesktop.UDisks2.Error.");
    // The error goes into the table as an int, a type that Qt Test can handle without having the
    // enumeration registered. failures() turns it back.
    auto row = [&](const char *method, const QString &name, Kaldo::ErrorType error) {
        QTest::addRow("%s %s", method, qPrintable(name)) << QString::fromLatin1(method) << name << int(error);
    };
    row("Mount", udisks + QStringLiteral("NotAuthorized"), Kaldo::UnauthorizedOperation);
    row("Mount", udisks + QStringLiteral("NotAuthorizedCanObtain"), Kaldo::UnauthorizedOperation);
    row("Mount", udisks + QStringLiteral("NotAuthorizedDismissed"), Kaldo::UnauthorizedOperation);
    row("Mount", udisks + QStringLiteral("DeviceBusy"), Kaldo::DeviceBusy);
    row("Mount", udisks + QStringLiteral("Cancelled"), Kaldo::UserCanceled);
    row("Mount", udisks + QStringLiteral("OptionNotPermitted"), Kaldo::InvalidOption);
    row("Mount", udisks + QStringLiteral("Failed"), Kaldo::OperationFailed);
    // From "Failed" on, the rows show the fallback: a name that stands for nothing more specific,
    // or that comes from the bus and not from UDisks2, is a failed operation.
    row("Mount", udisks + QStringLiteral("AlreadyMounted"), Kaldo::OperationFailed);
    row("Mount", QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), Kaldo::OperationFailed);
    row("Unmount", udisks + QStringLiteral("DeviceBusy"), Kaldo::DeviceBusy);
    row("Unmount", udisks + QStringLiteral("NotAuthorizedCanObtain"), Kaldo::UnauthorizedOperation);
    row("Unmount", udisks + QStringLiteral("NotMounted"), Kaldo::OperationFailed);
    row("Eject", udisks + QStringLiteral("DeviceBusy"), Kaldo::DeviceBusy);
    row("Eject", udisks + QStringLiteral("Cancelled"), Kaldo::UserCanceled);
    row("Eject", udisks + QStringLiteral("NotAuthorized"), Kaldo::UnauthorizedOperation);
}

// A failure is the outcome, with its error and UDisks2's message; nothing else changes.
void LinuxServicesTest::failures()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(QString, method);
    QFETCH(QString, errorName);
    QFETCH(int, error);
    startUDisks();
    // section() with -1 takes what follows the last dot. For DeviceBusy the message is "Mount of
    // the device failed: DeviceBusy", so its text differs from row to row and can be recognised in
    // the outcome.
    const QString message = QStringLiteral("%1 of the device failed: %2").arg(method, errorName.section(QLatin1Char('.'), -1));
    m_udisks->setOutcome(method, errorName, message, 0);
    inThread([&] {
        const bool ejecting = method == QLatin1String("Eject");
        const QString udi = ejecting ? udiOf(sr0) : stickVolume;
        Device device(udi);
        // The two sides of the conditional are pointers to different classes, and one has to be
        // cast to QObject to give them a common type.
        QObject *target = ejecting ? static_cast<QObject *>(device.asInterface<Kaldo::OpticalDrive>()) : device.asInterface<Kaldo::StorageAccess>();
        QVERIFY(target);
        ActionLog log(target);
        bool started = false;
        const char *done = "setupDone";
        if (ejecting) {
            started = device.asInterface<Kaldo::OpticalDrive>()->eject();
            done = "ejectDone";
        } else if (method == QLatin1String("Mount")) {
            started = device.asInterface<Kaldo::StorageAccess>()->setup();
        } else {
            // The stick is not mounted in this machine. teardown() is started all the same, and
            // the answer is left to UDisks2, which is what lets the "NotMounted" row get its
            // error.
            started = device.asInterface<Kaldo::StorageAccess>()->teardown();
            done = "teardownDone";
        }
        QVERIFY(started);
        // Two events, the request and the outcome. An accessibilityChanged for a mount that failed
        // would make three.
        QTRY_COMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1), ActionLog::doneText(done, Kaldo::ErrorType(error), message, udi));
        // The drive may have no storage access at all, which is as good as not being mounted.
        // Where there is one, it must not be accessible.
        QVERIFY(!device.asInterface<Kaldo::StorageAccess>() || !device.asInterface<Kaldo::StorageAccess>()->isAccessible());
    });
}

void LinuxServicesTest::notStarted_data()
{
    QTest::addColumn<bool>("udisks");
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("warning");

    // The UDI of a network share ends in its mount point with the slashes encoded, so that
    // "/net/projects" is a single piece of the path.
    const QString share = prefix + QStringLiteral("/mount/%2Fnet%2Fprojects");
    QTest::newRow("no UDisks2") << false << stickVolume << QStringLiteral("setup") << QStringLiteral("no UDisks2 on the system bus to mount /dev/sdb");
    QTest::newRow("no UDisks2, teardown") << false << udiOf(sda + QStringLiteral("/sda2")) << QStringLiteral("teardown")
                                          << QStringLiteral("no UDisks2 on the system bus to unmount /dev/sda2");
    QTest::newRow("no UDisks2, eject") << false << udiOf(sr0) << QStringLiteral("eject") << QStringLiteral("no UDisks2 on the system bus to eject /dev/sr0");
    QTest::newRow("a volume UDisks2 does not know") << true << udiOf(sda + QStringLiteral("/sda4")) << QStringLiteral("setup")
                                                    << QStringLiteral("UDisks2 does not know /dev/sda4, so it cannot mount it");
    QTest::newRow("a block without a file system of UDisks2's") << true << udiOf(sda + QStringLiteral("/sda5")) << QStringLiteral("setup")
                                                                << QStringLiteral("UDisks2 knows no file system on /dev/sda5 to mount");
    QTest::newRow("an encrypted container") << true << udiOf(sda + QStringLiteral("/sda6")) << QStringLiteral("setup")
                                            << QStringLiteral("/dev/sda6 is an encrypted container, which is not unlocked here, so there is nothing to mount");
    QTest::newRow("a network share") << true << share << QStringLiteral("teardown") << share + QStringLiteral(" is no block device, and UDisks2 does not unmount it");
    QTest::newRow("an optical drive without a drive object") << true << udiOf(sr0) << QStringLiteral("eject")
                                                             << QStringLiteral("UDisks2 knows no drive of /dev/sr0 to eject");
}

// Where an action cannot be done, it is not started, and the backend says
// why, once, in its logging category.
void LinuxServicesTest::notStarted()
{
    SKIP_WITHOUT_MOCKS();
    QFETCH(bool, udisks);
    QFETCH(QString, udi);
    QFETCH(QString, action);
    QFETCH(QString, warning);
    // A partition UDisks2 does not know, one it knows as no file system, an encrypted one.
    const char *partition = "P: %1/%2\nN: %2\nE: DEVNAME=/dev/%2\nE: DEVTYPE=partition\nE: MAJOR=8\nE: MINOR=%3\nE: SUBSYSTEM=block\nE: ID_FS_USAGE=%4\nA: size=2048\n";
    QVERIFY(m_testbed->loadText(QString::fromLatin1(partition).arg(sda.mid(4), QStringLiteral("sda4")).arg(4).arg(QStringLiteral("filesystem")).toUtf8()));
    QVERIFY(m_testbed->loadText(QString::fromLatin1(partition).arg(sda.mid(4), QStringLiteral("sda5")).arg(5).arg(QStringLiteral("filesystem")).toUtf8()));
    QVERIFY(m_testbed->loadText(QString::fromLatin1(partition).arg(sda.mid(4), QStringLiteral("sda6")).arg(6).arg(QStringLiteral("crypto")).toUtf8()));
    if (udisks) {
        startUDisks();
        // To udev both sda4 and sda5 have a file system. sda4 is not given to UDisks2 at all, and
        // sda5 is given without one, which makes two different reasons for not mounting. The
        // fixture's sr0 has a drive, as eject() shows, so it is taken out and put back without
        // one.
        m_udisks->addBlock(QStringLiteral("sda5"), 8, 5, QString(), false);
        m_udisks->addBlock(QStringLiteral("sda6"), 8, 6, QString(), true);
        m_udisks->removeBlock(QStringLiteral("sr0"));
        m_udisks->addBlock(QStringLiteral("sr0"), 11, 0, QString(), true);
    }
    inThread([&] {
        // Until UDisks2 has been read, the reason would be that there is none on the bus. The rows
        // that have a UDisks2 expect a more precise one.
        QVERIFY(!udisks || servicesRead({QStringLiteral("UDisksService")}));
        Device device(udi);
        QVERIFY2(device.isValid(), qPrintable(udi));
        auto *access = device.asInterface<Kaldo::StorageAccess>();
        auto *drive = device.asInterface<Kaldo::OpticalDrive>();
        QObject *target = access ? static_cast<QObject *>(access) : drive;
        ActionLog log(target);
        // The action is kept in a lambda because it is run twice, with its warning and without.
        // Each time it must give false at once.
        const auto start = [&] {
            if (action == QLatin1String("setup")) {
                QVERIFY(access);
                QVERIFY(!access->setup());
            } else if (action == QLatin1String("teardown")) {
                QVERIFY(access);
                QVERIFY(!access->teardown());
            } else {
                QVERIFY(drive);
                QVERIFY(!drive->eject());
            }
        };
        {
            // The collector lives for this block only, so that the two runs are counted apart. The
            // whole list is compared, which makes a second warning for one attempt a failure.
            const KaldoTest::WarningCollector collector;
            start();
            QCOMPARE(collector.warnings(), QStringList(warning));
        }
        // The backend's own category, which an application may silence.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.linux.warning=false"));
        {
            const KaldoTest::WarningCollector collector;
            start();
            QCOMPARE(collector.warnings(), QStringList());
        }
        // The rules hold for the whole process. Left in place they would also silence the warnings
        // that later tests wait for.
        QLoggingCategory::setFilterRules(QString());
        // This gives a signal that was queued, or an outcome that comes late, the time to turn up
        // before the log is found to be empty.
        QTest::qWait(100);
        QCOMPARE(log.events, QStringList());
    });
    if (udisks) {
        QCOMPARE(m_udisks->calls(), QStringList());
    }
}

// An action returns at once: the same one again while it is under way is
// not started, another is; each outcome comes when UDisks2 answers.
void LinuxServicesTest::slowReply()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    // The delays put the answers in a fixed order: the mount's comes after 1.5 seconds and the
    // unmount's after 3, so the volume is mounted for a while in between.
    m_udisks->setOutcome(QStringLiteral("Mount"), QString(), QString(), 1500);
    m_udisks->setOutcome(QStringLiteral("Unmount"), QString(), QString(), 3000);
    inThread([] {
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        ActionLog log(access);
        QVERIFY(access->setup());
        QCOMPARE(log.events, QStringList{QStringLiteral("setupRequested ") + stickVolume});
        {
            const KaldoTest::WarningCollector collector;
            QVERIFY(!access->setup());
            QCOMPARE(collector.warnings(), QStringList(QStringLiteral("the mount of /dev/sdb is under way already")));
        }
        // The refused attempt must not have announced a request, since an application that counts
        // requests and outcomes would wait for one that never comes.
        QCOMPARE(log.events.size(), 1);
        // The unmount is started while the mount is still open and the volume is not accessible
        // yet. Only the same action is blocked, and whether there is anything to unmount is for
        // UDisks2 to say.
        QVERIFY(access->teardown());
        {
            const KaldoTest::WarningCollector collector;
            QVERIFY(!access->teardown());
            QCOMPARE(collector.warnings(), QStringList(QStringLiteral("the unmount of /dev/sdb is under way already")));
        }
        QCOMPARE(log.events, (QStringList{QStringLiteral("setupRequested ") + stickVolume, QStringLiteral("teardownRequested ") + stickVolume}));
        QTRY_COMPARE_WITH_TIMEOUT(log.events.size(), 6, 20000);
        QCOMPARE(log.events.mid(2), (QStringList{QStringLiteral("accessibilityChanged 1 ") + stickVolume,
                                                  ActionLog::doneText("setupDone", Kaldo::NoError, QString(), stickVolume),
                                                  QStringLiteral("accessibilityChanged 0 ") + stickVolume,
                                                  ActionLog::doneText("teardownDone", Kaldo::NoError, QString(), stickVolume)}));
        // Done: the next one starts.
        QVERIFY(access->setup());
    });
}

// The volume goes while its setup is under way: the setup ends, failed,
// before the volume's removal is told; UDisks2's late answer is dropped.
void LinuxServicesTest::unpluggedWhilePending()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    m_udisks->setOutcome(QStringLiteral("Mount"), QString(), QString(), 800);
    inThread([this] {
        NotifierLog notifier;
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        ActionLog log(access);
        // Both signals write to one list. They come from different objects, and only a common list
        // can show which was first.
        QStringList order;
        connect(access, &Kaldo::StorageAccess::setupDone, &log, [&] {
            order.append(QStringLiteral("done"));
        });
        connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &log, [&](const QString &udi) {
            order.append(QStringLiteral("removed ") + udi);
        });
        QVERIFY(access->setup());
        // The stick goes before the 800 ms of the mount are over, so the answer of UDisks2 cannot
        // have come first.
        m_testbed->remove(sdb);
        QTRY_VERIFY(notifier.events.contains(QStringLiteral("-") + stickVolume));
        // Only the first two entries count, because the removal of the drive that held the volume
        // may follow.
        QCOMPARE(order.mid(0, 2), (QStringList{QStringLiteral("done"), QStringLiteral("removed ") + stickVolume}));
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(log.events.at(1),
                 ActionLog::doneText("setupDone", Kaldo::OperationFailed, QStringLiteral("The device was removed before the operation finished."), stickVolume));
        // UDisks2's answer comes to nobody.
        QTest::qWait(1500);
        QCOMPARE(order.count(QStringLiteral("done")), 1);
    });
}

// UDisks2 goes while an action is under way: the bus answers for it, and
// afterwards nothing is started.
void LinuxServicesTest::udisksGoesWhilePending()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    // The delay is far beyond the waiting time of the check below. An outcome that comes in time
    // can therefore not be the mock's own answer.
    m_udisks->setOutcome(QStringLiteral("Mount"), QString(), QString(), 30000);
    inServedThread([this] {
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        QVERIFY(access);
        ActionLog log(access);
        QVERIFY(access->setup());
        onMainThread([this] {
            m_udisks->stop();
        });
        QTRY_COMPARE(log.events.size(), 2);
        // The message is worded by the bus and is not compared. The space after the number belongs
        // to the check: without it a code of one digit would also match a longer one that begins
        // with it.
        QVERIFY2(log.events.at(1).startsWith(QStringLiteral("setupDone %1 ").arg(int(Kaldo::OperationFailed))), qPrintable(log.events.at(1)));
    });
}

// UDisks2's hints: a volume to ignore, and one of the system's, which is
// ignored unless it is mounted; they follow UDisks2's changes.
void LinuxServicesTest::hints()
{
    SKIP_WITHOUT_MOCKS();
    const QString sda1 = udiOf(sda + QStringLiteral("/sda1"));
    const QString sda2 = udiOf(sda + QStringLiteral("/sda2"));
    inThread([&] {
        // Without UDisks2, udev's word alone.
        QVERIFY(!Device(stickVolume).asInterface<Kaldo::StorageVolume>()->isIgnored());
        QVERIFY(!Device(sda1).asInterface<Kaldo::StorageAccess>()->isIgnored());
    });
    startUDisks();
    // sda1 and sda2 are the system's; sda1 is not mounted.
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo").replace("29 28 8:1 / /boot/efi rw,relatime - vfat /dev/sda1 rw\n", ""));
    m_udisks->steer(QStringLiteral("SetHints"), {QStringLiteral("sdb"), true, false});
    inServedThread([&] {
        QVERIFY(servicesRead({QStringLiteral("UDisksService")}));
        // The stick is ignored because of the hint set above, sda1 because it is the system's and
        // not mounted. sda2 is the system's too but mounted, and the disc has no hint, so neither
        // of those is ignored.
        QVERIFY(Device(stickVolume).asInterface<Kaldo::StorageVolume>()->isIgnored());
        QVERIFY(Device(stickVolume).asInterface<Kaldo::StorageAccess>()->isIgnored());
        QVERIFY(Device(sda1).asInterface<Kaldo::StorageAccess>()->isIgnored());
        QVERIFY(!Device(sda2).asInterface<Kaldo::StorageAccess>()->isIgnored());
        QVERIFY(!Device(disc).asInterface<Kaldo::StorageAccess>()->isIgnored());

        auto *stick = Device(stickVolume).asInterface<Kaldo::StorageVolume>();
        // The change is ordered while the object is held, and the same object has to follow it
        // without being looked up again.
        m_udisks->steer(QStringLiteral("SetHints"), {QStringLiteral("sdb"), false, false});
        QTRY_VERIFY(!stick->isIgnored());
        // UDisks2 goes: udev's word alone again.
        auto *boot = Device(sda1).asInterface<Kaldo::StorageAccess>();
        onMainThread([this] {
            m_udisks->stop();
        });
        // For sda1 the hint was the only reason to be ignored, so when UDisks2 is gone it reads as
        // it did at the start of the test.
        QTRY_VERIFY(!boot->isIgnored());
    });
}

// Each thread's actions and UPower's signals reach that thread's objects,
// in that thread; each thread sees the other's mount in the mount table.
void LinuxServicesTest::twoThreads()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    // Three steps are kept in time by these: "ready" tells that a thread is listening, "go" lets
    // both begin together, and "changed" tells that one has seen all that it waits for.
    QSemaphore ready;
    QSemaphore go;
    QSemaphore changed;
    auto body = [&](const QString &udi, const QString &other, QStringList *events, bool *ownThread, int *percentChanges) {
        // The two UDIs and the pointers are copied, since the parameters of the outer lambda are
        // gone when the thread starts. The semaphores are locals of the test function, which
        // outlive the threads, and can be captured by reference. The results go to separate
        // variables for each thread and are read only after wait(), so they need no lock.
        return [&, udi, other, events, ownThread, percentChanges] {
            if (!servicesRead({QStringLiteral("UPowerService"), QStringLiteral("UDisksService")})) {
                // A thread that gives up still reports as ready. The main thread would otherwise
                // sit out its 20 seconds before the failure shows.
                ready.release();
                return;
            }
            auto *access = Device(udi).asInterface<Kaldo::StorageAccess>();
            auto *otherAccess = Device(other).asInterface<Kaldo::StorageAccess>();
            auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
            if (!access || !otherAccess || !battery) {
                ready.release();
                return;
            }
            // The logs and the flag have to stand before the report below. Locals are destroyed in
            // reverse order, so its deleter, which a shared_ptr runs even for a null pointer, can
            // still read them when a failed wait returns early.
            ActionLog log(access);
            ActionLog otherLog(otherAccess);
            bool batteryInOwnThread = true;
            // What came, also when a wait below fails.
            const std::shared_ptr<void> report(nullptr, [&](void *) {
                *events = log.events + otherLog.events;
                *ownThread = log.inOwnThread && otherLog.inOwnThread && batteryInOwnThread;
            });
            // This object belongs to the thread that it is made in, which the handler compares
            // with the current one. As the context of the connection it also cuts it off when the
            // body ends.
            QObject guard;
            connect(battery, &Kaldo::Battery::chargePercentChanged, &guard, [&] {
                ++*percentChanges;
                batteryInOwnThread = batteryInOwnThread && QThread::currentThread() == guard.thread();
            });
            ready.release();
            if (!go.tryAcquire(1, 20000) || !access->setup()) {
                return;
            }
            // Three events of its own, from the request to the outcome, and one of the other
            // volume, which was mounted by the other thread and is known here only from the mount
            // table.
            QTRY_VERIFY_WITH_TIMEOUT(log.events.size() >= 3 && otherLog.events.size() >= 1, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(*percentChanges == 1, 20000);
            changed.release();
        };
    };
    QStringList stickEvents;
    QStringList discEvents;
    bool stickInOwnThread = false;
    bool discInOwnThread = false;
    int stickPercent = 0;
    int discPercent = 0;
    std::unique_ptr<QThread> one(QThread::create(body(stickVolume, disc, &stickEvents, &stickInOwnThread, &stickPercent)));
    std::unique_ptr<QThread> two(QThread::create(body(disc, stickVolume, &discEvents, &discInOwnThread, &discPercent)));
    one->start();
    two->start();
    QVERIFY(ready.tryAcquire(2, 20000));
    go.release(2);
    // The change is sent once, from a third thread, while both are at work. Each has its own
    // battery object and has to hear of it exactly once.
    steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
          QStringLiteral("SetDeviceProperties"),
          {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0"))),
           QVariantMap{{QStringLiteral("Percentage"), 50.0}}});
    // The result is not looked at. This only limits the waiting, and the comparisons below show
    // what is missing if a thread gave up.
    changed.tryAcquire(2, 30000);
    one->wait();
    two->wait();
    // The list is the thread's own log followed by the log of the other volume, so the last entry
    // is not necessarily the latest. The other volume shows no request and no outcome, since those
    // belong to the thread that asked.
    QCOMPARE(stickEvents,
             (QStringList{QStringLiteral("setupRequested ") + stickVolume, QStringLiteral("accessibilityChanged 1 ") + stickVolume,
                          ActionLog::doneText("setupDone", Kaldo::NoError, QString(), stickVolume), QStringLiteral("accessibilityChanged 1 ") + disc}));
    QCOMPARE(discEvents, (QStringList{QStringLiteral("setupRequested ") + disc, QStringLiteral("accessibilityChanged 1 ") + disc,
                                      ActionLog::doneText("setupDone", Kaldo::NoError, QString(), disc), QStringLiteral("accessibilityChanged 1 ") + stickVolume}));
    QVERIFY(stickInOwnThread);
    QVERIFY(discInOwnThread);
    QCOMPARE(stickPercent, 1);
    QCOMPARE(discPercent, 1);
}

// A thread that never runs an event loop hears UDisks2's answer and
// UPower's changes whenever it lists.
void LinuxServicesTest::threadWithoutEventLoop()
{
    SKIP_WITHOUT_MOCKS();
    startUDisks();
    startUPower({{QStringLiteral("battery_BAT0"), mainBattery()}});
    QStringList events;
    int percent = 0;
    // A plain std::thread is used because a QThread made by QThread::create() is not needed here:
    // nothing in this body runs events. If it returns early, the results keep their start values
    // and the comparisons at the end fail.
    std::thread thread([&] {
        auto *access = Device(stickVolume).asInterface<Kaldo::StorageAccess>();
        auto *battery = Device(udiOf(bat0)).asInterface<Kaldo::Battery>();
        if (!access || !battery) {
            return;
        }
        ActionLog log(access);
        if (!access->setup()) {
            return;
        }
        steer(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"), QStringLiteral("org.freedesktop.DBus.Mock"),
              QStringLiteral("SetDeviceProperties"),
              {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0"))),
               QVariantMap{{QStringLiteral("Percentage"), 50.0}}});
        QDeadlineTimer deadline(20000);
        // Sleeping delivers nothing, so the listing in the loop is the only chance for the answer
        // and the signals to come through. The deadline keeps a lost event from holding the
        // thread, and with it join(), for ever.
        while ((log.events.size() < 3 || battery->chargePercent() != 50) && !deadline.hasExpired()) {
            QThread::msleep(10);
            Device::allDevices();
        }
        // The events are copied out before the log goes with the end of the body. join() below
        // orders this before the reading in the test function.
        events = log.events;
        percent = battery->chargePercent();
    });
    thread.join();
    QCOMPARE(events, (QStringList{QStringLiteral("setupRequested ") + stickVolume, QStringLiteral("accessibilityChanged 1 ") + stickVolume,
                                  ActionLog::doneText("setupDone", Kaldo::NoError, QString(), stickVolume)}));
    QCOMPARE(percent, 50);
}

// This makes the main() with a QCoreApplication, so that the test needs no display. Its object is
// the one that onMainThread() posts to.
QTEST_GUILESS_MAIN(LinuxServicesTest)

#include "tst_linuxservices.moc"
