// SPDX-License-Identifier: MIT
#include "linuxbattery.h"

#include <QtCore/QPointer>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxBattery::LinuxBattery(DeviceState *state, QObject *device)
    : LinuxDeviceInterface(state, device)
{
    // Qt drops this connection when either object is destroyed, so a state that outlives this
    // interface calls nothing on it.
    connect(state, &DeviceState::changed, this, &LinuxBattery::onChanged);
}

LinuxBattery::~LinuxBattery()
{
}

bool LinuxBattery::isPresent() const
{
    // Like the getters below, this asks data() at each call and keeps no copy, so there is no
    // second set of figures to bring up to date.
    return data().battery.present;
}

Kaldo::Battery::BatteryType LinuxBattery::type() const
{
    return data().battery.type;
}

int LinuxBattery::chargePercent() const
{
    return data().battery.chargePercent;
}

int LinuxBattery::capacity() const
{
    // BatteryData starts this at 100 while the charge starts at 0, so a device whose data never
    // had it set answers 100.
    return data().battery.capacity;
}

bool LinuxBattery::isRechargeable() const
{
    return data().battery.rechargeable;
}

bool LinuxBattery::isPowerSupply() const
{
    return data().battery.powerSupply;
}

Kaldo::Battery::ChargeState LinuxBattery::chargeState() const
{
    return data().battery.chargeState;
}

qlonglong LinuxBattery::timeToEmpty() const
{
    return data().battery.timeToEmpty;
}

qlonglong LinuxBattery::timeToFull() const
{
    return data().battery.timeToFull;
}

Kaldo::Battery::Technology LinuxBattery::technology() const
{
    return data().battery.technology;
}

double LinuxBattery::energy() const
{
    return data().battery.energy;
}

double LinuxBattery::energyFull() const
{
    return data().battery.energyFull;
}

double LinuxBattery::energyFullDesign() const
{
    return data().battery.energyFullDesign;
}

double LinuxBattery::energyRate() const
{
    return data().battery.energyRate;
}

double LinuxBattery::voltage() const
{
    return data().battery.voltage;
}

double LinuxBattery::temperature() const
{
    return data().battery.temperature;
}

QString LinuxBattery::serial() const
{
    return data().battery.serial;
}

qlonglong LinuxBattery::remainingTime() const
{
    // Starts at -1 in BatteryData, unlike timeToEmpty and timeToFull, which start at 0.
    return data().battery.remainingTime;
}

void LinuxBattery::onChanged(const DeviceData &before)
{
    const BatteryData old = before.battery;
    // A local string, because the signals take it by reference and it must stay valid even if a
    // receiver deletes this object during the emission.
    const QString device = udi();
    // A receiver may delete this object (through its device): every signal
    // after the first is sent only while it lives, with what it read before.
    const BatteryData now = data().battery;
    const QPointer<LinuxBattery> self(this);
    // Generic because the figures are bools, ints, doubles and enums. The comparison is exact,
    // with no threshold: a charge going from 79 to 80 in an unchanged charge state emits
    // chargePercentChanged(80) and no chargeStateChanged.
    auto changed = [&self](auto was, auto is, auto signal) {
        // The pointer is tested anew for each figure: once a receiver has deleted this object it
        // is null, and the remaining calls do nothing. The emitting lambdas use this object, so
        // they must run only behind this test.
        if (self && was != is) {
            signal(is);
        }
    };
    // DeviceState stored all the new data before it told of the change, so a receiver of this
    // first signal that calls the other getters does not find the old figures there.
    changed(old.present, now.present, [&](bool value) { emit presentStateChanged(value, device); });
    changed(old.chargePercent, now.chargePercent, [&](int value) { emit chargePercentChanged(value, device); });
    changed(old.capacity, now.capacity, [&](int value) { emit capacityChanged(value, device); });
    changed(old.powerSupply, now.powerSupply, [&](bool value) { emit powerSupplyStateChanged(value, device); });
    changed(old.chargeState, now.chargeState, [&](Kaldo::Battery::ChargeState value) { emit chargeStateChanged(value, device); });
    changed(old.timeToEmpty, now.timeToEmpty, [&](qlonglong value) { emit timeToEmptyChanged(value, device); });
    changed(old.timeToFull, now.timeToFull, [&](qlonglong value) { emit timeToFullChanged(value, device); });
    changed(old.energy, now.energy, [&](double value) { emit energyChanged(value, device); });
    changed(old.energyFull, now.energyFull, [&](double value) { emit energyFullChanged(value, device); });
    changed(old.energyFullDesign, now.energyFullDesign, [&](double value) { emit energyFullDesignChanged(value, device); });
    changed(old.energyRate, now.energyRate, [&](double value) { emit energyRateChanged(value, device); });
    changed(old.voltage, now.voltage, [&](double value) { emit voltageChanged(value, device); });
    changed(old.temperature, now.temperature, [&](double value) { emit temperatureChanged(value, device); });
    // A new figure needs its own line here, or its changes stay silent.
    changed(old.remainingTime, now.remainingTime, [&](qlonglong value) { emit remainingTimeChanged(value, device); });
}
}
}
}
