// SPDX-License-Identifier: MIT
// Fake devices: generic data, the icon and emblem rules, the interface list,
// the property store with its change signals, the lock and the broken flag.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/genericinterface.h>

#include <QtCore/QPointer>
#include <QtTest/QtTest>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeDevice;

using Properties = QMap<QString, QVariant>;
using Changes = QMap<QString, int>;

// Every device in this file gets this udi. They are built directly and not by a manager, and two
// devices built separately with the same udi do not share their properties. Only copies do, as
// copiesShareTheirState() shows.
static const QString udi = QStringLiteral("/org/zorv/kaldo/fakehw/dev");

// Builds a property map in which every value is a text, as in a machine description. If a key is
// given twice, the later entry replaces the earlier one.
static Properties props(std::initializer_list<std::pair<const char *, const char *>> list)
{
    Properties map;
    for (const auto &entry : list) {
        map.insert(QLatin1String(entry.first), QLatin1String(entry.second));
    }
    return map;
}

// The slots ending in _data supply the rows for the tests of the same name. The remaining tests
// build their devices themselves and are independent of each other.
class FakeDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void genericData();
    void icon_data();
    void icon();
    void emblems_data();
    void emblems();
    void interfaceList_data();
    void interfaceList();
    void createDeviceInterface();
    void propertyChanges();
    void brokenDevice();
    void lock();
    void copiesShareTheirState();
    void copiesSignalInTheOrderTheyWereMade();
    void testSurfaceByName();
    void interfacesGoWithTheirDevice();
};

// Qt Test runs this ahead of the other functions, so the type is registered before the first spy
// is made.
void FakeDeviceTest::initTestCase()
{
    // For QSignalSpy to record the change maps.
    qRegisterMetaType<Changes>();
}

// The key "name" alone supplies the product, the description and the display name of this device.
// Absent keys read as empty texts and must not be created by the reading.
void FakeDeviceTest::genericData()
{
    FakeDevice device(udi, props({{"parent", "/org/zorv/kaldo/fakehw/computer"}, {"name", "Disk"}, {"vendor", "Acme"}}));
    QCOMPARE(device.udi(), udi);
    QCOMPARE(device.parentUdi(), QStringLiteral("/org/zorv/kaldo/fakehw/computer"));
    QCOMPARE(device.vendor(), QStringLiteral("Acme"));
    QCOMPARE(device.product(), QStringLiteral("Disk"));
    QCOMPARE(device.description(), QStringLiteral("Disk"));
    QCOMPARE(device.displayName(), QStringLiteral("Disk"));

    FakeDevice bare(udi, props({{"x", "y"}}));
    QVERIFY(bare.parentUdi().isEmpty());
    QVERIFY(bare.vendor().isEmpty());
    QVERIFY(bare.product().isEmpty());
    // Reading absent keys leaves the store as it was.
    QCOMPARE(bare.allProperties().keys(), QStringList{QStringLiteral("x")});
    QVERIFY(!bare.propertyExists(QStringLiteral("parent")));
}

// The rows follow the precedence of the icon rules: a device without a parent first, then optical
// drive, media player, camera, processor, drive with block, block alone, and hwinfo for the rest.
void FakeDeviceTest::icon_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<QString>("icon");

    const QString parent = QStringLiteral("/org/zorv/kaldo/fakehw/computer");
    // The missing parent decides before any interface is looked at, so the optical drive does not
    // show.
    QTest::newRow("root offering an optical drive") << QString() << QStringLiteral("OpticalDrive") << QStringLiteral("system");
    QTest::newRow("optical drive") << parent << QStringLiteral("Block,StorageDrive,OpticalDrive") << QStringLiteral("cdrom-unmount");
    // The camera is named first in the list and still loses. The precedence lies in the rules and
    // not in the order of the text.
    QTest::newRow("media player before camera") << parent << QStringLiteral("Camera,PortableMediaPlayer") << QStringLiteral("ipod-unmount");
    QTest::newRow("camera") << parent << QStringLiteral("Camera") << QStringLiteral("camera-unmount");
    QTest::newRow("processor") << parent << QStringLiteral("Processor") << QStringLiteral("cpu");
    // Block alone gives blockdevice, as the next row shows. It takes StorageDrive as well to get
    // the disk icon, in either order of the names.
    QTest::newRow("drive and block") << parent << QStringLiteral("StorageDrive,Block") << QStringLiteral("hdd-unmount");
    QTest::newRow("block") << parent << QStringLiteral("Block") << QStringLiteral("blockdevice");
    QTest::newRow("volume") << parent << QStringLiteral("StorageVolume") << QStringLiteral("hwinfo");
    QTest::newRow("access") << parent << QStringLiteral("StorageAccess") << QStringLiteral("hwinfo");
    QTest::newRow("battery") << parent << QStringLiteral("Battery") << QStringLiteral("hwinfo");
    QTest::newRow("nothing") << parent << QString() << QStringLiteral("hwinfo");
}

