// SPDX-License-Identifier: MIT
// The checks of backends: the frontend's check of each backend class it
// meets (every contract signal declared as a signal, with the contract's
// signature), and Kaldo::BackendTest, which runs that check and the
// listing, query and hot-plug conformance for a backend's author. Each
// fault of a small backend made to break the contract in one way is found,
// and named.

#include <Kaldo/backendtest.h>
#include <Kaldo/device.h>
#include <Kaldo/ifaces/device.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/storageaccess.h>
#include <Kaldo/storageaccess.h>

#include "kaldotest.h"

#include <QtCore/QMap>
#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;

namespace
{
// Builds a small device manager in memory: a root at this prefix and, one level below, devices
// whose access objects come from makeAccess(). CheckedManager keeps one row for each udi and hands
// its Fault on to the devices it makes, so a fault may sit in the listings, in the hot-plug
// signals or in the device. Some tests check the access classes, directly or through the frontend
// while keepBackendMessages() collects its warnings. The others give a manager to BackendTest and
// compare the problems it reports, word for word and in order.
const QString prefix = QStringLiteral("/org/zorv/kaldo/checks");

// The operations of a storage access; its signals are each class's own.
class AccessBase : public QObject, public Kaldo::Ifaces::StorageAccess
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageAccess Kaldo::Ifaces::DeviceInterface)

public:
    bool isAccessible() const override
    {
        return false;
    }
    QString filePath() const override
    {
        return QString();
    }
    bool isIgnored() const override
    {
        return false;
    }
    bool isEncrypted() const override
    {
        return false;
    }
    // Refuses and emits nothing, as teardown() does. A test that needs a signal emits it by hand.
    bool setup() override
    {
        return false;
    }
    bool teardown() override
    {
        return false;
    }
};

// Declares every signal of the contract.
class GoodAccess : public AccessBase
{
    Q_OBJECT

Q_SIGNALS:
    // The contract's signals are virtual functions. Overriding them under Q_SIGNALS makes moc
    // write their bodies and enter them in the meta-object of this class, which is where
    // connections look.
    void accessibilityChanged(bool accessible, const QString &udi) override;
    void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void setupRequested(const QString &udi) override;
    void teardownRequested(const QString &udi) override;
};

// accessibilityChanged() outside Q_SIGNALS: it compiles, and nobody hears it.
class PlainAccess : public AccessBase
{
    Q_OBJECT

public:
    // An ordinary member to moc, so the meta-object does not list it. The empty body stands where
    // moc would write the code that activates a signal.
    void accessibilityChanged(bool, const QString &) override
    {
    }

Q_SIGNALS:
    void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void setupRequested(const QString &udi) override;
    void teardownRequested(const QString &udi) override;
};

// setupDone() as a signal of another signature.
class RenamedAccess : public AccessBase
{
    Q_OBJECT

public:
    // Fulfils the override, so that the class can be instantiated, but as a plain function.
    void setupDone(Kaldo::ErrorType, const QVariant &, const QString &) override
    {
    }

Q_SIGNALS:
    void accessibilityChanged(bool accessible, const QString &udi) override;
    // An overload, not an override: int stands in the place of Kaldo::ErrorType. The meta-object
    // therefore has a signal called setupDone, and a check that compared names alone would let
    // this class pass.
    void setupDone(int error, const QVariant &errorData, const QString &udi);
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void setupRequested(const QString &udi) override;
    void teardownRequested(const QString &udi) override;
};

// None is for a device that offers no storage access, as the root of CheckedManager.
enum class Access { None, Good, Plain, Renamed };

// Returns a new object without a parent, or nullptr for None, so the caller has to take care of
// deleting it. With no default in the switch, a compiler that checks enum switches can report an
// enumerator that was forgotten here.
QObject *makeAccess(Access access)
{
    switch (access) {
    case Access::Good:
        return new GoodAccess;
    case Access::Plain:
        return new PlainAccess;
    case Access::Renamed:
        return new RenamedAccess;
    case Access::None:
        break;
    }
    return nullptr;
}

