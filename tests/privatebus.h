// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_PRIVATEBUS_H
#define KALDO_TESTS_PRIVATEBUS_H

// A D-Bus daemon of the test's own that stands for the system bus, and the
// programs that run on it in place of the machine's services: mocks, or a
// real service on a test bed. Nothing reaches the machine's own bus. The
// bus's connection() and waitForName() may be used from any thread.
//
// The bus is started before the process first uses the system bus (before
// any thread's first use of the library), since QtDBus connects to it once
// per process; the services may come and go while it runs. The programs
// (dbus-daemon, python3, umockdev-run, upowerd) are the machine's: they run
// as they are also when the tests run under an emulator, and without the
// libraries the tests preload.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>

#include <memory>

namespace KaldoTest
{
/** The machine's programs the bus tests run, as the build found them; empty where one is missing. */
struct BusPrograms {
    static QString daemon()
    {
        return QStringLiteral(KALDO_TEST_DBUS_DAEMON);
    }
    /** A Python that has python3-dbusmock (and so dbus-python and GObject). */
    static QString python()
    {
        return QStringLiteral(KALDO_TEST_PYTHON);
    }
    static QString umockdevRun()
    {
        return QStringLiteral(KALDO_TEST_UMOCKDEV_RUN);
    }
    static QString upowerd()
    {
        return QStringLiteral(KALDO_TEST_UPOWERD);
    }
    /** The UDisks2 of the tests' own. */
    static QString udisksMock()
    {
        return QStringLiteral(KALDO_TEST_SUPPORT_DIR "/udisks2mock.py");
    }
    /** A service that answers anything (tests/support/anymock.py). */
    static QString anyMock()
    {
        return QStringLiteral(KALDO_TEST_SUPPORT_DIR "/anymock.py");
    }
    /** The template of python3-dbusmock's UPower with devices from the start. */
    static QString upowerMock()
    {
        return QStringLiteral(KALDO_TEST_SUPPORT_DIR "/upowermock.py");
    }
};

class PrivateBus
{
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    ~PrivateBus()
    {
        stop();
    }

    /** Starts the daemon and makes it this process's system bus; false (see error()) when it cannot run. */
    bool start()
    {
        if (BusPrograms::daemon().isEmpty()) {
            m_error = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        if (!m_directory.isValid()) {
            m_error = QStringLiteral("no temporary directory");
            return false;
        }
        const QString config = m_directory.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot write %1").arg(config);
            return false;
        }
        // Anyone may own any name and send anything: it is the test's alone.
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <listen>unix:dir=" + QFile::encodeName(m_directory.path()) + "</listen>\n"
                   "  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n");
        file.close();
        m_daemon.setProcessEnvironment(cleanEnvironment());
        m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
        m_daemon.start(BusPrograms::daemon(), {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"), QStringLiteral("--nofork"),
                                               QStringLiteral("--nopidfile")});
        if (!m_daemon.waitForStarted(10000)) {
            m_error = QStringLiteral("dbus-daemon does not start: %1").arg(m_daemon.errorString());
            return false;
        }
        QDeadlineTimer deadline(20000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
            m_daemon.waitForReadyRead(100);
        }
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        if (m_address.isEmpty()) {
            m_error = QStringLiteral("dbus-daemon tells no address: %1").arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()));
            stop();
            return false;
        }
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
        m_connection.reset(new QDBusConnection(QDBusConnection::connectToBus(m_address, QStringLiteral("kaldo-test-control"))));
        if (!m_connection->isConnected()) {
            m_error = QStringLiteral("cannot connect to the private bus: %1").arg(m_connection->lastError().message());
            stop();
            return false;
        }
        return true;
    }

    /**
     * Starts the bus for the services' mocks: an empty text, or why they
     * cannot run (what a test that needs them skips with).
     */
    QString startForMocks()
    {
        if (BusPrograms::python().isEmpty()) {
            return QStringLiteral("no Python with python3-dbusmock, dbus-python and GObject: the mocks of the services cannot run");
        }
        if (!start()) {
            return QStringLiteral("no bus of the test's own: ") + error();
        }
        return QString();
    }

    void stop()
    {
        if (m_connection) {
            m_connection.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("kaldo-test-control"));
        }
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000)) {
                m_daemon.kill();
                m_daemon.waitForFinished();
            }
        }
    }

    QString error() const
    {
        return m_error;
    }
    QString address() const
    {
        return m_address;
    }
    /** A connection of the test's own to the bus, to steer the programs on it. */
    QDBusConnection connection() const
    {
        return *m_connection;
    }

    /** Waits until @p name has an owner (or, with @p owned false, has none); false when it does not come to that. */
    bool waitForName(const QString &name, bool owned = true, int milliseconds = 20000) const
    {
        QDeadlineTimer deadline(milliseconds);
        QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                               QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        question << name;
        do {
            const QDBusMessage answer = m_connection->call(question);
            if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool() == owned) {
                return true;
            }
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return false;
    }

    /**
     * The environment of the programs on the bus: the test's own, with the
     * bus as the system bus, and without what the test preloads into
     * itself (a test bed's, a sanitizer's, or libraries of another
     * machine under an emulator).
     */
    QProcessEnvironment cleanEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LD_PRELOAD", "UMOCKDEV_DIR", "QEMU_SET_ENV", "QEMU_LD_PREFIX"}) {
            environment.remove(QLatin1String(name));
        }
        if (!m_address.isEmpty()) {
            environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
        }
        return environment;
    }

