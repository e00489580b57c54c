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
        connectByText(backendObject, SIGNAL(presentStateChanged(bool, QString)), this, SIGNAL(presentStateChanged(bool, QString)));
        connectByText(backendObject, SIGNAL(chargePercentChanged(int, QString)), this, SIGNAL(chargePercentChanged(int, QString)));
        connectByText(backendObject, SIGNAL(capacityChanged(int, QString)), this, SIGNAL(capacityChanged(int, QString)));
        connectByText(backendObject, SIGNAL(powerSupplyStateChanged(bool, QString)), this, SIGNAL(powerSupplyStateChanged(bool, QString)));
        connectByText(backendObject, SIGNAL(chargeStateChanged(int, QString)), this, SIGNAL(chargeStateChanged(int, QString)));
        connectByText(backendObject, SIGNAL(timeToEmptyChanged(qlonglong, QString)), this, SIGNAL(timeToEmptyChanged(qlonglong, QString)));
        connectByText(backendObject, SIGNAL(timeToFullChanged(qlonglong, QString)), this, SIGNAL(timeToFullChanged(qlonglong, QString)));
        connectByText(backendObject, SIGNAL(energyChanged(double, QString)), this, SIGNAL(energyChanged(double, QString)));
        connectByText(backendObject, SIGNAL(energyFullChanged(double, QString)), this, SIGNAL(energyFullChanged(double, QString)));
        connectByText(backendObject, SIGNAL(energyFullDesignChanged(double, QString)), this, SIGNAL(energyFullDesignChanged(double, QString)));
        connectByText(backendObject, SIGNAL(energyRateChanged(double, QString)), this, SIGNAL(energyRateChanged(double, QString)));
        connectByText(backendObject, SIGNAL(voltageChanged(double, QString)), this, SIGNAL(voltageChanged(double, QString)));
        connectByText(backendObject, SIGNAL(temperatureChanged(double, QString)), this, SIGNAL(temperatureChanged(double, QString)));
        connectByText(backendObject, SIGNAL(remainingTimeChanged(qlonglong, QString)), this, SIGNAL(remainingTimeChanged(qlonglong, QString)));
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
