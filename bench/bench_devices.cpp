// SPDX-License-Identifier: MIT
// Loading, listings, queries and interface access on generated machines of
// 1,000, 10,000 and 100,000 devices, each beside the floor it cannot beat,
// measured in the same run: the bare DOM parse for loading, the backend's own
// answer for the listings and queries, the backend's own read for the
// interface accessors.

#include "benchmachine.h"
#include "benchmain.h"

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/battery.h>
#include <Kaldo/camera.h>
#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/predicate.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QSemaphore>
#include <QtXml/QDomDocument>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <thread>
#include <vector>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeManager;
using KaldoBench::BenchMachine;

namespace
{
void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// Times @p op, after one untimed round: the first round pays for fresh pages
// and for tables growing to their size, which later rounds find ready. What
// @p op returns is released inside the timing, and inside the count of
// instructions of the benchmark run @p family/<devices>.
template<class Op>
void timeRounds(benchmark::State &state, const char *family, Op &&op)
{
    benchmark::DoNotOptimize(op());
    KaldoBench::InstructionCount count(QStringLiteral("%1/%2").arg(QLatin1String(family)).arg(state.range(0)));
    for (auto _ : state) {
        count.round([&op] { benchmark::DoNotOptimize(op()); });
    }
}

// Time per device, next to the time per call.
void perDevice(benchmark::State &state)
{
    state.counters["per_device"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Kaldo::Ifaces::DeviceManager *backend(BenchMachine &machine)
{
    return qobject_cast<Kaldo::Ifaces::DeviceManager *>(machine.fakeManager());
}

// -- Loading -----------------------------------------------------------------

// The machine's bytes in a file of its own: the machine's thread holds the
// description it read from machine.path(), which a manager that opens the
// same file shares instead of reading it.
QString unsharedCopy(BenchMachine &machine)
{
    const QString path = machine.path() + QStringLiteral(".unshared");
    QFile file(path);
    if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(machine.bytes()) != machine.bytes().size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

void BM_Load(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    const QString path = unsharedCopy(machine);
    for (auto _ : state) {
        auto *manager = new FakeManager(nullptr, path);
        state.PauseTiming();
        delete manager;
        // Merge the freed chunks now, or the next allocations pay for it.
        malloc_trim(0);
        state.ResumeTiming();
    }
    perDevice(state);
    state.SetBytesProcessed(state.iterations() * machine.bytes().size());
}
BENCHMARK(BM_Load)->Apply(sizes)->MinTime(1);

void BM_Load_Floor_DomParse(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    for (auto _ : state) {
        // Released inside the timing, as the loader releases its document.
        auto *document = new QDomDocument;
        benchmark::DoNotOptimize(document->setContent(machine.bytes()));
        delete document;
        // Each round starts from a trimmed heap, like the loader's rounds.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
    }
    perDevice(state);
    state.SetBytesProcessed(state.iterations() * machine.bytes().size());
}
BENCHMARK(BM_Load_Floor_DomParse)->Apply(sizes)->MinTime(1);

// The floor of any load: the file read and its bytes cut into tags and
// attributes (names and values found, nothing decoded or kept), in one pass.
void BM_Load_Floor_Tokenizer(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    const QString path = unsharedCopy(machine);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the machine description");
            return;
        }
        const QByteArray bytes = file.readAll();
        const char *at = bytes.constData();
        const char *const end = at + bytes.size();
        long elements = 0;
        long attributes = 0;
        while ((at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at))))) {
            ++at;
            if (at < end && (*at == '/' || *at == '?' || *at == '!')) {
                continue;
            }
            ++elements;
            // Up to the tag's end: every name="value" pair, the value skipped whole.
            while (at < end && *at != '>') {
                if (*at == '"' || *at == '\'') {
                    const char quote = *at++;
                    const char *close = static_cast<const char *>(std::memchr(at, quote, size_t(end - at)));
                    at = close ? close + 1 : end;
                    ++attributes;
                } else {
                    ++at;
                }
            }
        }
        benchmark::DoNotOptimize(elements);
        benchmark::DoNotOptimize(attributes);
    }
    perDevice(state);
    state.SetBytesProcessed(state.iterations() * machine.bytes().size());
}
BENCHMARK(BM_Load_Floor_Tokenizer)->Apply(sizes)->MinTime(1);

// -- Listings ----------------------------------------------------------------
// "Fresh": nobody holds a handle, so every call makes each device's record and
// backend copy and releases them with the list. "Held": the application holds
// a handle to every device, so a call only finds the records.

