// SPDX-License-Identifier: MIT
#include "udisksservice.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>

#include <mutex>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

const QString managerPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString blockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString filesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

void registerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ManagedObjects>();
    });
}

QString objectPath(const QVariant &value)
{
    const QString path = value.value<QDBusObjectPath>().path();
    return path == QLatin1String("/") ? QString() : path;
}
}

UDisksService::UDisksService(QObject *parent)
    : DBusService(QStringLiteral("org.freedesktop.UDisks2"), parent)
{
    registerTypes();
    start();
}

void UDisksService::connectSignals()
{
    connectSignal(managerPath, objectManagerInterface, QStringLiteral("InterfacesAdded"), SLOT(onInterfacesAdded(QDBusObjectPath, QMap<QString, QVariantMap>)));
    connectSignal(managerPath, objectManagerInterface, QStringLiteral("InterfacesRemoved"), SLOT(onInterfacesRemoved(QDBusObjectPath, QStringList)));
    connectSignal(QString(), propertiesInterface, QStringLiteral("PropertiesChanged"),
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)), {blockInterface});
}

UDisksService::~UDisksService()
{
}

const UDisksBlock *UDisksService::block(dev_t number) const
{
    for (const UDisksBlock &block : m_blocks) {
        if (block.number == number) {
            return &block;
        }
    }
    return nullptr;
}

QHash<dev_t, StorageHints> UDisksService::hints() const
{
    QHash<dev_t, StorageHints> all;
    for (const UDisksBlock &block : m_blocks) {
        all.insert(block.number, block.hints);
    }
    return all;
}

QDBusMessage UDisksService::actionCall(const QString &path, const QString &interface, const QString &method) const
{
    QDBusMessage call = methodCall(path, interface, method);
    call << QVariantMap();
    return call;
}

bool UDisksService::read()
{
    const QDBusMessage reply = callAll({methodCall(managerPath, objectManagerInterface, QStringLiteral("GetManagedObjects"))}).first();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const ManagedObjects objects = qdbus_cast<ManagedObjects>(reply.arguments().first());
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        take(it.key().path(), it.value());
    }
    return true;
}

void UDisksService::clear()
{
    m_blocks.clear();
}

QVector<dev_t> UDisksService::take(const QString &path, const QMap<QString, QVariantMap> &interfaces)
{
    const auto blockProperties = interfaces.constFind(blockInterface);
    auto known = m_blocks.find(path);
    if (blockProperties == interfaces.constEnd() && known == m_blocks.end()) {
        return {}; // a drive, a job, the manager: nothing the backend keeps
    }
    UDisksBlock &block = known != m_blocks.end() ? *known : m_blocks[path];
    block.path = path;
    if (blockProperties != interfaces.constEnd()) {
        const QVariantMap &properties = *blockProperties;
        if (properties.contains(QStringLiteral("DeviceNumber"))) {
            block.number = dev_t(properties.value(QStringLiteral("DeviceNumber")).toULongLong());
        }
        if (properties.contains(QStringLiteral("Drive"))) {
            block.drive = objectPath(properties.value(QStringLiteral("Drive")));
        }
        if (properties.contains(QStringLiteral("HintIgnore"))) {
            block.hints.ignore = properties.value(QStringLiteral("HintIgnore")).toBool();
        }
        if (properties.contains(QStringLiteral("HintSystem"))) {
            block.hints.system = properties.value(QStringLiteral("HintSystem")).toBool();
        }
    }
    if (interfaces.contains(filesystemInterface)) {
        block.filesystem = true;
    }
    return {block.number};
}

void UDisksService::onInterfacesAdded(const QDBusObjectPath &path, const QMap<QString, QVariantMap> &interfaces)
{
    // Also for an object read already (one that GetManagedObjects returned): taken again.
    if (!isPresent()) {
        return;
    }
    const QVector<dev_t> numbers = take(path.path(), interfaces);
    if (!numbers.isEmpty()) {
        emit blocksChanged(numbers);
    }
}

void UDisksService::onInterfacesRemoved(const QDBusObjectPath &path, const QStringList &interfaces)
{
    const auto known = m_blocks.find(path.path());
    if (known == m_blocks.end()) {
        return;
    }
    const dev_t number = known->number;
    if (interfaces.contains(blockInterface)) {
        m_blocks.erase(known);
    } else if (interfaces.contains(filesystemInterface)) {
        known->filesystem = false;
    } else {
        return;
    }
    emit blocksChanged({number});
}

void UDisksService::onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &, const QDBusMessage &message)
{
    if (interface != blockInterface || !m_blocks.contains(message.path())) {
        return;
    }
    const dev_t before = m_blocks.value(message.path()).number;
    QVector<dev_t> numbers = take(message.path(), {{blockInterface, changed}});
    if (!numbers.contains(before)) {
        numbers.append(before);
    }
    emit blocksChanged(numbers);
}
}
}
}
