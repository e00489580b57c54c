// SPDX-License-Identifier: MIT
// QML Devices objects on generated machines of 1,000, 10,000 and 100,000
// devices:
// - one hot-plug (an unplug and a plug of one battery) while 1,000 Devices
//   objects share the query "IS Battery"; beside it the same hot-plug with no
//   Devices object, the floor: the fake manager's signals and the device
//   manager's handling of them;
// - making (and releasing) 1,000 Devices objects with distinct property
//   queries about volumes (the UUID of one each), each of which asks every
//   volume; beside it the same 1,000 objects with one query that names no
//   device, whose shared query object asks nothing.

#include "benchmachine.h"
#include "benchmain.h"

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/ifaces/devicemanager.h>

#include <Kaldo/backends/fake/fakedevice.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

using Kaldo::Backends::Fake::FakeManager;
using KaldoBench::BenchMachine;

namespace
{
const int devicesObjects = 1000;

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

// Unplugs and plugs the first battery of the machine once per round.
void hotPlug(benchmark::State &state, BenchMachine &machine)
{
    auto *manager = qobject_cast<FakeManager *>(machine.fakeManager());
    const QString battery = manager->devicesFromQuery(QString(), Kaldo::DeviceInterface::Battery).value(0);
    for (auto _ : state) {
        manager->unplug(battery);
        manager->plug(battery);
    }
}

void BM_HotPlug_SharedQuery(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
        QQmlComponent component(&engine);
        component.setData("import org.zorv.kaldo 1.0\nDevices { query: \"IS Battery\" }", QUrl());
        std::vector<std::unique_ptr<QObject>> objects;
        for (int i = 0; i < devicesObjects; ++i) {
            objects.emplace_back(component.create());
            if (!objects.back()) {
                state.SkipWithError(qPrintable(component.errorString()));
                return;
            }
        }
        if (objects.front()->property("count").toInt() == 0) {
            state.SkipWithError("the query finds no battery");
            return;
        }
        hotPlug(state, machine);
    });
}
BENCHMARK(BM_HotPlug_SharedQuery)->Apply(sizes);

void BM_HotPlug_Floor_NoDevicesObject(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] { hotPlug(state, machine); });
}
BENCHMARK(BM_HotPlug_Floor_NoDevicesObject)->Apply(sizes);

// 1,000 distinct queries for the UUID of one volume each, volume after
// volume; on a machine with fewer volumes the rest name UUIDs that no volume
// has. Every query asks every volume the same question, at every size. The
// values are read from the backend's own devices: handles and interface
// objects made here would stay (a cached interface keeps its record), and
// the queries would find them instead of starting from nothing, as a
// program's first queries do.
QStringList distinctVolumeQueries(FakeManager *manager)
{
    QStringList queries;
    for (const QString &udi : manager->devicesFromQuery(QString(), Kaldo::DeviceInterface::StorageVolume)) {
        // As the public accessor answers: in lower case.
        const QString uuid = manager->deviceByUdi(udi)->property(QStringLiteral("uuid")).toString().toLower();
        if (queries.size() < devicesObjects && !uuid.isEmpty()) {
            queries.append(QStringLiteral("StorageVolume.uuid == '%1'").arg(uuid));
        }
    }
    for (int i = 0; queries.size() < devicesObjects; ++i) {
        queries.append(QStringLiteral("StorageVolume.uuid == 'no-such-uuid-%1'").arg(i));
    }
    queries.removeDuplicates();
    return queries;
}

// Makes one Devices object for each of @p queries and releases them all, once
// per round, counted as the benchmark run @p family/<devices>.
void makeDevicesObjects(benchmark::State &state, const char *family, const QStringList &queries)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData("import org.zorv.kaldo 1.0\nDevices {}", QUrl());
    const auto round = [&] {
        std::vector<std::unique_ptr<QObject>> objects;
        for (const QString &query : queries) {
            objects.emplace_back(component.createWithInitialProperties({{QStringLiteral("query"), query}}));
            if (!objects.back()) {
                return false;
            }
        }
        return true;
    };
    if (!round()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    KaldoBench::InstructionCount count(QStringLiteral("%1/%2").arg(QLatin1String(family)).arg(state.range(0)));
    for (auto _ : state) {
        count.round(round);
    }
}

void BM_DevicesObjects_DistinctQueries(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        makeDevicesObjects(state, "BM_DevicesObjects_DistinctQueries", distinctVolumeQueries(qobject_cast<FakeManager *>(machine.fakeManager())));
    });
}
BENCHMARK(BM_DevicesObjects_DistinctQueries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DevicesObjects_Floor_OneEmptyQuery(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        QStringList queries;
        for (int i = 0; i < devicesObjects; ++i) {
            queries.append(QStringLiteral("IS Unknown"));
        }
        makeDevicesObjects(state, "BM_DevicesObjects_Floor_OneEmptyQuery", queries);
    });
}
BENCHMARK(BM_DevicesObjects_Floor_OneEmptyQuery)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return KaldoBench::runBenchmarks(argc, argv);
}
