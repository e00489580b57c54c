// SPDX-License-Identifier: MIT
// kaldo-hardware on the Linux backend, on umockdev test beds: listing the
// machine, following it live with monitor, recording it as a machine
// description that the fake backend loads to answer as the live backend did,
// and mounting, unmounting and ejecting through a UDisks2 on a bus of the
// test's own.

// The tables below are command lines and expected texts, all ASCII.
#undef QT_NO_CAST_FROM_ASCII

#include <Kaldo/device.h>

#include "linuxtestbed.h"
#include "privatebus.h"
#include "toolrun.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>

#include <memory>

using namespace KaldoTest::ToolRun;
using Kaldo::Device;
using Kaldo::DeviceInterface;

namespace
{
// UDIs in these tests are a backend's prefix followed by a path without /sys. The same machine has
// the same paths on both backends, so linuxPrefix + sda and fakePrefix + sda are one disk, seen
// live and seen in a recording.
const QString linuxPrefix = QStringLiteral("/org/zorv/kaldo/linux");
const QString fakePrefix = QStringLiteral("/org/zorv/kaldo/fakehw");
// The paths begin at /devices, so each serves twice: behind a backend's prefix it is a UDI, and
// behind "/sys" it is the place in the test bed where properties and attributes are set and
// uevents sent.
const QString sda = QStringLiteral("/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString sr0 = QStringLiteral("/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sr0");
const QString sdb = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb");
// Not part of the fixture machine: it appears when a test loads stickDevices() into the bed, as
// /dev/sdc with the device number 8:32.
const QString stick = KaldoTest::stickSyspath();
using KaldoTest::stickDevices;

// A running monitor, its lines as they come.
class MonitorProcess
{
public:
    // Only starts the program. Call ready() before the machine is changed, or the change can come
    // before the monitor listens and no line would tell of it.
    explicit MonitorProcess(const QStringList &arguments)
    {
        KaldoTest::startProgram(m_process, QStringLiteral(KALDO_HARDWARE), arguments);
    }

    // A failed QVERIFY or QCOMPARE returns from the test at once, so stop() may not have been
    // reached. The process is then killed here and waited for, before m_process is destroyed.
    ~MonitorProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits until it has set itself up and says so, on standard error.
    bool ready()
    {
        // waitForReadyRead() goes by the current read channel. Without the switch it would wait
        // for standard output, which stays silent until something happens to the machine.
        m_process.setReadChannel(QProcess::StandardError);
        while (!m_err.contains("interrupt (Ctrl+C) to stop")) {
            // The 30 seconds hold for each wait, not for the whole loop. A program that ends
            // without its note also comes out here as false.
            if (!m_process.waitForReadyRead(30000)) {
                return false;
            }
            // The text is gathered, since the note may arrive in several pieces and would be found
            // in none of them alone.
            m_err += m_process.readAllStandardError();
        }
        // lines() waits on standard output, so the channel has to be set back before the first
        // call.
        m_process.setReadChannel(QProcess::StandardOutput);
        return true;
    }

    // The lines written so far, without their time stamps.
    QStringList lines()
    {
        // A short wait, whose result does not matter: with nothing new the old lines are returned
        // again. It lets QTRY_COMPARE call this repeatedly until the expected lines are there.
        m_process.waitForReadyRead(100);
        m_out += m_process.readAllStandardOutput();
        QStringList result;
        // Decoded and split anew from the start on each call, so a character or line cut in two by
        // a read is whole the next time. The result holds the lines since the start, and a line
        // keeps its index from call to call.
        for (const QString &line : QString::fromUtf8(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Drops the first field, the time: "<time> added <udi>" becomes "added <udi>". Later
            // spaces, as in "(Main battery)", stay as they are.
            result.append(line.section(QLatin1Char(' '), 1));
        }
        return result;
    }

    // The first field of each line, the part that lines() cuts off. It goes by what has been read
    // already and reads nothing itself, so call lines() first.
    QStringList stamps()
    {
        QStringList result;
        for (const QString &line : QString::fromUtf8(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            result.append(line.section(QLatin1Char(' '), 0, 0));
        }
        return result;
    }

    // The raw bytes, for the JSON output, where a line is an object and has no time stamp in
    // front. lines() is called only because it reads new output into m_out.
    QByteArray out()
    {
        lines();
        return m_out;
    }

    // Interrupted as a user interrupts it: its status.
    int stop()
    {
        // terminate() sends SIGTERM on Unix. A program that dies of the signal is a CrashExit,
        // given here as -2, so the 0 that the tests expect means that the monitor caught it and
        // ended by itself. -1 means that it was still running after 30 seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(30000)) {
            return -1;
        }
        // Takes in what was written between the last lines() and the end, such as lines flushed on
        // the way out.
        m_out += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

private:
    QProcess m_process;
    // Standard output since the start. It is never cleared, which the running line counts in the
    // tests depend on.
    QByteArray m_out;
    QByteArray m_err;
};

// Everything the library answers about a machine: its listings and queries,
// each device's generic data and every property of each of its interfaces.
// UDIs are given after their backend's prefix.
QMap<QString, QString> answers(const QString &prefix)
{
    // Keys are free of the backend's prefix, so that two machines can be compared key by key:
    // "listFromType Battery", or for a device "/devices/system/cpu/cpu1 Processor.number". In a
    // device's key the property is the last word after a space, which recordRoundTrip() relies on.
    QMap<QString, QString> facts;
    // "/org/zorv/kaldo/linux/devices/x" becomes "/devices/x", and the root device becomes an empty
    // string. A UDI of another backend is marked instead of passed through, so it shows up as a
    // difference. An empty UDI is marked too.
    auto rest = [&prefix](const QString &udi) {
        return udi.startsWith(prefix) ? udi.mid(prefix.size()) : QStringLiteral("<foreign> ") + udi;
    };
    // The devices are joined in the order they were given, so a listing with the same devices in
    // another order counts as a different answer.
    auto rests = [&rest](const QList<Device> &devices) {
        QStringList list;
        for (const Device &device : devices) {
            list.append(rest(device.udi()));
        }
        return list.join(QLatin1Char(' '));
    };
    const QList<Device> all = Device::allDevices();
    facts.insert(QStringLiteral("allDevices"), rests(all));
    // Goes through the numbers of the enumeration. A number without a name is no interface type
    // and is passed over.
    for (int value = DeviceInterface::GenericInterface; value <= DeviceInterface::NetworkShare; ++value) {
        const auto type = DeviceInterface::Type(value);
        if (!DeviceInterface::typeToString(type).isEmpty()) {
            facts.insert(QStringLiteral("listFromType ") + DeviceInterface::typeToString(type), rests(Device::listFromType(type)));
        }
    }
    // Between them the queries use a bare IS, AND with a text, a boolean and an enumeration value,
    // OR, and a comparison without IS, so a recording has to answer the query language as well as
    // plain listings.
    const QStringList queries = {
        QStringLiteral("IS StorageVolume"),
        QStringLiteral("[IS StorageVolume AND StorageVolume.usage == 'FileSystem']"),
        QStringLiteral("[IS StorageDrive AND StorageDrive.bus == 'Usb']"),
        QStringLiteral("[IS StorageAccess AND StorageAccess.accessible == true]"),
        QStringLiteral("[IS Battery AND Battery.chargeState == 'Discharging']"),
        QStringLiteral("[IS Camera OR IS PortableMediaPlayer]"),
        QStringLiteral("Processor.number == 1"),
        QStringLiteral("IS OpticalDisc"),
    };
    for (const QString &query : queries) {
        facts.insert(QStringLiteral("listFromQuery ") + query, rests(Device::listFromQuery(query)));
    }
    // The search is limited to what lies below sda. The parent is a whole UDI, so it needs the
    // prefix of the backend being asked.
    facts.insert(QStringLiteral("listFromQuery IS StorageAccess below sda"), rests(Device::listFromQuery(QStringLiteral("IS StorageAccess"), prefix + sda)));
    facts.insert(QStringLiteral("storageAccessFromPath /"), rest(Device::storageAccessFromPath(QStringLiteral("/")).udi()));

    for (Device device : all) {
        const QString key = rest(device.udi()) + QLatin1Char(' ');
        // A device without a parent keeps an empty value. rest() would turn the empty UDI into
        // "<foreign> ".
        facts.insert(key + QStringLiteral("parent"), device.parentUdi().isEmpty() ? QString() : rest(device.parentUdi()));
        facts.insert(key + QStringLiteral("product"), device.product());
        facts.insert(key + QStringLiteral("vendor"), device.vendor());
        facts.insert(key + QStringLiteral("description"), device.description());
        facts.insert(key + QStringLiteral("icon"), device.icon());
        facts.insert(key + QStringLiteral("emblems"), device.emblems().join(QLatin1Char(',')));
        for (int value = DeviceInterface::GenericInterface; value <= DeviceInterface::NetworkShare; ++value) {
            const auto type = DeviceInterface::Type(value);
            const QString name = DeviceInterface::typeToString(type);
            if (name.isEmpty()) {
                continue;
            }
            // Written down for each named type, offered or not, so an interface that only one of
            // the two machines has is reported by name as yes against no.
            facts.insert(key + QStringLiteral("offers ") + name, device.isDeviceInterface(type) ? QStringLiteral("yes") : QStringLiteral("no"));
            const DeviceInterface *iface = device.isDeviceInterface(type) ? device.asDeviceInterface(type) : nullptr;
            if (!iface) {
                continue;
            }
            const QMetaObject *meta = iface->metaObject();
            // propertyOffset() of DeviceInterface skips what comes from QObject, that is
            // objectName. From there on the properties are walked by the object's own meta object,
            // so inherited ones are included and a property added to an interface is compared
            // without a change here.
            for (int i = DeviceInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
                const QString property = QString::fromLatin1(meta->property(i).name());
                QString text = KaldoTest::propertyText(iface, meta->property(i).name());
                if (property == QLatin1String("url") || property == QLatin1String("filePath")) {
                    text = text.isEmpty() ? text : text; // compared as given
                }
                facts.insert(key + name + QLatin1Char('.') + property, text);
            }
        }
    }
    return facts;
}

// Runs answers() by way of inThread(), after recordRoundTrip() has set the environment for the
// backend wanted. The result is written through a reference and returned straight afterwards, so
// the function has to be done when inThread() returns.
QMap<QString, QString> answersInThread(const QString &prefix)
{
    QMap<QString, QString> facts;
    KaldoTest::inThread([&] {
        facts = answers(prefix);
    });
    return facts;
}
}

// Most tests run the tool as a process of its own and compare its exit status, output and error
// text. initTestCase() starts one bus for the whole run, while init() builds a new machine before
// each test function and each data row. A test may therefore change mounts, properties or
// attributes without putting them back. Tests that need D-Bus first look at m_busError and skip
// when it is set, and those that need UDisks2 then start it for themselves.
class KaldoHardwareLinuxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listTree();
    void backendFromTheEnvironment();
    void unknownBackend();
    void details();
    void detailsOfALink();

    void monitor();
    void monitorBattery();
    void monitorJson();
    void monitorOfAMachineDescription();

    void recordFixture_data();
    void recordFixture();
    void recordChecksAndLoads();
    void recordJson();
    void recordUnwritable();
    void recordKeepsTheOldFile();
    void recordRoundTrip();

    void actions();
    void actionFails_data();
    void actionFails();
    void actionsWithoutUDisks();
    void mountShownNowhere();
    void unmountOnAnotherMount();
    void controlCharactersEscaped();

    void recordAndReplay();

private:
    Result runHere(const QStringList &arguments);
    Result runOnBus(const QStringList &arguments);
    bool startUDisks();
    QString recording(QString *err = nullptr);

    // Replaced by init() before each test and data row. Paths built from root() hold only until
    // then.
    std::unique_ptr<KaldoTest::LinuxTestbed> m_testbed;
    // Declared before m_udisks, which is made with a reference to it: members are destroyed in
    // reverse order, so the mock goes before its bus.
    KaldoTest::PrivateBus m_bus;
    // Empty when the bus started, otherwise the reason that the tests on the bus give for being
    // skipped.
    QString m_busError;
    std::unique_ptr<KaldoTest::UDisksMock> m_udisks;
    QTemporaryDir m_dir;
    // What details tells of the recorded machine, by UDI. The first row of recordFixture() fills
    // it and the later rows read it. It outlives init(), which is right only because the fixture
    // machine is the same each time.
    QJsonObject m_recordedDetails;
};

void KaldoHardwareLinuxTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Kept, not verified: where no bus can be started, only the tests that need one are skipped,
    // and listing, monitoring and recording are still tested.
    m_busError = m_bus.startForMocks();
}

void KaldoHardwareLinuxTest::init()
{
    // The old bed is destroyed before the new one is made. With reset(new ...) alone the new one
    // would be built while the old still stood, and the old one's destructor would run last, when
    // it could undo what both share in this process, such as the environment.
    m_testbed.reset();
    m_testbed.reset(new KaldoTest::LinuxTestbed);
    QVERIFY(m_testbed->loadFixtureMachine());
}

void KaldoHardwareLinuxTest::cleanup()
{
    // Takes the mock down after each test, so the next one begins with nobody playing UDisks2.
    // actionsWithoutUDisks() depends on that, and mountShownNowhere() puts a mock of its own under
    // the same name.
    m_udisks.reset();
}

// The tool in the test bed: the test's environment, with umockdev's, and no backend named in it.
Result KaldoHardwareLinuxTest::runHere(const QStringList &arguments)
{
    QProcessEnvironment environment = plainEnvironment();
    // The variable may be set where the tests are run, and recordRoundTrip() sets it in this
    // process. Without it the command line alone decides on the backend.
    environment.remove(QStringLiteral("KALDO_BACKENDS"));
    return run(arguments, environment);
}

// The tool in the test bed, with the private bus as the system bus.
Result KaldoHardwareLinuxTest::runOnBus(const QStringList &arguments)
{
    QProcessEnvironment environment = plainEnvironment();
    environment.remove(QStringLiteral("KALDO_BACKENDS"));
    // D-Bus takes the address of the system bus from this variable. Without it the tool would turn
    // to the system bus of the machine that runs the tests. The bus must be running, so callers
    // check m_busError first.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    return run(arguments, environment);
}

// Needs the bus and the bed that init() made. On failure the reason is printed here, since
// QVERIFY(startUDisks()) could only report that it was false.
bool KaldoHardwareLinuxTest::startUDisks()
{
    m_udisks.reset(new KaldoTest::UDisksMock(m_bus));
    if (!m_udisks->start()) {
        qWarning("%s", qPrintable(m_udisks->error()));
        return false;
    }
    // The mock is given the mount table and media directory of the bed, not of the machine that
    // runs the tests. So actions() finds the stick mounted at media/sdb below the bed's root, and
    // can unmount it by that path afterwards.
    m_udisks->addFixtureMachine(m_testbed->root() + QStringLiteral("/proc/self/mountinfo"), m_testbed->root() + QStringLiteral("/media"));
    return true;
}

// Records the fixture machine to a file in m_dir and returns its path, or an empty string when the
// tool failed. The error text is handed out in both cases, because a successful recording also
// writes notes there about what it could not hold exactly.
QString KaldoHardwareLinuxTest::recording(QString *err)
{
    // The time in milliseconds in the name gives each recording a file of its own, so one test
    // does not overwrite what another has written.
    const QString output = m_dir.filePath(QStringLiteral("recorded-%1.xml").arg(QDateTime::currentMSecsSinceEpoch()));
    const Result record = runHere({"--backend", "linux", "record", "--output", output});
    if (err) {
        *err = record.err;
    }
    return record.status == 0 ? output : QString();
}

// The machine as lsblk and upower show it: one line for each device below
// its parent, with its node, size and mount point.
void KaldoHardwareLinuxTest::listTree()
{
    const Result result = runHere({"--backend", "linux", "list", "--tree"});
    VERIFY_RESULT(result, 0);
    QCOMPARE(result.err, QString());
    // Sizes are in binary units, with a decimal where it is not zero: sda has 512110190592 bytes,
    // which divided by 1073741824 make 476.94, shown as 476.9 GiB. Volumes that fill a whole node
    // stand below their drive with the same node and size.
    const QStringList expected = {
        "NAME                  PRODUCT                                 NODE           SIZE MOUNTPOINT",
        "linux                 Voyager 14",
        "\u251c\u2500BAT0                Main battery",
        "\u251c\u2500sdb                 Flash Stick                             /dev/sdb   14.9 GiB",
        "\u2502 \u2514\u2500volume            STICK                                   /dev/sdb   14.9 GiB",
        "\u251c\u2500hidpp_battery_0     Wireless Mouse",
        "\u251c\u25001-3                 Pocket Zoom 20",
        "\u251c\u25001-4                 Tunebox 8",
        "\u251c\u2500sda                 Duneway SSD 512G                        /dev/sda  476.9 GiB",
        "\u2502 \u251c\u2500sda1              EFI                                     /dev/sda1   512 MiB /boot/efi",
        "\u2502 \u251c\u2500sda2              home disk                               /dev/sda2 447.1 GiB /",
        "\u2502 \u251c\u2500sda3              sda3                                    /dev/sda3     8 GiB",
        "\u2502 \u2514\u2500volume            sda                                     /dev/sda  476.9 GiB",
        "\u251c\u2500sr0                 DVD+-RW GH24NSD1                        /dev/sr0    4.4 GiB",
        "\u2502 \u2514\u2500volume            HOLIDAY_2026                            /dev/sr0    4.4 GiB",
        "\u251c\u2500cpu0                Example Core 2.4 GHz",
        "\u251c\u2500cpu1                Example Core 2.4 GHz",
        "\u251c\u2500%2Fmnt%2Fmy%20media //nas.example.net/media                                     /mnt/my media",
        "\u2514\u2500%2Fnet%2Fprojects   fileserver.example.net:/export/projects                     /net/projects",
    };
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, expected);
    // No line may be wider than 100 columns. The line-drawing characters are one QChar each, so
    // size() counts them as one column.
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= 100, qPrintable(line));
    }

    // The whole UDIs, for the commands that take them.
    const Result udis = runHere({"--backend", "linux", "list", "--tree", "--udi"});
    VERIFY_RESULT(udis, 0);
    // The line begins right after a line break and its branch, and the UDI is followed by a space,
    // so this finds the whole UDI in its place in the tree and not a shortened one.
    QVERIFY2(udis.out.contains(QStringLiteral("\n\u2502 \u2514\u2500") + linuxPrefix + sdb + QStringLiteral("/volume ")), qPrintable(udis.out));
}

