// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_DEVICENAMES_H
#define KALDO_HARDWARE_DEVICENAMES_H

// The devices that the names given on the command line stand for.

#include <Kaldo/device.h>

#include <QtCore/QList>
#include <QtCore/QString>

class DeviceNames
{
public:
    /** The devices a name stands for, or why it stands for none. */
    struct Named {
        QList<Kaldo::Device> devices;
        QString error;
    };

    /** Names among @p devices (every device listed), which must outlive this object. */
    explicit DeviceNames(const QList<Kaldo::Device> &devices);

    /**
     * In turn: a UDI, a device node (every device of the node: a drive and
     * the partition table or disc on it share theirs), a UDI's last part (a
     * name without "/"), a path of a file that a storage access of the
     * machine holds.
     */
    Named resolve(const QString &name) const;

private:
    const QList<Kaldo::Device> &m_devices;
};

#endif
