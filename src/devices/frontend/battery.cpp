// SPDX-License-Identifier: MIT
#include <Kaldo/battery.h>
#include <Kaldo/ifaces/battery.h>

#include "contractsignals_p.h"
#include "battery_p.h"

namespace Kaldo
{
// Answers from the backend's Ifaces::Battery through KALDO_FORWARD, whose second argument is the
// value given without a backend. The constructor also links the backend's change signals to those
// of this class, so changes reach the application without polling. The recall accessors stand
// apart and return constants.
Battery::Battery(QObject *backendObject)
    : DeviceInterface(*new BatteryPrivate, backendObject)
{
    // Links only signals that the backend class declares with the same signature; one it lacks is
    // passed over and never fires here. A null backend links nothing.
    forwardContractSignals(backendObject, this, &staticMetaObject);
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
    // Not 0, which would read as a battery worn out completely.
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
    // Here 0 would mean that no time is left, so -1 marks the unknown.
    KALDO_FORWARD(Ifaces::Battery, -1, remainingTime());
}
}