void KaldoHardwareLinuxTest::backendFromTheEnvironment()
{
    QProcessEnvironment environment = plainEnvironment();
    environment.insert(QStringLiteral("KALDO_BACKENDS"), QStringLiteral("platform"));
    const Result result = run({"query", "IS Battery"}, environment);
    VERIFY_RESULT(result, 0);
    // No note that no machine description was given: a backend was.
    QCOMPARE(result.err, QString());
    // The two batteries of the fixture machine: BAT0 of the computer and hidpp_battery_0 of the
    // mouse.
    QCOMPARE(result.out.count(QStringLiteral("interfaces: Battery")), 2);
}

void KaldoHardwareLinuxTest::unknownBackend()
{
    const Result result = runHere({"list", "--backend", "linx"});
    VERIFY_RESULT(result, 1);
    QCOMPARE(result.out, QString());
    // Named by the option, not by the variable the tool hands it on in.
    QCOMPARE(result.err, QStringLiteral("kaldo-hardware: --backend names no backend 'linx' (the backends are linux, platform); did you mean 'linux'?\n"));

    QProcessEnvironment environment = plainEnvironment();
    // A good name does not make up for a bad one: the list also holds linux, yet the tool stops
    // with status 1. The message names the variable this time, as no option was given.
    environment.insert(QStringLiteral("KALDO_BACKENDS"), QStringLiteral("linux,platfrom"));
    const Result fromTheEnvironment = run({"list"}, environment);
    VERIFY_RESULT(fromTheEnvironment, 1);
    QCOMPARE(fromTheEnvironment.err,
             QStringLiteral("kaldo-hardware: $KALDO_BACKENDS names no backend 'platfrom' (the backends are linux, platform); did you mean 'platform'?\n"));
}

