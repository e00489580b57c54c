// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXBACKENDFACTORY_H
#define KALDO_BACKENDS_LINUX_LINUXBACKENDFACTORY_H

#include <Kaldo/ifaces/backendfactory.h>

#include <QtCore/QObject>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/** The Linux backend plug-in: a LinuxManager for every thread that asks. */
class LinuxBackendFactory : public QObject, public Kaldo::Ifaces::BackendFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zorv.Kaldo.Ifaces.BackendFactory/0.1" FILE "linux.json")
    Q_INTERFACES(Kaldo::Ifaces::BackendFactory)

public:
    QObject *createManager() override;
};
}
}
}

#endif
