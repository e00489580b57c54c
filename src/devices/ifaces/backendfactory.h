// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_BACKENDFACTORY_H
#define KALDO_IFACES_BACKENDFACTORY_H

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>

namespace Kaldo
{
namespace Ifaces
{
/**
 * The root object of a backend plug-in. The library loads the plug-in whose
 * metadata names the backend asked for in KALDO_BACKENDS, and asks it for
 * one backend manager in every thread that uses the library. (The fake
 * backend's factory is built into the library and asked first.)
 *
 * A plug-in declares itself with
 *
 *     Q_PLUGIN_METADATA(IID "org.zorv.Kaldo.Ifaces.BackendFactory/0.1" FILE "mybackend.json")
 *
 * where the file gives its name: {"name": "mybackend"}. It is looked for in
 * kaldo/backends/ beside the library's own file, then in kaldo/backends/ of
 * every directory of Qt's plug-in path.
 */
class KALDOCORE_EXPORT BackendFactory
{
public:
    virtual ~BackendFactory();

    /**
     * A new backend manager, implementing Ifaces::DeviceManager, that
     * belongs to the calling thread; null when the backend cannot work
     * there. The caller owns it. Called from any thread, once for each
     * thread's device manager.
     */
    virtual QObject *createManager() = 0;
};
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::BackendFactory, "org.zorv.Kaldo.Ifaces.BackendFactory/0.1")

#endif
