// SPDX-License-Identifier: MIT
#include <Kaldo/battery.h>
#include <Kaldo/ifaces/battery.h>

#include "connectbytext_p.h"
#include "battery_p.h"

namespace Kaldo
{
Battery::Battery(QObject *backendObject)
    : DeviceInterface(*new BatteryPrivate, backendObject)
{
    if (backendObject) {
        forwardSignal(backendObject, SIGNAL(presentStateChanged(bool, QString)), this);
        forwardSignal(backendObject, SIGNAL(chargePercentChanged(int, QString)), this);
        forwardSignal(backendObject, SIGNAL(capacityChanged(int, QString)), this);
        forwardSignal(backendObject, SIGNAL(powerSupplyStateChanged(bool, QString)), this);
        forwardSignal(backendObject, SIGNAL(chargeStateChanged(int, QString)), this);
        forwardSignal(backendObject, SIGNAL(timeToEmptyChanged(qlonglong, QString)), this);
        forwardSignal(backendObject, SIGNAL(timeToFullChanged(qlonglong, QString)), this);
        forwardSignal(backendObject, SIGNAL(energyChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(energyFullChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(energyFullDesignChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(energyRateChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(voltageChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(temperatureChanged(double, QString)), this);
        forwardSignal(backendObject, SIGNAL(remainingTimeChanged(qlonglong, QString)), this);
    }
}

Battery::~Battery()
{
}

bool Battery::isPresent() const
{
    KALDO_FORWARD(Ifaces::Battery, false, isPresent());
}

Battery::BatteryType Battery::type() const
{
    KALDO_FORWARD(Ifaces::Battery, UnknownBattery, type());
}

int Battery::chargePercent() const
{
    KALDO_FORWARD(Ifaces::Battery, 0, chargePercent());
}

int Battery::capacity() const
{
    KALDO_FORWARD(Ifaces::Battery, 100, capacity());
}

bool Battery::isRechargeable() const
{
    KALDO_FORWARD(Ifaces::Battery, false, isRechargeable());
}

bool Battery::isPowerSupply() const
{
    KALDO_FORWARD(Ifaces::Battery, true, isPowerSupply());
}

Battery::ChargeState Battery::chargeState() const
{
    KALDO_FORWARD(Ifaces::Battery, NoCharge, chargeState());
}

qlonglong Battery::timeToEmpty() const
{
    KALDO_FORWARD(Ifaces::Battery, 0, timeToEmpty());
}

qlonglong Battery::timeToFull() const
{
    KALDO_FORWARD(Ifaces::Battery, 0, timeToFull());
}

Battery::Technology Battery::technology() const
{
    KALDO_FORWARD(Ifaces::Battery, UnknownTechnology, technology());
}

double Battery::energy() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, energy());
}

double Battery::energyFull() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, energyFull());
}

double Battery::energyFullDesign() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, energyFullDesign());
}

double Battery::energyRate() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, energyRate());
}

double Battery::voltage() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, voltage());
}

double Battery::temperature() const
{
    KALDO_FORWARD(Ifaces::Battery, 0.0, temperature());
}

bool Battery::isRecalled() const
{
    return false;
}

QString Battery::recallVendor() const
{
    return QString();
}

QString Battery::recallUrl() const
{
    return QString();
}

QString Battery::serial() const
{
    KALDO_FORWARD(Ifaces::Battery, QString(), serial());
}

qlonglong Battery::remainingTime() const
{
    KALDO_FORWARD(Ifaces::Battery, -1, remainingTime());
}
}
