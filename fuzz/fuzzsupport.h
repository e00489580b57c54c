// SPDX-License-Identifier: MIT
#ifndef KALDO_FUZZ_FUZZSUPPORT_H
#define KALDO_FUZZ_FUZZSUPPORT_H

// What the fuzzers share: a check that stops the run, a message handler that
// lets through only the messages the library is meant to write, and a walk
// over an object's meta-object that reads every property and calls every
// public method, so that capabilities added later are covered as they come.

#include "qtcompat_p.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QMetaType>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

// An invariant of the library that does not hold: the fuzzer reports it as a crash.
#define KALDO_FUZZ_CHECK(condition)                                                                                                                  \
    do {                                                                                                                                             \
        if (!(condition)) {                                                                                                                          \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                                                      \
            std::abort();                                                                                                                            \
        }                                                                                                                                            \
    } while (false)

namespace KaldoFuzz
{
// The library writes warnings only when a machine description does not load,
// when the predicate parser meets bad text and when no storage access holds a
// path. Anything else (a failed connection by signature, a bad meta-call) is
// a fault of the library and stops the run.
inline void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    if (message.startsWith(QLatin1String("void Kaldo::Backends::Fake::FakeManager::parseMachineFile() "))
        || message.startsWith(QLatin1String("ERROR from kaldo predicate parser: "))
        || qstrcmp(context.category, "vx.kaldo.frontend.devicemanager") == 0) {
        return;
    }
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message));
    std::abort();
}

/**
 * Runs @p fn on a new thread and waits until the thread has ended: the
 * thread gets a device manager of its own, deleted when it ends. A joined
 * thread has ended completely; a QThread may still be tearing down its
 * thread data after wait(), and if the process exits then, that data is
 * reported as leaked.
 */
template<class Fn>
void runOnFreshThread(Fn &&fn)
{
    std::thread thread(std::forward<Fn>(fn));
    thread.join();
}

// Makes every conversion that a caller of the value might make.
inline void touch(const QVariant &value)
{
    (void)value.toString();
    (void)value.toStringList();
    (void)value.toMap();
    (void)value.toLongLong();
    (void)value.toDouble();
    (void)value.toBool();
}

/**
 * Calls @p method of @p object once for each text of @p texts: QString
 * parameters get the text, every other parameter a default value of its type.
 * Methods with a parameter type that the meta-type system cannot create are
 * left out.
 */
inline void invokeWithTexts(QObject *object, const QMetaMethod &method, const QStringList &texts)
{
    const int count = method.parameterCount();
    if (count > 10) {
        return;
    }
    const QList<QByteArray> typeNames = method.parameterTypes();
    for (int i = 0; i < count; ++i) {
        if (method.parameterType(i) == QMetaType::UnknownType) {
            return;
        }
    }
    for (const QString &text : texts) {
        // A QVariant parameter is passed as the variant itself; any other
        // type as the value held by a variant.
        QVariant values[10];
        QVariant variants[10];
        QGenericArgument arguments[10];
        for (int i = 0; i < count; ++i) {
            const int type = method.parameterType(i);
            void *data;
            if (type == QMetaType::QVariant) {
                variants[i] = text;
                data = &variants[i];
            } else {
                values[i] = type == QMetaType::QString ? QVariant(text) : Kaldo::Compat::variantOfType(type, nullptr);
                data = values[i].data();
            }
            arguments[i] = QGenericArgument(typeNames.at(i).constData(), data);
        }
        const int returnType = method.returnType();
        QVariant result;
        QGenericReturnArgument returnArgument;
        if (returnType == QMetaType::QVariant) {
            returnArgument = QGenericReturnArgument(method.typeName(), &result);
        } else if (returnType != QMetaType::Void && returnType != QMetaType::UnknownType) {
            result = Kaldo::Compat::variantOfType(returnType, nullptr);
            returnArgument = QGenericReturnArgument(method.typeName(), result.data());
        }
        const bool invoked = method.invoke(object, Qt::DirectConnection, returnArgument, arguments[0], arguments[1], arguments[2], arguments[3],
                                           arguments[4], arguments[5], arguments[6], arguments[7], arguments[8], arguments[9]);
        KALDO_FUZZ_CHECK(invoked);
        touch(result);
        if (count == 0) {
            return;
        }
    }
}

/** Reads every property of @p object and calls every public method that its class adds to QObject's. */
inline void exerciseObject(QObject *object, const QStringList &texts)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable()) {
            touch(property.read(object));
        }
    }
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Public && (method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot)) {
            invokeWithTexts(object, method, texts);
        }
    }
}
}

#endif