void FakeDeviceTest::icon()
{
    QFETCH(QString, parent);
    QFETCH(QString, interfaces);
    QFETCH(QString, icon);
    Properties map;
    map.insert(QStringLiteral("name"), QStringLiteral("x"));
    // A root is a device that has no parent key at all, so an empty column leaves the key out and
    // does not store an empty text.
    if (!parent.isEmpty()) {
        map.insert(QStringLiteral("parent"), parent);
    }
    map.insert(QStringLiteral("interfaces"), interfaces);
    QCOMPARE(FakeDevice(udi, map).icon(), icon);
}

// The value is a text that is read as a truth value: "false" in any case and "0" count as not
// mounted, and another text such as "yes" counts as mounted.
void FakeDeviceTest::emblems_data()
{
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<QVariant>("isMounted");
    QTest::addColumn<QStringList>("emblems");

    QTest::newRow("mounted") << QStringLiteral("StorageAccess") << QVariant(QStringLiteral("true")) << QStringList{QStringLiteral("emblem-mounted")};
    QTest::newRow("not mounted") << QStringLiteral("StorageAccess") << QVariant(QStringLiteral("false")) << QStringList{QStringLiteral("emblem-unmounted")};
    QTest::newRow("no isMounted") << QStringLiteral("StorageAccess") << QVariant() << QStringList{QStringLiteral("emblem-unmounted")};
    QTest::newRow("FALSE") << QStringLiteral("StorageAccess") << QVariant(QStringLiteral("FALSE")) << QStringList{QStringLiteral("emblem-unmounted")};
    QTest::newRow("0") << QStringLiteral("StorageAccess") << QVariant(QStringLiteral("0")) << QStringList{QStringLiteral("emblem-unmounted")};
    QTest::newRow("yes") << QStringLiteral("StorageAccess") << QVariant(QStringLiteral("yes")) << QStringList{QStringLiteral("emblem-mounted")};
    // Without StorageAccess there is no emblem at all, not even the unmounted one, whatever
    // isMounted says.
    QTest::newRow("no access") << QStringLiteral("StorageVolume") << QVariant(QStringLiteral("true")) << QStringList();
}

void FakeDeviceTest::emblems()
{
    QFETCH(QString, interfaces);
    QFETCH(QVariant, isMounted);
    QFETCH(QStringList, emblems);
    Properties map;
    map.insert(QStringLiteral("interfaces"), interfaces);
    // An invalid variant in the table stands for a key that is not there.
    if (isMounted.isValid()) {
        map.insert(QStringLiteral("isMounted"), isMounted);
    }
    QCOMPARE(FakeDevice(udi, map).emblems(), emblems);
}

// The generic interface is offered in every row, whatever the text says. Names are separated by a
// bare comma and matched with their case. Pieces that match nothing are passed over without
// affecting the others.
void FakeDeviceTest::interfaceList_data()
{
    QTest::addColumn<QVariant>("interfaces");
    QTest::addColumn<QList<int>>("offered");

    const QList<int> generic = {DeviceInterface::GenericInterface};
    QTest::newRow("bare comma") << QVariant(QStringLiteral("Block,StorageVolume"))
                                << QList<int>{DeviceInterface::GenericInterface, DeviceInterface::Block, DeviceInterface::StorageVolume};
    // The second piece is " StorageVolume" with its leading space and does not match, so only
    // Block is offered.
    QTest::newRow("comma and space") << QVariant(QStringLiteral("Block, StorageVolume"))
                                     << QList<int>{DeviceInterface::GenericInterface, DeviceInterface::Block};
    // White space at both ends of the whole text is removed before it is split, so neither the
    // first nor the last name is lost.
    QTest::newRow("surrounding white space") << QVariant(QStringLiteral("  Block,Battery\n"))
                                             << QList<int>{DeviceInterface::GenericInterface, DeviceInterface::Block, DeviceInterface::Battery};
    QTest::newRow("lower case") << QVariant(QStringLiteral("block")) << generic;
    QTest::newRow("missing") << QVariant() << generic;
    QTest::newRow("empty") << QVariant(QString()) << generic;
    QTest::newRow("unknown name") << QVariant(QStringLiteral("Toaster")) << generic;
    QTest::newRow("empty pieces") << QVariant(QStringLiteral(",Camera,,")) << QList<int>{DeviceInterface::GenericInterface, DeviceInterface::Camera};
    // Unknown is matched like any other name. It stands first in the expected list, but the test
    // only asks whether a type is contained, so the order has no meaning.
    QTest::newRow("Unknown by name") << QVariant(QStringLiteral("Unknown")) << QList<int>{DeviceInterface::Unknown, DeviceInterface::GenericInterface};
}