void BM_AllDevices_Fresh(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_AllDevices_Fresh", [&] { return Device::allDevices(); });
    });
    perDevice(state);
}
BENCHMARK(BM_AllDevices_Fresh)->Apply(sizes);

void BM_AllDevices_Held(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const QList<Device> held = Device::allDevices();
        timeRounds(state, "BM_AllDevices_Held", [&] { return Device::allDevices(); });
    });
    perDevice(state);
}
BENCHMARK(BM_AllDevices_Held)->Apply(sizes);

void BM_AllDevices_Floor_Backend(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_AllDevices_Floor_Backend", [&] { return backend(machine)->allDevices(); });
    });
    perDevice(state);
}
BENCHMARK(BM_AllDevices_Floor_Backend)->Apply(sizes);

void BM_ListFromType_Fresh(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_ListFromType_Fresh", [&] { return Device::listFromType(DeviceInterface::StorageAccess, QString()); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Fresh)->Apply(sizes);

void BM_ListFromType_Held(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const QList<Device> held = Device::allDevices();
        timeRounds(state, "BM_ListFromType_Held", [&] { return Device::listFromType(DeviceInterface::StorageAccess, QString()); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Held)->Apply(sizes);

void BM_ListFromType_Floor_Backend(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_ListFromType_Floor_Backend", [&] { return backend(machine)->devicesFromQuery(QString(), DeviceInterface::StorageAccess); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Floor_Backend)->Apply(sizes);

// The batteries, a type that few devices offer: a listing that costs what it lists.
void BM_ListFromType_Batteries(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_ListFromType_Batteries", [&] { return Device::listFromType(DeviceInterface::Battery, QString()); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Batteries)->Apply(sizes);

void BM_ListFromType_Batteries_Floor_Backend(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        timeRounds(state, "BM_ListFromType_Batteries_Floor_Backend", [&] { return backend(machine)->devicesFromQuery(QString(), DeviceInterface::Battery); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Batteries_Floor_Backend)->Apply(sizes);

// The children of one drive: the backend compares every device's parent.
QString firstDriveUdi(BenchMachine &machine)
{
    return backend(machine)->devicesFromQuery(QString(), DeviceInterface::StorageDrive).value(0);
}

void BM_ListFromType_Children(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const QString drive = firstDriveUdi(machine);
        timeRounds(state, "BM_ListFromType_Children", [&] { return Device::listFromType(DeviceInterface::StorageAccess, drive); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Children)->Apply(sizes);

void BM_ListFromType_Children_Floor_Backend(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const QString drive = firstDriveUdi(machine);
        timeRounds(state, "BM_ListFromType_Children_Floor_Backend", [&] { return backend(machine)->devicesFromQuery(drive, DeviceInterface::StorageAccess); });
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromType_Children_Floor_Backend)->Apply(sizes);

// -- Queries -----------------------------------------------------------------
// listFromQuery with a parsed predicate, beside the backend's listing of the
// candidates: the UDIs of the predicate's types, which the query must walk.
// A candidate that no handle refers to is matched through the query's
// stand-in record; only the devices the query lists get records, released
// with the list.

const char interfaceCheck[] = "IS Battery";
const char propertyCheck[] = "StorageVolume.usage == 'FileSystem'";
const char compoundCheck[] = "[IS StorageAccess AND StorageVolume.usage == 'FileSystem']";

void BM_ListFromQuery(benchmark::State &state, const char *family, const char *text)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const Kaldo::Predicate predicate = Kaldo::Predicate::fromString(QLatin1String(text));
        timeRounds(state, family, [&] { return Device::listFromQuery(predicate); });
    });
    perDevice(state);
}
BENCHMARK_CAPTURE(BM_ListFromQuery, InterfaceCheck, "BM_ListFromQuery/InterfaceCheck", interfaceCheck)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ListFromQuery, PropertyCheck, "BM_ListFromQuery/PropertyCheck", propertyCheck)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ListFromQuery, Compound, "BM_ListFromQuery/Compound", compoundCheck)->Apply(sizes);

void BM_ListFromQuery_Floor_Backend(benchmark::State &state, const char *family, const char *text)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        QList<DeviceInterface::Type> types = Kaldo::Predicate::fromString(QLatin1String(text)).usedTypes().values();
        std::sort(types.begin(), types.end());
        timeRounds(state, family, [&] {
            QStringList udis;
            for (DeviceInterface::Type type : qAsConst(types)) {
                udis += backend(machine)->devicesFromQuery(QString(), type);
            }
            return udis;
        });
    });
    perDevice(state);
}
BENCHMARK_CAPTURE(BM_ListFromQuery_Floor_Backend, InterfaceCheck, "BM_ListFromQuery_Floor_Backend/InterfaceCheck", interfaceCheck)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ListFromQuery_Floor_Backend, PropertyCheck, "BM_ListFromQuery_Floor_Backend/PropertyCheck", propertyCheck)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ListFromQuery_Floor_Backend, Compound, "BM_ListFromQuery_Floor_Backend/Compound", compoundCheck)->Apply(sizes);