void KaldoHardwareLinuxTest::details()
{
    // A device node names the drive and what its whole node holds.
    const Result result = runHere({"--backend", "linux", "details", "--json", "/dev/sda"});
    VERIFY_RESULT(result, 0);
    const QJsonArray devices = result.json().value(QStringLiteral("devices")).toArray();
    // The drive and its volume share the node /dev/sda. The partitions have nodes of their own and
    // are not among the answers.
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).toObject().value(QStringLiteral("udi")).toString(), linuxPrefix + sda);
    COMPARE_JSON(capability(devices.at(0).toObject(), QStringLiteral("StorageDrive")).value(QStringLiteral("bus")), QJsonValue("Sata"));
    COMPARE_JSON(capability(devices.at(1).toObject(), QStringLiteral("StorageVolume")).value(QStringLiteral("usage")), QJsonValue("PartitionTable"));
}

// A link of /dev, as udev makes them (relative, to the node), names the node's devices.
void KaldoHardwareLinuxTest::detailsOfALink()
{
    const QString links = m_testbed->root() + QStringLiteral("/dev/disk/by-label");
    QVERIFY(QDir().mkpath(links));
    // Read from /dev/disk/by-label, "../../sdb" goes up to /dev and so means /dev/sdb.
    QVERIFY(QFile::link(QStringLiteral("../../sdb"), links + QStringLiteral("/STICK")));
    // The path is given without the root of the bed, as the tool sees the bed's /dev as the
    // machine's own. The link had to be made below root(), because this test itself works on the
    // real file system.
    const Result result = runHere({"--backend", "linux", "details", "--json", "/dev/disk/by-label/STICK"});
    VERIFY_RESULT(result, 0);
    QStringList udis;
    for (const QJsonValue &device : result.json().value(QStringLiteral("devices")).toArray()) {
        udis.append(device.toObject().value(QStringLiteral("udi")).toString());
    }
    QCOMPARE(udis, (QStringList{linuxPrefix + sdb, linuxPrefix + sdb + "/volume"}));
}

