// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_BATTERY_H
#define KALDO_IFACES_BATTERY_H

#include <Kaldo/battery.h>
#include <Kaldo/ifaces/deviceinterface.h>

namespace Kaldo
{
namespace Ifaces
{
/** The contract of a backend battery object. */
class KALDOCORE_EXPORT Battery : public virtual DeviceInterface
{
public:
    // Overrides the root's virtual destructor, so deleting through Ifaces::DeviceInterface also
    // destroys the implementing backend object in full.
    ~Battery() override;

    virtual bool isPresent() const = 0;
    // No change signal accompanies this value, nor isRechargeable(), technology() or serial(); the
    // other getters each have one below.
    virtual Kaldo::Battery::BatteryType type() const = 0;
    virtual int chargePercent() const = 0;
    virtual int capacity() const = 0;
    virtual bool isRechargeable() const = 0;
    virtual bool isPowerSupply() const = 0;
    virtual Kaldo::Battery::ChargeState chargeState() const = 0;
    virtual qlonglong timeToEmpty() const = 0;
    virtual qlonglong timeToFull() const = 0;
    virtual Kaldo::Battery::Technology technology() const = 0;
    virtual double energy() const = 0;
    virtual double energyFull() const = 0;
    virtual double energyFullDesign() const = 0;
    virtual double energyRate() const = 0;
    virtual double voltage() const = 0;
    virtual double temperature() const = 0;
    virtual QString serial() const = 0;
    virtual qlonglong remainingTime() const = 0;

    // Implementations provide these as Qt signals with exactly these
    // signatures: the public class connects to them by signature text.
    virtual void presentStateChanged(bool newState, const QString &udi) = 0;
    // Being pure forces an implementation to declare the member, but not to make it a signal: an
    // ordinary override compiles, yet nothing can connect to it.
    virtual void chargePercentChanged(int value, const QString &udi) = 0;
    virtual void capacityChanged(int value, const QString &udi) = 0;
    virtual void powerSupplyStateChanged(bool newState, const QString &udi) = 0;
    // Carries an int where chargeState() returns the enum. Declaring the enum here would change
    // the signature text, and the connection would fail at run time instead of at compile time.
    virtual void chargeStateChanged(int newState, const QString &udi) = 0;
    // The parameter is qlonglong, like the value timeToEmpty() returns; an int in the signal would
    // not match the signature text.
    virtual void timeToEmptyChanged(qlonglong time, const QString &udi) = 0;
    virtual void timeToFullChanged(qlonglong time, const QString &udi) = 0;
    virtual void energyChanged(double energy, const QString &udi) = 0;
    virtual void energyFullChanged(double energyFull, const QString &udi) = 0;
    virtual void energyFullDesignChanged(double energyFullDesign, const QString &udi) = 0;
    virtual void energyRateChanged(double energyRate, const QString &udi) = 0;
    virtual void voltageChanged(double voltage, const QString &udi) = 0;
    virtual void temperatureChanged(double temperature, const QString &udi) = 0;
    virtual void remainingTimeChanged(qlonglong time, const QString &udi) = 0;
};
}
}

#endif