// The query of "IS Battery" right after every device was listed and the list
// dropped (neither timed): what that listing leaves behind (the allocator's
// freed chunks, the caches it filled) is paid by the call after it.
void BM_ListFromQuery_AfterAllDevices(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const Kaldo::Predicate predicate = Kaldo::Predicate::fromString(QLatin1String(interfaceCheck));
        benchmark::DoNotOptimize(Device::listFromQuery(predicate));
        for (auto _ : state) {
            state.PauseTiming();
            benchmark::DoNotOptimize(Device::allDevices());
            state.ResumeTiming();
            benchmark::DoNotOptimize(Device::listFromQuery(predicate));
        }
    });
    perDevice(state);
}
BENCHMARK(BM_ListFromQuery_AfterAllDevices)->Apply(sizes);

// -- Interfaces --------------------------------------------------------------
// asDeviceInterface and a typical accessor on every device: the first of the
// types below that the device offers, else its generic interface. "FirstUse"
// makes every interface object anew (each round starts after an unplug and
// plug of every device, not timed); "Cached" finds the objects of the round
// before. The floor reads each accessor's key from the backend device.

struct Accessor {
    DeviceInterface::Type type;
    const char *key; // the key the accessor reads
    qint64 (*read)(const DeviceInterface *iface);
};

template<class T>
const T *as(const DeviceInterface *iface)
{
    return static_cast<const T *>(iface);
}

const Accessor accessors[] = {
    {DeviceInterface::Processor, "maxSpeed", [](const DeviceInterface *i) { return qint64(as<Kaldo::Processor>(i)->maxSpeed()); }},
    {DeviceInterface::Battery, "currentLevel", [](const DeviceInterface *i) { return qint64(as<Kaldo::Battery>(i)->chargePercent()); }},
    {DeviceInterface::StorageAccess, "mountPoint", [](const DeviceInterface *i) { return qint64(as<Kaldo::StorageAccess>(i)->filePath().size()); }},
    {DeviceInterface::StorageVolume, "usage", [](const DeviceInterface *i) { return qint64(as<Kaldo::StorageVolume>(i)->usage()); }},
    {DeviceInterface::OpticalDrive, "supportedMedia", [](const DeviceInterface *i) { return qint64(as<Kaldo::OpticalDrive>(i)->supportedMedia()); }},
    {DeviceInterface::StorageDrive, "bus", [](const DeviceInterface *i) { return qint64(as<Kaldo::StorageDrive>(i)->bus()); }},
    {DeviceInterface::Camera, "supportedProtocols", [](const DeviceInterface *i) { return qint64(as<Kaldo::Camera>(i)->supportedProtocols().size()); }},
    {DeviceInterface::PortableMediaPlayer, "supportedProtocols",
     [](const DeviceInterface *i) { return qint64(as<Kaldo::PortableMediaPlayer>(i)->supportedProtocols().size()); }},
    {DeviceInterface::NetworkShare, "type", [](const DeviceInterface *i) { return qint64(as<Kaldo::NetworkShare>(i)->type()); }},
    {DeviceInterface::GenericInterface, "name",
     [](const DeviceInterface *i) { return qint64(as<Kaldo::GenericInterface>(i)->property(QStringLiteral("name")).toString().size()); }},
};

struct Use {
    Device device;
    const Accessor *accessor;
};

QVector<Use> typicalUses()
{
    QVector<Use> uses;
    for (const Device &device : Device::allDevices()) {
        for (const Accessor &accessor : accessors) {
            if (device.isDeviceInterface(accessor.type)) {
                uses.append({device, &accessor});
                break;
            }
        }
    }
    return uses;
}

qint64 readAll(const QVector<Use> &uses)
{
    qint64 sum = 0;
    for (const Use &use : uses) {
        sum += use.accessor->read(use.device.asDeviceInterface(use.accessor->type));
    }
    return sum;
}

