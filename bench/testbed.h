#ifndef KALDO_BENCH_TESTBED_H
#define KALDO_BENCH_TESTBED_H

// A generated machine as a umockdev test bed, for the benchmarks of the
// Linux backend; they run under umockdev's preload library.

#include "benchmachine.h"
#include "testbedgenerator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <umockdev.h>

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

/** The generated machine of @p devices devices as the test bed; one at a time, since umockdev's preload follows the newest. */
class Bed
{
public:
    explicit Bed(int devices)
        : m_testbed(umockdev_testbed_new())
    {
        const Testbed testbed = generateTestbed(devices, benchSeed);
        GError *error = nullptr;
        if (!umockdev_testbed_add_from_string(m_testbed, testbed.devices.constData(), &error)) {
            std::fprintf(stderr, "%s: the test bed does not load: %s\n", qPrintable(QCoreApplication::applicationName()), error ? error->message : "");
            std::exit(1);
        }
        gchar *root = umockdev_testbed_get_root_dir(m_testbed);
        const QString proc = QString::fromUtf8(root) + QStringLiteral("/proc");
        g_free(root);
        QDir().mkpath(proc + QStringLiteral("/self"));
        write(proc + QStringLiteral("/self/mountinfo"), testbed.mountinfo);
        write(proc + QStringLiteral("/cpuinfo"), testbed.cpuinfo);
        m_devices = testbed.deviceCount;
    }

    ~Bed()
    {
        g_object_unref(m_testbed);
    }

    Bed(const Bed &) = delete;
    Bed &operator=(const Bed &) = delete;

    int devices() const
    {
        return m_devices;
    }

private:
    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(path));
            std::exit(1);
        }
    }

    UMockdevTestbed *m_testbed;
    int m_devices = 0;
};
}

#endif