void FakeDeviceTest::interfaceList()
{
    QFETCH(QVariant, interfaces);
    QFETCH(QList<int>, offered);
    Properties map;
    map.insert(QStringLiteral("name"), QStringLiteral("x"));
    if (interfaces.isValid()) {
        map.insert(QStringLiteral("interfaces"), interfaces);
    }
    FakeDevice device(udi, map);
    // Every value, named or not: a type without a name (11, 13, ...) is never offered.
    for (int type = -1; type <= 16; ++type) {
        // Both directions are checked: a type in the list has to be offered, and any other value,
        // -1 included, has to be refused.
        QCOMPARE(device.queryDeviceInterface(static_cast<DeviceInterface::Type>(type)), offered.contains(type));
    }
    QVERIFY(!device.queryDeviceInterface(DeviceInterface::Last));
}

// Every call makes a new object with the device as its parent. Null comes back for a type that the
// device does not offer, and also for an offered one that has no class.
void FakeDeviceTest::createDeviceInterface()
{
    FakeDevice device(udi, props({{"interfaces", "Battery,Unknown"}}));
    QObject *first = device.createDeviceInterface(DeviceInterface::GenericInterface);
    QObject *second = device.createDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first != second);
    QCOMPARE(first->parent(), &device);

    FakeDevice bare(udi, props({{"name", "x"}}));
    QVERIFY(!bare.createDeviceInterface(DeviceInterface::Battery));
    // Offered by name, but no interface class stands behind it.
    QVERIFY(device.queryDeviceInterface(DeviceInterface::Unknown));
    QVERIFY(!device.createDeviceInterface(DeviceInterface::Unknown));
    QVERIFY(!device.createDeviceInterface(DeviceInterface::Last));
    // The value 11 has no name, so no interface list can ever offer it.
    QVERIFY(!device.createDeviceInterface(static_cast<DeviceInterface::Type>(11)));
}

void FakeDeviceTest::propertyChanges()
{
    FakeDevice device(udi, props({{"name", "x"}}));
    QSignalSpy changes(&device, &FakeDevice::propertyChanged);

    // The first call adds the key. The second stores the same 42 again and is still signalled as a
    // modification, since the old value is not compared. The third replaces a number with a text,
    // which counts as a modification too.
    QVERIFY(device.setProperty(QStringLiteral("size"), 42));
    QVERIFY(device.setProperty(QStringLiteral("size"), 42));
    QVERIFY(device.setProperty(QStringLiteral("size"), QStringLiteral("43")));
    QVERIFY(device.removeProperty(QStringLiteral("size")));
    // The key is already gone, so this returns false and sends nothing. That is why five calls
    // give four signals.
    QVERIFY(!device.removeProperty(QStringLiteral("size")));
    QCOMPARE(changes.size(), 4);
    // The signal carries a map from the key to the kind of change and not to the new value. A
    // receiver has to read the value from the device.
    QCOMPARE(changes.at(0).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyAdded}}));
    QCOMPARE(changes.at(1).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyModified}}));
    QCOMPARE(changes.at(2).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyModified}}));
    QCOMPARE(changes.at(3).first().value<Changes>(), (Changes{{QStringLiteral("size"), Kaldo::GenericInterface::PropertyRemoved}}));
    QVERIFY(!device.propertyExists(QStringLiteral("size")));

    QSignalSpy conditions(&device, &FakeDevice::conditionRaised);
    device.raiseCondition(QStringLiteral("overheat"), QStringLiteral("fan stopped"));
    QCOMPARE(conditions.size(), 1);
    QCOMPARE(conditions.first(), (QVariantList{QStringLiteral("overheat"), QStringLiteral("fan stopped")}));
}