void BM_Interfaces_FirstUse(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        auto *manager = qobject_cast<FakeManager *>(machine.fakeManager());
        const QVector<Use> uses = typicalUses();
        const QStringList udis = manager->allDevices();
        KaldoBench::InstructionCount count(QStringLiteral("BM_Interfaces_FirstUse/%1").arg(state.range(0)));
        for (auto _ : state) {
            state.PauseTiming();
            for (const QString &udi : udis) {
                manager->unplug(udi);
                manager->plug(udi);
            }
            state.ResumeTiming();
            count.round([&uses] { benchmark::DoNotOptimize(readAll(uses)); });
        }
    });
    perDevice(state);
}
BENCHMARK(BM_Interfaces_FirstUse)->Apply(sizes);

void BM_Interfaces_Cached(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        const QVector<Use> uses = typicalUses();
        readAll(uses);
        KaldoBench::InstructionCount count(QStringLiteral("BM_Interfaces_Cached/%1").arg(state.range(0)));
        for (auto _ : state) {
            count.round([&uses] { benchmark::DoNotOptimize(readAll(uses)); });
        }
    });
    perDevice(state);
}
BENCHMARK(BM_Interfaces_Cached)->Apply(sizes);

void BM_Interfaces_Floor_Backend(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    machine.run([&] {
        auto *manager = qobject_cast<FakeManager *>(machine.fakeManager());
        QVector<QPair<const FakeDevice *, QString>> reads;
        for (const Use &use : typicalUses()) {
            reads.append({manager->deviceByUdi(use.device.udi()), QLatin1String(use.accessor->key)});
        }
        for (auto _ : state) {
            qint64 sum = 0;
            for (const auto &read : qAsConst(reads)) {
                sum += read.first->property(read.second).toString().size();
            }
            benchmark::DoNotOptimize(sum);
        }
    });
    perDevice(state);
}
BENCHMARK(BM_Interfaces_Floor_Backend)->Apply(sizes);

// -- Memory ------------------------------------------------------------------
// Measured in a fresh process per size (peak resident size only means something
// there): the heap in use and the resident size before and after the manager
// loads the machine, and after a handle to every device is taken. The floor is
// the peak of a bare DOM parse of the same file, in a process of its own.

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// VmRSS or VmHWM of this process, in bytes.
double statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() * 1024;
        }
    }
    return 0;
}

const char memoryChildFlag[] = "--kaldo-memory-child";

// Prints: heap before, heap loaded, heap with handles, RSS before, RSS loaded, peak RSS.
int memoryChild(const char *mode, const char *path)
{
    const double heapBefore = heapInUse();
    const double rssBefore = statusBytes("VmRSS:");
    double heapLoaded = 0;
    double heapHandles = 0;
    if (qstrcmp(mode, "dom") == 0) {
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return 1;
        }
        QDomDocument document;
        if (!document.setContent(file.readAll())) {
            return 1;
        }
        heapLoaded = heapHandles = heapInUse();
    } else {
        qputenv("KALDO_FAKEHW", path);
        Kaldo::DeviceNotifier::instance();
        malloc_trim(0);
        heapLoaded = heapInUse();
        const QList<Device> devices = Device::allDevices();
        heapHandles = heapInUse();
    }
    std::printf("%.0f %.0f %.0f %.0f %.0f %.0f\n", heapBefore, heapLoaded, heapHandles, rssBefore, statusBytes("VmRSS:"), statusBytes("VmHWM:"));
    return 0;
}

// The CPU time of the calling thread, in nanoseconds.
double threadCpuNs()
{
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Threads that each make their device manager (reading the machine of
// KALDO_FAKEHW) and keep it until told to finish.
class ManagerThreads
{
public:
    ~ManagerThreads()
    {
        m_finish.release(int(m_threads.size()));
        for (std::thread &thread : m_threads) {
            thread.join();
        }
    }

    /** Starts @p count threads at once and waits until each has its manager; the CPU time of each. */
    QVector<double> start(int count)
    {
        QVector<double> cpu(count);
        QSemaphore ready;
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, &cpu, &ready, i] {
                const double begin = threadCpuNs();
                Kaldo::DeviceNotifier::instance();
                cpu[i] = threadCpuNs() - begin;
                ready.release();
                m_finish.acquire();
            });
        }
        ready.acquire(count);
        return cpu;
    }

private:
    std::vector<std::thread> m_threads;
    QSemaphore m_finish;
};

