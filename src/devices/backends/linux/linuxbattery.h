// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXBATTERY_H
#define KALDO_BACKENDS_LINUX_LINUXBATTERY_H

#include "linuxdeviceinterface.h"

#include <Kaldo/ifaces/battery.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * A battery, from its power supply's figures. Every figure that a change of
 * the device (a uevent, or the poll for gauges that send none) changes
 * emits its signal.
 */
class LinuxBattery : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::Battery
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Battery)

public:
    // The state is both the source of the answers and the sender of the changes, so it must not be
    // null: the constructor connects to it.
    LinuxBattery(DeviceState *state, QObject *device);
    ~LinuxBattery() override;

    bool isPresent() const override;
    // Type, rechargeability, technology and serial have no signal here: when new data changes
    // them, the getters answer differently but nobody is told.
    Kaldo::Battery::BatteryType type() const override;
    int chargePercent() const override;
    int capacity() const override;
    bool isRechargeable() const override;
    bool isPowerSupply() const override;
    Kaldo::Battery::ChargeState chargeState() const override;
    qlonglong timeToEmpty() const override;
    qlonglong timeToFull() const override;
    Kaldo::Battery::Technology technology() const override;
    double energy() const override;
    double energyFull() const override;
    double energyFullDesign() const override;
    double energyRate() const override;
    double voltage() const override;
    double temperature() const override;
    QString serial() const override;
    qlonglong remainingTime() const override;

Q_SIGNALS:
    // Each signal carries the new value and the device's udi, so one receiver connected to several
    // batteries can tell which of them changed.
    void presentStateChanged(bool newState, const QString &udi) override;
    void chargePercentChanged(int value, const QString &udi) override;
    void capacityChanged(int value, const QString &udi) override;
    void powerSupplyStateChanged(bool newState, const QString &udi) override;
    // The value is a Battery::ChargeState passed as an int.
    void chargeStateChanged(int newState, const QString &udi) override;
    void timeToEmptyChanged(qlonglong time, const QString &udi) override;
    void timeToFullChanged(qlonglong time, const QString &udi) override;
    void energyChanged(double energy, const QString &udi) override;
    void energyFullChanged(double energyFull, const QString &udi) override;
    void energyFullDesignChanged(double energyFullDesign, const QString &udi) override;
    void energyRateChanged(double energyRate, const QString &udi) override;
    void voltageChanged(double voltage, const QString &udi) override;
    void temperatureChanged(double temperature, const QString &udi) override;
    // Also sent when the figure falls back to its starting value: from 5400 to -1 emits -1, so
    // receivers must be ready for a negative time.
    void remainingTimeChanged(qlonglong time, const QString &udi) override;

private:
    // Compares the battery part of the old data with the current one and emits for what differs.
    // The constructor connects it by member pointer, so it need not be declared as a slot.
    void onChanged(const DeviceData &before);
};
}
}
}

#endif
