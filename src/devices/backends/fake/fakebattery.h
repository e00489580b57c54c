// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEBATTERY_H
#define KALDO_BACKENDS_FAKE_FAKEBATTERY_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/battery.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A battery read from the fake device's properties. A test harness changes
 * the charge through setChargeState() and setChargeLevel(), reached by name.
 */
class KALDOCORE_EXPORT FakeBattery : public FakeDeviceInterface, public virtual Kaldo::Ifaces::Battery
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::Battery)

public:
    explicit FakeBattery(FakeDevice *device);
    ~FakeBattery() override;

public Q_SLOTS:
    bool isPresent() const override;
    Kaldo::Battery::BatteryType type() const override;
    /** "currentLevel" times 100 divided by "lastFullLevel"; 0 when the latter is below 1. */
    int chargePercent() const override;
    int capacity() const override;
    bool isRechargeable() const override;
    bool isPowerSupply() const override;
    Kaldo::Battery::ChargeState chargeState() const override;
    qlonglong timeToEmpty() const override;
    qlonglong timeToFull() const override;
    /** The number in "technology" as it is, also one without an enumerator. */
    Kaldo::Battery::Technology technology() const override;
    double energy() const override;
    double energyFull() const override;
    double energyFullDesign() const override;
    double energyRate() const override;
    double voltage() const override;
    double temperature() const override;
    QString serial() const override;
    qlonglong remainingTime() const override;

    /**
     * Stores the state's word under "chargeState", then emits
     * chargeStateChanged(). On a broken device nothing is stored and nothing
     * is emitted.
     */
    void setChargeState(Kaldo::Battery::ChargeState newState);
    /**
     * Stores @p newLevel under "currentLevel", then emits
     * chargePercentChanged() with the new percent. On a broken device nothing
     * is stored and nothing is emitted.
     */
    void setChargeLevel(int newLevel);

public:
    /** Each figure that reads otherwise than with @p before, by its change signal, in the order of the signals. */
    void announceChanges(const QMap<QString, QVariant> &before) override;

Q_SIGNALS:
    void presentStateChanged(bool newState, const QString &udi) override;
    void chargePercentChanged(int value, const QString &udi) override;
    void capacityChanged(int value, const QString &udi) override;
    void powerSupplyStateChanged(bool newState, const QString &udi) override;
    void chargeStateChanged(int newState, const QString &udi) override;
    void timeToEmptyChanged(qlonglong time, const QString &udi) override;
    void timeToFullChanged(qlonglong time, const QString &udi) override;
    void energyChanged(double energy, const QString &udi) override;
    void energyFullChanged(double energyFull, const QString &udi) override;
    void energyFullDesignChanged(double energyFullDesign, const QString &udi) override;
    void energyRateChanged(double energyRate, const QString &udi) override;
    void voltageChanged(double voltage, const QString &udi) override;
    void temperatureChanged(double temperature, const QString &udi) override;
    void remainingTimeChanged(qlonglong time, const QString &udi) override;
};
}
}
}

#endif
