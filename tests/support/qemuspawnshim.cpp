// SPDX-License-Identifier: MIT
// Preloaded into the tests when they run under qemu's user-mode emulation.
//
// The host kernel offers pidfds, so Qt's QProcess starts children with
// clone(CLONE_PIDFD), which the emulator refuses: no test could start a
// program. Qt probes for pidfds with waitid(P_PIDFD, ...) first; failing that
// probe makes it start children with plain fork() instead.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/syscall.h>

namespace
{
const long pidfdIdType = 3; // P_PIDFD
}

extern "C" long syscall(long number, ...)
{
    va_list arguments;
    va_start(arguments, number);
    long a[6];
    for (long &argument : a) {
        argument = va_arg(arguments, long);
    }
    va_end(arguments);

    if (number == SYS_waitid && a[0] == pidfdIdType) {
        errno = ENOSYS;
        return -1;
    }
    using Syscall = long (*)(long, ...);
    static const Syscall next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
