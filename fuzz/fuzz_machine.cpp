// SPDX-License-Identifier: MIT
// Any bytes as the machine description behind KALDO_FAKEHW. Each input gets
// a fresh thread, hence a fresh device manager that reads the file, and goes
// through every public path: listings, every query type, every interface of
// every device with every accessor, the fake device's test surface, unplug
// and plug of each device and a second load of the file. The invariants
// checked are those an application relies on.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/predicate.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/private/managerbase_p.h>

#include "fakekey_p.h"
#include "fuzzsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <unistd.h>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;
using KaldoFuzz::exerciseObject;
using KaldoFuzz::touch;

static QString machineFile;

static const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw");

// Every named type, and values without a name on both sides of them.
static QList<DeviceInterface::Type> allTypes()
{
    QList<DeviceInterface::Type> types;
    const QMetaEnum meta = QMetaEnum::fromType<DeviceInterface::Type>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        types.append(static_cast<DeviceInterface::Type>(meta.value(i)));
    }
    for (int value : {-1, 11, 13, 15, 0x10000}) {
        types.append(static_cast<DeviceInterface::Type>(value));
    }
    return types;
}

static FakeManager *fakeManager()
{
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
    KALDO_FUZZ_CHECK(base);
    const QList<QObject *> backends = base->backends();
    KALDO_FUZZ_CHECK(backends.size() == 1);
    auto *manager = qobject_cast<FakeManager *>(backends.first());
    KALDO_FUZZ_CHECK(manager);
    return manager;
}

static bool reachable(const QString &udi)
{
    return udi.startsWith(prefix);
}

// Texts handed to methods that take one: the device's keys, and one it lacks.
static QStringList textsFor(const QMap<QString, QVariant> &properties)
{
    QStringList texts = properties.keys().mid(0, 4);
    texts.append(QStringLiteral("no such key"));
    return texts;
}

static QStringList udis(const QList<Device> &devices)
{
    QStringList list;
    for (const Device &device : devices) {
        list.append(device.udi());
    }
    return list;
}

// Whether @p text survives as a string value of a query text: the parser
// reads Latin-1 only and has no escape for quotes.
static bool fitsQueryText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff || c == QLatin1Char('\'') || c == QLatin1Char('\\')) {
            return false;
        }
    }
    return true;
}

// A query for the value that a property of @p iface has lists the device:
// through a predicate object for every value that compares equal to
// another read of it, and through its text where the text reads back (integers,
// booleans, and strings of Latin-1 without quotes and backslashes).
static void checkQueries(const Device &device, DeviceInterface::Type type, const DeviceInterface *iface)
{
    const Kaldo::Predicate offers(type);
    KALDO_FUZZ_CHECK(offers.matches(device));
    KALDO_FUZZ_CHECK(udis(Device::listFromQuery(offers)).contains(device.udi()));
    KALDO_FUZZ_CHECK(udis(Device::listFromQuery(offers.toString())).contains(device.udi()));

    const QMetaObject *meta = iface->metaObject();
    for (int i = DeviceInterface::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Matching compares with Qt's variant equality, which some values
        // (lists of numbers, NaN) do not satisfy even against a second read.
        const QVariant value = property.read(iface);
        if (!value.isValid() || property.read(iface) != value) {
            continue;
        }
        const Kaldo::Predicate check(type, QString::fromLatin1(property.name()), value);
        KALDO_FUZZ_CHECK(check.matches(device));
        KALDO_FUZZ_CHECK(udis(Device::listFromQuery(check)).contains(device.udi()));
        const int valueType = value.userType();
        const QString text = value.toString();
        if (valueType == QMetaType::Int || valueType == QMetaType::Bool
            || (valueType == QMetaType::QString && fitsQueryText(text))) {
            KALDO_FUZZ_CHECK(udis(Device::listFromQuery(check.toString())).contains(device.udi()));
        }
    }
}

// The generic data and every interface of one handle.
static void exerciseDevice(const Device &device, FakeManager *manager);

