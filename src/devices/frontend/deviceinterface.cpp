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
    return QString::fromLatin1(metaEnum.valueToKey(type));
}

DeviceInterface::Type DeviceInterface::stringToType(const QString &type)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<Type>();
    return static_cast<Type>(metaEnum.keyToValue(type.toUtf8().constData()));
}

QString DeviceInterface::typeDescription(Type type)
{
    switch (type) {
    case Unknown:
        return tr("Unknown", "Unknown device type");
    case GenericInterface:
        return tr("Generic Interface", "Generic Interface device type");
    case Processor:
        return tr("Processor", "Processor device type");
    case Block:
        return tr("Block", "Block device type");
    case StorageAccess:
        return tr("Storage Access", "Storage Access device type");
    case StorageDrive:
        return tr("Storage Drive", "Storage Drive device type");
    case OpticalDrive:
        return tr("Optical Drive", "Optical Drive device type");
    case StorageVolume:
        return tr("Storage Volume", "Storage Volume device type");
    case OpticalDisc:
        return tr("Optical Disc", "Optical Disc device type");
    case Camera:
        return tr("Camera", "Camera device type");
    case PortableMediaPlayer:
        return tr("Portable Media Player", "Portable Media Player device type");
    case Battery:
        return tr("Battery", "Battery device type");
    case NetworkShare:
        return tr("Network Share", "Network Share device type");
    case Last:
        break;
    }
    return QString();
}
}
