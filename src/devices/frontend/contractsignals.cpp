// SPDX-License-Identifier: MIT
#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/camera.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include "backendloader_p.h"
#include "contractsignals_p.h"

#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <cstring>
#include <mutex>

namespace Kaldo
{
const QVector<InterfaceContract> &interfaceContracts()
{
    static const QVector<InterfaceContract> contracts = {
#define KALDO_CONTRACT_ROW(Name, value, identifier, ...) {DeviceInterface::Name, identifier, &Kaldo::Name::staticMetaObject},
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_CONTRACT_ROW)
#undef KALDO_CONTRACT_ROW
    };
    return contracts;
}

namespace
{
// Signals of public classes that are no part of a contract: a backend may
// declare them, and is not told when it does not.
bool isOptional(const QMetaMethod &method)
{
    return method.enclosingMetaObject() == &OpticalDrive::staticMetaObject && method.methodSignature() == "ejectRequested(QString)";
}

// Calls @p visit(index, method) for each signal of @p publicClass from the
// method index @p from on, in the order of their indexes. A signal declared
// with default arguments counts once, with all of them.
template<class Visit>
void forEachSignal(const QMetaObject *publicClass, int from, Visit &&visit)
{
    for (int index = from; index < publicClass->methodCount(); ++index) {
        const QMetaMethod method = publicClass->method(index);
        if (method.methodType() == QMetaMethod::Signal && !(method.attributes() & QMetaMethod::Cloned)) {
            visit(index, method);
        }
    }
}
}

QStringList missingContractSignals(const QObject *backendObject)
{
    QStringList lines;
    if (!backendObject) {
        return lines;
    }
    const QMetaObject *backendClass = backendObject->metaObject();
    for (const InterfaceContract &contract : interfaceContracts()) {
        if (!const_cast<QObject *>(backendObject)->qt_metacast(contract.identifier)) {
            continue;
        }
        // The signals of the public class and of those it extends.
        forEachSignal(contract.publicClass, DeviceInterface::staticMetaObject.methodCount(), [&](int, const QMetaMethod &method) {
            if (isOptional(method) || backendClass->indexOfSignal(method.methodSignature().constData()) >= 0) {
                return;
            }
            // Named after the public class that declares it: a signal of an
            // extended contract is the same for every contract that extends it.
            const char *publicName = method.enclosingMetaObject()->className();
            const QString line = QStringLiteral("the backend class %1 does not declare the signal %2 of the contract Kaldo::Ifaces::%3")
                                     .arg(QLatin1String(backendClass->className()), QLatin1String(method.methodSignature()),
                                          QLatin1String(publicName + std::strlen("Kaldo::")));
            if (!lines.contains(line)) {
                lines.append(line);
            }
        });
    }
    return lines;
}

void checkBackendClass(const QObject *backendObject)
{
    // Per thread, without a lock: this is on the path of every interface
    // object made.
    static thread_local QSet<const QMetaObject *> checked;
    if (!backendObject) {
        return;
    }
    const QMetaObject *backendClass = backendObject->metaObject();
    if (checked.contains(backendClass)) {
        return;
    }
    checked.insert(backendClass);
    const QStringList lines = missingContractSignals(backendObject);
    if (lines.isEmpty()) {
        return;
    }
    static std::mutex mutex;
    static QSet<QString> reported;
    for (const QString &line : lines) {
        bool first = false;
        {
            const std::lock_guard<std::mutex> locker(mutex);
            first = !reported.contains(line);
            reported.insert(line);
        }
        if (first) {
            qCWarning(KALDO_BACKENDS_LOG).noquote() << QStringLiteral("Kaldo: %1, so applications never receive it").arg(line);
        }
    }
}

void forwardContractSignals(QObject *backendObject, DeviceInterface *iface, const QMetaObject *publicClass)
{
    if (!backendObject) {
        return;
    }
    // Absolute method indexes of a backend signal and of the public one.
    using Pairs = QVector<QPair<int, int>>;
    using Classes = QPair<const QMetaObject *, const QMetaObject *>;
    static thread_local QHash<Classes, Pairs> resolved;

    const Classes classes(backendObject->metaObject(), publicClass);
    auto it = resolved.find(classes);
    if (it == resolved.end()) {
        Pairs pairs;
        forEachSignal(publicClass, publicClass->methodOffset(), [&](int index, const QMetaMethod &method) {
            const int backendIndex = classes.first->indexOfSignal(method.methodSignature().constData());
            if (backendIndex >= 0) {
                pairs.append(qMakePair(backendIndex, index));
            }
        });
        it = resolved.insert(classes, pairs);
    }
    for (const QPair<int, int> &pair : qAsConst(*it)) {
        QMetaObject::connect(backendObject, pair.first, iface, pair.second);
    }
}
}
