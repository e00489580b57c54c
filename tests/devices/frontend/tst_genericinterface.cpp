// SPDX-License-Identifier: MIT
// The generic interface: raw properties and their change signals, from the
// machine description through the fake device to the application.

#include <Kaldo/device.h>
#include <Kaldo/genericinterface.h>

#include "kaldotest.h"

#include <QtCore/QMutex>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtTest/QtTest>

using Kaldo::Device;
using Changes = QMap<QString, int>;

// Changes one disk of small.xml from the backend side and checks what the application side sees.
// Most tests get the disk's generic interface through a Device, then act on the fake device of the
// same udi and look at property values or received signals. That fake device is shared between the
// tests, so a test that adds a property removes it again, and the one that sets the broken flag
// clears it. The remaining tests check that devices offer the interface and that the change codes
// keep their numbers.
static const QString diskUdi = QStringLiteral("/org/zorv/kaldo/fakehw/disk");

// Records the change maps it receives, in whatever thread it lives.
class ChangeReceiver : public QObject
{
    Q_OBJECT

public:
    // Returns a copy made under the lock, because the test polls it from its own thread while
    // record() may be appending in another.
    QList<Changes> received()
    {
        QMutexLocker locker(&m_mutex);
        return m_received;
    }
    // Null until the first change has been recorded.
    QThread *deliveredIn()
    {
        QMutexLocker locker(&m_mutex);
        return m_deliveredIn;
    }

public Q_SLOTS:
    // The parameter is spelled out instead of using the Changes alias because SLOT() matches the
    // signature as text.
    void record(const QMap<QString, int> &changes)
    {
        QMutexLocker locker(&m_mutex);
        m_received.append(changes);
        // Stored under the same lock as the map, so whoever sees a change in received() also finds
        // the thread set.
        m_deliveredIn = QThread::currentThread();
    }

private:
    QMutex m_mutex;
    QList<Changes> m_received;
    QThread *m_deliveredIn = nullptr;
};

class GenericInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs the slots in the order declared. This one stays ahead of the tests that use
    // QSignalSpy, since a spy would register the map type and hide a missing registration in the
    // library.
    void queuedReceiverInAnotherThread();
    void propertiesAsWritten();
    void changesReachTheApplication();
    void conditions();
    void brokenDeviceSignalsNothing();
    void everyDeviceOffersIt();
    void changeCodes();
};

void GenericInterfaceTest::initTestCase()
{
    // The change map's type is the library's to register: this program
    // registers nothing (QSignalSpy does, once a spy watches the signal).
    qputenv("KALDO_FAKEHW", KaldoTest::testData("small.xml").toLocal8Bit());
}

void GenericInterfaceTest::queuedReceiverInAnotherThread()
{
    Device disk(diskUdi);
    auto *generic = disk.asInterface<Kaldo::GenericInterface>();
    QVERIFY(generic);

    QThread thread;
    ChangeReceiver receiver;
    receiver.moveToThread(&thread);
    thread.start();
    // Declared last, so it runs first on every way out, including a failed check: the thread has
    // stopped before the receiver living in it and the QThread itself are destroyed.
    const auto stop = qScopeGuard([&thread] {
        thread.quit();
        thread.wait();
    });
    // By the signal's text, as a receiver in another thread of the
    // application or a script connects: the connection is queued.
    QVERIFY(QObject::connect(generic, SIGNAL(propertyChanged(QMap<QString, int>)), &receiver, SLOT(record(QMap<QString, int>))));

    Kaldo::Backends::Fake::FakeDevice *fake = KaldoTest::fakeDevice(diskUdi);
    QVERIFY(fake->setProperty(QStringLiteral("size"), 1024));
    QVERIFY(fake->removeProperty(QStringLiteral("size")));
    // The calls are delivered by the other thread's event loop some time after the changes, so the
    // count is polled instead of compared once.
    QTRY_COMPARE(receiver.received().size(), 2);
    // A direct call would have recorded the test's own thread here.
    QCOMPARE(receiver.deliveredIn(), &thread);
    // Queued calls arrive in the order sent, so the addition comes before the removal.
    QCOMPARE(receiver.received(),
             (QList<Changes>{{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyAdded}}, {{QStringLiteral("size"), Kaldo::GenericInterface::PropertyRemoved}}}));
}

void GenericInterfaceTest::propertiesAsWritten()
{
    Device disk(diskUdi);
    auto *generic = disk.asInterface<Kaldo::GenericInterface>();
    QVERIFY(generic);
    const QMap<QString, QVariant> expected = {
        {QStringLiteral("parent"), QStringLiteral("/org/zorv/kaldo/fakehw/computer")},
        {QStringLiteral("name"), QStringLiteral("Disk")},
        {QStringLiteral("interfaces"), QStringLiteral("StorageDrive,Block")},
    };
    // Compares the whole map: a property left behind by an earlier test, such as "size", would
    // fail here.
    QCOMPARE(generic->allProperties(), expected);
    // The list of interfaces stays one string with its comma; the raw property is not split.
    QCOMPARE(generic->property(QStringLiteral("interfaces")), QVariant(QStringLiteral("StorageDrive,Block")));
    // A property that does not exist reads as an invalid QVariant.
    QVERIFY(!generic->property(QStringLiteral("size")).isValid());
    QVERIFY(!generic->propertyExists(QStringLiteral("size")));
    QVERIFY(generic->propertyExists(QStringLiteral("name")));
}

