// SPDX-License-Identifier: MIT
// What the services of the system bus cost the Linux backend's start in a
// thread: the first listing of a new thread (its manager enumerates and maps
// the machine, asks for UPower and UDisks2 and reads what they have) on a
// umockdev test bed, with
//
//   --services=none      no system bus at all: the backend reads udev and the
//                        mount table alone, as without its D-Bus parts
//   --services=absent    a bus of the program's own without UPower and UDisks2
//   --services=present   the same bus with a UPower and a UDisks2 on it (the
//                        tests' mocks)
//
// Each run is one of them (QtDBus connects to the system bus once per
// process); compare the runs' figures. Runs under umockdev's preload
// library; started without it, the program starts itself again with it.

#include "privatebus.h"
#include "testbed.h"

#include <Kaldo/device.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>


using Kaldo::Device;

namespace
{
// A new thread's first listing, each iteration in a thread of its own.
void BM_FirstListing(benchmark::State &state)
{
    int listed = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            QElapsedTimer timer;
            timer.start();
            listed = Device::allDevices().size();
            seconds = timer.nsecsElapsed() / 1e9;
        }));
        thread->start();
        thread->wait();
        state.SetIterationTime(seconds);
    }
    state.counters["listed"] = listed;
}
}

int main(int argc, char **argv)
{
    KaldoBench::runUnderUmockdev(argv);
    QByteArray services = "none";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--services=", 11) == 0) {
            services = argv[i] + 11;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    if (services != "none" && services != "absent" && services != "present") {
        std::fprintf(stderr, "bench_linuxstartup: --services=none, absent or present\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    KaldoBench::useLinuxBackendAlone();

    KaldoTest::PrivateBus bus;
    std::unique_ptr<KaldoTest::UPowerMock> upower;
    std::unique_ptr<KaldoTest::UDisksMock> udisks;
    if (services == "absent" && !bus.start()) {
        std::fprintf(stderr, "bench_linuxstartup: %s\n", qPrintable(bus.error()));
        return 1;
    }
    if (services == "present") {
        const QString unavailable = bus.startForMocks();
        if (!unavailable.isEmpty()) {
            std::fprintf(stderr, "bench_linuxstartup: %s\n", qPrintable(unavailable));
            return 1;
        }
        upower.reset(new KaldoTest::UPowerMock(
            bus, QStringLiteral("{\"devices\": {\"battery_BAT0\": {\"NativePath\": [\"s\", \"BAT0\"], \"Type\": [\"u\", 2], \"Percentage\": [\"d\", 64.5]}, "
                                "\"mouse_dev_1\": {\"Type\": [\"u\", 5], \"Percentage\": [\"d\", 40]}}}")));
        udisks.reset(new KaldoTest::UDisksMock(bus));
        if (!upower->start() || !udisks->start()) {
            std::fprintf(stderr, "bench_linuxstartup: %s%s\n", qPrintable(upower->error()), qPrintable(udisks->error()));
            return 1;
        }
        for (uint minor = 1; minor <= 8; ++minor) {
            if (!udisks->addBlock(QStringLiteral("sda%1").arg(minor), 8, minor, QString(), true)) {
                return 1;
            }
        }
    }

    const KaldoBench::Bed bed(10);
    benchmark::RegisterBenchmark("BM_FirstListing", BM_FirstListing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
    benchmark::AddCustomContext("services", services.constData());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
