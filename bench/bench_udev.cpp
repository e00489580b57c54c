// The peer an application would otherwise use: libudev on a umockdev test
// bed of the same machines as the other benchmarks (kaldo-testbedgen's Linux
// machine of a generated machine description: one udev device for each of
// its devices, the same mix). Each operation is the counterpart of a Kaldo
// benchmark, which kaldo-benchreport prints as a ratio to it:
// - every device, a udev_device for each: allDevices() with no handle held;
// - the batteries (power supplies of type Battery): listFromQuery("IS Battery");
// - the block devices holding a file system: listFromQuery("StorageVolume.usage == 'FileSystem'").
// Every round starts with a udev context of its own, as a program's first
// listing does.
//
// It must run under umockdev-wrapper (scripts/bench.sh does), which points
// libudev's view of /sys and /run/udev at the test bed.

// GLib's headers first: Qt's keywords are macros.
#include <libudev.h>
#include <umockdev.h>

#include "benchmachine.h"
#include "machinegenerator.h"
#include "testbedgenerator.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// A test bed of each size, made on first use; the one a benchmark reads is
// made the current one first (libumockdev's preload library reads
// UMOCKDEV_DIR on every call).
const char *testbedRoot(int devices)
{
    static QMap<int, QByteArray> roots;
    auto it = roots.find(devices);
    if (it == roots.end()) {
        UMockdevTestbed *testbed = umockdev_testbed_new();
        const QByteArray description = KaldoBench::testbedFromMachine(KaldoBench::generateMachine(devices, KaldoBench::benchSeed)).devices;
        GError *error = nullptr;
        if (!umockdev_testbed_add_from_string(testbed, description.constData(), &error)) {
            std::fprintf(stderr, "bench_udev: the test bed of %d devices: %s\n", devices, error ? error->message : "failed");
            std::exit(1);
        }
        gchar *root = umockdev_testbed_get_root_dir(testbed);
        it = roots.insert(devices, QByteArray(root));
        g_free(root);
        // The test bed stays for the program's life; its directory goes
        // with the temporary files of the run.
    }
    qputenv("UMOCKDEV_DIR", it.value());
    return it.value().constData();
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// One listing in a context of its own: the enumeration that @p match sets
// up, and a device object for every entry, each asked its subsystem.
template<class Match>
int listDevices(Match &&match)
{
    struct udev *udev = udev_new();
    struct udev_enumerate *enumerate = udev_enumerate_new(udev);
    match(enumerate);
    udev_enumerate_scan_devices(enumerate);
    int count = 0;
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        struct udev_device *device = udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry));
        if (device) {
            benchmark::DoNotOptimize(udev_device_get_subsystem(device));
            udev_device_unref(device);
            ++count;
        }
    }
    udev_enumerate_unref(enumerate);
    udev_unref(udev);
    return count;
}

template<class Match>
void timeListing(benchmark::State &state, Match &&match)
{
    testbedRoot(int(state.range(0)));
    const int found = listDevices(match);
    if (found == 0) {
        state.SkipWithError("the test bed lists no such device");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(listDevices(match));
    }
    state.counters["found"] = found;
}

void BM_Udev_AllDevices(benchmark::State &state)
{
    timeListing(state, [](struct udev_enumerate *) {});
}
BENCHMARK(BM_Udev_AllDevices)->Apply(sizes);

void BM_Udev_Batteries(benchmark::State &state)
{
    timeListing(state, [](struct udev_enumerate *enumerate) {
        udev_enumerate_add_match_subsystem(enumerate, "power_supply");
        udev_enumerate_add_match_sysattr(enumerate, "type", "Battery");
    });
}
BENCHMARK(BM_Udev_Batteries)->Apply(sizes);

void BM_Udev_FileSystems(benchmark::State &state)
{
    timeListing(state, [](struct udev_enumerate *enumerate) {
        udev_enumerate_add_match_subsystem(enumerate, "block");
        udev_enumerate_add_match_property(enumerate, "ID_FS_USAGE", "filesystem");
    });
}
BENCHMARK(BM_Udev_FileSystems)->Apply(sizes);
}

int main(int argc, char **argv)
{
    if (qgetenv("LD_PRELOAD").indexOf("umockdev") < 0) {
        std::fprintf(stderr, "bench_udev: run it under umockdev-wrapper\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
