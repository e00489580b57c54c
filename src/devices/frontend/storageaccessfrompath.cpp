// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/storagepaths.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagevolume.h>

#include "devicemanager_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace Kaldo
{
Q_LOGGING_CATEGORY(KALDO_DEVICEMANAGER, "vx.kaldo.frontend.devicemanager", QtWarningMsg)

static bool fileExists(const QString &path)
{
    // A NUL character cannot be part of a file name; Qt would warn about it
    // on top of the library's own message.
    return !path.contains(QChar(0)) && QFileInfo::exists(path);
}

static QString withTrailingSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The mount path of the storage access of @p device, ending with the separator; empty when it has none.
static QString mountPathOf(const Device &device)
{
    const StorageAccess *access = device.asInterface<StorageAccess>();
    return access ? withTrailingSeparator(access->filePath()) : QString();
}

Device Device::storageAccessFromPath(const QString &path)
{
    if (!fileExists(path)) {
        const QString message = QStringLiteral("Couldn't get StorageAccess for \"") + path + QStringLiteral("\" - File doesn't exist");
        // Written as it is: neither escaped nor cut short at a NUL character.
        qCWarning(KALDO_DEVICEMANAGER).noquote() << message;
        return Device();
    }

    const QString wanted = withTrailingSeparator(path);
    Device match;
    int matchLength = 0;
    // Backend by backend, in load order: a backend of a real machine tells
    // which of its accesses holds the file; the others' are compared by text.
    for (QObject *backendObject : DeviceManagerPrivate::instance()->backends()) {
        if (auto *paths = qobject_cast<Ifaces::StoragePaths *>(backendObject)) {
            const QString udi = paths->storageAccessFromPath(QFileInfo(path).absoluteFilePath());
            const Device device(udi);
            const QString mountPath = udi.isEmpty() ? QString() : mountPathOf(device);
            if (!mountPath.isEmpty() && mountPath.length() > matchLength) {
                match = device;
                matchLength = mountPath.length();
            }
            continue;
        }
        auto *backend = qobject_cast<Ifaces::DeviceManager *>(backendObject);
        if (!backend || !backend->supportedInterfaces().contains(DeviceInterface::StorageAccess)) {
            continue;
        }
        for (const QString &udi : backend->devicesFromQuery(QString(), DeviceInterface::StorageAccess)) {
            const Device device(udi);
            if (const StorageVolume *volume = device.asInterface<StorageVolume>()) {
                if (volume->usage() != StorageVolume::FileSystem) {
                    continue;
                }
            }
            const StorageAccess *access = device.asInterface<StorageAccess>();
            if (!access) {
                continue;
            }
            // An access without a mount path holds no file. Taken as the
            // separator alone it would contain every absolute path and claim
            // files that lie outside every listed mount.
            if (access->filePath().isEmpty()) {
                continue;
            }
            const QString mountPath = withTrailingSeparator(access->filePath());
            if (mountPath.length() > matchLength && wanted.startsWith(mountPath, Qt::CaseSensitive)) {
                match = device;
                matchLength = mountPath.length();
            }
        }
    }
    return match;
}
}
