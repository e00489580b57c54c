// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_SHARED_DEVICEICON_P_H
#define KALDO_BACKENDS_SHARED_DEVICEICON_P_H

// The icon and emblems of a device, worked out from what it offers: the same
// rule for every backend, so that a device looks the same whichever backend
// shows it (a recorded machine loaded by the fake backend as the live one).
// Not installed.

#include <Kaldo/deviceinterface.h>

#include <QtCore/QStringList>

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
/**
 * "system" for a device without parent; else the icon of the first type in
 * this list that @p offers (a callable taking a DeviceInterface::Type)
 * says the device offers; else "hwinfo".
 */
template<class Offers>
QString deviceIcon(bool hasParent, Offers offers)
{
    if (!hasParent) {
        return QStringLiteral("system");
    }
    static const struct {
        Kaldo::DeviceInterface::Type type;
        const char *icon;
    } icons[] = {
        {Kaldo::DeviceInterface::OpticalDrive, "cdrom-unmount"},
        {Kaldo::DeviceInterface::PortableMediaPlayer, "ipod-unmount"},
        {Kaldo::DeviceInterface::Camera, "camera-unmount"},
        {Kaldo::DeviceInterface::Processor, "cpu"},
        {Kaldo::DeviceInterface::StorageDrive, "hdd-unmount"},
        {Kaldo::DeviceInterface::Block, "blockdevice"},
    };
    for (const auto &rule : icons) {
        if (offers(rule.type)) {
            return QLatin1String(rule.icon);
        }
    }
    return QStringLiteral("hwinfo");
}

/** The emblems of a device that offers storage access. */
inline QStringList accessEmblems(bool accessible)
{
    return QStringList(accessible ? QStringLiteral("emblem-mounted") : QStringLiteral("emblem-unmounted"));
}
}
}
}

#endif
