// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_MOUNTWATCH_H
#define KALDO_BACKENDS_LINUX_MOUNTWATCH_H

struct libmnt_monitor;

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * Tells when the mount table changes, through a file descriptor to watch
 * and a check that never waits. The kernel's table is watched with
 * libmount's monitor; a table that is a plain file (as in a test bed),
 * which that monitor cannot watch, with inotify on its directory.
 */
class MountWatch
{
public:
    MountWatch();
    ~MountWatch();
    MountWatch(const MountWatch &) = delete;
    MountWatch &operator=(const MountWatch &) = delete;

    /** The descriptor that turns readable on a change; -1 when the table cannot be watched. */
    int fd() const;
    /** Whether the table changed since the last call; consumes what is pending, without waiting. */
    bool takeChanges();

private:
    libmnt_monitor *m_monitor = nullptr;
    int m_inotify = -1;
};
}
}
}

#endif
