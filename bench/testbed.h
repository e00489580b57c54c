// SPDX-License-Identifier: MIT
#ifndef KALDO_BENCH_TESTBED_H
#define KALDO_BENCH_TESTBED_H

// A generated machine as a umockdev test bed, for the benchmarks of the
// Linux backend; they run under umockdev's preload library.

#include "benchmachine.h"
#include "linuxtestbed.h"
#include "testbedgenerator.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace KaldoBench
{
/**
 * Starts the program once more under umockdev's preload library when it
 * was started without it (as main() begins); returns only when it runs under it.
 */
inline void runUnderUmockdev(char **argv)
{
    const QByteArray preload = qgetenv("LD_PRELOAD");
    if (!preload.contains("libumockdev-preload")) {
        qputenv("LD_PRELOAD", preload.isEmpty() ? QByteArray(KALDO_UMOCKDEV_PRELOAD) : QByteArray(KALDO_UMOCKDEV_PRELOAD ":") + preload);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "%s: cannot start itself with umockdev's preload library\n", argv[0]);
        std::exit(1);
    }
}

/**
 * The Linux backend alone, on the test bed's devices, and never the
 * machine's own system bus (whose UPower would add its batteries): no bus at
 * all, until the program starts one of its own. Before the library's first use.
 */
inline void useLinuxBackendAlone()
{
    qputenv("KALDO_BACKENDS", "linux");
    qputenv("KALDO_FAKEHW", "");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kaldo-bench-no-bus");
}

/** The generated machine of @p devices devices as the test bed; one at a time, since umockdev's preload follows the newest. */
class Bed
{
public:
    explicit Bed(int devices)
    {
        const Testbed testbed = generateTestbed(devices, benchSeed);
        if (!m_testbed.loadText(testbed.devices)) {
            std::fprintf(stderr, "%s: the test bed does not load\n", qPrintable(QCoreApplication::applicationName()));
            std::exit(1);
        }
        m_testbed.setMounts(testbed.mountinfo);
        m_testbed.setProcFile("cpuinfo", testbed.cpuinfo);
        m_devices = testbed.deviceCount;
    }

    int devices() const
    {
        return m_devices;
    }

    KaldoTest::LinuxTestbed &testbed()
    {
        return m_testbed;
    }

private:
    KaldoTest::LinuxTestbed m_testbed;
    int m_devices = 0;
};
}

#endif
