// SPDX-License-Identifier: MIT
#include <Kaldo/deviceinterface.h>

#include "deviceinterface_p.h"

#include <QtCore/QMap>
#include <QtCore/QMetaEnum>

namespace Kaldo
{
// The types that the library's signals carry, so that they travel through
// queued connections made by their texts and through variants.
static void registerMetaTypes()
{
    qRegisterMetaType<Kaldo::ErrorType>("Kaldo::ErrorType");
    // Spelled without a space after the comma, the form to which Qt normalizes signal signatures,
    // so that a queued connection finds the type by name.
    qRegisterMetaType<QMap<QString, int>>("QMap<QString,int>");
}
Q_CONSTRUCTOR_FUNCTION(registerMetaTypes)

DeviceInterfacePrivate::DeviceInterfacePrivate()
    : m_deviceRecord(nullptr)
{
}

DeviceInterfacePrivate::~DeviceInterfacePrivate()
{
}

QObject *DeviceInterfacePrivate::backendObject() const
{
    return m_backendObject.data();
}

void DeviceInterfacePrivate::setBackendObject(QObject *object)
{
    m_backendObject = object;
    // contract() compares only the identifier, so a cast kept from the previous object would be
    // handed out for the new one; clearing both forces a fresh cast.
    m_castIid = nullptr;
    m_cast = nullptr;
}

DevicePrivate *DeviceInterfacePrivate::deviceRecord() const
{
    return m_deviceRecord;
}

void DeviceInterfacePrivate::setDeviceRecord(DevicePrivate *record)
{
    m_deviceRecord = record;
}

DeviceInterface::DeviceInterface(DeviceInterfacePrivate &dd, QObject *backendObject)
    : QObject(nullptr)
    , d_ptr(&dd)
{
    d_ptr->setBackendObject(backendObject);
}

DeviceInterface::~DeviceInterface()
{
    // The QPointer reads null when the backend object is already gone, and deleting null does
    // nothing. This comes before d_ptr is deleted, since d_ptr holds that pointer.
    delete d_ptr->backendObject();
    delete d_ptr;
}

bool DeviceInterface::isValid() const
{
    return d_ptr->backendObject() != nullptr;
}

QString DeviceInterface::typeToString(Type type)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<Type>();
    // valueToKey() gives null for a value without an enumerator, such as 11, and fromLatin1()
    // turns that into a null string.
    return QString::fromLatin1(metaEnum.valueToKey(type));
}

DeviceInterface::Type DeviceInterface::stringToType(const QString &type)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<Type>();
    // "Battery" gives 12 but "battery" gives -1, so a failed lookup differs from Unknown, which is
    // 0.
    return static_cast<Type>(metaEnum.keyToValue(type.toUtf8().constData()));
}

QString DeviceInterface::typeDescription(Type type)
{
    struct Description {
        const char *text;
        const char *comment;
    };
    // Stays null for Last and for values that match no case, such as 13; the final return then
    // yields an empty string.
    Description description = {nullptr, nullptr};
    switch (type) {
    case Unknown:
        return tr("Unknown", "Unknown device type");
#define KALDO_DESCRIPTION_CASE(Name, value, identifier, text)                                                                                       \
    case Name:                                                                                                                                      \
        description = text;                                                                                                                         \
        break;
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_DESCRIPTION_CASE)
#undef KALDO_DESCRIPTION_CASE
    case Last:
        break;
    }
    return description.text ? tr(description.text, description.comment) : QString();
}
}
