// SPDX-License-Identifier: MIT
#include "mountwatch.h"

#include "sources.h"

#include <QtCore/QByteArray>

#include <libmount.h>

#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Chooses between two ways of noticing mount table changes and hides the choice behind one
// descriptor and one check. The constructor tries libmount's monitor first and falls back to
// inotify; from then on a non-null m_monitor decides which of the two fd() and takeChanges() use.
// When neither could be set up, fd() returns -1 and takeChanges() returns false.
MountWatch::MountWatch()
{
    m_monitor = mnt_new_monitor();
    if (m_monitor && mnt_monitor_enable_kernel(m_monitor, 1) == 0 && mnt_monitor_get_fd(m_monitor) >= 0) {
        return;
    }
    mnt_unref_monitor(m_monitor);
    m_monitor = nullptr;

    // Its directory, not the file: a file replaced by renaming keeps being seen.
    QByteArray directory(mountTablePath());
    // "/proc/self/mountinfo" becomes "/proc/self"; takeChanges() compares event names with the
    // part cut off here.
    directory.truncate(directory.lastIndexOf('/'));
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0 && inotify_add_watch(m_inotify, directory.constData(), IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE) < 0) {
        close(m_inotify);
        m_inotify = -1;
    }
}

MountWatch::~MountWatch()
{
    mnt_unref_monitor(m_monitor);
    if (m_inotify >= 0) {
        close(m_inotify);
    }
}

int MountWatch::fd() const
{
    return m_monitor ? mnt_monitor_get_fd(m_monitor) : m_inotify;
}

bool MountWatch::takeChanges()
{
    bool changed = false;
    if (m_monitor) {
        // Returns 0 for a change, 1 when there is none, without waiting.
        while (mnt_monitor_next_change(m_monitor, nullptr, nullptr) == 0) {
            changed = true;
        }
        return changed;
    }
    if (m_inotify < 0) {
        return false;
    }
    const char *table = std::strrchr(mountTablePath(), '/') + 1;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(m_inotify, buffer, sizeof buffer);
        if (length <= 0) {
            break;
        }
        // One read can deliver several events, each a header followed by len bytes of name, so the
        // step is the sum of both. Other files of the directory raise events too and are passed
        // over.
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + offset);
            if (event->len > 0 && std::strcmp(event->name, table) == 0) {
                changed = true;
            }
            offset += ssize_t(sizeof(struct inotify_event) + event->len);
        }
    }
    return changed;
}
}
}
}