private:
    QTemporaryDir m_directory;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
    std::unique_ptr<QDBusConnection> m_connection;
};

/**
 * A program on the private bus that owns a name there while it runs: a
 * mock, or a service on a test bed. Started and stopped in the thread that
 * made it (its QProcess belongs to that thread).
 */
class BusProgram
{
public:
    BusProgram(const PrivateBus &bus, const QString &name, const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment())
        : m_bus(bus)
        , m_name(name)
        , m_program(program)
        , m_arguments(arguments)
        , m_environment(environment.isEmpty() ? bus.cleanEnvironment() : environment)
    {
    }
    BusProgram(const BusProgram &) = delete;
    BusProgram &operator=(const BusProgram &) = delete;

    ~BusProgram()
    {
        stop();
    }

    /** Starts it and waits until it owns its name; false (see error()) when it does not come to that. */
    bool start()
    {
        m_process.setProcessEnvironment(m_environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(m_program, m_arguments);
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("%1 does not start: %2").arg(m_program, m_process.errorString());
            return false;
        }
        if (!m_bus.waitForName(m_name)) {
            m_error = QStringLiteral("%1 does not own %2: %3").arg(m_program, m_name, QString::fromLocal8Bit(m_process.readAll()));
            stop();
            return false;
        }
        return true;
    }

    /** Stops it and waits until its name has no owner. */
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning) {
            return;
        }
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
        m_bus.waitForName(m_name, false);
    }

    QString error() const
    {
        return m_error;
    }

protected:
    const PrivateBus &m_bus;

private:
    QString m_name;
    QString m_program;
    QStringList m_arguments;
    QProcessEnvironment m_environment;
    QProcess m_process;
    QString m_error;
};

/**
 * python3-dbusmock's UPower with the template tests/support/upowermock.py:
 * the devices of @p parameters (JSON, as the template reads them) are there
 * from the start.
 */
class UPowerMock : public BusProgram
{
public:
    UPowerMock(const PrivateBus &bus, const QString &parameters)
        : BusProgram(bus, QStringLiteral("org.freedesktop.UPower"), BusPrograms::python(),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"), QStringLiteral("--template"), BusPrograms::upowerMock(),
                      QStringLiteral("--parameters"), parameters})
    {
    }

    /** The parameters of upowermock.py for @p devices, by object name: each property with its D-Bus type. */
    static QString parameters(const QMap<QString, QVariantMap> &devices)
    {
        QJsonObject all;
        for (auto device = devices.constBegin(); device != devices.constEnd(); ++device) {
            QJsonObject properties;
            for (auto it = device->constBegin(); it != device->constEnd(); ++it) {
                const int type = it->userType();
                const char *kind = type == QMetaType::UInt ? "u" : type == QMetaType::LongLong ? "x" : type == QMetaType::Double ? "d" : type == QMetaType::Bool ? "b" : "s";
                properties.insert(it.key(), QJsonArray{QLatin1String(kind), QJsonValue::fromVariant(*it)});
            }
            all.insert(device.key(), properties);
        }
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("devices"), all}}).toJson(QJsonDocument::Compact));
    }
};

/** The tests' own UDisks2 (tests/support/udisks2mock.py), and how a test steers it. */
class UDisksMock : public BusProgram
{
public:
    explicit UDisksMock(const PrivateBus &bus)
        : BusProgram(bus, QStringLiteral("org.freedesktop.UDisks2"), BusPrograms::python(), {BusPrograms::udisksMock()})
    {
    }

