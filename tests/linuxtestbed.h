// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_LINUXTESTBED_H
#define KALDO_TESTS_LINUXTESTBED_H

// A umockdev test bed for the Linux backend: sysfs, udev's devices and the
// files of /proc that the backend reads, all made by the test, none of the
// machine's own. The test program runs with umockdev's preload library
// (CTest sets it); a test bed is made before the thread that is to see it
// first uses the library.
//
// The test bed's uevent socket holds only a few messages (the kernel's
// default queue of ten datagrams): a test sends a few at a time and lets
// the backend take them.

#include <umockdev.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSemaphore>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <functional>
#include <thread>

namespace KaldoTest
{
/**
 * A file of the fixture machine of the Linux backend's tests
 * (tests/devices/backends/linux/data): "machine.umockdev", "mountinfo",
 * "cpuinfo"; empty when it cannot be read.
 */
inline QByteArray linuxFixture(const char *name)
{
    QFile file(QStringLiteral(KALDO_LINUX_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The sysfs path (below /sys) of the USB stick of stickDevices(). */
inline QString stickSyspath()
{
    return QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-5/1-5:1.0/host3/target3:0:0/3:0:0:0/block/sdc");
}

/**
 * A USB stick that is not in the fixture machine, with a file system on the
 * whole disk, and its parent, for LinuxTestbed::loadText(): plugging it in
 * sends their "add" uevents.
 */
inline QByteArray stickDevices()
{
    return "P: " + stickSyspath().toUtf8() + "\n"
           "N: sdc\nE: DEVNAME=/dev/sdc\nE: DEVTYPE=disk\nE: MAJOR=8\nE: MINOR=32\nE: SUBSYSTEM=block\nE: ID_BUS=usb\n"
           "E: ID_FS_TYPE=exfat\nE: ID_FS_USAGE=filesystem\nE: ID_FS_LABEL=TRAVEL\nA: removable=1\nA: size=62521344\n\n"
           "P: /devices/pci0000:00/0000:00:14.0/usb1/1-5\nE: DEVTYPE=usb_device\nE: SUBSYSTEM=usb\n";
}

class LinuxTestbed
{
public:
    LinuxTestbed()
        : m_testbed(umockdev_testbed_new())
    {
        // Empty, so that nothing of the machine's own shows through.
        setProcFile("cpuinfo", QByteArray());
        setProcFile("self/mountinfo", QByteArray());
    }

    ~LinuxTestbed()
    {
        g_object_unref(m_testbed);
    }

    LinuxTestbed(const LinuxTestbed &) = delete;
    LinuxTestbed &operator=(const LinuxTestbed &) = delete;

    QString root() const
    {
        gchar *dir = umockdev_testbed_get_root_dir(m_testbed);
        const QString path = QString::fromUtf8(dir);
        g_free(dir);
        return path;
    }

    /** Adds the devices of a .umockdev file; each sends its "add" uevent. */
    bool load(const QString &file)
    {
        GError *error = nullptr;
        const bool loaded = umockdev_testbed_add_from_file(m_testbed, QFile::encodeName(file).constData(), &error);
        if (error) {
            qWarning("umockdev: %s", error->message);
            g_error_free(error);
        }
        return loaded;
    }

    /** The fixture machine: its devices, its mount table and its /proc/cpuinfo. */
    bool loadFixtureMachine()
    {
        setProcFile("cpuinfo", linuxFixture("cpuinfo"));
        setMounts(linuxFixture("mountinfo"));
        return load(QStringLiteral(KALDO_LINUX_TEST_DATA "/machine.umockdev"));
    }

    bool loadText(const QByteArray &text)
    {
        GError *error = nullptr;
        const bool loaded = umockdev_testbed_add_from_string(m_testbed, text.constData(), &error);
        if (error) {
            qWarning("umockdev: %s", error->message);
            g_error_free(error);
        }
        return loaded;
    }

    /**
     * Writes a file below the test bed's /proc ("cpuinfo", "self/mountinfo")
     * at once, as the kernel's files change: a reader never sees it half
     * written.
     */
    void setProcFile(const char *relative, const QByteArray &content)
    {
        const QString path = root() + QStringLiteral("/proc/") + QLatin1String(relative);
        QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(content);
            file.commit();
        }
    }

    void setMounts(const QByteArray &mountinfo)
    {
        setProcFile("self/mountinfo", mountinfo);
    }

    void uevent(const QString &syspath, const char *action)
    {
        umockdev_testbed_uevent(m_testbed, syspath.toUtf8().constData(), action);
    }

    void setProperty(const QString &syspath, const char *key, const char *value)
    {
        umockdev_testbed_set_property(m_testbed, syspath.toUtf8().constData(), key, value);
    }

    void setAttribute(const QString &syspath, const char *name, const char *value)
    {
        umockdev_testbed_set_attribute(m_testbed, syspath.toUtf8().constData(), name, value);
    }

    /** Sends "remove", then takes the device and everything below it out of sysfs. */
    void remove(const QString &syspath)
    {
        uevent(syspath, "remove");
        umockdev_testbed_remove_device(m_testbed, syspath.toUtf8().constData());
    }

private:
    UMockdevTestbed *m_testbed;
};

/**
 * Starts @p body in a thread of its own, which gets a device manager of
 * its own and an event dispatcher for its notifiers and the tests' waits.
 * The thread is the C++ library's, to be joined: ThreadSanitizer then sees
 * that the thread's work, its device manager's end included, comes before
 * what follows, which it cannot see of QThread::wait() inside Qt.
 */
inline std::thread startThread(const std::function<void()> &body)
{
    return std::thread([body] {
        // An event loop gives the thread an event dispatcher of Qt's, before the library's first use.
        { QEventLoop dispatcher; }
        body();
    });
}

/** Runs @p body in a thread of its own (see startThread()) and waits for it. */
inline void inThread(const std::function<void()> &body)
{
    startThread(body).join();
}
}

#endif