// The one way in which a backend breaks the contract.
enum class Fault {
    None,
    TypeNotSupported, // supportedInterfaces() lacks the type its devices offer
    TypeNeverOffered, // supportedInterfaces() names a type no device offers
    QueryDisagrees, // queryDeviceInterface() says no where an object is made
    ParentIgnored, // devicesFromQuery() lists the devices of every parent
    ListedTwice, // allDevices() names a device twice
    AnnouncedEarly, // deviceAdded() before the device is there
    RemovedLate, // deviceRemoved() while the device is still there
};

// What the manager knows of a device; the udi itself is the key in its map. The root is the row
// with an empty parentUdi.
struct Row {
    QString parentUdi;
    Access access;
};

// Answers from its own copies of the row and the fault, so an object made earlier keeps its
// answers after unplug() has removed the row from the manager.
class CheckedDevice : public Kaldo::Ifaces::Device
{
    Q_OBJECT

public:
    CheckedDevice(const QString &udi, const Row &row, Fault fault)
        : m_udi(udi)
        , m_row(row)
        , m_fault(fault)
    {
    }

    QString udi() override
    {
        return m_udi;
    }
    QString parentUdi() override
    {
        return m_row.parentUdi;
    }
    QString vendor() override
    {
        return QString();
    }
    QString product() override
    {
        // Cuts off the prefix and the slash after it: "/org/zorv/kaldo/checks/disk" loses 22 + 1
        // characters and gives "disk". The root's udi is the prefix alone, so mid() starts past
        // its end and gives a null string.
        return m_udi.mid(prefix.size() + 1);
    }
    QString icon() override
    {
        return QString();
    }
    QStringList emblems() override
    {
        return QStringList();
    }
    QString description() override
    {
        return product();
    }
    bool queryDeviceInterface(const DeviceInterface::Type &type) override
    {
        // Under QueryDisagrees this denies the type, while createDeviceInterface() does not look
        // at the fault and still makes the object.
        return type == DeviceInterface::StorageAccess && m_row.access != Access::None && m_fault != Fault::QueryDisagrees;
    }
    QObject *createDeviceInterface(const DeviceInterface::Type &type) override
    {
        return type == DeviceInterface::StorageAccess ? makeAccess(m_row.access) : nullptr;
    }

private:
    const QString m_udi;
    const Row m_row;
    const Fault m_fault;
};

// A root and, below it, devices with a storage access each.
class CheckedManager : public Kaldo::Ifaces::DeviceManager
{
    Q_OBJECT

public:
    // Takes plain names and turns each into a device directly below the root. The root goes in as
    // well, without a storage access, so a manager given one name holds two devices.
    explicit CheckedManager(const QMap<QString, Access> &accesses, Fault fault = Fault::None)
        : m_fault(fault)
    {
        m_rows.insert(prefix, Row{QString(), Access::None});
        for (auto it = accesses.constBegin(); it != accesses.constEnd(); ++it) {
            m_rows.insert(udiOf(it.key()), Row{prefix, it.value()});
        }
    }

    // Static, so that tests can work out a udi without a manager at hand.
    static QString udiOf(const QString &name)
    {
        return prefix + QLatin1Char('/') + name;
    }

