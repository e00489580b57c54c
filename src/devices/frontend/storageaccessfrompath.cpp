// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagevolume.h>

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

Device Device::storageAccessFromPath(const QString &path)
{
    if (!fileExists(path)) {
        const QString message = QStringLiteral("Couldn't get StorageAccess for \"") + path + QStringLiteral("\" - File doesn't exist");
        // Written as it is: neither escaped nor cut short at a NUL character.
        qCWarning(KALDO_DEVICEMANAGER).noquote().nospace() << message;
        return Device();
    }

    const QString wanted = withTrailingSeparator(path);
    Device match;
    int matchLength = 0;
    const QList<Device> candidates = listFromType(DeviceInterface::StorageAccess, QString());
    for (const Device &device : candidates) {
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
        const QString filePath = access->filePath();
        if (filePath.isEmpty()) {
            continue;
        }
        const QString mountPath = withTrailingSeparator(filePath);
        if (mountPath.length() > matchLength && wanted.startsWith(mountPath, Qt::CaseSensitive)) {
            match = device;
            matchLength = mountPath.length();
        }
    }
    return match;
}
}