// The monitor's lines add up over the whole test, so each step waits for a new total: 2 added,
// then 2 changed (4), mounted (5), unmounted (6), 3 for the eject request (9) and 2 removed (11).
// A step put in between moves the numbers and indexes after it.
void KaldoHardwareLinuxTest::monitor()
{
    MonitorProcess monitor({"--backend", "linux", "monitor"});
    QVERIFY(monitor.ready());
    QVERIFY(m_testbed->loadText(stickDevices()));
    const QString udi = linuxPrefix + stick;
    // Each device with what a person knows it by: its product and its node.
    QTRY_COMPARE(monitor.lines(), (QStringList{"added " + udi + " (sdc, /dev/sdc)", "added " + udi + "/volume (TRAVEL, /dev/sdc)"}));

    // Both properties are set before the one uevent that announces them, so a single line names
    // both keys. The label had a value before and counts as modified, while ID_WWN is new and
    // counts as added.
    m_testbed->setProperty(QStringLiteral("/sys") + stick, "ID_FS_LABEL", "RENAMED");
    m_testbed->setProperty(QStringLiteral("/sys") + stick, "ID_WWN", "0x1");
    m_testbed->uevent(QStringLiteral("/sys") + stick, "change");
    // The count is waited for first, because at() with an index beyond the end of the list would
    // stop the test program.
    QTRY_COMPARE(monitor.lines().size(), 4);
    // Both devices of the stick changed; each says which keys.
    QCOMPARE(monitor.lines().at(2), "changed " + udi + " (sdc, /dev/sdc) ID_FS_LABEL (modified), ID_WWN (added)");
    QCOMPARE(monitor.lines().at(3), "changed " + udi + "/volume (RENAMED, /dev/sdc) ID_FS_LABEL (modified), ID_WWN (added)");

    // A line of mountinfo added to the fixture's table. The mount is tied to the stick by the
    // device number: SCSI disks have major 8 and 16 minors each, so the third one, sdc, is 8:32.
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo") + "40 28 8:32 / /media/TRAVEL rw - exfat /dev/sdc rw\n");
    QTRY_COMPARE(monitor.lines().size(), 5);
    QCOMPARE(monitor.lines().at(4), "mounted " + udi + "/volume (RENAMED, /dev/sdc) at /media/TRAVEL");
    // The table without the added line is the unmount: the monitor has to notice that the entry
    // has gone.
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo"));
    QTRY_COMPARE(monitor.lines().size(), 6);
    QCOMPARE(monitor.lines().at(5), "unmounted " + udi + "/volume (RENAMED, /dev/sdc)");

    m_testbed->setProperty(QStringLiteral("/sys") + sr0, "DISK_EJECT_REQUEST", "1");
    m_testbed->uevent(QStringLiteral("/sys") + sr0, "change");
    // One uevent gives three lines: the new key is reported for the drive and for its volume, and
    // the request itself as a condition of the drive alone.
    QTRY_COMPARE(monitor.lines().size(), 9);
    QCOMPARE(monitor.lines().mid(6), (QStringList{"changed " + linuxPrefix + sr0 + " (DVD+-RW GH24NSD1, /dev/sr0) DISK_EJECT_REQUEST (added)",
                                                  "changed " + linuxPrefix + sr0 + "/volume (HOLIDAY_2026, /dev/sr0) DISK_EJECT_REQUEST (added)",
                                                  "condition " + linuxPrefix + sr0 + " (DVD+-RW GH24NSD1, /dev/sr0) ejectRequest"}));

    // Gone, a device is still named as it was.
    m_testbed->remove(QStringLiteral("/sys") + stick);
    // The volume goes before the drive that holds it, the reverse of the order in which they were
    // added. The volume is still called RENAMED, the label it had last.
    QTRY_COMPARE(monitor.lines().size(), 11);
    QCOMPARE(monitor.lines().mid(9), (QStringList{"removed " + udi + "/volume (RENAMED, /dev/sdc)", "removed " + udi + " (sdc, /dev/sdc)"}));

    // Each line begins with its time, in UTC.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
    for (const QString &time : monitor.stamps()) {
        QVERIFY2(stamp.match(time).hasMatch(), qPrintable(time));
    }
    QCOMPARE(monitor.stop(), 0);
}

// A battery's figures as they change, each with its new value and unit:
// upower --monitor-detail's news, without UPower.
void KaldoHardwareLinuxTest::monitorBattery()
{
    MonitorProcess monitor({"--backend", "linux", "monitor"});
    QVERIFY(monitor.ready());
    const QString battery = QStringLiteral("/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0");
    const QString udi = linuxPrefix + battery;
    // The fixture's battery is at 80, so 79 is a change. The attributes are files of sysfs, and
    // the uevent after them tells the backend to read them again.
    m_testbed->setAttribute(QStringLiteral("/sys") + battery, "capacity", "79");
    m_testbed->setAttribute(QStringLiteral("/sys") + battery, "status", "Charging");
    m_testbed->uevent(QStringLiteral("/sys") + battery, "change");
    const QString percent = "changed " + udi + " (Main battery) Battery.chargePercent: 79 %";
    const QString state = "changed " + udi + " (Main battery) Battery.chargeState: Charging";
    // Looks for the two lines wherever they are, since neither their order nor the absence of
    // further lines is being tested.
    QTRY_VERIFY2(monitor.lines().contains(percent) && monitor.lines().contains(state), qPrintable(monitor.lines().join(QLatin1Char('\n'))));
    QCOMPARE(monitor.stop(), 0);

    MonitorProcess json({"--backend", "linux", "monitor", "--json"});
    QVERIFY(json.ready());
    // The bed is still at 79 from the first half and this monitor started from there, so a new
    // value is needed for it to have anything to report.
    m_testbed->setAttribute(QStringLiteral("/sys") + battery, "capacity", "78");
    m_testbed->uevent(QStringLiteral("/sys") + battery, "change");
    QJsonObject change;
    // Takes the first event about chargePercent and passes over others. A line that has not fully
    // arrived, or the empty piece after the last line break, does not parse and gives an empty
    // object, so it is passed over and tried again.
    QTRY_VERIFY([&] {
        for (const QByteArray &line : json.out().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value(QStringLiteral("property")) == QLatin1String("chargePercent")) {
                change = event;
                return true;
            }
        }
        return false;
    }());
    // The time differs in each run. With it gone the whole object can be compared, so a missing
    // key or one too many fails as well. The battery has no device node and gives an empty text
    // there.
    change.remove(QStringLiteral("time"));
    COMPARE_JSON(change, (QJsonObject{{"event", "changed"}, {"udi", udi}, {"product", "Main battery"}, {"node", ""}, {"interface", "Battery"},
                                      {"property", "chargePercent"}, {"value", 78}}));
    QCOMPARE(json.stop(), 0);
}