// A broken device refuses changes to its properties and to its lock, but it can still be read and
// still raises conditions.
void FakeDeviceTest::brokenDevice()
{
    FakeDevice device(udi, props({{"name", "x"}}));
    // Locked before it breaks, so that the test can see unlock() refused and the reason "A" kept.
    QVERIFY(device.lock(QStringLiteral("A")));
    QSignalSpy changes(&device, &FakeDevice::propertyChanged);
    QSignalSpy conditions(&device, &FakeDevice::conditionRaised);

    device.setBroken(true);
    QVERIFY(device.isBroken());
    QVERIFY(!device.setProperty(QStringLiteral("name"), QStringLiteral("y")));
    QVERIFY(!device.setProperty(QStringLiteral("new"), 1));
    QVERIFY(!device.removeProperty(QStringLiteral("name")));
    QVERIFY(!device.unlock());
    QVERIFY(!device.lock(QStringLiteral("B")));
    QCOMPARE(device.property(QStringLiteral("name")), QVariant(QStringLiteral("x")));
    QVERIFY(device.isLocked());
    QCOMPARE(device.lockReason(), QStringLiteral("A"));
    // Conditions are not held back by the broken flag, so this is the one signal that gets through
    // while the flag is set.
    device.raiseCondition(QStringLiteral("c"), QStringLiteral("r"));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(conditions.size(), 1);

    // The refused changes were not saved up for later: after the repair just the one new change is
    // signalled, and the old lock can be released.
    device.setBroken(false);
    QVERIFY(device.setProperty(QStringLiteral("name"), QStringLiteral("y")));
    QCOMPARE(changes.size(), 1);
    QVERIFY(device.unlock());
}

void FakeDeviceTest::lock()
{
    FakeDevice device(udi, props({{"name", "x"}}));
    QVERIFY(!device.isLocked());
    QVERIFY(device.lock(QStringLiteral("A")));
    // The lock does not nest. A second one is refused and leaves the first reason in place, and a
    // single unlock() is then enough to free the device.
    QVERIFY(!device.lock(QStringLiteral("B")));
    QVERIFY(device.isLocked());
    QCOMPARE(device.lockReason(), QStringLiteral("A"));
    QVERIFY(device.unlock());
    QVERIFY(device.lockReason().isEmpty());
    QVERIFY(!device.isLocked());
    // Releasing a lock that is not held is reported as a failure.
    QVERIFY(!device.unlock());
}

// Copies use one common state for properties, lock and broken flag, while each is a QObject with
// signals of its own. A change made through one copy is therefore signalled once by every copy.
void FakeDeviceTest::copiesShareTheirState()
{
    FakeDevice original(udi, props({{"name", "x"}}));
    // Made on the heap so that it can be destroyed before the original at the end of the test.
    auto *copy = new FakeDevice(original);
    QSignalSpy originalChanges(&original, &FakeDevice::propertyChanged);
    QSignalSpy copyChanges(copy, &FakeDevice::propertyChanged);
    QSignalSpy copyConditions(copy, &FakeDevice::conditionRaised);

    QVERIFY(copy->setProperty(QStringLiteral("name"), QStringLiteral("y")));
    QCOMPARE(original.property(QStringLiteral("name")), QVariant(QStringLiteral("y")));
    QCOMPARE(originalChanges.size(), 1);
    QCOMPARE(copyChanges.size(), 1);

    QVERIFY(original.lock(QStringLiteral("shared")));
    QVERIFY(copy->isLocked());
    original.setBroken(true);
    QVERIFY(copy->isBroken());
    original.raiseCondition(QStringLiteral("c"), QStringLiteral("r"));
    QCOMPARE(copyConditions.size(), 1);

    // The state lives on in whichever copy remains.
    delete copy;
    QCOMPARE(original.product(), QStringLiteral("y"));
}

