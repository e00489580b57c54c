// SPDX-License-Identifier: MIT
// Queries that match the five capabilities' properties, with enumeration
// and flag values given by their keys.

#include <Kaldo/battery.h>
#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtTest/QTest>

#include <algorithm>

using Kaldo::Battery;
using Kaldo::Device;
using Kaldo::Predicate;

namespace
{
// The short names (the part after the fake backend's prefix) of the devices
// that @p query lists, sorted.
QStringList names(const QString &query)
{
    const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");
    QStringList result;
    for (const Device &device : Device::listFromQuery(query)) {
        result.append(device.udi().mid(prefix.size()));
    }
    std::sort(result.begin(), result.end());
    return result;
}
}

class TestCapabilityQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        const auto row = [](const char *query, std::initializer_list<const char *> devices) {
            QStringList list;
            for (const char *device : devices) {
                list.append(QLatin1String(device));
            }
            QTest::newRow(query) << QString::fromLatin1(query) << list;
        };
        // Enumeration keys resolve against the property's own enumeration.
        row("NetworkShare.type == 'Nfs'", {"share_nfs"});
        row("NetworkShare.type == 'Smb3'", {"share_smb"});
        row("NetworkShare.type == 'Unknown'", {"share_unknown"});
        row("NetworkShare.type == 'Cifs'", {});
        row("NetworkShare.type == 1", {"share_nfs"});
        // The machine description's word is no enumerator key.
        row("NetworkShare.type == 'nfs'", {});
        row("NetworkShare.type == 'NFS'", {});
        row("Battery.chargeState == 'Discharging'", {"battery_full"});
        row("Battery.chargeState == 'NoCharge'", {"battery_bare", "battery_odd"});
        row("Battery.type == 'PrimaryBattery'", {"battery_full"});
        row("Battery.technology == 'LithiumPolymer'", {"battery_full"});
        row("Battery.present == true", {"battery_full"});
        row("Battery.chargePercent == 50", {"battery_full"});
        row("Battery.capacity == 0", {"battery_bare", "battery_odd"});
        row("[IS Battery AND Battery.chargeState == 'Discharging']", {"battery_full"});
        // Flags: any of the bits with "&", all of them with "==".
        row("Processor.instructionSets & 'IntelMmx|IntelSse'", {"cpu0", "cpu_odd"});
        row("Processor.instructionSets & 'AltiVec'", {"cpu_odd"});
        row("Processor.instructionSets & 'IntelSse2|Amd3DNow'", {"cpu0"});
        row("Processor.instructionSets & 'IntelSsse3|IntelSse42'", {});
        row("Processor.instructionSets == 'IntelMmx|IntelSse|IntelSse2|Amd3DNow'", {"cpu0"});
        row("Processor.instructionSets == 'IntelMmx'", {});
        row("Processor.maxSpeed == 3200", {"cpu0"});
        row("Processor.canChangeFrequency == true", {"cpu0"});
        // A string list is written in reverse of its order.
        row("Camera.supportedDrivers == {'gphoto'}", {"camera"});
        row("Camera.supportedProtocols == {'ptp'}", {"camera", "camera_player"});
        row("PortableMediaPlayer.supportedProtocols == {' ums', 'mtp'}", {"player"});
        row("[IS Camera OR IS PortableMediaPlayer]", {"camera", "camera_bare", "camera_player", "player"});
    }

    void matches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);

        QVERIFY(Predicate::fromString(query).isValid());
        QCOMPARE(names(query), expected);
    }

    // Queries read the current state: a charge changed through the fake
    // battery is what the next query sees.
    void followsChanges()
    {
        const QString query = QStringLiteral("Battery.chargeState == 'Charging'");
        QCOMPARE(names(query), QStringList());

        Device device(QStringLiteral("/org/zorv/kaldo/fakehw/battery_bare"));
        Battery *battery = device.asInterface<Battery>();
        QVERIFY(battery);
        QVERIFY(QMetaObject::invokeMethod(KaldoTest::backendObject(battery), "setChargeState", Q_ARG(Kaldo::Battery::ChargeState, Battery::Charging)));
        QCOMPARE(names(query), QStringList{QStringLiteral("battery_bare")});
    }
};

QTEST_GUILESS_MAIN(TestCapabilityQueries)
#include "tst_capabilityqueries.moc"
