// SPDX-License-Identifier: MIT
// A watched machine description (KALDO_FAKEHW_WATCH) on generated machines
// of 100, 1,000 and 10,000 devices: the time from a program's replacing the
// file (one battery's charge changed, written by rename) to the signal of
// the change in a thread that runs an event loop, as kaldo-hardware fake and
// replay write it and an application takes it.

#include "benchmain.h"
#include "machinegenerator.h"

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;

namespace
{
void write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

void BM_WatchedChange(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("machine.xml"));
    QByteArray machine = KaldoBench::generateMachine(int(state.range(0)), KaldoBench::benchSeed);
    // A small machine may have drawn no battery: it gets one more device.
    if (!machine.contains("<property key=\"interfaces\">Battery</property>")) {
        machine.replace("</machine>",
                        "  <device udi=\"/org/zorv/kaldo/fakehw/bench_battery\">\n"
                        "    <property key=\"name\">Battery</property>\n"
                        "    <property key=\"interfaces\">Battery</property>\n"
                        "    <property key=\"currentLevel\">40000</property>\n"
                        "  </device>\n</machine>");
    }
    write(path, machine);
    FakeManager manager(nullptr, path);
    manager.watchMachineFile();
    const QString battery = manager.devicesFromQuery(QString(), Kaldo::DeviceInterface::Battery).value(0);
    FakeDevice *device = manager.deviceByUdi(battery);
    if (!device) {
        state.SkipWithError("the machine has no battery");
        return;
    }
    // Two versions of the file, one battery's charge apart.
    const QString level = device->property(QStringLiteral("currentLevel")).toString();
    const QByteArray from = "<property key=\"currentLevel\">" + level.toUtf8() + "</property>";
    const QByteArray other = machine.indexOf(from) >= 0 ? QByteArray(machine).replace(machine.indexOf(from), from.size(), "<property key=\"currentLevel\">1</property>") : QByteArray();
    if (other.isEmpty()) {
        state.SkipWithError("the battery's level is not in the file");
        return;
    }
    QEventLoop loop;
    QObject::connect(device, &FakeDevice::propertyChanged, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop, &state] {
        state.SkipWithError("the change did not come");
        loop.exit(1);
    });
    bool even = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        write(path, even ? machine : other);
        even = !even;
        timeout.start(10000);
        if (loop.exec() != 0) {
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_WatchedChange)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    return KaldoBench::runBenchmarks(argc, argv);
}