// A drive that ejects as a real backend does takes its disc away: the discs
// come back, so that the machine is as it was.
static void exerciseDeviceAndRestore(const Device &device, FakeManager *manager)
{
    const QStringList present = manager->allDevices();
    exerciseDevice(device, manager);
    for (const QString &udi : present) {
        if (!manager->deviceByUdi(udi)) {
            manager->plug(udi);
        }
    }
}

static void exerciseDevice(const Device &device, FakeManager *manager)
{
    const QString udi = device.udi();
    FakeDevice *fake = manager->deviceByUdi(udi);
    KALDO_FUZZ_CHECK(device.isValid() == (fake && reachable(udi)));

    if (!device.isValid()) {
        KALDO_FUZZ_CHECK(device.vendor().isNull() && device.product().isNull() && device.icon().isNull());
        KALDO_FUZZ_CHECK(device.parentUdi().isNull() && device.emblems().isEmpty() && device.description().isNull());
        for (DeviceInterface::Type type : allTypes()) {
            KALDO_FUZZ_CHECK(!device.isDeviceInterface(type) && !device.asDeviceInterface(type));
        }
        return;
    }

    KALDO_FUZZ_CHECK(device.parentUdi() == fake->parentUdi());
    KALDO_FUZZ_CHECK(device.parent().udi() == device.parentUdi());
    KALDO_FUZZ_CHECK(device.product() == fake->property(QStringLiteral("name")).toString());
    KALDO_FUZZ_CHECK(device.description() == device.product() && device.displayName() == device.description());
    KALDO_FUZZ_CHECK(!device.icon().isEmpty());
    KALDO_FUZZ_CHECK(device.emblems().size() <= 1);
    (void)device.vendor();

    const QStringList texts = textsFor(fake->allProperties());
    Device handle = device;
    for (DeviceInterface::Type type : allTypes()) {
        const bool offered = handle.isDeviceInterface(type);
        KALDO_FUZZ_CHECK(offered == fake->queryDeviceInterface(type));
        DeviceInterface *iface = handle.asDeviceInterface(type);
        KALDO_FUZZ_CHECK(!iface || offered);
        KALDO_FUZZ_CHECK(handle.asDeviceInterface(type) == iface);
        KALDO_FUZZ_CHECK(Device(udi).asDeviceInterface(type) == iface);
        if (type == DeviceInterface::Unknown || type == DeviceInterface::Last || DeviceInterface::typeToString(type).isEmpty()) {
            KALDO_FUZZ_CHECK(!iface);
        }
        if (!iface) {
            continue;
        }
        KALDO_FUZZ_CHECK(iface->isValid());
        exerciseObject(iface, texts);
        checkQueries(handle, type, iface);
        if (auto *access = qobject_cast<Kaldo::StorageAccess *>(iface)) {
            // Set up and tear down as the fake device allows, then put the
            // mount state back. A device that asks for the outcomes of its
            // actions changes when an outcome comes, which may be later.
            const QVariant mounted = fake->property(QStringLiteral("isMounted"));
            const bool accessible = access->isAccessible();
            bool reports = false;
            for (const Kaldo::Backends::Fake::FakeKey *key : Kaldo::Backends::Fake::fakeActionKeys(DeviceInterface::StorageAccess)) {
                reports = reports || fake->propertyExists(key->key());
            }
            if (reports) {
                (void)access->setup();
                (void)access->teardown();
            } else {
                KALDO_FUZZ_CHECK(access->setup() == (!accessible && !fake->isBroken()));
                KALDO_FUZZ_CHECK(access->isAccessible() || fake->isBroken());
                KALDO_FUZZ_CHECK(access->teardown() == !fake->isBroken());
                KALDO_FUZZ_CHECK(!access->isAccessible() || fake->isBroken());
            }
            manager->deviceByUdi(udi)->setProperty(QStringLiteral("isMounted"), mounted);
            if (!mounted.isValid()) {
                manager->deviceByUdi(udi)->removeProperty(QStringLiteral("isMounted"));
            }
        }
        if (auto *drive = qobject_cast<Kaldo::OpticalDrive *>(iface)) {
            (void)drive->eject();
        }
        if (auto *generic = qobject_cast<Kaldo::GenericInterface *>(iface)) {
            KALDO_FUZZ_CHECK(generic->allProperties() == fake->allProperties());
            for (const QString &key : texts) {
                KALDO_FUZZ_CHECK(generic->propertyExists(key) == fake->propertyExists(key));
                touch(generic->property(key));
            }
        }
    }
    KALDO_FUZZ_CHECK(handle.isDeviceInterface(DeviceInterface::GenericInterface));
}