    QString udiPrefix() override
    {
        return prefix;
    }
    QSet<DeviceInterface::Type> supportedInterfaces() override
    {
        // The two type faults change this answer only; the devices and devicesFromQuery() go on
        // offering StorageAccess. Battery is a type that createDeviceInterface() refuses for each
        // device here.
        switch (m_fault) {
        case Fault::TypeNotSupported:
            return {};
        case Fault::TypeNeverOffered:
            return {DeviceInterface::StorageAccess, DeviceInterface::Battery};
        default:
            return {DeviceInterface::StorageAccess};
        }
    }
    QStringList allDevices() override
    {
        QStringList udis = m_rows.keys();
        if (m_fault == Fault::ListedTwice) {
            // Needs a list that is not empty, and it is not: the constructor adds the root, and
            // unplug() cannot remove it because udiOf() appends a slash. Map keys are sorted and
            // the root is the shortest, so with the one device "disk" it is the disk that appears
            // twice.
            udis.append(udis.last());
        }
        return udis;
    }
    QStringList devicesFromQuery(const QString &parentUdi, DeviceInterface::Type type) override
    {
        QStringList udis;
        for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
            // An empty parentUdi means no limit by parent. With ParentIgnored a query for the
            // children of the root also returns the root: two devices instead of one.
            const bool childOf = parentUdi.isEmpty() || it->parentUdi == parentUdi || m_fault == Fault::ParentIgnored;
            // Unknown means no limit by type, so it lets the root through too. The decision rests
            // on the row and not on queryDeviceInterface(), which is why QueryDisagrees makes the
            // two contradict each other.
            const bool offers = type == DeviceInterface::Unknown || (type == DeviceInterface::StorageAccess && it->access != Access::None);
            if (childOf && offers) {
                udis.append(it.key());
            }
        }
        return udis;
    }
    QObject *createDevice(const QString &udi) override
    {
        const auto it = m_rows.constFind(udi);
        // A udi without a row gives nullptr, so a device can be made only between the insertion
        // and the removal of its row. Each call returns a new object without a parent.
        return it == m_rows.constEnd() ? nullptr : new CheckedDevice(udi, *it, m_fault);
    }

    // A directly connected slot runs inside the emit and sees m_rows as it is at that moment. The
    // row therefore has to go in before the signal, or a listener that looks the device up finds
    // nothing; AnnouncedEarly turns the order round to cause just that.
    void plug(const QString &name)
    {
        const QString udi = udiOf(name);
        if (m_fault == Fault::AnnouncedEarly) {
            emit deviceAdded(udi);
        }
        m_rows.insert(udi, Row{prefix, Access::Good});
        if (m_fault != Fault::AnnouncedEarly) {
            emit deviceAdded(udi);
        }
    }
    // The reverse of plug(): the row goes first and the signal follows, so that listeners no
    // longer find the device, except under RemovedLate. A name without a row is still announced as
    // removed.
    void unplug(const QString &name)
    {
        const QString udi = udiOf(name);
        if (m_fault == Fault::RemovedLate) {
            emit deviceRemoved(udi);
        }
        m_rows.remove(udi);
        if (m_fault != Fault::RemovedLate) {
            emit deviceRemoved(udi);
        }
    }

private:
    const Fault m_fault;
    QMap<QString, Row> m_rows;
};

// The text for one missing signal, as BackendTest::missingSignals() gives it and as the frontend's
// warning contains it. The signature has to be in Qt's normalized form, "bool,QString" and not
// "bool, const QString &". Passing both values to one arg() call fills the two places in a single
// pass, so neither value is searched for further places.
QString missingLine(const char *backendClass, const char *signal)
{
    return QStringLiteral("the backend class %1 does not declare the signal %2 of the contract Kaldo::Ifaces::StorageAccess")
        .arg(QLatin1String(backendClass), QLatin1String(signal));
}

// The messages of the library's category for its backends.
QStringList backendMessages;
// Filled in when keepBackendMessages() is installed. That function calls it unchecked, so it has
// to be set before a message of another category arrives.
QtMessageHandler previousHandler = nullptr;

// Keeps the messages of one category, with the number of their type in front, so a warning
// (QtWarningMsg is 1) is stored as "1 Kaldo: ...". Other messages go on to the handler that was
// there before, which keeps the test's own output working.
void keepBackendMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "kaldo.backends") == 0) {
        backendMessages.append(QString::number(type) + QLatin1Char(' ') + message);
        return;
    }
    previousHandler(type, context, message);
}
}

class BackendChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingSignals_data();
    void missingSignals();
    void frontendReportsEachClassOnce();
    void faultsFound_data();
    void faultsFound();
    void notADeviceManager();
};

void BackendChecksTest::missingSignals_data()
{
    // Access is not declared to QMetaType here, so the column holds an int and the test casts it
    // back. The faults further down travel the same way.
    QTest::addColumn<int>("access");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("every signal") << int(Access::Good) << QStringList();
    QTest::newRow("outside Q_SIGNALS") << int(Access::Plain) << QStringList{missingLine("PlainAccess", "accessibilityChanged(bool,QString)")};
    QTest::newRow("another signature") << int(Access::Renamed)
                                       << QStringList{missingLine("RenamedAccess", "setupDone(Kaldo::ErrorType,QVariant,QString)")};
}

