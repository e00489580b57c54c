// SPDX-License-Identifier: MIT
// A backend written against the backend contract alone, as a backend writer
// reads it: every operation declared exactly as the contract gives it and
// marked override, so that a contract that declares its operations
// otherwise does not compile here. The frontend then lists, queries and
// follows the hot-plugging of this backend's devices.

#include <Kaldo/backendtest.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/ifaces/device.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/processor.h>
#include <Kaldo/processor.h>

#include "kaldotest.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;

// Adds a table-driven backend to the main thread's manager and checks it from two sides: straight
// through the backend interface, and through Device queries and DeviceNotifier signals.
// TableManager keeps its rows in a map and builds a device object from a copy of a row on each
// createDevice() call; that device makes a TableProcessor when its row has a processor number. The
// test slots share the one manager, so initTestCase() has to run first, and hotPlugging() puts
// back the row it takes out.
static const QString prefix = QStringLiteral("/org/zorv/kaldo/table");
// The three UDIs sort as board, cpu0, cpu1, which is the order QMap iterates in and the order the
// expected lists are written in.
static const QString boardUdi = prefix + QStringLiteral("/board");
static const QString cpu0Udi = prefix + QStringLiteral("/cpu0");
static const QString cpu1Udi = prefix + QStringLiteral("/cpu1");

// One row of the backend's table of devices.
struct Row {
    QString parentUdi;
    QString product;
    int processorNumber; // -1: no processor
};

// QObject comes first among the bases, as moc requires, and Q_INTERFACES lets qobject_cast reach
// either interface from the plain QObject pointer that createDeviceInterface() returns.
class TableProcessor : public QObject, public Kaldo::Ifaces::Processor
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Processor Kaldo::Ifaces::DeviceInterface)

public:
    explicit TableProcessor(int number)
        : m_number(number)
    {
    }

    int number() const override
    {
        return m_number;
    }
    int maxSpeed() const override
    {
        // Derived from the number so that each core answers differently: core 1 gives 1001.
        return 1000 + m_number;
    }
    bool canChangeFrequency() const override
    {
        return false;
    }
    Kaldo::Processor::InstructionSets instructionSets() const override
    {
        return Kaldo::Processor::IntelSse2;
    }

private:
    int m_number;
};

// Overrides only the contract's pure operations: its parent UDI and its
// display name are the contract's own.
class TableDevice : public Kaldo::Ifaces::Device
{
    Q_OBJECT

public:
    // Copies the row, so a device object that is still held keeps its data after
    // TableManager::remove() has taken the row away.
    TableDevice(const QString &udi, const Row &row)
        : m_udi(udi)
        , m_row(row)
    {
    }

    QString udi() override
    {
        return m_udi;
    }
    QString vendor() override
    {
        return QStringLiteral("Table Works");
    }
    QString product() override
    {
        return m_row.product;
    }
    QString icon() override
    {
        // Zero is a real processor number, hence the test for below zero: cpu0 gets "cpu", the
        // board with -1 gets "system".
        return m_row.processorNumber < 0 ? QStringLiteral("system") : QStringLiteral("cpu");
    }
    QStringList emblems() override
    {
        return QStringList{QStringLiteral("emblem-table")};
    }
    QString description() override
    {
        return m_row.product + QStringLiteral(" (from the table)");
    }
    bool queryDeviceInterface(const DeviceInterface::Type &type) override
    {
        return type == DeviceInterface::Processor && m_row.processorNumber >= 0;
    }
    QObject *createDeviceInterface(const DeviceInterface::Type &type) override
    {
        // Asks queryDeviceInterface() first, so the two operations cannot disagree: a type that is
        // denied yields null.
        return queryDeviceInterface(type) ? new TableProcessor(m_row.processorNumber) : nullptr;
    }

protected:
    const QString m_udi;
    const Row m_row;
};

// Used for rows that have a parent. Root rows stay plain TableDevice objects, so the contract's
// own parentUdi() is exercised as well as an overridden one.
class TableChild : public TableDevice
{
    Q_OBJECT

public:
    using TableDevice::TableDevice;

    QString parentUdi() override
    {
        return m_row.parentUdi;
    }
};

class TableManager : public Kaldo::Ifaces::DeviceManager
{
    Q_OBJECT

public:
    TableManager()
    {
        m_rows.insert(boardUdi, Row{QString(), QStringLiteral("Board"), -1});
        m_rows.insert(cpu0Udi, Row{boardUdi, QStringLiteral("Core 0"), 0});
        m_rows.insert(cpu1Udi, Row{boardUdi, QStringLiteral("Core 1"), 1});
    }