// Every listing, and every query type below no parent and below each UDI
// the machine names.
static void exerciseListings(FakeManager *manager)
{
    const QStringList present = manager->allDevices();
    const QList<Device> all = Device::allDevices();
    KALDO_FUZZ_CHECK(all.size() == present.size());
    // A few parents are enough to reach every branch; all of them would make
    // large machines slow to go through.
    QSet<QString> parents = {QString(), QStringLiteral("no such parent")};
    for (int i = 0; i < all.size(); ++i) {
        KALDO_FUZZ_CHECK(all.at(i).udi() == present.at(i));
        if (i < 8) {
            parents.insert(present.at(i));
            parents.insert(manager->deviceByUdi(present.at(i))->parentUdi());
        }
    }
    for (const QString &parent : qAsConst(parents)) {
        for (DeviceInterface::Type type : allTypes()) {
            const QList<Device> listed = Device::listFromType(type, parent);
            const bool supported = manager->supportedInterfaces().contains(type);
            KALDO_FUZZ_CHECK(supported || listed.isEmpty());
            for (const Device &device : listed) {
                FakeDevice *fake = manager->deviceByUdi(device.udi());
                KALDO_FUZZ_CHECK(fake && fake->queryDeviceInterface(type));
                KALDO_FUZZ_CHECK(parent.isEmpty() || fake->parentUdi() == parent);
            }
        }
    }
}

// The fake device's test surface through its meta-object: every public slot
// once per text, after which the device is made whole again.
static void exerciseTestSurface(FakeDevice *device)
{
    const QMap<QString, QVariant> before = device->allProperties();
    // The machine description may have loaded it locked or broken.
    device->setBroken(false);
    KALDO_FUZZ_CHECK(!device->isLocked() || device->unlock());
    KALDO_FUZZ_CHECK(device->lock(QStringLiteral("fuzzing")) && device->isLocked());
    KALDO_FUZZ_CHECK(!device->lock(QStringLiteral("again")) && device->lockReason() == QLatin1String("fuzzing"));
    exerciseObject(device, textsFor(before));
    device->setBroken(true);
    KALDO_FUZZ_CHECK(!device->setProperty(QStringLiteral("name"), QStringLiteral("refused")));
    device->setBroken(false);
    device->unlock();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        KALDO_FUZZ_CHECK(device->setProperty(it.key(), it.value()));
    }
    for (const QString &key : device->allProperties().keys()) {
        if (!before.contains(key)) {
            KALDO_FUZZ_CHECK(device->removeProperty(key));
        }
    }
    KALDO_FUZZ_CHECK(device->allProperties() == before);
}

