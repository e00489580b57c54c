// QML Devices objects on generated machines of 1,000, 10,000 and 100,000
// devices:
// - one hot-plug (an unplug and a plug of one battery) while 1,000 Devices
//   objects share the query "IS Battery"; beside it the same hot-plug with no
//   Devices object, the floor: the fake manager's signals and the device
//   manager's handling of them;
// - making (and releasing) 1,000 Devices objects with distinct property
//   queries about volumes, each of which asks every volume; beside it the
//   same 1,000 objects with one query that names no device, whose shared
//   query object asks nothing.

#include "benchmachine.h"

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/ifaces/devicemanager.h>

#include <Kaldo/backends/fake/fakedevice.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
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

// 1,000 distinct queries, each naming one property value of one volume: its
// UUID, size, device node or mount path, volume after volume; on a machine
// with too few volumes for that, the rest name labels that no volume has.
// The values are read from the backend's own devices: handles and interface
// objects made here would stay (a cached interface keeps its record), and
// the queries would find them instead of starting from nothing, as a
// program's first queries do.
QStringList distinctVolumeQueries(FakeManager *manager)
{
    const QStringList volumes = manager->devicesFromQuery(QString(), Kaldo::DeviceInterface::StorageVolume);
    const struct {
        const char *format;
        const char *key;
        bool lowerCase; // as the public accessor answers
    } kinds[] = {
        {"StorageVolume.uuid == '%1'", "uuid", true},
        {"StorageVolume.size == %1", "size", false},
        {"Block.device == '%1'", "device", false},
        {"StorageAccess.filePath == '%1'", "mountPoint", false},
    };
    QStringList queries;
    QSet<QString> seen;
    for (const auto &kind : kinds) {
        for (const QString &udi : volumes) {
            const QVariant value = manager->deviceByUdi(udi)->property(QLatin1String(kind.key));
            if (queries.size() == devicesObjects || !value.isValid()) {
                continue;
            }
            // Sizes beyond the range of int do not parse; a query needs none of them.
            bool isInt = true;
            if (qstrcmp(kind.key, "size") == 0) {
                value.toString().toInt(&isInt);
            }
            const QString text = kind.lowerCase ? value.toString().toLower() : value.toString();
            const QString query = QString::fromLatin1(kind.format).arg(text);
            if (isInt && !seen.contains(query)) {
                seen.insert(query);
                queries.append(query);
            }
        }
    }
    for (int i = 0; queries.size() < devicesObjects; ++i) {
        queries.append(QStringLiteral("StorageVolume.label == 'no such label %1'").arg(i));
    }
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
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchMachine::releaseAll();
    return 0;
}
