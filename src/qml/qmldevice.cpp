// SPDX-License-Identifier: MIT
#include "qmldevice.h"

#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/storageaccess.h>

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QUrl>
#include <QtQml/QQmlEngine>

namespace Kaldo
{
QmlDevice::QmlDevice(QObject *parent)
    : QObject(parent)
{
    DeviceNotifier *notifier = DeviceNotifier::instance();
    const auto followHotPlug = [this](const QString &udi) {
        if (udi == m_device.udi()) {
            update();
        }
    };
    connect(notifier, &DeviceNotifier::deviceAdded, this, followHotPlug);
    connect(notifier, &DeviceNotifier::deviceRemoved, this, followHotPlug);
}

QmlDevice::~QmlDevice() = default;

QString QmlDevice::udi() const
{
    return m_device.udi();
}

void QmlDevice::setUdi(const QString &udi)
{
    if (udi == m_device.udi()) {
        return;
    }
    m_device = Device(udi);
    const quint64 generation = ++m_generation;
    emit udiChanged(udi);
    if (generation == m_generation) {
        update();
    }
}

bool QmlDevice::isValid() const
{
    return m_device.isValid();
}

QString QmlDevice::product() const
{
    return m_device.product();
}

QString QmlDevice::vendor() const
{
    return m_device.vendor();
}

QString QmlDevice::description() const
{
    return m_device.description();
}

QString QmlDevice::icon() const
{
    return m_device.icon();
}

QStringList QmlDevice::emblems() const
{
    return m_device.emblems();
}

QString QmlDevice::parentUdi() const
{
    return m_device.parentUdi();
}

QStringList QmlDevice::interfaces() const
{
    QStringList names;
    const QMetaEnum types = QMetaEnum::fromType<DeviceInterface::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = DeviceInterface::Type(types.value(i));
        if (type != DeviceInterface::Unknown && type != DeviceInterface::Last && m_device.isDeviceInterface(type)) {
            names.append(QLatin1String(types.key(i)));
        }
    }
    return names;
}

DeviceInterface *QmlDevice::interfaceObject(Device &device, const QString &type)
{
    DeviceInterface *iface = device.asDeviceInterface(DeviceInterface::stringToType(type));
    if (iface) {
        // The object belongs to the device's record, which deletes it when the
        // device goes away. Left to its default, the engine would take a
        // parentless object returned from a call for its own and let the
        // garbage collector delete it under the record.
        QQmlEngine::setObjectOwnership(iface, QQmlEngine::CppOwnership);
    }
    return iface;
}

DeviceInterface *QmlDevice::interface(const QString &type)
{
    return interfaceObject(m_device, type);
}

// How a person reads a property's value; enumerations and flags are done by
// the caller, which knows the property.
static QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1String(", "));
    case QMetaType::QUrl:
        return value.toUrl().toString();
    default:
        break;
    }
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QStringList numbers;
        for (int number : value.value<QList<int>>()) {
            numbers.append(QString::number(number));
        }
        return numbers.join(QLatin1String(", "));
    }
    return value.toString();
}

static QVariantMap propertyEntry(const QString &name, const QVariant &value, const QString &text)
{
    return QVariantMap{
        {QStringLiteral("name"), name},
        {QStringLiteral("value"), value},
        {QStringLiteral("text"), text},
    };
}

QVariantList QmlDevice::interfaceProperties(const QString &type)
{
    QVariantList entries;
    const DeviceInterface *iface = m_device.asDeviceInterface(DeviceInterface::stringToType(type));
    if (!iface) {
        return entries;
    }
    if (const auto *generic = qobject_cast<const GenericInterface *>(iface)) {
        const QVariantMap all = generic->allProperties();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            entries.append(propertyEntry(it.key(), it.value(), valueText(it.value())));
        }
        return entries;
    }
    const QMetaObject *meta = iface->metaObject();
    for (int i = DeviceInterface::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isEnumType()) {
            // Read into an int, as QML reads enumeration and flags properties:
            // once their types are registered, a read through QVariant gives
            // a variant of the type, and one of flags does not convert to int.
            int number = 0;
            void *arguments[] = {&number};
            QMetaObject::metacall(const_cast<DeviceInterface *>(iface), QMetaObject::ReadProperty, i, arguments);
            const QMetaEnum enumerator = property.enumerator();
            const QByteArray keys = enumerator.isFlag() ? enumerator.valueToKeys(number) : QByteArray(enumerator.valueToKey(number));
            entries.append(propertyEntry(QLatin1String(property.name()), number,
                                         keys.isEmpty() ? QString::number(number) : QString::fromLatin1(keys)));
        } else {
            const QVariant value = property.read(iface);
            entries.append(propertyEntry(QLatin1String(property.name()), value, valueText(value)));
        }
    }
    return entries;
}

