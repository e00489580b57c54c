// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICENOTIFIER_H
#define KALDO_DEVICENOTIFIER_H

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>

namespace Kaldo
{
/**
 * Tells the calling thread about devices that appear and disappear. Both
 * signals come after the device's handles have been brought up to date, so a
 * receiver that makes a handle for the UDI sees the new state.
 */
class KALDOCORE_EXPORT DeviceNotifier : public QObject
{
    Q_OBJECT

public:
    /** The calling thread's notifier, created on first use in that thread. */
    static DeviceNotifier *instance();

Q_SIGNALS:
    void deviceAdded(const QString &udi);
    void deviceRemoved(const QString &udi);

protected:
    DeviceNotifier();
    ~DeviceNotifier() override;
};
}

#endif
