// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXLOGGING_H
#define KALDO_BACKENDS_LINUX_LINUXLOGGING_H

#include <QtCore/QLoggingCategory>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** The Linux backend's messages ("kaldo.linux"), enabled at every level as the default category is. */
Q_DECLARE_LOGGING_CATEGORY(KALDO_LINUX)
}
}
}

#endif
