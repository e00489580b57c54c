// SPDX-License-Identifier: MIT
#include "udisksservice.h"

#include "linuxlogging.h"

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

// The inner map is registered before the outer one, whose D-Bus signature a{oa{sa{sv}}} is built
// from it. Registration is process-wide while there is a service per thread, so constructors
// running at the same time pass through the once flag.
void registerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ManagedObjects>();
    });
}

// Whether @p value, a property of UDisks2's, is of the D-Bus type its name gives.
bool isOfType(const QVariant &value, int type)
{
    // The types are compared exactly, with none of QVariant's conversions: a number sent as a
    // 32-bit integer is refused where an unsigned 64-bit one is due.
    return value.userType() == type;
}
}

UDisksService::UDisksService(QObject *parent)
    : DBusService(QStringLiteral("org.freedesktop.UDisks2"), parent)
{
    registerTypes();
    // Called here and not in the base's constructor, where a virtual call would not reach this
    // class's overrides. The types come first, as the slots and the answer to GetManagedObjects
    // carry them.
    start();
}

void UDisksService::connectSignals()
{
    connectSignal(managerPath, objectManagerInterface, QStringLiteral("InterfacesAdded"), QStringLiteral("oa{sa{sv}}"),
                  SLOT(onInterfacesAdded(QDBusObjectPath, QMap<QString, QVariantMap>)));
    connectSignal(managerPath, objectManagerInterface, QStringLiteral("InterfacesRemoved"), QStringLiteral("oas"),
                  SLOT(onInterfacesRemoved(QDBusObjectPath, QStringList)));
    // No path is given, since each block device sends this from an object of its own; the slot
    // reads the path from the message.
    connectSignal(QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)), {blockInterface});
}

UDisksService::~UDisksService()
{
}

const UDisksBlock *UDisksService::block(dev_t number) const
{
    // The blocks are keyed by path, so a number takes a walk through them. The pointer returned
    // leads into m_blocks: use it at once, as the next signal or clear() may invalidate it.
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
    // The empty map is the options argument (a{sv}) that Mount, Unmount and Eject require; without
    // it the call's signature would not match theirs.
    call << QVariantMap();
    return call;
}

void UDisksService::read()
{
    call(methodCall(managerPath, objectManagerInterface, QStringLiteral("GetManagedObjects")), [this](const QDBusMessage &reply) {
        // Checked before first() below, which needs an argument to be there; an error reply may
        // have none.
        if (!isReplyOf(reply, "a{oa{sa{sv}}}", "GetManagedObjects")) {
            readDone(false);
            return;
        }
        const ManagedObjects objects = qdbus_cast<ManagedObjects>(reply.arguments().first());
        bool skipped = false;
        for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
            take(it.key().path(), it.value(), &skipped);
        }
        if (skipped) {
            warnSkipped("GetManagedObjects");
        }
        // Said only after every object was taken, so that whoever looks up a block from then on
        // finds it. Skipped blocks do not make the read fail.
        readDone(true);
    });
}

void UDisksService::clear()
{
    m_blocks.clear();
}

// Merges news into what is known: a property that is not named keeps its value, so a change of
// HintIgnore alone leaves number and drive as they were. The work is done on a copy, stored only
// at the end.
QVector<dev_t> UDisksService::take(const QString &path, const QMap<QString, QVariantMap> &interfaces, bool *skipped)
{
    const auto blockProperties = interfaces.constFind(blockInterface);
    auto known = m_blocks.find(path);
    if (blockProperties == interfaces.constEnd() && known == m_blocks.end()) {
        return {}; // a drive, a job, the manager: nothing the backend keeps
    }
    UDisksBlock block = known != m_blocks.end() ? *known : UDisksBlock();
    block.path = path;
    if (blockProperties != interfaces.constEnd()) {
        const QVariantMap &properties = *blockProperties;
        // A missing property is not wrong, merely no news. The flag gathers over all the calls, so
        // one bad type among four good ones is enough.
        const auto has = [&properties](const char *name, int type, bool *wrong) {
            const auto value = properties.constFind(QLatin1String(name));
            if (value == properties.constEnd()) {
                return false;
            }
            *wrong = *wrong || !isOfType(*value, type);
            return isOfType(*value, type);
        };
        bool wrong = false;
        if (has("DeviceNumber", QMetaType::ULongLong, &wrong)) {
            block.number = dev_t(properties.value(QStringLiteral("DeviceNumber")).toULongLong());
        }
        if (has("Drive", qMetaTypeId<QDBusObjectPath>(), &wrong)) {
            const QString drive = properties.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
            // D-Bus has no empty object path, so "/" stands for no drive; stored as empty, it
            // makes StorageActions refuse to eject.
            block.drive = drive == QLatin1String("/") ? QString() : drive;
        }
        if (has("HintIgnore", QMetaType::Bool, &wrong)) {
            block.hints.ignore = properties.value(QStringLiteral("HintIgnore")).toBool();
        }
        if (has("HintSystem", QMetaType::Bool, &wrong)) {
            block.hints.system = properties.value(QStringLiteral("HintSystem")).toBool();
        }
        if (wrong) {
            *skipped = true;
            // Nothing was stored yet: a known block stays as it was, a new one stays unknown.
            return {};
        }
    }
    if (interfaces.contains(filesystemInterface)) {
        // Only ever set here, because PropertiesChanged passes the Block interface alone and its
        // silence about Filesystem means nothing. onInterfacesRemoved() resets it.
        block.filesystem = true;
    }
    m_blocks.insert(path, block);
    return {block.number};
}

void UDisksService::warnSkipped(const char *what) const
{
    qCWarning(KALDO_LINUX, "org.freedesktop.UDisks2 told of a block device with properties of the wrong types in %s: the device is skipped", what);
}

void UDisksService::onInterfacesAdded(const QDBusObjectPath &path, const QMap<QString, QVariantMap> &interfaces)
{
    // Also for an object read already (one that GetManagedObjects returned): taken again.
    if (!isPresent()) {
        return;
    }
    bool skipped = false;
    const QVector<dev_t> numbers = take(path.path(), interfaces, &skipped);
    if (skipped) {
        warnSkipped("InterfacesAdded");
    }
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
    // Copied out first, since erasing invalidates the iterator and the signal still needs the
    // number.
    const dev_t number = known->number;
    // Tested before Filesystem: when both go at once, the whole entry has to go.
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
    // Changes to an unknown object are dropped: they name only some properties, and would make a
    // block without its number.
    if (interface != blockInterface || !m_blocks.contains(message.path())) {
        return;
    }
    const dev_t before = m_blocks.value(message.path()).number;
    bool skipped = false;
    QVector<dev_t> numbers = take(message.path(), {{blockInterface, changed}}, &skipped);
    if (skipped) {
        warnSkipped("PropertiesChanged");
    }
    // Should the number itself change, say from 2049 (8:1) to 2065 (8:17), both are told, so that
    // the device that had the old one is looked at again. After a skipped change the list is empty
    // and the old number goes out alone.
    if (!numbers.contains(before)) {
        numbers.append(before);
    }
    emit blocksChanged(numbers);
}
}
}
}
