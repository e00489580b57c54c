// One hot-plug (an unplug and a plug of one battery) while 1,000 QML Devices
// objects share the query "IS Battery", on generated machines of 1,000,
// 10,000 and 100,000 devices; beside it the same hot-plug with no Devices
// object, the floor: the fake manager's signals and the device manager's
// handling of them.

#include "benchmachine.h"

#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/ifaces/devicemanager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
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
