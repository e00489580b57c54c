// SPDX-License-Identifier: MIT
// A uevent's way to the application on a umockdev test bed of a small
// machine: from the "add" uevent of a USB stick to the DeviceNotifier's
// deviceAdded (the Linux backend reads the device, maps it and announces
// it), beside libudev's own monitor receiving the same uevent. Wall time
// from the uevent's sending, the mean of 200 uevents in each repetition.
//
// The floor runs first and drops its monitor before the backend starts: a
// monitor that nobody reads fills the test bed's small uevent queue, and its
// sender then waits. Runs under umockdev's preload library; started without
// it, the program starts itself again with it.

#include "testbed.h"

#include <Kaldo/device.h>
#include <Kaldo/devicenotifier.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <libudev.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <poll.h>

namespace
{
const QString stick = QStringLiteral("/sys/devices/pci0000:00/0000:00:1d.0/usb9/9-7/9-7:1.0/host9/target9:0:0/9:0:0:0/block/sdz");

// A USB stick with a file system on the whole disk, and its USB device.
QByteArray stickDevices()
{
    return QByteArray("P: ") + stick.mid(4).toUtf8() +
        "\n"
        "N: sdz\n"
        "E: DEVNAME=/dev/sdz\n"
        "E: DEVTYPE=disk\n"
        "E: MAJOR=65\n"
        "E: MINOR=144\n"
        "E: SUBSYSTEM=block\n"
        "E: ID_BUS=usb\n"
        "E: ID_FS_TYPE=exfat\n"
        "E: ID_FS_USAGE=filesystem\n"
        "E: ID_FS_LABEL=TRAVEL\n"
        "E: ID_MODEL=Pocket_Drive\n"
        "A: removable=1\n"
        "A: size=62521344\n"
        "\n"
        "P: /devices/pci0000:00/0000:00:1d.0/usb9/9-7\n"
        "E: DEVTYPE=usb_device\n"
        "E: SUBSYSTEM=usb\n";
}

KaldoTest::LinuxTestbed *testbed = nullptr;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_uevent: %s\n", what);
    std::exit(1);
}

void BM_Uevent_Floor_Libudev(benchmark::State &state)
{
    struct udev *udev = udev_new();
    struct udev_monitor *monitor = udev_monitor_new_from_netlink(udev, "udev");
    if (!monitor || udev_monitor_enable_receiving(monitor) < 0) {
        fail("libudev's monitor does not start");
    }
    pollfd socket{udev_monitor_get_fd(monitor), POLLIN, 0};
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        testbed->uevent(stick, "add");
        if (poll(&socket, 1, 5000) != 1) {
            fail("libudev's monitor receives nothing");
        }
        struct udev_device *device = udev_monitor_receive_device(monitor);
        const qint64 elapsed = timer.nsecsElapsed();
        if (!device) {
            fail("libudev's monitor receives no device");
        }
        udev_device_unref(device);
        state.SetIterationTime(elapsed / 1e9);
    }
    udev_monitor_unref(monitor);
    udev_unref(udev);
}

// Runs the event loop until the notifier says @p signal, at most 5 s.
template<typename Signal>
qint64 untilNotified(Signal signal, const std::function<void()> &send)
{
    QEventLoop loop;
    QElapsedTimer timer;
    qint64 elapsed = -1;
    const QMetaObject::Connection connection = QObject::connect(Kaldo::DeviceNotifier::instance(), signal, &loop, [&](const QString &udi) {
        if (udi.endsWith(QLatin1String("/sdz"))) {
            elapsed = timer.nsecsElapsed();
            loop.quit();
        }
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    timer.start();
    send();
    if (elapsed < 0) {
        loop.exec();
    }
    QObject::disconnect(connection);
    if (elapsed < 0) {
        fail("the notifier says nothing of the stick");
    }
    return elapsed;
}

void BM_Uevent_DeviceAdded(benchmark::State &state)
{
    // The backend starts and knows the stick.
    if (Kaldo::Device::allDevices().isEmpty()) {
        fail("the backend lists nothing");
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The process's shared view of the machine has a monitor of its own,
        // which takes its events only when a thread's manager starts: one does,
        // before the test bed's queue is full.
        std::unique_ptr<QThread> drain(QThread::create([] { Kaldo::Device::allDevices(); }));
        drain->start();
        drain->wait();
        untilNotified(&Kaldo::DeviceNotifier::deviceRemoved, [] { testbed->uevent(stick, "remove"); });
        state.ResumeTiming();
        state.SetIterationTime(untilNotified(&Kaldo::DeviceNotifier::deviceAdded, [] { testbed->uevent(stick, "add"); }) / 1e9);
    }
}
}

int main(int argc, char **argv)
{
    KaldoBench::runUnderUmockdev(argv);
    QCoreApplication app(argc, argv);
    KaldoBench::useLinuxBackendAlone();

    KaldoBench::Bed bed(20);
    testbed = &bed.testbed();
    if (!testbed->loadText(stickDevices())) {
        fail("the stick does not load");
    }

    benchmark::RegisterBenchmark("BM_Uevent_Floor_Libudev", BM_Uevent_Floor_Libudev)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Uevent_DeviceAdded", BM_Uevent_DeviceAdded)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