void KaldoHardwareLinuxTest::monitorJson()
{
    MonitorProcess monitor({"monitor", "--backend", "linux", "--json"});
    QVERIFY(monitor.ready());
    QVERIFY(m_testbed->loadText(stickDevices()));
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo") + "40 28 8:32 / /media/TRAVEL rw - exfat /dev/sdc rw\n");
    // Two lines for the drive and volume added and one for the mount. Counting line breaks, not
    // lines, makes sure that the last one is complete before it is parsed.
    QTRY_COMPARE(monitor.out().count('\n'), 3);
    QList<QJsonObject> events;
    for (const QByteArray &line : monitor.out().split('\n')) {
        if (!line.isEmpty()) {
            QJsonParseError error;
            events.append(QJsonDocument::fromJson(line, &error).object());
            // Each line has to be a JSON document by itself, so that a reader can take the output
            // line by line.
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
    }
    const QString udi = linuxPrefix + stick;
    QCOMPARE(events.at(0).value(QStringLiteral("event")).toString(), QStringLiteral("added"));
    QCOMPARE(events.at(0).value(QStringLiteral("udi")).toString(), udi);
    QVERIFY(events.at(0).value(QStringLiteral("time")).toString().endsWith(QLatin1Char('Z')));
    QCOMPARE(events.at(2).value(QStringLiteral("event")).toString(), QStringLiteral("mounted"));
    QCOMPARE(events.at(2).value(QStringLiteral("udi")).toString(), udi + QStringLiteral("/volume"));
    QCOMPARE(events.at(2).value(QStringLiteral("filePath")).toString(), QStringLiteral("/media/TRAVEL"));
    QCOMPARE(events.at(2).value(QStringLiteral("product")).toString(), QStringLiteral("TRAVEL"));
    QCOMPARE(events.at(2).value(QStringLiteral("node")).toString(), QStringLiteral("/dev/sdc"));
    QCOMPARE(monitor.stop(), 0);
}

// Any backend: on a machine description, nothing happens until the fake
// backend is driven, and the monitor ends as it should.
void KaldoHardwareLinuxTest::monitorOfAMachineDescription()
{
    MonitorProcess monitor({"--machine", laptop(), "monitor"});
    QVERIFY(monitor.ready());
    // lines() waits up to 100 ms for output, so the monitor has at least that long to write
    // something it should not.
    QCOMPARE(monitor.lines(), QStringList());
    QCOMPARE(monitor.stop(), 0);
}

// What record writes for the fixture machine, read back through the library.
void KaldoHardwareLinuxTest::recordFixture_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("computer from DMI") << "" << "" << "product" << QJsonValue("Voyager 14");
    QTest::newRow("computer vendor") << "" << "" << "vendor" << QJsonValue("Larkspur Computing");
    QTest::newRow("processor number") << "/devices/system/cpu/cpu1" << "Processor" << "number" << QJsonValue(1);
    QTest::newRow("processor name") << "/devices/system/cpu/cpu0" << "" << "product" << QJsonValue("Example Core 2.4 GHz");
    QTest::newRow("maximum speed in MHz") << "/devices/system/cpu/cpu0" << "Processor" << "maxSpeed" << QJsonValue(2400);
    QTest::newRow("frequency scaling") << "/devices/system/cpu/cpu0" << "Processor" << "canChangeFrequency" << QJsonValue(true);
    QTest::newRow("no frequency scaling") << "/devices/system/cpu/cpu1" << "Processor" << "canChangeFrequency" << QJsonValue(false);
    QTest::newRow("SATA disk") << sda << "StorageDrive" << "bus" << QJsonValue("Sata");
    // Written as a double because the number does not fit in 32 bits. A double holds whole numbers
    // exactly up to 2^53, so nothing is lost.
    QTest::newRow("disk size in bytes") << sda << "StorageDrive" << "size" << QJsonValue(512110190592.0);
    QTest::newRow("disk model") << sda << "" << "product" << QJsonValue("Duneway SSD 512G");
    QTest::newRow("no placeholder vendor") << sda << "" << "vendor" << QJsonValue("");
    QTest::newRow("device numbers") << sda << "Block" << "minor" << QJsonValue(0);
    QTest::newRow("USB stick") << sdb << "StorageDrive" << "bus" << QJsonValue("Usb");
    QTest::newRow("USB stick hot-pluggable") << sdb << "StorageDrive" << "hotpluggable" << QJsonValue(true);
    QTest::newRow("file system on the whole stick") << sdb + "/volume" << "StorageVolume" << "label" << QJsonValue("STICK");
    QTest::newRow("stick not mounted") << sdb + "/volume" << "StorageAccess" << "accessible" << QJsonValue(false);
    QTest::newRow("optical drive") << sr0 << "StorageDrive" << "driveType" << QJsonValue("CdromDrive");
    QTest::newRow("media from udev") << sr0 << "OpticalDrive" << "supportedMedia" << QJsonValue(QJsonArray{"Cdr", "Cdrw", "Dvd", "Dvdplusdl"});
    QTest::newRow("disc") << sr0 + "/volume" << "OpticalDisc" << "discType" << QJsonValue("DvdRom");
    QTest::newRow("partition table") << sda + "/volume" << "StorageVolume" << "usage" << QJsonValue("PartitionTable");
    // The parent carries the fake backend's prefix, as the recording is read back through that
    // backend.
    QTest::newRow("partition under the drive") << sda + "/sda2" << "" << "parent" << QJsonValue(fakePrefix + sda);
    QTest::newRow("label decoded") << sda + "/sda2" << "StorageVolume" << "label" << QJsonValue("home disk");
    QTest::newRow("UUID") << sda + "/sda1" << "StorageVolume" << "uuid" << QJsonValue("4c1d-77af");
    QTest::newRow("mounted, not the bind mount") << sda + "/sda2" << "StorageAccess" << "filePath" << QJsonValue("/");
    // The whole list is compared, so this also says that swap space has no StorageAccess and
    // cannot be mounted.
    QTest::newRow("swap is no file system") << sda + "/sda3" << "" << "interfaces" << QJsonValue(QJsonArray{"GenericInterface", "Block", "StorageVolume"});
    QTest::newRow("swap usage") << sda + "/sda3" << "StorageVolume" << "usage" << QJsonValue("Other");
    QTest::newRow("battery charge") << "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0" << "Battery" << "chargePercent" << QJsonValue(80);
    QTest::newRow("battery health") << "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0" << "Battery" << "capacity" << QJsonValue(92);
    QTest::newRow("battery remaining time") << "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0" << "Battery" << "remainingTime" << QJsonValue(12569);
    QTest::newRow("device battery") << "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/0003:046D:4051.0004/power_supply/hidpp_battery_0"
                                    << "Battery" << "powerSupply" << QJsonValue(false);
    // A time that is not known is -1, which keeps it apart from 0 seconds left.
    QTest::newRow("device battery unknown time") << "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:046D:C52B.0003/0003:046D:4051.0004/power_supply/hidpp_battery_0"
                                                 << "Battery" << "remainingTime" << QJsonValue(-1);
    QTest::newRow("camera") << "/devices/pci0000:00/0000:00:14.0/usb1/1-3" << "Camera" << "supportedProtocols" << QJsonValue(QJsonArray{"ptp"});
    QTest::newRow("player") << "/devices/pci0000:00/0000:00:14.0/usb1/1-4" << "PortableMediaPlayer" << "supportedDrivers" << QJsonValue(QJsonArray{"mtp"});
    // A network mount has no place in sysfs. Its UDI is /mount/ and the percent-encoded mount
    // point, so %2Fnet%2Fprojects is /net/projects and, in the next row, %20 is a space.
    QTest::newRow("NFS share") << "/mount/%2Fnet%2Fprojects" << "NetworkShare" << "url" << QJsonValue("nfs://fileserver.example.net/export/projects");
    QTest::newRow("mount point unescaped") << "/mount/%2Fmnt%2Fmy%20media" << "StorageAccess" << "filePath" << QJsonValue("/mnt/my media");
}

void KaldoHardwareLinuxTest::recordFixture()
{
    QFETCH(QString, udi);
    QFETCH(QString, type);
    QFETCH(QString, property);
    QFETCH(QJsonValue, value);
    // One recording of the fixture machine, and what the library reads of it, for all rows.
    if (m_recordedDetails.isEmpty()) {
        // Done by the first row that runs, also when a single row is chosen on the command line.
        // If it fails, the map stays empty and the next row tries again.
        const QString output = recording();
        QVERIFY(!output.isEmpty());
        const Result details = runHere({"--machine", output, "details", "--json", "--all"});
        VERIFY_RESULT(details, 0);
        for (const QJsonValue &device : details.json().value(QStringLiteral("devices")).toArray()) {
            m_recordedDetails.insert(device.toObject().value(QStringLiteral("udi")).toString(), device);
        }
    }
    const QJsonObject device = m_recordedDetails.value(fakePrefix + udi).toObject();
    // An unknown key gives an empty object. The UDIs that are there go into the message, since a
    // wrong path in the table is the likely cause.
    QVERIFY2(!device.isEmpty(), qPrintable(QStringList(m_recordedDetails.keys()).join(QLatin1String(", "))));
    const QJsonObject object = type.isEmpty() ? device : capability(device, type);
    COMPARE_JSON(object.value(property), value);
}

