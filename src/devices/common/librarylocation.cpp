// SPDX-License-Identifier: MIT
#include "librarylocation_p.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace Kaldo
{
static QString findLibraryDirectory()
{
#if defined(Q_OS_UNIX)
    // The loader knows which of its objects holds a given address: this
    // function's own is in the library.
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&findLibraryDirectory), &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0') {
        const QFileInfo file(QFile::decodeName(info.dli_fname));
        const QString canonical = file.canonicalPath();
        return canonical.isEmpty() ? file.absolutePath() : canonical;
    }
#endif
    return QString();
}

QString libraryDirectory()
{
    // The library does not move while it is loaded.
    static const QString directory = findLibraryDirectory();
    return directory;
}
}