static void exerciseMachine()
{
    FakeManager *manager = fakeManager();
    KALDO_FUZZ_CHECK(manager->udiPrefix() == prefix);
    KALDO_FUZZ_CHECK(manager->supportedInterfaces().size() == 12);

    // Receivers that make handles inside the notifier's signals see the new state.
    QStringList added;
    QStringList removed;
    QObject receiver;
    QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceAdded, &receiver, [&](const QString &udi) {
        added.append(udi);
        const Device device(udi);
        KALDO_FUZZ_CHECK(device.isValid() == reachable(udi));
        (void)device.asDeviceInterface(DeviceInterface::GenericInterface);
    });
    QObject::connect(Kaldo::DeviceNotifier::instance(), &Kaldo::DeviceNotifier::deviceRemoved, &receiver, [&](const QString &udi) {
        removed.append(udi);
        const Device device(udi);
        KALDO_FUZZ_CHECK(!device.isValid());
        KALDO_FUZZ_CHECK(!device.asDeviceInterface(DeviceInterface::GenericInterface));
    });

    exerciseListings(manager);
    for (const Device &device : Device::allDevices()) {
        exerciseDeviceAndRestore(device, manager);
    }
    // The storage access holding a path is one whose mount path contains it.
    for (const QString &path : {QStringLiteral("/"), QDir::tempPath(), machineFile, QStringLiteral("/no/such/kaldo/path")}) {
        const Device holder = Device::storageAccessFromPath(path);
        if (holder.isValid()) {
            const auto *access = holder.asInterface<Kaldo::StorageAccess>();
            KALDO_FUZZ_CHECK(access);
            QString mountPath = access->filePath();
            if (!mountPath.endsWith(QLatin1Char('/'))) {
                mountPath.append(QLatin1Char('/'));
            }
            KALDO_FUZZ_CHECK((path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')).startsWith(mountPath));
        }
    }
    for (const QString &udi : manager->allDevices()) {
        exerciseTestSurface(manager->deviceByUdi(udi));
    }

    // Unplug and plug every device; the handles and cached interfaces follow.
    const QStringList present = manager->allDevices();
    for (const QString &udi : present) {
        Device device(udi);
        const QMap<QString, QVariant> properties = manager->deviceByUdi(udi)->allProperties();
        const QPointer<DeviceInterface> generic = device.asDeviceInterface(DeviceInterface::GenericInterface);
        KALDO_FUZZ_CHECK(!generic == !reachable(udi));

        added.clear();
        removed.clear();
        QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, udi));
        KALDO_FUZZ_CHECK(removed == QStringList{udi} && added.isEmpty());
        KALDO_FUZZ_CHECK(!device.isValid() && !generic);
        KALDO_FUZZ_CHECK(!manager->allDevices().contains(udi) && !manager->createDevice(udi));
        for (const Device &listed : Device::listFromType(DeviceInterface::GenericInterface)) {
            KALDO_FUZZ_CHECK(listed.udi() != udi);
        }

        QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, udi));
        KALDO_FUZZ_CHECK(added == QStringList{udi} && removed == QStringList{udi});
        KALDO_FUZZ_CHECK(device.isValid() == reachable(udi));
        KALDO_FUZZ_CHECK(manager->deviceByUdi(udi)->allProperties() == properties);
        exerciseDeviceAndRestore(device, manager);
    }
    KALDO_FUZZ_CHECK(manager->allDevices() == present);

    // Unplugging a device and then loading the file again brings it back
    // from the file; plugging it afterwards must not make a second one.
    if (!present.isEmpty()) {
        QMetaObject::invokeMethod(manager, "unplug", Q_ARG(QString, present.first()));
    }
    QMetaObject::invokeMethod(manager, "parseMachineFile");
    KALDO_FUZZ_CHECK(manager->allDevices() == present);
    for (const QString &udi : present) {
        QMetaObject::invokeMethod(manager, "plug", Q_ARG(QString, udi));
    }
    KALDO_FUZZ_CHECK(manager->allDevices() == present);
    for (const Device &device : Device::allDevices()) {
        exerciseDeviceAndRestore(device, manager);
    }
    exerciseListings(manager);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(KaldoFuzz::messageHandler);
    // Qt's own event dispatcher instead of GLib's, whose slice allocator
    // keeps memory across threads: every input would look like a possible
    // leak and be scanned for one, at a third of the speed.
    qputenv("QT_NO_GLIB", "1");
    machineFile = QDir::tempPath() + QStringLiteral("/kaldo-fuzz-machine-%1.xml").arg(getpid());
    qputenv("KALDO_FAKEHW", QFile::encodeName(machineFile));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(machineFile);
    KALDO_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    KALDO_FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();
    KaldoFuzz::runOnFreshThread(exerciseMachine);
    return 0;
}