void KaldoHardwareLinuxTest::recordChecksAndLoads()
{
    QString err;
    const QString output = recording(&err);
    QVERIFY2(!output.isEmpty(), qPrintable(err));
    // What the format cannot hold, and nothing else: speeds that udev does
    // not tell, and instruction sets that have no word.
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The lists in the notes are closed: a note about another property, or any other line on
        // standard error, fails the test. So does a different number of devices.
        QVERIFY2(line.startsWith(QStringLiteral("kaldo-hardware: note: OpticalDrive.writeSpeeds of 1 device is not recorded exactly"))
                     || line.startsWith(QStringLiteral("kaldo-hardware: note: Processor.instructionSets of 2 devices is not recorded exactly")),
                 qPrintable(line));
    }
    // The loop above would pass with no notes at all, so the one about the write speeds is asked
    // for here.
    QVERIFY2(err.contains(QStringLiteral("OpticalDrive.writeSpeeds")), qPrintable(err));

    const Result check = runHere({"check", output});
    VERIFY_RESULT(check, 0);
    QCOMPARE(check.out, QString());

    const Result list = runHere({"--machine", output, "list", "--json"});
    VERIFY_RESULT(list, 0);
    // Compares the UDIs the fake backend lists with those in the file, so a device that was
    // written but not loaded is noticed.
    QCOMPARE(udisOf(list.json()), udisInFile(output));
    // The 18 lines of the tree in listTree(), root included. This also keeps two empty lists from
    // passing as equal.
    QCOMPARE(udisOf(list.json()).size(), 18);
}

void KaldoHardwareLinuxTest::recordJson()
{
    const Result json = runHere({"--backend", "linux", "record", "--json"});
    VERIFY_RESULT(json, 0);
    const QJsonArray devices = json.json().value(QStringLiteral("devices")).toArray();
    QCOMPARE(devices.size(), 18);
    // The recording is made for the fake backend, so the root already has that backend's prefix
    // although the linux backend was asked. The whole object is compared, so the root has these
    // two properties and no more.
    COMPARE_JSON(devices.at(0).toObject(), (QJsonObject{{"udi", fakePrefix}, {"properties", QJsonObject{{"name", "Voyager 14"}, {"vendor", "Larkspur Computing"}}}}));
}

void KaldoHardwareLinuxTest::recordUnwritable()
{
    // The directory "nowhere" does not exist, so the file cannot be created. The tool must report
    // that and leave nothing behind.
    const QString unwritable = m_dir.filePath(QStringLiteral("nowhere/machine.xml"));
    const Result result = runHere({"--backend", "linux", "record", "--output", unwritable});
    VERIFY_RESULT(result, 1);
    QVERIFY2(result.err.contains(QStringLiteral("kaldo-hardware: cannot write ") + unwritable), qPrintable(result.err));
    QVERIFY(!QFile::exists(unwritable));
}

// A file system that takes no more: the old file stays as it was, and the
// status says so. A limit on the size of files the tool may write stands for
// a full disk (with its signal ignored, a write beyond it fails).
void KaldoHardwareLinuxTest::recordKeepsTheOldFile()
{
    const QString output = m_dir.filePath(QStringLiteral("kept.xml"));
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("<machine/>\n");
    old.close();

    QProcess process;
    QProcessEnvironment environment = plainEnvironment();
    environment.remove(QStringLiteral("KALDO_BACKENDS"));
    process.setProcessEnvironment(environment);
    const QString emulator = QStringLiteral(KALDO_TEST_EMULATOR);
    QStringList command{QStringLiteral(KALDO_HARDWARE), QStringLiteral("--backend"), QStringLiteral("linux"), QStringLiteral("record"), QStringLiteral("--output"), output};
    // A test program that needs an emulator gets its words in front of the command. The check for
    // empty is needed, as splitting an empty string gives one empty word, which the shell would
    // then try to run.
    if (!emulator.isEmpty()) {
        command = emulator.split(QLatin1Char(' ')) + command;
    }
    // The limit is 2 blocks of 512 bytes, so 1024 bytes: enough for the old file, too little for a
    // recording. Limits and ignored signals survive exec, so the tool gets the error from its
    // write and is not killed. The last "sh" becomes $0, which makes the command "$@", and exec
    // lets its exit status through unchanged.
    process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f 2 && trap '' XFSZ && exec \"$@\""), QStringLiteral("sh")} + command);
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, qPrintable(err));
    // "File too large" is the system's text for the error of a write beyond the limit. It shows
    // that the tool failed for this reason and not for another.
    QVERIFY2(err.endsWith(QStringLiteral("kaldo-hardware: cannot write %1: File too large\n").arg(output)), qPrintable(err));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("<machine/>\n"));
    // The pattern also matches names that begin with kept.xml, so a temporary file left beside the
    // output would be found.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("kept.xml*")}, QDir::Files), QStringList(QStringLiteral("kept.xml")));
}

// The fake backend that loads a recording answers every listing, query and
// property as the live backend did, but for what record says it could not
// write.
void KaldoHardwareLinuxTest::recordRoundTrip()
{
    QString err;
    const QString output = recording(&err);
    QVERIFY2(!output.isEmpty(), qPrintable(err));
    // The properties that record itself named as inexact, such as "OpticalDrive.writeSpeeds". The
    // name has the form of the last word in the keys of answers().
    QSet<QString> notRecorded;
    static const QRegularExpression note(QStringLiteral("^kaldo-hardware: note: (\\S+) of \\d+ device"));
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = note.match(line);
        // Any other line on standard error is a warning or error that the comparison below could
        // not account for, so it fails the test.
        QVERIFY2(match.hasMatch(), qPrintable(line));
        notRecorded.insert(match.captured(1));
    }

    // This test asks the library in its own process, so the backend is chosen through this
    // process's environment, and before the thread starts.
    qputenv("KALDO_BACKENDS", "linux");
    qputenv("KALDO_FAKEHW", "");
    const QMap<QString, QString> live = answersInThread(linuxPrefix);
    qputenv("KALDO_BACKENDS", "");
    qputenv("KALDO_FAKEHW", QFile::encodeName(output));
    const QMap<QString, QString> recorded = answersInThread(fakePrefix);
    // Nothing between the first qputenv() and here can return early, so the tests after this one
    // do not find the recording still chosen as the fake machine.
    qputenv("KALDO_FAKEHW", "");

    // Two machines without any answers would be equal too. The fixture machine gives well over
    // 400.
    QVERIFY(live.size() > 400);
    // Keys first: a device or property missing on one side fails here, and the loop below then has
    // only values to compare.
    QCOMPARE(recorded.keys(), live.keys());
    QStringList differences;
    for (auto it = live.constBegin(); it != live.constEnd(); ++it) {
        // "<device> OpticalDrive.writeSpeeds" gives "OpticalDrive.writeSpeeds". For a listing or
        // query the last word is a piece of its name, which matches no note, so those are never
        // excused.
        const QString property = it.key().section(QLatin1Char(' '), -1);
        if (recorded.value(it.key()) != it.value() && !notRecorded.contains(property)) {
            // Differences are gathered and reported together, so that one run shows how far a
            // recording is off.
            differences.append(QStringLiteral("%1: live '%2', recorded '%3'").arg(it.key(), it.value(), recorded.value(it.key())));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// Mounting by the device node, unmounting by the mount point, ejecting by
// the disc: each waits for UDisks2's answer, and says what came of it.
void KaldoHardwareLinuxTest::actions()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    QVERIFY(startUDisks());
    const QString volume = linuxPrefix + sdb + QStringLiteral("/volume");
    const QString mountPoint = m_testbed->root() + QStringLiteral("/media/sdb");
    // The node belongs to both the drive and its volume. The answer names the volume, the one of
    // the two that can be mounted.
    Result result = runOnBus({"--backend", "linux", "mount", "/dev/sdb"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, volume + QStringLiteral(" mounted at ") + mountPoint + QLatin1Char('\n'));
    QCOMPARE(result.status, 0);

    // Works on the result of the step before: the path leads to the volume only once the mount is
    // in the bed's mount table.
    result = runOnBus({"--backend", "linux", "unmount", "--json", mountPoint});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.json(), (QJsonObject{{"udi", volume}, {"action", "unmount"}, {"error", "NoError"}}));
    QCOMPARE(result.status, 0);

    // The disc's volume is given, but the drive is what ejects, so the answer names the drive.
    result = runOnBus({"--backend", "linux", "eject", linuxPrefix + sr0 + QStringLiteral("/volume")});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, linuxPrefix + sr0 + QStringLiteral(" ejected\n"));
    QCOMPARE(result.status, 0);

    // One call for each command, in order, and on the right kind of object: mounting goes to the
    // block device, ejecting to the drive.
    QCOMPARE(m_udisks->calls(), (QStringList{"Mount /org/freedesktop/UDisks2/block_devices/sdb", "Unmount /org/freedesktop/UDisks2/block_devices/sdb",
                                             "Eject /org/freedesktop/UDisks2/drives/HL_DT_ST_DVD_RW"}));
}