    QString udiPrefix() override
    {
        return prefix;
    }
    QSet<DeviceInterface::Type> supportedInterfaces() override
    {
        return {DeviceInterface::Processor};
    }
    QStringList allDevices() override
    {
        return m_rows.keys();
    }
    // A row must pass both filters; an empty parent UDI or the type Unknown switches its filter
    // off. For the board's UDI and Processor, the board itself drops out because its parent is
    // empty, and cpu0 and cpu1 remain.
    QStringList devicesFromQuery(const QString &parentUdi, DeviceInterface::Type type) override
    {
        QStringList udis;
        for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
            const bool childOf = parentUdi.isEmpty() || it->parentUdi == parentUdi;
            // Types other than Unknown and Processor match no row, so a query for Battery comes
            // back empty.
            const bool offers = type == DeviceInterface::Unknown || (type == DeviceInterface::Processor && it->processorNumber >= 0);
            if (childOf && offers) {
                udis.append(it.key());
            }
        }
        return udis;
    }
    QObject *createDevice(const QString &udi) override
    {
        const auto it = m_rows.constFind(udi);
        // A UDI that was never in the table and one that remove() has taken out both end here.
        if (it == m_rows.constEnd()) {
            return nullptr;
        }
        if (it->parentUdi.isEmpty()) {
            return new TableDevice(udi, *it);
        }
        return new TableChild(udi, *it);
    }

    // The row leaves the table before the signal goes out, so a slot that queries the backend in
    // response no longer finds the device. The UDI must be in the table.
    void remove(const QString &udi)
    {
        m_removed.insert(udi, m_rows.take(udi));
        emit deviceRemoved(udi);
    }
    // Only for a UDI that remove() has set aside. The row is back before the signal, so a listener
    // can create the device at once.
    void add(const QString &udi)
    {
        m_rows.insert(udi, m_removed.take(udi));
        emit deviceAdded(udi);
    }

private:
    QMap<QString, Row> m_rows;
    QMap<QString, Row> m_removed;
};

static QStringList udisOf(const QList<Device> &devices)
{
    QStringList udis;
    for (const Device &device : devices) {
        udis.append(device.udi());
    }
    return udis;
}

class BackendContractTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contractOperations();
    void frontendReadsTheBackend();
    void queriesReachTheBackend();
    void keepsTheContract();
    void hotPlugging();

private:
    // Typed as TableManager because remove() and add() are not part of the contract.
    TableManager *m_backend = nullptr;
};

void BackendContractTest::initTestCase()
{
    // Loaded into the main thread's manager as its own loading loads a
    // backend: appended to its backends, which it then owns, with the two
    // hot-plug signals connected by their texts.
    QVERIFY(qEnvironmentVariableIsEmpty("KALDO_FAKEHW"));
    // Devices of another backend would turn up in the exact lists compared below.
    QVERIFY(KaldoTest::backends().isEmpty());
    m_backend = new TableManager;
    QVERIFY(KaldoTest::addBackend(m_backend));
}

void BackendContractTest::contractOperations()
{
    Kaldo::Ifaces::DeviceManager *manager = m_backend;
    QCOMPARE(manager->udiPrefix(), prefix);
    QCOMPARE(manager->supportedInterfaces(), QSet<DeviceInterface::Type>{DeviceInterface::Processor});
    QCOMPARE(manager->allDevices(), (QStringList{boardUdi, cpu0Udi, cpu1Udi}));
    QCOMPARE(manager->devicesFromQuery(boardUdi, DeviceInterface::Processor), (QStringList{cpu0Udi, cpu1Udi}));

    // A fresh object on every call.
    QScopedPointer<QObject> first(manager->createDevice(boardUdi));
    // Both objects are alive at the same time, so different addresses prove different objects; a
    // freed one's address could be reused.
    QScopedPointer<QObject> second(manager->createDevice(boardUdi));
    QVERIFY(first && second && first != second);
    QVERIFY(!manager->createDevice(prefix + QStringLiteral("/nothing")));

    // Neither parentUdi() nor displayName() overridden: the contract's own.
    auto *board = qobject_cast<Kaldo::Ifaces::Device *>(first.data());
    QVERIFY(board);
    QVERIFY(board->parentUdi().isEmpty());
    QCOMPARE(board->displayName(), QStringLiteral("Board (from the table)"));
}

