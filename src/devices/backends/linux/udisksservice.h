// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_UDISKSSERVICE_H
#define KALDO_BACKENDS_LINUX_UDISKSSERVICE_H

#include "dbusservice.h"
#include "mapping.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QVariantMap>

#include <sys/types.h>

QT_BEGIN_NAMESPACE
class QDBusObjectPath;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** A block device as UDisks2 knows it. */
struct UDisksBlock {
    /** The device number, by which it is joined to udev's device. */
    dev_t number = 0;
    /** Its object, which mounts and unmounts it when it holds a file system. */
    QString path;
    bool filesystem = false;
    /** The object of its drive, which ejects; empty when it has none. */
    QString drive;
    StorageHints hints;
};

/**
 * UDisks2 (org.freedesktop.UDisks2) for one thread: its block devices,
 * kept up to date by its signals. udev tells which storage devices there
 * are; UDisks2 performs actions on them and adds its hints. An answer of
 * the wrong type makes it count as not there; a block device whose
 * properties have the wrong types is skipped.
 */
class UDisksService : public DBusService
{
    Q_OBJECT

public:
    explicit UDisksService(QObject *parent);
    ~UDisksService() override;

    /** The block device with the device number @p number; null when UDisks2 knows none. */
    const UDisksBlock *block(dev_t number) const;
    /** The hints of every block device, by device number. */
    QHash<dev_t, StorageHints> hints() const;

    /** A call of the action @p method of @p interface on the object @p path, with no options. */
    QDBusMessage actionCall(const QString &path, const QString &interface, const QString &method) const;

Q_SIGNALS:
    /** Block devices with these numbers came, went or changed their hints. */
    void blocksChanged(const QVector<dev_t> &numbers);

protected:
    void connectSignals() override;
    void read() override;
    void clear() override;

private Q_SLOTS:
    void onInterfacesAdded(const QDBusObjectPath &path, const QMap<QString, QVariantMap> &interfaces);
    void onInterfacesRemoved(const QDBusObjectPath &path, const QStringList &interfaces);
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated, const QDBusMessage &message);

private:
    // Takes what @p interfaces say of the object at @p path; the numbers of
    // the blocks it changed. A block whose properties have the wrong types
    // is skipped (set in @p skipped).
    QVector<dev_t> take(const QString &path, const QMap<QString, QVariantMap> &interfaces, bool *skipped);
    // One warning for the blocks of an answer that were skipped.
    void warnSkipped(const char *what) const;

    // By object path.
    QHash<QString, UDisksBlock> m_blocks;
};
}
}
}

#endif