void KaldoHardwareLinuxTest::actionFails_data()
{
    // method and errorName are what the mock is told to fail with, while out and err are the exact
    // texts the tool has to write. The message the mock sends is cut out of err, so it stands in
    // the table only once.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("errorName");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString volume = linuxPrefix + sdb + QStringLiteral("/volume");
    const QString drive = linuxPrefix + sr0;
    QTest::newRow("not authorized") << QStringList{"mount", "/dev/sdb"} << "Mount" << "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain" << QString()
                                    << "kaldo-hardware: could not mount " + volume + ": Not authorized to perform operation\n";
    QTest::newRow("busy") << QStringList{"unmount", volume} << "Unmount" << "org.freedesktop.UDisks2.Error.DeviceBusy" << QString()
                          << "kaldo-hardware: could not unmount " + volume + ": Error unmounting /dev/sdb: target is busy\n";
    // With --json the failure is told twice, as an object on standard output and as text on
    // standard error. The keys stand in alphabetical order because QJsonObject keeps them sorted.
    QTest::newRow("canceled, as JSON") << QStringList{"eject", "--json", "/dev/sr0"} << "Eject" << "org.freedesktop.UDisks2.Error.Cancelled"
                                       << "{\n    \"action\": \"eject\",\n    \"error\": \"UserCanceled\",\n    \"message\": \"The user dismissed the dialog\",\n"
                                          "    \"udi\": \"" + drive + "\"\n}\n"
                                       << "kaldo-hardware: could not eject " + drive + ": The user dismissed the dialog\n";
}

// A failure is the exit status 1 and UDisks2's message.
void KaldoHardwareLinuxTest::actionFails()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    QFETCH(QStringList, arguments);
    QFETCH(QString, method);
    QFETCH(QString, errorName);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QVERIFY(startUDisks());
    // Takes what follows the second ": ". From "kaldo-hardware: could not unmount <udi>: Error
    // unmounting /dev/sdb: target is busy" that is "Error unmounting /dev/sdb: target is busy",
    // with its own colon kept. UDIs have colons but none followed by a space. The line break at
    // the end is then dropped, as the tool adds it.
    const QString message = err.section(QStringLiteral(": "), 2);
    m_udisks->setOutcome(method, errorName, message.left(message.size() - 1));
    const Result result = runOnBus(QStringList{"--backend", "linux"} + arguments);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, 1);
}

// What only the backend knows, it says; the tool passes it on as the reason.
void KaldoHardwareLinuxTest::actionsWithoutUDisks()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    const QString volume = linuxPrefix + sdb + QStringLiteral("/volume");
    const Result result = runOnBus({"--backend", "linux", "mount", volume});
    // "cannot" is the word for an action that was not begun, and "could not", in actionFails(),
    // for one that was begun and failed. In JSON the former is the error NotStarted with a reason.
    QCOMPARE(result.err, "kaldo-hardware: cannot mount " + volume + ": no UDisks2 on the system bus to mount /dev/sdb\n");
    QCOMPARE(result.out, QString());
    QCOMPARE(result.status, 1);

    const Result json = runOnBus({"--backend", "linux", "eject", "--json", "/dev/sr0"});
    QCOMPARE(json.status, 1);
    COMPARE_JSON(json.json(), (QJsonObject{{"udi", QString(linuxPrefix + sr0)}, {"action", "eject"}, {"error", "NotStarted"}, {"reason", "Backend"},
                                           {"message", "no UDisks2 on the system bus to eject /dev/sr0"}}));

    // Where the interface tells, that is the reason: a share is no volume of UDisks2's.
    const Result share = runOnBus({"--backend", "linux", "unmount", "--json", "%2Fnet%2Fprojects"});
    // The share was named by the last part of its UDI alone, as the tree shows it. The answer
    // gives the whole UDI.
    QCOMPARE(share.status, 1);
    COMPARE_JSON(share.json(), (QJsonObject{{"udi", QString(linuxPrefix + "/mount/%2Fnet%2Fprojects")}, {"action", "unmount"}, {"error", "NotStarted"},
                                            {"reason", "NetworkShare"}, {"message", "it is a network share"}}));
}

// UDisks2 says the mount worked but tells no mount point, and the mount
// table shows none: the mount failed, and says so.
void KaldoHardwareLinuxTest::mountShownNowhere()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    // A plain mock in place of startUDisks(), so that its answer to Mount can be chosen and the
    // bed's mount table stays as it was.
    KaldoTest::AnyMock udisks(m_bus, QStringLiteral("org.freedesktop.UDisks2"));
    QVERIFY2(udisks.start(), qPrintable(udisks.error()));
    udisks.playFixtureStick();
    // Mount returns the mount point as one string. Here it succeeds with an empty one, which
    // leaves the tool nothing to name as the place.
    udisks.setReply(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb"), QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Mount"),
                    QStringLiteral("s"), QStringLiteral("['']"));
    const QString volume = linuxPrefix + sdb + QStringLiteral("/volume");
    const Result result = runOnBus({"--backend", "linux", "mount", volume});
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, "kaldo-hardware: could not mount " + volume
                             + ": UDisks2 reported the volume as mounted, but neither the mount table nor UDisks2 tells where.\n");
    QCOMPARE(result.status, 1);
}

// A path on a mount that is no volume (an sshfs mount) is on no storage
// access: nothing is asked of UDisks2, and the tool says so.
void KaldoHardwareLinuxTest::unmountOnAnotherMount()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    QVERIFY(startUDisks());
    // Symbolic links are resolved first. Where the temporary directory is reached through one, the
    // path in the mount table and the one the tool looks up might otherwise differ.
    const QString remote = QDir(m_testbed->root()).canonicalPath() + QStringLiteral("/remote");
    QVERIFY(QDir().mkpath(remote + QStringLiteral("/notes")));
    // Major number 0 is used for file systems without a block device. The path also lies below
    // "/", which is sda2's mount point, so this checks that the nearest mount decides: the tool
    // must not go on up and unmount the root file system.
    m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo") + "43 28 0:52 / " + remote.toUtf8() + " rw - fuse.sshfs ada@host:/home/ada rw\n");
    const Result result = runOnBus({"--backend", "linux", "unmount", remote + QStringLiteral("/notes")});
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, "kaldo-hardware: no storage access of the machine holds the path '" + remote + "/notes': none is mounted at it or above it\n");
    QCOMPARE(result.status, 1);
    QCOMPARE(m_udisks->calls(), QStringList());
}

// A name with control characters, from the command line, reaches the
// terminal escaped, as the services' messages do.
void KaldoHardwareLinuxTest::controlCharactersEscaped()
{
    // Sequences that a terminal would obey: the first clears the screen, the second sets the
    // window title and ends with the bell character.
    const Result result = runHere({"--backend", "linux", "mount", "\x1b[2J\x1b]0;title\x07"});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(!result.err.contains(QChar(0x1b)) && !result.err.contains(QChar(0x07)), qPrintable(result.err));
    // The backslashes are doubled here, so the expected text holds the four visible characters
    // \x1b in place of the escape character.
    QVERIFY2(result.err.startsWith("kaldo-hardware: no device has the name '\\x1b[2J\\x1b]0;title\\x07'"), qPrintable(result.err));
}

// A QML program of the tests (tests/tools/data/signallog.qml), run by the
// tests' qmlscene: its log, line by line, until it ends.
class QmlProgram
{
public:
    explicit QmlProgram(const QProcessEnvironment &environment)
    {
        // Has to come before the start, as a process takes its environment when it is started.
        m_process.setProcessEnvironment(environment);
        KaldoTest::startProgram(m_process, QStringLiteral(KALDO_QML_RUNNER), arguments());
    }