void BackendChecksTest::missingSignals()
{
    QFETCH(int, access);
    QFETCH(QStringList, lines);
    // makeAccess() hands over ownership; the scoped pointer also frees the object when a failing
    // QCOMPARE leaves the function early.
    const QScopedPointer<QObject> object(makeAccess(Access(access)));
    QCOMPARE(Kaldo::BackendTest::missingSignals(object.data()), lines);
    // An object of no contract has nothing to declare.
    QObject plain;
    QCOMPARE(Kaldo::BackendTest::missingSignals(&plain), QStringList());
}

// As the frontend meets the classes, through the public objects it makes:
// each missing signal once, however many objects of the class it meets;
// the signals that a class does declare still reach the application.
void BackendChecksTest::frontendReportsEachClassOnce()
{
    QVERIFY(KaldoTest::addBackend(new CheckedManager(
        {{QStringLiteral("good"), Access::Good}, {QStringLiteral("plain"), Access::Plain}, {QStringLiteral("plain2"), Access::Plain}, {QStringLiteral("renamed"), Access::Renamed}})));
    previousHandler = qInstallMessageHandler(keepBackendMessages);
    QList<Kaldo::StorageAccess *> accesses;
    // Two rounds over four names make eight public objects, four of them on PlainAccess and two on
    // RenamedAccess. Two warnings are expected in the end, one for each of these classes.
    for (int round = 0; round < 2; ++round) {
        for (const char *name : {"good", "plain", "plain2", "renamed"}) {
            Device device(CheckedManager::udiOf(QLatin1String(name)));
            // The pointers are used after the local Device is gone, so the test counts on the
            // interface objects outliving that handle.
            accesses.append(device.asInterface<Kaldo::StorageAccess>());
        }
    }
    // Put back before the checks start, since a failing QVERIFY returns at once and would leave
    // the collecting handler installed for the tests that follow.
    qInstallMessageHandler(previousHandler);
    for (Kaldo::StorageAccess *access : qAsConst(accesses)) {
        QVERIFY(access);
    }
    const QString warning = QString::number(QtWarningMsg) + QStringLiteral(" Kaldo: %1, so applications never receive it");
    // The order counts in this comparison: "plain" is met before "renamed".
    QCOMPARE(backendMessages, (QStringList{warning.arg(missingLine("PlainAccess", "accessibilityChanged(bool,QString)")),
                                           warning.arg(missingLine("RenamedAccess", "setupDone(Kaldo::ErrorType,QVariant,QString)"))}));

    // Index 1 is "plain" of the first round.
    Kaldo::StorageAccess *plain = accesses.at(1);
    QSignalSpy setupDone(plain, &Kaldo::StorageAccess::setupDone);
    auto *backend = qobject_cast<PlainAccess *>(KaldoTest::backendObject(plain));
    QVERIFY(backend);
    // Emitted on the backend object and awaited on the public one. PlainAccess lacks
    // accessibilityChanged() as a signal, and that must not keep its other signals from being
    // passed on.
    emit backend->setupDone(Kaldo::NoError, QVariant(), CheckedManager::udiOf(QStringLiteral("plain")));
    QCOMPARE(setupDone.size(), 1);
}

