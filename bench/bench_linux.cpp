// SPDX-License-Identifier: MIT
// The Linux backend on umockdev test beds of 1,000 and 10,000 devices (the
// mix of kaldo-machinegen's machines, made by kaldo-testbedgen's
// generator): listing every device and a query through the library,
// each beside a bare libudev enumeration with the same matches, in the same
// run on the same test bed.
//
// Runs under umockdev's preload library; started without it, the program
// starts itself again with it.

#include "testbed.h"

#include <Kaldo/device.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <libudev.h>

#include <functional>
#include <memory>

#include <malloc.h>
#include <time.h>

using Kaldo::Device;

namespace
{
const char *const subsystems[] = {"block", "power_supply", "cpu", "usb"};

using KaldoBench::Bed;

std::unique_ptr<Bed> &bed()
{
    static std::unique_ptr<Bed> current;
    return current;
}

void useBed(int devices)
{
    if (!bed() || bed()->devices() != devices) {
        bed().reset();
        bed().reset(new Bed(devices));
    }
}

// A thread with a device manager of its own that runs work given to it.
class ManagerThread
{
public:
    ManagerThread()
    {
        m_thread.reset(QThread::create([this] {
            for (;;) {
                m_work.acquire();
                if (!m_job) {
                    return;
                }
                m_job();
                m_done.release();
            }
        }));
        m_thread->start();
    }

    ~ManagerThread()
    {
        m_job = nullptr;
        m_work.release();
        m_thread->wait();
    }

    void run(const std::function<void()> &job)
    {
        m_job = job;
        m_work.release();
        m_done.acquire();
    }

private:
    std::unique_ptr<QThread> m_thread;
    std::function<void()> m_job;
    QSemaphore m_work;
    QSemaphore m_done;
};

// The CPU time the calling thread has used, in seconds: on a shared machine
// other programs add to the wall-clock time of a round, not to this.
double threadSeconds()
{
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void perDevice(benchmark::State &state)
{
    state.counters["per_device"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["devices"] = double(state.range(0));
}

// What a program does that lists devices with libudev itself: one
// enumeration with the matches that @p match sets, a device object for each
// entry.
int enumerate(struct udev *udev, const std::function<void(struct udev_enumerate *)> &match)
{
    struct udev_enumerate *enumerate = udev_enumerate_new(udev);
    match(enumerate);
    udev_enumerate_scan_devices(enumerate);
    int count = 0;
    struct udev_list_entry *entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        struct udev_device *device = udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry));
        if (device) {
            benchmark::DoNotOptimize(udev_device_get_properties_list_entry(device));
            ++count;
            udev_device_unref(device);
        }
    }
    udev_enumerate_unref(enumerate);
    return count;
}

// The first use in a thread: the manager enumerates and maps the machine,
// reads the mount table and /proc/cpuinfo, then lists it. Its CPU time, and
// the bare enumeration's, are taken by hand on the thread that does the work.
void BM_FirstListing(benchmark::State &state)
{
    useBed(int(state.range(0)));
    int listed = 0;
    for (auto _ : state) {
        double seconds = 0;
        ManagerThread thread;
        thread.run([&] {
            const double start = threadSeconds();
            listed = Device::allDevices().size();
            seconds = threadSeconds() - start;
        });
        state.SetIterationTime(seconds);
    }
    state.counters["listed"] = listed;
    perDevice(state);
}

double heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A second thread's first listing while a first thread holds its manager:
// the CPU time and the heap that each thread's manager takes.
void BM_SecondThread(benchmark::State &state)
{
    useBed(int(state.range(0)));
    double first = 0;
    double second = 0;
    double firstHeap = 0;
    double secondHeap = 0;
    for (auto _ : state) {
        const auto firstListing = [](ManagerThread &thread, double *seconds, double *heap) {
            const double before = heapInUse();
            thread.run([seconds] {
                const double start = threadSeconds();
                benchmark::DoNotOptimize(Device::allDevices().size());
                *seconds = threadSeconds() - start;
            });
            *heap = heapInUse() - before;
        };
        ManagerThread one;
        firstListing(one, &first, &firstHeap);
        ManagerThread two;
        firstListing(two, &second, &secondHeap);
        state.SetIterationTime(second);
    }
    state.counters["first_cpu_ns"] = first * 1e9;
    state.counters["second_cpu_ns"] = second * 1e9;
    state.counters["second_per_first_time"] = second / first;
    state.counters["first_heap"] = firstHeap;
    state.counters["second_heap"] = secondHeap;
    state.counters["second_per_first_heap"] = secondHeap / firstHeap;
    perDevice(state);
}

