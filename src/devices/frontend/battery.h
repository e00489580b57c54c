// SPDX-License-Identifier: MIT
#ifndef KALDO_BATTERY_H
#define KALDO_BATTERY_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QString>

namespace Kaldo
{
class BatteryPrivate;

/**
 * A battery or other power source: its kind, charge, capacity, time
 * estimates and energy figures, with a change signal for each varying figure.
 * Every signal carries the device's UDI as its last argument.
 *
 * The figures and their units: chargePercent() and capacity() in percent
 * (%), timeToEmpty(), timeToFull() and remainingTime() in seconds (s),
 * energy(), energyFull() and energyFullDesign() in watt-hours (Wh),
 * energyRate() in watts (W), voltage() in volts (V) and temperature() in
 * degrees Celsius (°C); the change signals carry the same units. A backend
 * that does not know a figure reports 0 (remainingTime(): -1).
 *
 * Without a backend the accessors return zero values, except capacity()
 * (100), isPowerSupply() (true) and remainingTime() (-1).
 */
class KALDOCORE_EXPORT Battery : public DeviceInterface
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(Battery)
    Q_PROPERTY(bool present READ isPresent NOTIFY presentStateChanged)
    Q_PROPERTY(BatteryType type READ type CONSTANT)
    Q_PROPERTY(int chargePercent READ chargePercent NOTIFY chargePercentChanged)
    Q_PROPERTY(int capacity READ capacity NOTIFY capacityChanged)
    Q_PROPERTY(bool rechargeable READ isRechargeable CONSTANT)
    Q_PROPERTY(bool powerSupply READ isPowerSupply NOTIFY powerSupplyStateChanged)
    Q_PROPERTY(ChargeState chargeState READ chargeState NOTIFY chargeStateChanged)
    Q_PROPERTY(qlonglong timeToEmpty READ timeToEmpty NOTIFY timeToEmptyChanged)
    Q_PROPERTY(qlonglong timeToFull READ timeToFull NOTIFY timeToFullChanged)
    Q_PROPERTY(double energy READ energy NOTIFY energyChanged)
    Q_PROPERTY(double energyFull READ energyFull NOTIFY energyFullChanged)
    Q_PROPERTY(double energyFullDesign READ energyFullDesign NOTIFY energyFullDesignChanged)
    Q_PROPERTY(double energyRate READ energyRate NOTIFY energyRateChanged)
    Q_PROPERTY(double voltage READ voltage NOTIFY voltageChanged)
    Q_PROPERTY(double temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(Technology technology READ technology CONSTANT)
    Q_PROPERTY(bool recalled READ isRecalled)
    Q_PROPERTY(QString recallVendor READ recallVendor)
    Q_PROPERTY(QString recallUrl READ recallUrl)
    Q_PROPERTY(QString serial READ serial CONSTANT)
    Q_PROPERTY(qlonglong remainingTime READ remainingTime NOTIFY remainingTimeChanged)

public:
    enum BatteryType {
        UnknownBattery = 0,
        PdaBattery = 1,
        UpsBattery = 2,
        PrimaryBattery = 3,
        MouseBattery = 4,
        KeyboardBattery = 5,
        KeyboardMouseBattery = 6,
        CameraBattery = 7,
        PhoneBattery = 8,
        MonitorBattery = 9,
        GamingInputBattery = 10,
        BluetoothBattery = 11,
        TabletBattery = 12,
    };
    Q_ENUM(BatteryType)

    // Fixed to int: the state travels as an int in chargeStateChanged(), and
    // a backend may hand over a value that has no enumerator.
    enum ChargeState : int {
        NoCharge = 0,
        Charging = 1,
        Discharging = 2,
        FullyCharged = 3,
    };
    Q_ENUM(ChargeState)

    // Fixed to int: a backend reports the number it has, also one without an
    // enumerator.
    enum Technology : int {
        UnknownTechnology = 0,
        LithiumIon = 1,
        LithiumPolymer = 2,
        LithiumIronPhosphate = 3,
        LeadAcid = 4,
        NickelCadmium = 5,
        NickelMetalHydride = 6,
    };
    Q_ENUM(Technology)

    ~Battery() override;

    static Type interfaceType()
    {
        return DeviceInterface::Battery;
    }

    bool isPresent() const;
    BatteryType type() const;
    /** The charge, in percent (%) of the full charge. */
    int chargePercent() const;
    /** The full charge, in percent (%) of the charge the battery was made for; 100 without a backend. */
    int capacity() const;
    bool isRechargeable() const;
    /** Whether the battery supplies the machine; true without a backend. */
    bool isPowerSupply() const;
    ChargeState chargeState() const;
    /** The time until the battery is empty, in seconds (s); 0 when not known. */
    qlonglong timeToEmpty() const;
    /** The time until the battery is full, in seconds (s); 0 when not known. */
    qlonglong timeToFull() const;
    Technology technology() const;
    /** The energy held, in watt-hours (Wh). */
    double energy() const;
    /** The energy held when full, in watt-hours (Wh). */
    double energyFull() const;
    /** The energy the battery was made to hold when full, in watt-hours (Wh). */
    double energyFullDesign() const;
    /** The power flowing in or out, in watts (W). */
    double energyRate() const;
    /** The voltage, in volts (V). */
    double voltage() const;
    /** The temperature, in degrees Celsius (°C). */
    double temperature() const;
    // No backend reports recalls: these answer false and empty strings
    // without asking the backend.
    bool isRecalled() const;
    QString recallVendor() const;
    QString recallUrl() const;
    QString serial() const;
    /**
     * The time left, in seconds (s): until full while charging, until empty
     * otherwise; -1 without a backend or when not known.
     */
    qlonglong remainingTime() const;

Q_SIGNALS:
    void presentStateChanged(bool newState, const QString &udi);
    void chargePercentChanged(int value, const QString &udi);
    void capacityChanged(int value, const QString &udi);
    void powerSupplyStateChanged(bool newState, const QString &udi);
    /** @p newState is a ChargeState value. */
    void chargeStateChanged(int newState, const QString &udi = QString());
    void timeToEmptyChanged(qlonglong time, const QString &udi);
    void timeToFullChanged(qlonglong time, const QString &udi);
    void energyChanged(double energy, const QString &udi);
    void energyFullChanged(double energy, const QString &udi);
    void energyFullDesignChanged(double energy, const QString &udi);
    void energyRateChanged(double energyRate, const QString &udi);
    void voltageChanged(double voltage, const QString &udi);
    void temperatureChanged(double temperature, const QString &udi);
    void remainingTimeChanged(qlonglong time, const QString &udi);

private:
    explicit Battery(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
