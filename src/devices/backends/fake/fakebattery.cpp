#include <Kaldo/backends/fake/fakebattery.h>
#include <Kaldo/backends/fake/fakedevice.h>

#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// "noCharge" reads as the fall-back anyway; it is listed so that
// setChargeState() finds the word of NoCharge.
const FakeBattery::Word<Kaldo::Battery::ChargeState> FakeBattery::chargeStateWords[4] = {
    {"noCharge", Kaldo::Battery::NoCharge},
    {"charging", Kaldo::Battery::Charging},
    {"discharging", Kaldo::Battery::Discharging},
    {"fullyCharged", Kaldo::Battery::FullyCharged},
};

FakeBattery::FakeBattery(FakeDevice *device)
    : FakeDeviceInterface(device)
{
}

FakeBattery::~FakeBattery()
{
}

bool FakeBattery::isPresent() const
{
    return readBool(QStringLiteral("isPresent"));
}

Kaldo::Battery::BatteryType FakeBattery::type() const
{
    // No word stands for PhoneBattery or MonitorBattery.
    static const Word<Kaldo::Battery::BatteryType> batteryTypes[] = {
        {"pda", Kaldo::Battery::PdaBattery},
        {"ups", Kaldo::Battery::UpsBattery},
        {"primary", Kaldo::Battery::PrimaryBattery},
        {"mouse", Kaldo::Battery::MouseBattery},
        {"keyboard", Kaldo::Battery::KeyboardBattery},
        {"keyboard_mouse", Kaldo::Battery::KeyboardMouseBattery},
        {"camera", Kaldo::Battery::CameraBattery},
        {"gaminginput", Kaldo::Battery::GamingInputBattery},
        {"bluetooth", Kaldo::Battery::BluetoothBattery},
        {"tablet", Kaldo::Battery::TabletBattery},
    };
    return readWord(QStringLiteral("batteryType"), batteryTypes, Kaldo::Battery::UnknownBattery);
}

int FakeBattery::chargePercent() const
{
    const int lastFull = readInt(QStringLiteral("lastFullLevel"));
    if (lastFull < 1) {
        return 0;
    }
    // In 64 bits, since a level above 21474836 would overflow an int when
    // multiplied by 100; a percent that does not fit an int reads as 0, like
    // every number that does not fit its type.
    const qlonglong percent = qlonglong(readInt(QStringLiteral("currentLevel"))) * 100 / lastFull;
    if (percent < std::numeric_limits<int>::min() || percent > std::numeric_limits<int>::max()) {
        return 0;
    }
    return int(percent);
}

int FakeBattery::capacity() const
{
    return readInt(QStringLiteral("capacity"));
}

bool FakeBattery::isRechargeable() const
{
    return readBool(QStringLiteral("isRechargeable"));
}

bool FakeBattery::isPowerSupply() const
{
    return readBool(QStringLiteral("isPowerSupply"));
}

Kaldo::Battery::ChargeState FakeBattery::chargeState() const
{
    return readWord(QStringLiteral("chargeState"), chargeStateWords, Kaldo::Battery::NoCharge);
}

qlonglong FakeBattery::timeToEmpty() const
{
    return readLongLong(QStringLiteral("timeToEmpty"));
}

qlonglong FakeBattery::timeToFull() const
{
    return readLongLong(QStringLiteral("timeToFull"));
}

Kaldo::Battery::Technology FakeBattery::technology() const
{
    return Kaldo::Battery::Technology(readInt(QStringLiteral("technology")));
}

double FakeBattery::energy() const
{
    return readDouble(QStringLiteral("energy"));
}

double FakeBattery::energyFull() const
{
    return readDouble(QStringLiteral("energyFull"));
}

double FakeBattery::energyFullDesign() const
{
    return readDouble(QStringLiteral("energyFullDesign"));
}

double FakeBattery::energyRate() const
{
    return readDouble(QStringLiteral("energyRate"));
}

double FakeBattery::voltage() const
{
    return readDouble(QStringLiteral("voltage"));
}

double FakeBattery::temperature() const
{
    return readDouble(QStringLiteral("temperature"));
}

QString FakeBattery::serial() const
{
    return readString(QStringLiteral("serial"));
}

qlonglong FakeBattery::remainingTime() const
{
    return readLongLong(QStringLiteral("remainingTime"));
}

// A broken device refuses the change; announcing it anyway would report a
// failure as success, so nothing is emitted then.
void FakeBattery::setChargeState(Kaldo::Battery::ChargeState newState)
{
    QString text;
    for (const Word<Kaldo::Battery::ChargeState> &word : chargeStateWords) {
        if (word.value == newState) {
            text = QLatin1String(word.text);
            break;
        }
    }
    if (owningDevice()->setProperty(QStringLiteral("chargeState"), text)) {
        emit chargeStateChanged(newState, owningDevice()->udi());
    }
}

void FakeBattery::setChargeLevel(int newLevel)
{
    if (owningDevice()->setProperty(QStringLiteral("currentLevel"), newLevel)) {
        emit chargePercentChanged(chargePercent(), owningDevice()->udi());
    }
}
}
}
}