void BM_FirstListing_Floor_Libudev(benchmark::State &state)
{
    useBed(int(state.range(0)));
    for (auto _ : state) {
        const double start = threadSeconds();
        struct udev *udev = udev_new();
        benchmark::DoNotOptimize(enumerate(udev, [](struct udev_enumerate *enumerate) {
            for (const char *subsystem : subsystems) {
                udev_enumerate_add_match_subsystem(enumerate, subsystem);
            }
        }));
        udev_unref(udev);
        state.SetIterationTime(threadSeconds() - start);
    }
    perDevice(state);
}

// The peer of the fake backend's listings on the machine of the same size
// (bench_devices): libudev in a context of its own, as in a program's first
// listing, every device of the test bed or the batteries, a device object for
// each. kaldo-benchreport prints the fake backend's figures as ratios to these.
void timeLibudev(benchmark::State &state, const std::function<void(struct udev_enumerate *)> &match)
{
    useBed(int(state.range(0)));
    int found = 0;
    for (auto _ : state) {
        struct udev *udev = udev_new();
        found = enumerate(udev, match);
        udev_unref(udev);
    }
    state.counters["found"] = found;
    perDevice(state);
}

void BM_EveryDevice_Libudev(benchmark::State &state)
{
    timeLibudev(state, [](struct udev_enumerate *) {});
}

void BM_Batteries_Libudev(benchmark::State &state)
{
    timeLibudev(state, [](struct udev_enumerate *enumerate) {
        udev_enumerate_add_match_subsystem(enumerate, "power_supply");
        udev_enumerate_add_match_sysattr(enumerate, "type", "Battery");
    });
}

// Later listings of the same thread: the backend answers from what it knows.
void BM_Listing(benchmark::State &state)
{
    useBed(int(state.range(0)));
    ManagerThread thread;
    thread.run([&] {
        benchmark::DoNotOptimize(Device::allDevices());
        for (auto _ : state) {
            benchmark::DoNotOptimize(Device::allDevices());
        }
    });
    perDevice(state);
}

void BM_Query(benchmark::State &state)
{
    useBed(int(state.range(0)));
    ManagerThread thread;
    thread.run([&] {
        benchmark::DoNotOptimize(Device::allDevices());
        for (auto _ : state) {
            benchmark::DoNotOptimize(Device::listFromQuery(QStringLiteral("[IS StorageVolume AND StorageVolume.usage == 'FileSystem']")));
        }
    });
    perDevice(state);
}

// The same question to libudev: the block devices, whose properties tell the file systems.
void BM_Query_Floor_Libudev(benchmark::State &state)
{
    useBed(int(state.range(0)));
    struct udev *udev = udev_new();
    for (auto _ : state) {
        struct udev_enumerate *enumerate = udev_enumerate_new(udev);
        udev_enumerate_add_match_subsystem(enumerate, "block");
        udev_enumerate_add_match_property(enumerate, "ID_FS_USAGE", "filesystem");
        udev_enumerate_scan_devices(enumerate);
        int count = 0;
        struct udev_list_entry *entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
        {
            ++count;
        }
        benchmark::DoNotOptimize(count);
        udev_enumerate_unref(enumerate);
    }
    udev_unref(udev);
    perDevice(state);
}
}

int main(int argc, char **argv)
{
    KaldoBench::runUnderUmockdev(argv);
    QCoreApplication app(argc, argv);
    KaldoBench::useLinuxBackendAlone();

    // All of one size before the next: a test bed of 10,000 devices takes seconds to make.
    for (const int devices : {1000, 10000}) {
        const auto add = [devices](const char *name, void (*function)(benchmark::State &)) {
            return benchmark::RegisterBenchmark(name, function)->Arg(devices)->Unit(benchmark::kMillisecond);
        };
        add("BM_FirstListing", BM_FirstListing)->UseManualTime()->Iterations(devices > 1000 ? 3 : 10);
        add("BM_FirstListing_Floor_Libudev", BM_FirstListing_Floor_Libudev)->UseManualTime()->Iterations(devices > 1000 ? 3 : 10);
        add("BM_SecondThread", BM_SecondThread)->UseManualTime()->Iterations(devices > 1000 ? 2 : 5);
        add("BM_Listing", BM_Listing);
        add("BM_Query", BM_Query);
        add("BM_Query_Floor_Libudev", BM_Query_Floor_Libudev);
        add("BM_EveryDevice_Libudev", BM_EveryDevice_Libudev);
        add("BM_Batteries_Libudev", BM_Batteries_Libudev);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    bed().reset();
    return 0;
}
