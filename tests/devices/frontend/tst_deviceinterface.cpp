// SPDX-License-Identifier: MIT
// The interface type table, its conversions, and the interface base.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/deviceinterface.h>
#include <Kaldo/genericinterface.h>

#include "device_p.h"

#include "qtcompat_p.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

using Kaldo::DeviceInterface;

Q_DECLARE_METATYPE(Kaldo::DeviceInterface::Type)

class DeviceInterfaceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeToString_data();
    void typeToString();
    void stringToType_data();
    void stringToType();
    void typeDescription_data();
    void typeDescription();
    void errorTypeIsRegistered();
    void deletingThePublicObjectDeletesTheBackend();
    void goneBackendGivesDefaults();
};

// The values are plain ints so that rows can hold numbers without an enumerator. The gaps at 11
// and 13, the value after the last named type and -1 each expect a null string.
void DeviceInterfaceTest::typeToString_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    QTest::newRow("Unknown") << 0 << QStringLiteral("Unknown");
    QTest::newRow("GenericInterface") << 1 << QStringLiteral("GenericInterface");
    QTest::newRow("PortableMediaPlayer") << 10 << QStringLiteral("PortableMediaPlayer");
    QTest::newRow("11 has no name") << 11 << QString();
    QTest::newRow("Battery") << 12 << QStringLiteral("Battery");
    QTest::newRow("13 has no name") << 13 << QString();
    QTest::newRow("NetworkShare") << 14 << QStringLiteral("NetworkShare");
    QTest::newRow("15 has no name") << 15 << QString();
    QTest::newRow("Last") << 65535 << QStringLiteral("Last");
    QTest::newRow("-1 has no name") << -1 << QString();
}

void DeviceInterfaceTest::typeToString()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    const QString text = DeviceInterface::typeToString(static_cast<DeviceInterface::Type>(value));
    QCOMPARE(text, name);
    // QCOMPARE takes a null and an empty QString for equal, so this checks separately that a value
    // without a name gives a null string.
    QCOMPARE(text.isNull(), name.isNull());
}

void DeviceInterfaceTest::stringToType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    QTest::newRow("StorageDrive") << QStringLiteral("StorageDrive") << 5;
    // Names must match exactly: another case, an empty string or a trailing space gives -1. That
    // differs from 0, which is the answer for the real name "Unknown".
    QTest::newRow("lower case") << QStringLiteral("storagedrive") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("trailing space") << QStringLiteral("Battery ") << -1;
    QTest::newRow("Unknown") << QStringLiteral("Unknown") << 0;
    QTest::newRow("Battery") << QStringLiteral("Battery") << 12;
    QTest::newRow("NetworkShare") << QStringLiteral("NetworkShare") << 14;
    QTest::newRow("Last") << QStringLiteral("Last") << 65535;
    QTest::newRow("not Latin-1") << QStringLiteral("Batt\u00e9ry") << -1;
}

void DeviceInterfaceTest::stringToType()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    // Compared as int because -1, the result for a name that is not found, has no enumerator.
    QCOMPARE(int(DeviceInterface::stringToType(name)), value);
}

void DeviceInterfaceTest::typeDescription_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("Unknown") << 0 << QStringLiteral("Unknown");
    QTest::newRow("GenericInterface") << 1 << QStringLiteral("Generic Interface");
    QTest::newRow("StorageAccess") << 4 << QStringLiteral("Storage Access");
    QTest::newRow("PortableMediaPlayer") << 10 << QStringLiteral("Portable Media Player");
    QTest::newRow("Battery") << 12 << QStringLiteral("Battery");
    QTest::newRow("NetworkShare") << 14 << QStringLiteral("Network Share");
    QTest::newRow("11") << 11 << QString();
    // Last has a name but no description, so typeToString() and typeDescription() differ for the
    // same value.
    QTest::newRow("Last") << 65535 << QString();
}

void DeviceInterfaceTest::typeDescription()
{
    QFETCH(int, value);
    QFETCH(QString, description);
    QCOMPARE(DeviceInterface::typeDescription(static_cast<DeviceInterface::Type>(value)), description);
}

void DeviceInterfaceTest::errorTypeIsRegistered()
{
    // Registered when the library is loaded, before anybody asks for it.
    const int id = Kaldo::Compat::registeredTypeId("Kaldo::ErrorType");
    // The lookup by name has to come before qMetaTypeId() on the next line. That call registers
    // the type itself when nobody has done so, and would hide a missing registration.
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<Kaldo::ErrorType>());
    QVERIFY(QMetaType(id).flags() & QMetaType::IsEnumeration);
    QCOMPARE(QMetaType(id).sizeOf(), int(sizeof(int)));

    const QVariant value = QVariant::fromValue(Kaldo::OperationFailed);
    QCOMPARE(value.value<Kaldo::ErrorType>(), Kaldo::OperationFailed);
}

void DeviceInterfaceTest::deletingThePublicObjectDeletesTheBackend()
{
    // Lives until the end of the function. The backend object is its child, so if that object is
    // gone before then, the public object must have deleted it.
    Kaldo::Backends::Fake::FakeDevice device(QStringLiteral("/org/zorv/kaldo/fakehw/x"), {{QStringLiteral("name"), QStringLiteral("X")}});
    QPointer<QObject> backend = device.createDeviceInterface(DeviceInterface::GenericInterface);
    QVERIFY(backend);
    // A static function that needs neither a record nor a manager, so the test sees the pair of
    // public and backend object alone.
    DeviceInterface *iface = Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::GenericInterface, backend);
    QVERIFY(iface);
    QVERIFY(iface->isValid());
    // The public object owns its backend object; deleting the first takes the second with it.
    delete iface;
    QVERIFY(backend.isNull());
}

void DeviceInterfaceTest::goneBackendGivesDefaults()
{
    // On the heap, so that the device can be deleted while the public object still exists; this is
    // the reverse order of the test above.
    auto *device = new Kaldo::Backends::Fake::FakeDevice(QStringLiteral("/org/zorv/kaldo/fakehw/x"), {{QStringLiteral("name"), QStringLiteral("X")}});
    QObject *backend = device->createDeviceInterface(DeviceInterface::GenericInterface);
    QScopedPointer<DeviceInterface> iface(Kaldo::DevicePrivate::createPublicInterface(DeviceInterface::GenericInterface, backend));
    auto *generic = qobject_cast<Kaldo::GenericInterface *>(iface.data());
    QVERIFY(generic);
    QCOMPARE(generic->property(QStringLiteral("name")).toString(), QStringLiteral("X"));

    // The fake interface object is a child of its device and goes with it.
    delete device;
    QVERIFY(!iface->isValid());
    // The public object outlives what it wraps, so each getter must notice that the backend is
    // gone and give its default: an invalid QVariant, an empty map, or false.
    QVERIFY(!generic->property(QStringLiteral("name")).isValid());
    QVERIFY(generic->allProperties().isEmpty());
    QVERIFY(!generic->propertyExists(QStringLiteral("name")));
}

QTEST_GUILESS_MAIN(DeviceInterfaceTest)

#include "tst_deviceinterface.moc"