void BackendContractTest::frontendReadsTheBackend()
{
    QCOMPARE(udisOf(Device::allDevices()), (QStringList{boardUdi, cpu0Udi, cpu1Udi}));

    const Device cpu(cpu1Udi);
    QVERIFY(cpu.isValid());
    QCOMPARE(cpu.udi(), cpu1Udi);
    QCOMPARE(cpu.parentUdi(), boardUdi);
    QCOMPARE(cpu.parent().product(), QStringLiteral("Board"));
    QCOMPARE(cpu.vendor(), QStringLiteral("Table Works"));
    QCOMPARE(cpu.product(), QStringLiteral("Core 1"));
    QCOMPARE(cpu.icon(), QStringLiteral("cpu"));
    QCOMPARE(cpu.emblems(), QStringList{QStringLiteral("emblem-table")});
    QCOMPARE(cpu.description(), QStringLiteral("Core 1 (from the table)"));
    QCOMPARE(cpu.displayName(), QStringLiteral("Core 1 (from the table)"));
    QVERIFY(cpu.isDeviceInterface(DeviceInterface::Processor));
    QVERIFY(!cpu.isDeviceInterface(DeviceInterface::Battery));

    const Kaldo::Processor *processor = cpu.asInterface<Kaldo::Processor>();
    QVERIFY(processor);
    QCOMPARE(processor->number(), 1);
    QCOMPARE(processor->maxSpeed(), 1001);
    QCOMPARE(processor->instructionSets(), Kaldo::Processor::InstructionSets(Kaldo::Processor::IntelSse2));
    // The backend makes a new object per call, so an equal pointer shows that the frontend keeps
    // one interface object per device.
    QCOMPARE(Device(cpu1Udi).asInterface<Kaldo::Processor>(), processor);
    QVERIFY(!Device(boardUdi).asInterface<Kaldo::Processor>());

    // Only UDIs under the backend's prefix reach it.
    QVERIFY(!Device(QStringLiteral("/org/zorv/kaldo/tab/cpu0")).isValid());
}

void BackendContractTest::queriesReachTheBackend()
{
    QCOMPARE(udisOf(Device::listFromType(DeviceInterface::Processor)), (QStringList{cpu0Udi, cpu1Udi}));
    QCOMPARE(udisOf(Device::listFromType(DeviceInterface::Processor, boardUdi)), (QStringList{cpu0Udi, cpu1Udi}));
    QVERIFY(Device::listFromType(DeviceInterface::Battery).isEmpty());
    // Both cores satisfy IS Processor; the number leaves only cpu1.
    QCOMPARE(udisOf(Device::listFromQuery(QStringLiteral("[IS Processor AND Processor.number == 1]"))), QStringList{cpu1Udi});
    QVERIFY(Device::listFromQuery(QStringLiteral("IS Battery")).isEmpty());
}

// What a backend's author checks of their backend: this one offers one type.
void BackendContractTest::keepsTheContract()
{
    Kaldo::BackendTest test(m_backend);
    test.checkDevices();
    QCOMPARE(test.problems(), QStringList());
}

void BackendContractTest::hotPlugging()
{
    // The checker and both spies are set up before the first signal, or they would miss the
    // removal.
    Kaldo::BackendTest test(m_backend);
    QSignalSpy removed(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved);
    QSignalSpy added(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded);
    const Device cpu(cpu0Udi);
    // Removal deletes the interface object; QPointer turns null then, where a raw pointer would
    // dangle.
    QPointer<Kaldo::Processor> processor = Device(cpu0Udi).asInterface<Kaldo::Processor>();
    QVERIFY(processor);

    m_backend->remove(cpu0Udi);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), cpu0Udi);
    QVERIFY(!cpu.isValid());
    QVERIFY(processor.isNull());
    QCOMPARE(udisOf(Device::listFromType(DeviceInterface::Processor)), QStringList{cpu1Udi});

    m_backend->add(cpu0Udi);
    QCOMPARE(added.count(), 1);
    QVERIFY(cpu.isValid());
    QCOMPARE(cpu.product(), QStringLiteral("Core 0"));
    // Fetched anew, since the QPointer stays null after the device returns. The older Device
    // value, by contrast, is valid again.
    QCOMPARE(Device(cpu0Udi).asInterface<Kaldo::Processor>()->number(), 0);

    QCOMPARE(test.events(), (QStringList{QStringLiteral("-") + cpu0Udi, QStringLiteral("+") + cpu0Udi}));
    QCOMPARE(test.problems(), QStringList());
}

// No GUI classes are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(BackendContractTest)

#include "tst_backendcontract.moc"
