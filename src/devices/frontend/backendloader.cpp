// SPDX-License-Identifier: MIT
#include "backendloader_p.h"
#include "builtinbackends_p.h"
#include "librarylocation_p.h"

#include <Kaldo/ifaces/backendfactory.h>
#include <Kaldo/ifaces/devicemanager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPluginLoader>
#include <QtCore/QSet>

#include <mutex>

// Enabled at every level, as the default category is.
Q_LOGGING_CATEGORY(KALDO_BACKENDS_LOG, "kaldo.backends")

namespace Kaldo
{
namespace
{
const char factoryIid[] = "org.zorv.Kaldo.Ifaces.BackendFactory/0.1";

// The names asked for, in order, each once; "platform" stands for the build's own real backend.
QStringList requestedNames()
{
    // Set but empty asks for no backend, whatever the build's default.
    const QString text = qEnvironmentVariableIsSet("KALDO_BACKENDS") ? QString::fromLocal8Bit(qgetenv("KALDO_BACKENDS").constData())
                                                                      : QStringLiteral(KALDO_DEFAULT_BACKENDS);
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','))) {
        QString name = part.trimmed();
        if (name == QLatin1String("platform") && !QStringLiteral(KALDO_PLATFORM_BACKEND).isEmpty()) {
            name = QStringLiteral(KALDO_PLATFORM_BACKEND);
        }
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    return names;
}

/**
 * The backend plug-ins of the process, found once and kept loaded. Every
 * thread's device manager asks here when it starts, so it is locked; the
 * managers it helps to make are the thread's own.
 */
class BackendRegistry
{
public:
    // Deleting a loader does not unload its plug-in.
    ~BackendRegistry()
    {
        qDeleteAll(m_loaders);
    }

    // The factory of @p name, null when there is none (with the reason in @p reason).
    Ifaces::BackendFactory *factory(const QString &name, QString *reason)
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (!m_scanned) {
            scan();
        }
        QPluginLoader *loader = m_loaders.value(name);
        if (!loader) {
            *reason = QStringLiteral("no plug-in of that name in %1").arg(searchPath().join(QLatin1Char(':')));
            return nullptr;
        }
        auto *factory = qobject_cast<Ifaces::BackendFactory *>(loader->instance());
        if (!factory) {
            *reason = loader->errorString();
        }
        return factory;
    }

    // The names of the plug-ins found, in order.
    QStringList names()
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (!m_scanned) {
            scan();
        }
        QStringList result = m_loaders.keys();
        result.sort();
        return result;
    }

    // True the first time @p name is to be warned about in this process.
    bool firstWarning(const QString &name)
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (m_warned.contains(name)) {
            return false;
        }
        m_warned.insert(name);
        return true;
    }

private:
    // kaldo/backends (kaldo6/backends for Qt 6) beside the library first,
    // then below each directory of Qt's plug-in path.
    static QStringList searchPath()
    {
        QStringList directories;
        const QString library = libraryDirectory();
        if (!library.isEmpty()) {
            directories.append(library + QStringLiteral("/" KALDO_BACKEND_PLUGIN_DIR));
        }
        for (const QString &directory : QCoreApplication::libraryPaths()) {
            directories.append(directory + QStringLiteral("/" KALDO_BACKEND_PLUGIN_DIR));
        }
        directories.removeDuplicates();
        return directories;
    }

    // Reads the metadata of every plug-in of the search path (without
    // loading any); the first plug-in of a name is the one used.
    void scan()
    {
        m_scanned = true;
        for (const QString &directory : searchPath()) {
            const QDir dir(directory);
            for (const QString &entry : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
                const QString file = dir.absoluteFilePath(entry);
                if (!QLibrary::isLibrary(file)) {
                    continue;
                }
                auto *loader = new QPluginLoader(file);
                const QJsonObject metaData = loader->metaData();
                const QString name = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("name")).toString();
                if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(factoryIid) || name.isEmpty() || m_loaders.contains(name)) {
                    delete loader;
                    continue;
                }
                m_loaders.insert(name, loader);
            }
        }
    }

    // A mutex of the C++ library: the thread checkers see its locking.
    std::mutex m_mutex;
    bool m_scanned = false;
    // Never unloaded: the managers of every thread run the plug-ins' code
    // until the process ends.
    QHash<QString, QPluginLoader *> m_loaders;
    QSet<QString> m_warned;
};

Q_GLOBAL_STATIC(BackendRegistry, backendRegistry)

void warnOnce(const QString &name, const QString &message)
{
    if (backendRegistry()->firstWarning(name)) {
        qCWarning(KALDO_BACKENDS_LOG).noquote() << message;
    }
}

// A new manager of @p factory's backend; null when it makes none, or
// something that is not one.
QObject *managerOf(Ifaces::BackendFactory *factory)
{
    QObject *backend = factory->createManager();
    if (!qobject_cast<Ifaces::DeviceManager *>(backend)) {
        delete backend;
        return nullptr;
    }
    return backend;
}
}

QStringList availableBackendNames()
{
    QStringList names = backendRegistry()->names();
    if (!QStringLiteral(KALDO_PLATFORM_BACKEND).isEmpty() && names.contains(QStringLiteral(KALDO_PLATFORM_BACKEND))) {
        names.append(QStringLiteral("platform"));
    }
    return names;
}

QList<QObject *> loadBackendManagers()
{
    QList<QObject *> backends;
    // Built in: asked in every thread, each deciding for itself.
    for (Ifaces::BackendFactory *factory : builtInBackends()) {
        if (QObject *backend = managerOf(factory)) {
            backends.append(backend);
        }
    }
    for (const QString &name : requestedNames()) {
        QString reason;
        Ifaces::BackendFactory *factory = backendRegistry()->factory(name, &reason);
        if (!factory) {
            warnOnce(name, QStringLiteral("Kaldo: backend \"%1\" of KALDO_BACKENDS skipped: %2").arg(name, reason));
            continue;
        }
        QObject *backend = managerOf(factory);
        if (!backend) {
            warnOnce(name, QStringLiteral("Kaldo: backend \"%1\" of KALDO_BACKENDS skipped: it made no device manager").arg(name));
            continue;
        }
        backends.append(backend);
    }
    return backends;
}
}