    ~QmlProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Static, so that recordAndReplay() can give the same arguments to replay and both runs are of
    // the same program.
    static QStringList arguments()
    {
        return {QStringLiteral("--import"), QStringLiteral(KALDO_QML_IMPORT_DIR), QStringLiteral(KALDO_TEST_DATA "/signallog.qml")};
    }

    QStringList lines()
    {
        m_process.waitForReadyRead(50);
        m_out += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Its status once it has ended of its own; -1 when it does not.
    int finished()
    {
        // The program ends by itself, so nothing is sent to it. -1 means that it was still running
        // after a minute, -2 that it crashed.
        if (!m_process.waitForFinished(60000)) {
            return -1;
        }
        // Called for its reading: it takes in the last output, which the comparison of the two
        // runs needs.
        lines();
        const QByteArray err = m_process.readAllStandardError();
        if (!err.isEmpty()) {
            qWarning("%s", err.constData());
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

// A session on the Linux backend, recorded by monitor and replayed into a
// program on the fake backend: the program gets the signals that a program
// on the live backend got, in the same order, with the same values. A USB
// stick is plugged and mounted, UPower's battery runs down from 80 % to 78 %.
void KaldoHardwareLinuxTest::recordAndReplay()
{
    if (!m_busError.isEmpty()) {
        QSKIP(qPrintable(m_busError));
    }
    QVERIFY(startUDisks());
    // The figures agree with each other: 41.2 of 51.5 is 80 %. The C++ types matter as well, since
    // they decide the D-Bus types: 2u goes out as an unsigned and qlonglong as a 64-bit integer.
    const QVariantMap battery{
        {QStringLiteral("NativePath"), QStringLiteral("BAT0")}, {QStringLiteral("Type"), 2u},         {QStringLiteral("PowerSupply"), true},
        {QStringLiteral("IsPresent"), true},                   {QStringLiteral("IsRechargeable"), true}, {QStringLiteral("State"), 2u},
        {QStringLiteral("Percentage"), 80.0},                  {QStringLiteral("Capacity"), 92.0},       {QStringLiteral("Energy"), 41.2},
        {QStringLiteral("EnergyFull"), 51.5},                  {QStringLiteral("TimeToEmpty"), qlonglong(12600)},
        {QStringLiteral("Model"), QStringLiteral("Main battery")}};
    KaldoTest::UPowerMock upower(m_bus, KaldoTest::UPowerMock::parameters({{QStringLiteral("battery_BAT0"), battery}}));
    QVERIFY2(upower.start(), qPrintable(upower.error()));
    // A failed check in here leaves only this function, not the test. The test is marked as
    // failed, but goes on to the next wait.
    const auto setPercentage = [this](double percentage) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"),
                                                           QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("SetDeviceProperties"));
        call << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0")))
             << QVariantMap{{QStringLiteral("Percentage"), percentage}};
        const QDBusMessage reply = m_bus.connection().call(call);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    };

    QProcessEnvironment live = plainEnvironment();
    live.insert(QStringLiteral("KALDO_BACKENDS"), QStringLiteral("linux"));
    live.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    QmlProgram program(live);
    // The program's first line shows that it is running. Were the stick plugged in before that, it
    // could miss the signals that the recording holds.
    QTRY_VERIFY_WITH_TIMEOUT(!program.lines().isEmpty(), 30000);
    const QString recording = m_dir.filePath(QStringLiteral("session"));
    {
        // The block ends the monitor's life before the replay. If a check inside fails, QProcess
        // kills the monitor on the way out.
        QProcess monitor;
        monitor.setProcessEnvironment(live);
        KaldoTest::startProgram(monitor, QStringLiteral(KALDO_HARDWARE), {"monitor", "--record", recording});
        monitor.setReadChannel(QProcess::StandardError);
        QByteArray note;
        while (!note.contains("interrupt (Ctrl+C) to stop") && monitor.waitForReadyRead(30000)) {
            note += monitor.readAllStandardError();
        }
        QVERIFY2(note.contains("interrupt (Ctrl+C) to stop"), note.constData());

        QVERIFY(m_testbed->loadText(stickDevices()));
        // The stick also has to appear in UDisks2, with the same device number 8:32 that the mount
        // table uses below.
        QVERIFY(m_udisks->addBlock(QStringLiteral("sdc"), 8, 32, QString(), true));
        // After each step the test waits until the program has logged it. Devices, mounts and
        // battery reach the backend by different ways, so without the waits their order could
        // differ from run to run.
        QTRY_VERIFY_WITH_TIMEOUT(program.lines().join(QLatin1Char('\n')).contains(QStringLiteral("volume added")), 30000);
        m_testbed->setMounts(KaldoTest::linuxFixture("mountinfo") + "40 28 8:32 / /media/TRAVEL rw - exfat /dev/sdc rw\n");
        QTRY_VERIFY_WITH_TIMEOUT(program.lines().join(QLatin1Char('\n')).contains(QStringLiteral("/media/TRAVEL")), 30000);
        setPercentage(79);
        QTRY_VERIFY_WITH_TIMEOUT(program.lines().last().endsWith(QStringLiteral(" 79")), 30000);
        setPercentage(78);
        // The program ends by itself once the charge is down to 78, so no signal is sent to it.
        QCOMPARE(program.finished(), 0);
        // The monitor has seen the last change as well.
        const auto timeline = [&recording] {
            // A recording is a directory, with the events in timeline.xml. The file is opened anew
            // on each try because the monitor is still writing it.
            QFile file(recording + QStringLiteral("/timeline.xml"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The program and the monitor are separate processes, and the program's end does not show
        // that the monitor has got as far. Stopped too early, the recording would lack the last
        // change and the replay would not reach 78.
        QTRY_VERIFY_WITH_TIMEOUT(timeline().contains("<property key=\"currentLevel\">78</property>"), 30000);
        monitor.terminate();
        QVERIFY(monitor.waitForFinished(30000));
        QCOMPARE(monitor.exitCode(), 0);
    }
    const QStringList recorded = program.lines();
    // The line from the start and those for the stick, the mount and the two charges. It keeps two
    // short or empty logs from passing as equal at the end.
    QVERIFY2(recorded.size() == 5, qPrintable(recorded.join(QLatin1Char('\n'))));

    const Result check = run({"check", recording});
    VERIFY_RESULT(check, 0);
    QCOMPARE(check.out, QString());

    // The same program on the fake backend, the recording replayed into it.
    QProcess replay;
    QProcessEnvironment fake = plainEnvironment();
    fake.remove(QStringLiteral("KALDO_BACKENDS"));
    replay.setProcessEnvironment(fake);
    const QStringList arguments{"replay", recording, "--speed", "0", "--"};
    // What follows "--" is the command that replay runs. The program's output arrives through
    // replay's own standard output, where it is read below.
    KaldoTest::startProgram(replay, QStringLiteral(KALDO_HARDWARE), arguments + KaldoTest::programCommand(QStringLiteral(KALDO_QML_RUNNER), QmlProgram::arguments()));
    QVERIFY(replay.waitForFinished(120000));
    const QString err = QString::fromUtf8(replay.readAllStandardError());
    QVERIFY2(replay.exitStatus() == QProcess::NormalExit && replay.exitCode() == 0, qPrintable(err));
    const QStringList replayed = QString::fromUtf8(replay.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Text and order both have to match. The battery came from UPower in the first run, while here
    // the recording is the only source.
    QCOMPARE(replayed, recorded);
}

// Runs the tests with a QCoreApplication, which is enough for processes and D-Bus, so no display
// is needed.
QTEST_GUILESS_MAIN(KaldoHardwareLinuxTest)

#include "tst_kaldohardwarelinux.moc"