bool QmlDevice::setup()
{
    auto *access = m_device.asInterface<StorageAccess>();
    return access && access->setup();
}

bool QmlDevice::teardown()
{
    auto *access = m_device.asInterface<StorageAccess>();
    return access && access->teardown();
}

bool QmlDevice::eject()
{
    auto *drive = m_device.asInterface<OpticalDrive>();
    return drive && drive->eject();
}

template<class Value, class Argument>
bool QmlDevice::announce(Value &shown, const Value &now, void (QmlDevice::*signal)(Argument), quint64 generation)
{
    if (shown != now) {
        shown = now;
        (this->*signal)(now);
    }
    return generation == m_generation;
}

// Each signal may reach a receiver that changes the device or the udi, whose
// own announcement then tells everything against what was shown so far; this
// one stops there, so that the last signal of each kind is the present state.
void QmlDevice::update()
{
    const quint64 generation = ++m_generation;
    followInterfaces();
    announce(m_shown.valid, isValid(), &QmlDevice::validChanged, generation)
        && announce(m_shown.product, product(), &QmlDevice::productChanged, generation)
        && announce(m_shown.vendor, vendor(), &QmlDevice::vendorChanged, generation)
        && announce(m_shown.description, description(), &QmlDevice::descriptionChanged, generation)
        && announce(m_shown.icon, icon(), &QmlDevice::iconChanged, generation)
        && announce(m_shown.emblems, emblems(), &QmlDevice::emblemsChanged, generation)
        && announce(m_shown.parentUdi, parentUdi(), &QmlDevice::parentUdiChanged, generation)
        && announce(m_shown.interfaces, interfaces(), &QmlDevice::interfacesChanged, generation);
}

// The interface object of type T that the device offers now, when it is not
// the one followed so far; null when it is. The old one, if it still exists,
// is no longer followed.
template<class T>
static T *newlyOffered(Device &device, QPointer<T> &followed, QObject *follower)
{
    T *offered = device.asInterface<T>();
    if (offered == followed) {
        return nullptr;
    }
    if (followed) {
        followed->disconnect(follower);
    }
    followed = offered;
    return offered;
}

// The interface objects are made anew each time the device comes back, and
// another udi has other ones.
void QmlDevice::followInterfaces()
{
    if (auto *generic = newlyOffered(m_device, m_generic, this)) {
        connect(generic, &GenericInterface::propertyChanged, this, &QmlDevice::update);
    }
    if (auto *access = newlyOffered(m_device, m_access, this)) {
        // Mounting changes the emblems, also on a backend that does not
        // report it as a property change.
        connect(access, &StorageAccess::accessibilityChanged, this, &QmlDevice::update);
        connect(access, &StorageAccess::setupDone, this, [this](ErrorType error, const QVariant &data, const QString &udi) {
            emit setupDone(Error(error), data, udi);
        });
        connect(access, &StorageAccess::teardownDone, this, [this](ErrorType error, const QVariant &data, const QString &udi) {
            emit teardownDone(Error(error), data, udi);
        });
    }
    if (auto *drive = newlyOffered(m_device, m_drive, this)) {
        connect(drive, &OpticalDrive::ejectDone, this, [this](ErrorType error, const QVariant &data, const QString &udi) {
            emit ejectDone(Error(error), data, udi);
        });
    }
}
}
