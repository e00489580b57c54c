// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_STORAGEPATHS_H
#define KALDO_IFACES_STORAGEPATHS_H

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kaldo
{
namespace Ifaces
{
/**
 * An optional extension of a backend manager (DeviceManager), found by its
 * interface identifier: a backend of a real machine tells which of its
 * storage accesses holds a file, by the machine's own mounts. Without it,
 * Device::storageAccessFromPath() takes, among the backend's storage
 * accesses, the one whose mount path is the longest that the path begins
 * with; with it, the backend's answer stands for its devices, so that a
 * file on a mount that is none of them (a tmpfs, a FUSE mount) is on none
 * of them. The answers of all backends are then compared by the length of
 * their mount paths, the longest winning.
 */
class KALDOCORE_EXPORT StoragePaths
{
public:
    virtual ~StoragePaths();

    /**
     * The UDI of the backend's storage access whose mount truly holds the
     * file or directory at @p path (absolute, and there); empty when the
     * mount that holds it is none of the backend's devices.
     */
    virtual QString storageAccessFromPath(const QString &path) = 0;
};
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::StoragePaths, "org.zorv.Kaldo.Ifaces.StoragePaths/0.1")

#endif