    /** Calls @p method of the mock's controls; the reply, with a warning when it is an error. */
    QDBusMessage steer(const QString &method, const QVariantList &arguments = QVariantList()) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.UDisks2"), QStringLiteral("/org/freedesktop/UDisks2"),
                                                           QStringLiteral("org.zorv.KaldoTest.UDisks2Mock"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = m_bus.connection().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qWarning("UDisks2 mock, %s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        }
        return reply;
    }

    /**
     * A block device: its name (sdb1), its device number, its drive's name
     * (none: empty), whether it holds a file system, its hints; false when
     * the mock does not take it.
     */
    bool addBlock(const QString &name, uint major, uint minor, const QString &drive, bool filesystem, bool hintIgnore = false, bool hintSystem = false) const
    {
        const QString drivePath = drive.isEmpty() ? QStringLiteral("/") : QStringLiteral("/org/freedesktop/UDisks2/drives/") + drive;
        return steer(QStringLiteral("AddBlock"), {name, major, minor, QVariant::fromValue(QDBusObjectPath(drivePath)), filesystem, hintIgnore, hintSystem})
                   .type()
            == QDBusMessage::ReplyMessage;
    }
    void addDrive(const QString &name) const
    {
        steer(QStringLiteral("AddDrive"), {name});
    }
    void removeBlock(const QString &name) const
    {
        steer(QStringLiteral("RemoveObject"), {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name))});
    }
    /** How Mount, Unmount or Eject answer from now on: after @p delay milliseconds, with @p errorName (none: success) and @p message. */
    void setOutcome(const QString &method, const QString &errorName, const QString &message = QString(), uint delay = 0) const
    {
        steer(QStringLiteral("SetOutcome"), {method, errorName, message, delay});
    }
    /** "Method object-path" of every action called so far. */
    QStringList calls() const
    {
        return steer(QStringLiteral("Calls")).arguments().value(0).toStringList();
    }

    /**
     * The storage of the Linux backend's fixture machine
     * (tests/devices/backends/linux/data/machine.umockdev): the USB stick
     * sdb, the partitions sda1 and sda2 (of the system), the optical drive
     * sr0 with its disc. Mounting writes @p mountTable (the test bed's
     * mountinfo) and makes the mount points below @p media.
     */
    void addFixtureMachine(const QString &mountTable, const QString &media) const
    {
        steer(QStringLiteral("SetMountTable"), {mountTable, media});
        addDrive(QStringLiteral("Stickco_Flash_Stick"));
        addDrive(QStringLiteral("HL_DT_ST_DVD_RW"));
        addBlock(QStringLiteral("sdb"), 8, 16, QStringLiteral("Stickco_Flash_Stick"), true);
        addBlock(QStringLiteral("sda1"), 8, 1, QString(), true, false, true);
        addBlock(QStringLiteral("sda2"), 8, 2, QString(), true, false, true);
        addBlock(QStringLiteral("sr0"), 11, 0, QStringLiteral("HL_DT_ST_DVD_RW"), true);
    }
};

/**
 * tests/support/anymock.py under the name @p name: a service that answers
 * every call as the test tells it, with any signature, late or never, and
 * sends any signal. Arguments are Python expressions (see the script).
 */
class AnyMock : public BusProgram
{
public:
    AnyMock(const PrivateBus &bus, const QString &name)
        : BusProgram(bus, name, BusPrograms::python(), {BusPrograms::anyMock(), name})
        , m_name(name)
    {
    }

    /** How @p method of @p interface answers on @p path (every object: empty); a negative @p delay: never. */
    void setReply(const QString &path, const QString &interface, const QString &method, const QString &signature, const QString &arguments,
                  int delay = 0) const
    {
        control(QStringLiteral("SetReply"), {path, interface, method, signature, arguments, delay});
    }
    void emitSignal(const QString &path, const QString &interface, const QString &name, const QString &signature, const QString &arguments) const
    {
        control(QStringLiteral("Emit"), {path, interface, name, signature, arguments});
    }
    /** "interface.method path" of every call so far. */
    QStringList calls() const
    {
        return control(QStringLiteral("Calls")).arguments().value(0).toStringList();
    }
    /**
     * UDisks2's objects of the fixture machine's USB stick (sdb, 8:16) with
     * its file system, as the reply of GetManagedObjects to give.
     */
    static QString fixtureStickObjects()
    {
        return QStringLiteral(
            "[dbus.Dictionary({dbus.ObjectPath('/org/freedesktop/UDisks2/block_devices/sdb'): {"
            "'org.freedesktop.UDisks2.Block': dbus.Dictionary({'DeviceNumber': dbus.UInt64(2064), 'Drive': dbus.ObjectPath('/'),"
            " 'HintIgnore': dbus.Boolean(False), 'HintSystem': dbus.Boolean(False)}, signature='sv'),"
            " 'org.freedesktop.UDisks2.Filesystem': dbus.Dictionary({}, signature='sv')}}, signature='oa{sa{sv}}')]");
    }
    /** Plays UDisks2 with the fixture machine's USB stick alone. */
    void playFixtureStick() const
    {
        setReply(QStringLiteral("/org/freedesktop/UDisks2"), QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"),
                 QStringLiteral("a{oa{sa{sv}}}"), fixtureStickObjects());
    }

    /** The most calls that were waiting for their answer at once. */
    uint mostPending() const
    {
        return control(QStringLiteral("MostPending")).arguments().value(0).toUInt();
    }

private:
    QDBusMessage control(const QString &method, const QVariantList &arguments = QVariantList()) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_name, QStringLiteral("/org/zorv/KaldoTest/AnyMock"), QStringLiteral("org.zorv.KaldoTest.AnyMock"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = m_bus.connection().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qWarning("any-answer mock, %s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        }
        return reply;
    }

    QString m_name;
};
}

#endif