void GenericInterfaceTest::changesReachTheApplication()
{
    Device disk(diskUdi);
    auto *generic = disk.asInterface<Kaldo::GenericInterface>();
    QSignalSpy changes(generic, &Kaldo::GenericInterface::propertyChanged);

    // Through the manager's own object: another copy of the same device.
    Kaldo::Backends::Fake::FakeDevice *fake = KaldoTest::fakeDevice(diskUdi);
    QVERIFY(fake->setProperty(QStringLiteral("size"), 1024));
    // Setting the same value again still counts as a change: the property exists by now, so the
    // second signal says PropertyModified instead of PropertyAdded.
    QVERIFY(fake->setProperty(QStringLiteral("size"), 1024));
    QVERIFY(fake->removeProperty(QStringLiteral("size")));

    // No waiting is needed: the spy is called directly, so each signal is recorded before the call
    // that caused it returns.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(0).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyAdded}}));
    QCOMPARE(changes.at(1).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyModified}}));
    QCOMPARE(changes.at(2).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyRemoved}}));

    QVERIFY(fake->setProperty(QStringLiteral("label"), QStringLiteral("new")));
    // The interface object obtained before the change must show the new value; values are not
    // frozen when it is created.
    QCOMPARE(generic->property(QStringLiteral("label")), QVariant(QStringLiteral("new")));
    QVERIFY(fake->removeProperty(QStringLiteral("label")));
}

void GenericInterfaceTest::conditions()
{
    Device disk(diskUdi);
    auto *generic = disk.asInterface<Kaldo::GenericInterface>();
    QSignalSpy conditions(generic, &Kaldo::GenericInterface::conditionRaised);
    KaldoTest::fakeDevice(diskUdi)->raiseCondition(QStringLiteral("smart-failure"), QStringLiteral("reallocated sectors"));
    QCOMPARE(conditions.size(), 1);
    // Both texts must arrive unchanged and in the order given to raiseCondition().
    QCOMPARE(conditions.first(), (QVariantList{QStringLiteral("smart-failure"), QStringLiteral("reallocated sectors")}));
}

void GenericInterfaceTest::brokenDeviceSignalsNothing()
{
    Device disk(diskUdi);
    auto *generic = disk.asInterface<Kaldo::GenericInterface>();
    QSignalSpy changes(generic, &Kaldo::GenericInterface::propertyChanged);
    Kaldo::Backends::Fake::FakeDevice *fake = KaldoTest::fakeDevice(diskUdi);
    fake->setBroken(true);
    // A broken device refuses the change and returns false. Reading still works and gives the old
    // value, and no signal is sent.
    QVERIFY(!fake->setProperty(QStringLiteral("name"), QStringLiteral("other")));
    QCOMPARE(generic->property(QStringLiteral("name")), QVariant(QStringLiteral("Disk")));
    QCOMPARE(changes.size(), 0);
    // The flag sits on the shared fake device and would otherwise stay set for the tests that
    // follow.
    fake->setBroken(false);
}

void GenericInterfaceTest::everyDeviceOffersIt()
{
    for (const Device &device : Device::allDevices()) {
        // Devices whose udi lies outside the fake machine are left out of the one-by-one check.
        if (!device.udi().startsWith(QLatin1String("/org/zorv/kaldo/fakehw"))) {
            continue;
        }
        QVERIFY2(device.asInterface<Kaldo::GenericInterface>(), qPrintable(device.udi()));
    }
    QCOMPARE(Device::listFromType(Kaldo::DeviceInterface::GenericInterface).size(), Device::allDevices().size());
}

void GenericInterfaceTest::changeCodes()
{
    const QMetaObject &meta = Kaldo::GenericInterface::staticMetaObject;
    // Looked up by name in the meta-object, which also shows that the enum is registered there.
    const QMetaEnum change = meta.enumerator(meta.indexOfEnumerator("PropertyChange"));
    QVERIFY(change.isValid());
    // The signal carries these codes as plain int values in its map, so reordering the enum would
    // silently change what receivers get.
    QCOMPARE(change.keyToValue("PropertyModified"), 0);
    QCOMPARE(change.keyToValue("PropertyAdded"), 1);
    QCOMPARE(change.keyToValue("PropertyRemoved"), 2);
}

QTEST_GUILESS_MAIN(GenericInterfaceTest)

#include "tst_genericinterface.moc"