// Prints, for a thread that loads the machine first and then a second one
// while the first keeps its manager: the CPU time, heap and resident size
// each of them added.
int twoThreadsChild(const char *path)
{
    qputenv("KALDO_FAKEHW", path);
    ManagerThreads threads;
    malloc_trim(0);
    const double heap0 = heapInUse();
    const double rss0 = statusBytes("VmRSS:");
    const double cpu1 = threads.start(1).value(0);
    malloc_trim(0);
    const double heap1 = heapInUse();
    const double rss1 = statusBytes("VmRSS:");
    const double cpu2 = threads.start(1).value(0);
    malloc_trim(0);
    std::printf("%.0f %.0f %.0f %.0f %.0f %.0f\n", cpu1, cpu2, heap1 - heap0, heapInUse() - heap1, rss1 - rss0, statusBytes("VmRSS:") - rss1);
    return 0;
}

// Prints the peak resident size of @p count threads that load the machine at once.
int threadsAtOnceChild(const char *path, int count)
{
    qputenv("KALDO_FAKEHW", path);
    ManagerThreads threads;
    const QVector<double> cpu = threads.start(count);
    std::printf("%.0f %.0f\n", statusBytes("VmHWM:"), std::accumulate(cpu.begin(), cpu.end(), 0.0));
    return 0;
}

// The figures of memoryChild() in a process of their own.
QList<double> measureMemory(const char *mode, const QString &path, int count = 6)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(memoryChildFlag), QLatin1String(mode), path});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        return {};
    }
    QList<double> figures;
    for (const QByteArray &number : child.readAllStandardOutput().trimmed().split(' ')) {
        figures.append(number.toDouble());
    }
    return figures.size() == count ? figures : QList<double>();
}

void BM_Memory(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    const double devices = double(state.range(0));
    const double fileShare = double(machine.bytes().size()) / devices;
    QList<double> load;
    QList<double> dom;
    for (auto _ : state) {
        load = measureMemory("load", machine.path());
        dom = measureMemory("dom", machine.path());
    }
    if (load.isEmpty() || dom.isEmpty()) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    const double held = (load[1] - load[0]) / devices;
    state.counters["file_per_device"] = fileShare;
    state.counters["held_per_device"] = held;
    state.counters["held_per_file_byte"] = held / fileShare;
    state.counters["handles_per_device"] = (load[2] - load[1]) / devices;
    state.counters["rss_per_device"] = (load[4] - load[3]) / devices;
    state.counters["peak_rss"] = benchmark::Counter(load[5], benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["peak_rss_floor_dom"] = benchmark::Counter(dom[5], benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_Memory)->Apply(sizes)->Iterations(1)->Repetitions(1);

// -- Threads -----------------------------------------------------------------
// Every thread has a manager of its own, which loads the machine. Measured in
// a fresh process per size: a thread that loads first, then a second one
// while the first keeps its manager (the CPU time, heap and resident size
// each adds); and 16 threads that load at once (the process's peak resident
// size). The CPU time is the figure of the first thread's load.

const int threadsAtOnce = 16;

void BM_Threads(benchmark::State &state)
{
    BenchMachine &machine = BenchMachine::of(int(state.range(0)));
    QList<double> two;
    QList<double> many;
    for (auto _ : state) {
        two = measureMemory("two-threads", machine.path());
        if (state.range(0) == 10000) {
            many = measureMemory("threads-at-once", machine.path(), 2);
        }
    }
    if (two.isEmpty()) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    state.SetIterationTime(two[0] / 1e9);
    state.counters["first_cpu_ns"] = two[0];
    state.counters["second_cpu_ns"] = two[1];
    state.counters["second_per_first_time"] = two[1] / two[0];
    state.counters["first_heap"] = two[2];
    state.counters["second_heap"] = two[3];
    state.counters["second_per_first_heap"] = two[3] / two[2];
    state.counters["first_rss"] = two[4];
    state.counters["second_rss"] = two[5];
    if (!many.isEmpty()) {
        state.counters["threads_at_once"] = threadsAtOnce;
        state.counters["threads_at_once_peak_rss"] = benchmark::Counter(many[0], benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
        state.counters["threads_at_once_cpu_ns"] = many[1];
    }
}
BENCHMARK(BM_Threads)->Apply(sizes)->Iterations(1)->Repetitions(1)->UseManualTime();
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], memoryChildFlag) == 0) {
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.*.debug=false"));
        if (qstrcmp(argv[2], "two-threads") == 0) {
            return twoThreadsChild(argv[3]);
        }
        if (qstrcmp(argv[2], "threads-at-once") == 0) {
            return threadsAtOnceChild(argv[3], threadsAtOnce);
        }
        return memoryChild(argv[2], argv[3]);
    }
    return KaldoBench::runBenchmarks(argc, argv);
}
