// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include "fakekey_p.h"

#include <QtCore/QPointer>

#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeBattery::FakeBattery(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeBattery::~FakeBattery()
{
}

bool FakeBattery::isPresent() const
{
    return BatteryKeys::isPresent.readBool(owningDevice());
}

Kaldo::Battery::BatteryType FakeBattery::type() const
{
    return Kaldo::Battery::BatteryType(BatteryKeys::batteryType.readWord(owningDevice()));
}

// The charge of the levels of @p source.
template<class Source>
static int percentOf(const Source *source)
{
    const int lastFull = BatteryKeys::lastFullLevel.readInt(source);
    if (lastFull < 1) {
        return 0;
    }
    // In 64 bits, since a level above 21474836 would overflow an int when
    // multiplied by 100; a percent that does not fit an int reads as 0, like
    // every number that does not fit its type.
    const qlonglong percent = qlonglong(BatteryKeys::currentLevel.readInt(source)) * 100 / lastFull;
    if (percent < std::numeric_limits<int>::min() || percent > std::numeric_limits<int>::max()) {
        return 0;
    }
    return int(percent);
}

int FakeBattery::chargePercent() const
{
    return percentOf(owningDevice());
}

int FakeBattery::capacity() const
{
    return BatteryKeys::capacity.readInt(owningDevice());
}

bool FakeBattery::isRechargeable() const
{
    return BatteryKeys::isRechargeable.readBool(owningDevice());
}

bool FakeBattery::isPowerSupply() const
{
    return BatteryKeys::isPowerSupply.readBool(owningDevice());
}

Kaldo::Battery::ChargeState FakeBattery::chargeState() const
{
    return Kaldo::Battery::ChargeState(BatteryKeys::chargeState.readWord(owningDevice()));
}

qlonglong FakeBattery::timeToEmpty() const
{
    return BatteryKeys::timeToEmpty.readLongLong(owningDevice());
}

qlonglong FakeBattery::timeToFull() const
{
    return BatteryKeys::timeToFull.readLongLong(owningDevice());
}

Kaldo::Battery::Technology FakeBattery::technology() const
{
    return Kaldo::Battery::Technology(BatteryKeys::technology.readInt(owningDevice()));
}

double FakeBattery::energy() const
{
    return BatteryKeys::energy.readDouble(owningDevice());
}

double FakeBattery::energyFull() const
{
    return BatteryKeys::energyFull.readDouble(owningDevice());
}

double FakeBattery::energyFullDesign() const
{
    return BatteryKeys::energyFullDesign.readDouble(owningDevice());
}

double FakeBattery::energyRate() const
{
    return BatteryKeys::energyRate.readDouble(owningDevice());
}

double FakeBattery::voltage() const
{
    return BatteryKeys::voltage.readDouble(owningDevice());
}

double FakeBattery::temperature() const
{
    return BatteryKeys::temperature.readDouble(owningDevice());
}

QString FakeBattery::serial() const
{
    return BatteryKeys::serial.readString(owningDevice());
}

qlonglong FakeBattery::remainingTime() const
{
    return BatteryKeys::remainingTime.readLongLong(owningDevice());
}

// A broken device refuses the change; announcing it anyway would report a
// failure as success, so nothing is emitted then. setProperty() signals the
// change before it returns, and a receiver of that signal may unplug the
// device or delete the public interface object, either of which deletes
// this object: then there is nobody left to tell.
void FakeBattery::setChargeState(Kaldo::Battery::ChargeState newState)
{
    const QPointer<FakeBattery> self(this);
    const QString udi = owningDevice()->udi();
    if (owningDevice()->setProperty(BatteryKeys::chargeState.key(), BatteryKeys::chargeState.wordOf(newState)) && self) {
        emit chargeStateChanged(newState, udi);
    }
}

namespace
{
// Properties as the key descriptors read them.
struct Properties {
    const QMap<QString, QVariant> &map;
    QVariant property(const QString &key) const
    {
        return map.value(key);
    }
};
}

void FakeBattery::announceChanges(const QMap<QString, QVariant> &before)
{
    const Properties old{before};
    const FakeDevice *now = owningDevice();
    const QString udi = owningDevice()->udi();
    // A receiver may delete this object (by unplugging the device): nothing
    // is announced after that.
    const QPointer<FakeBattery> self(this);
    const auto announce = [&self](bool changed, const auto &emitIt) {
        if (changed && self) {
            emitIt();
        }
    };
    const bool present = isPresent();
    announce(BatteryKeys::isPresent.readBool(&old) != present, [&] { emit presentStateChanged(present, udi); });
    const int percent = chargePercent();
    announce(percentOf(&old) != percent, [&] { emit chargePercentChanged(percent, udi); });
    const int health = capacity();
    announce(BatteryKeys::capacity.readInt(&old) != health, [&] { emit capacityChanged(health, udi); });
    const bool supply = isPowerSupply();
    announce(BatteryKeys::isPowerSupply.readBool(&old) != supply, [&] { emit powerSupplyStateChanged(supply, udi); });
    const int state = chargeState();
    announce(BatteryKeys::chargeState.readWord(&old) != state, [&] { emit chargeStateChanged(state, udi); });
    const qlonglong empty = timeToEmpty();
    announce(BatteryKeys::timeToEmpty.readLongLong(&old) != empty, [&] { emit timeToEmptyChanged(empty, udi); });
    const qlonglong full = timeToFull();
    announce(BatteryKeys::timeToFull.readLongLong(&old) != full, [&] { emit timeToFullChanged(full, udi); });
    struct Figure {
        const FakeKey &key;
        void (FakeBattery::*signal)(double, const QString &);
    };
    static const Figure figures[] = {
        {BatteryKeys::energy, &FakeBattery::energyChanged},
        {BatteryKeys::energyFull, &FakeBattery::energyFullChanged},
        {BatteryKeys::energyFullDesign, &FakeBattery::energyFullDesignChanged},
        {BatteryKeys::energyRate, &FakeBattery::energyRateChanged},
        {BatteryKeys::voltage, &FakeBattery::voltageChanged},
        {BatteryKeys::temperature, &FakeBattery::temperatureChanged},
    };
    for (const Figure &figure : figures) {
        const double value = figure.key.readDouble(now);
        announce(figure.key.readDouble(&old) != value, [&] { (this->*figure.signal)(value, udi); });
    }
    const qlonglong remaining = remainingTime();
    announce(BatteryKeys::remainingTime.readLongLong(&old) != remaining, [&] { emit remainingTimeChanged(remaining, udi); });
}

void FakeBattery::setChargeLevel(int newLevel)
{
    const QPointer<FakeBattery> self(this);
    const QString udi = owningDevice()->udi();
    if (owningDevice()->setProperty(BatteryKeys::currentLevel.key(), newLevel) && self) {
        emit chargePercentChanged(chargePercent(), udi);
    }
}
}
}
}