void FakeDeviceTest::copiesSignalInTheOrderTheyWereMade()
{
    // Receivers that destroy a copy or make one while a change goes out:
    // the destroyed copy no longer signals, the new one only from the next
    // change on, and every other copy in the order the copies were made.
    FakeDevice original(udi, props({{"name", "x"}}));
    auto *first = new FakeDevice(original);
    auto *second = new FakeDevice(original);
    QPointer<FakeDevice> doomed = new FakeDevice(original);
    FakeDevice *late = nullptr;
    QStringList heard;
    // The name is captured by value and the list by reference. Conditions are marked with an
    // exclamation mark to tell them from property changes.
    const auto listen = [&heard](FakeDevice *device, const QString &name) {
        QObject::connect(device, &FakeDevice::propertyChanged, [&heard, name] { heard << name; });
        QObject::connect(device, &FakeDevice::conditionRaised, [&heard, name] { heard << name + QLatin1Char('!'); });
    };
    // The listeners are connected in a different order from the one in which the copies were made,
    // so that the expected order can only come from the copies themselves.
    listen(second, QStringLiteral("second"));
    listen(first, QStringLiteral("first"));
    listen(doomed, QStringLiteral("doomed"));
    listen(&original, QStringLiteral("original"));
    // This is the second receiver on first and runs after the one that records the name. At that
    // moment original and first have signalled, while second and doomed are still to come.
    QObject::connect(first, &FakeDevice::propertyChanged, [&] {
        // On the next change the QPointer is already null and deleting null does nothing, so the
        // receiver may run again. The check on late likewise keeps it from making a second copy.
        delete doomed.data();
        if (!late) {
            late = new FakeDevice(original);
            QObject::connect(late, &FakeDevice::propertyChanged, [&heard] { heard << QStringLiteral("late"); });
        }
    });

    // The change is made through second and yet original is heard first: the copy that starts the
    // change gets no precedence.
    QVERIFY(second->setProperty(QStringLiteral("name"), QStringLiteral("y")));
    QCOMPARE(heard, QStringList({QStringLiteral("original"), QStringLiteral("first"), QStringLiteral("second")}));
    QVERIFY(doomed.isNull());

    heard.clear();
    QVERIFY(original.removeProperty(QStringLiteral("name")));
    original.raiseCondition(QStringLiteral("c"), QStringLiteral("r"));
    // The copy made during the first change now takes part and comes last. It has no listener for
    // conditions, so only three names carry the exclamation mark.
    QCOMPARE(heard, QStringList({QStringLiteral("original"), QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("late"),
                                 QStringLiteral("original!"), QStringLiteral("first!"), QStringLiteral("second!")}));
    delete late;
    delete second;
    delete first;
}

// Pins the slots that can be called by name through the meta object. The list follows the order in
// which the class declares them, so adding, removing or moving a slot makes the comparison fail.
void FakeDeviceTest::testSurfaceByName()
{
    FakeDevice device(udi, props({{"name", "x"}}));
    const QStringList expected = {
        QStringLiteral("udi()"), QStringLiteral("parentUdi()"), QStringLiteral("vendor()"), QStringLiteral("product()"),
        QStringLiteral("icon()"), QStringLiteral("emblems()"), QStringLiteral("description()"), QStringLiteral("property(QString)"),
        QStringLiteral("allProperties()"), QStringLiteral("propertyExists(QString)"), QStringLiteral("setProperty(QString,QVariant)"),
        QStringLiteral("removeProperty(QString)"), QStringLiteral("lock(QString)"), QStringLiteral("unlock()"), QStringLiteral("isLocked()"),
        QStringLiteral("lockReason()"), QStringLiteral("setBroken(bool)"), QStringLiteral("isBroken()"),
        QStringLiteral("raiseCondition(QString,QString)"),
    };
    const QMetaObject *meta = device.metaObject();
    QStringList found;
    // Starting at methodOffset() leaves out what is inherited from QObject, such as deleteLater().
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        // The class's signals are methods as well and are left out here.
        if (meta->method(i).methodType() == QMetaMethod::Slot) {
            found << QString::fromLatin1(meta->method(i).methodSignature());
        }
    }
    QCOMPARE(found, expected);

    bool stored = false;
    // The macro only checks that the call could be made, and what setProperty() answered ends up
    // in stored. The types have to match the slot by name, so the number is wrapped in a QVariant.
    // Caller and device are in the same thread, so the call is direct and the result is there when
    // it returns.
    QVERIFY(QMetaObject::invokeMethod(&device, "setProperty", Q_RETURN_ARG(bool, stored), Q_ARG(QString, QStringLiteral("k")),
                                      Q_ARG(QVariant, QVariant(7))));
    QVERIFY(stored);
    QVariant value;
    QVERIFY(QMetaObject::invokeMethod(&device, "property", Q_RETURN_ARG(QVariant, value), Q_ARG(QString, QStringLiteral("k"))));
    QCOMPARE(value, QVariant(7));
    QVERIFY(QMetaObject::invokeMethod(&device, "setBroken", Q_ARG(bool, true)));
    QVERIFY(device.isBroken());
}

// The caller never deletes an interface object itself: destroying the device destroys all objects
// made from it. The QPointers become null by themselves when that happens, so they can be checked
// afterwards.
void FakeDeviceTest::interfacesGoWithTheirDevice()
{
    auto *device = new FakeDevice(udi, props({{"name", "x"}}));
    QPointer<QObject> first = device->createDeviceInterface(DeviceInterface::GenericInterface);
    QPointer<QObject> second = device->createDeviceInterface(DeviceInterface::GenericInterface);
    delete device;
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

QTEST_GUILESS_MAIN(FakeDeviceTest)

#include "tst_fakedevice.moc"