void BackendChecksTest::faultsFound_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("problems");

    const QString disk = CheckedManager::udiOf(QStringLiteral("disk"));
    const QString stick = CheckedManager::udiOf(QStringLiteral("stick"));
    // The expected texts depend on the manager that faultsFound() builds: the root and "disk" for
    // checkDevices(), then "stick" plugged in and pulled out. Faults in the listings therefore
    // name the disk or the root, and hot-plug faults name the stick.
    QTest::newRow("none") << int(Fault::None) << QStringList();
    QTest::newRow("type not supported") << int(Fault::TypeNotSupported)
                                        << QStringList{disk + QStringLiteral(" offers StorageAccess, which supportedInterfaces() does not name: "
                                                                             "every listing of the type leaves it out")};
    QTest::newRow("type never offered") << int(Fault::TypeNeverOffered)
                                        << QStringList{QStringLiteral("supportedInterfaces() names Battery, but no device offers it")};
    // One fault, four problems. As the disk denies the type, no device counts as offering
    // StorageAccess, although supportedInterfaces() names it. devicesFromQuery() goes by the rows
    // and still returns the disk, once without a parent and once below the root, so both queries
    // give 1 device where 0 are expected.
    QTest::newRow("query disagrees") << int(Fault::QueryDisagrees)
                                     << QStringList{disk + QStringLiteral(": queryDeviceInterface(StorageAccess) is false, but createDeviceInterface(StorageAccess) makes an object"),
                                                    QStringLiteral("supportedInterfaces() names StorageAccess, but no device offers it"),
                                                    QStringLiteral("devicesFromQuery(\"\", StorageAccess) gives 1 devices, not 0: it has ") + disk,
                                                    QStringLiteral("devicesFromQuery(\"%1\", StorageAccess) gives 1 devices, not 0: it has %2").arg(prefix, disk)};
    // Only the disk is a child of the root, but the query returns the root as well: 2 devices
    // instead of 1. Both places in the text are filled with the prefix, as the parent asked for is
    // also the device that is too many.
    QTest::newRow("parent ignored") << int(Fault::ParentIgnored)
                                    << QStringList{QStringLiteral("devicesFromQuery(\"%1\", Unknown) gives 2 devices, not 1: it has %1").arg(prefix)};
    QTest::newRow("listed twice") << int(Fault::ListedTwice) << QStringList{QStringLiteral("allDevices() lists %1 twice").arg(disk)};
    // During the early signal the stick has no row, so it is missing from the list and
    // createDevice() returns nullptr for it; each of these is a problem of its own. The late
    // removal below fails in the same two places, the other way round.
    QTest::newRow("announced early") << int(Fault::AnnouncedEarly)
                                     << QStringList{QStringLiteral("deviceAdded(%1) before allDevices() lists it").arg(stick),
                                                    QStringLiteral("deviceAdded(%1) before createDevice() makes its device object").arg(stick)};
    QTest::newRow("removed late") << int(Fault::RemovedLate)
                                  << QStringList{QStringLiteral("deviceRemoved(%1), but allDevices() still lists it").arg(stick),
                                                 QStringLiteral("deviceRemoved(%1), but createDevice() still makes a device object for it").arg(stick)};
}

void BackendChecksTest::faultsFound()
{
    QFETCH(int, fault);
    QFETCH(QStringList, problems);
    CheckedManager manager({{QStringLiteral("disk"), Access::Good}}, Fault(fault));
    // Made before plug(), so that it is there to hear the signals, and declared after the manager,
    // so that it is destroyed first.
    Kaldo::BackendTest test(&manager);
    // Runs while the manager holds only the root and the disk, which keeps the stick out of its
    // findings.
    test.checkDevices();
    manager.plug(QStringLiteral("stick"));
    manager.unplug(QStringLiteral("stick"));
    // The events are the same for each fault: the two ordering faults move a signal in time but do
    // not drop or repeat it.
    QCOMPARE(test.events(), (QStringList{QStringLiteral("+") + CheckedManager::udiOf(QStringLiteral("stick")),
                                         QStringLiteral("-") + CheckedManager::udiOf(QStringLiteral("stick"))}));
    // Problems from checkDevices() and from the hot-plug signals end up in one list. The row
    // without a fault expects it to be empty, so a false alarm fails the test too.
    QCOMPARE(test.problems(), problems);
}

// A wrong object is reported as a problem like the others: the constructor accepts a plain
// QObject, and checkDevices() returns with this one entry and nothing further.
void BackendChecksTest::notADeviceManager()
{
    QObject object;
    Kaldo::BackendTest test(&object);
    test.checkDevices();
    QCOMPARE(test.problems(), QStringList{QStringLiteral("the backend object is no Kaldo::Ifaces::DeviceManager")});
}

QTEST_GUILESS_MAIN(BackendChecksTest)

#include "tst_backendchecks.moc"
