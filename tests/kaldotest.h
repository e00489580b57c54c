#ifndef KALDO_TESTS_KALDOTEST_H
#define KALDO_TESTS_KALDOTEST_H

// Helpers shared by the tests: reaching the fake backend of the calling
// thread, and running code against a machine description of its own.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QtGlobal>

#include <utility>

namespace KaldoTest
{
inline QString testData(const char *name)
{
    return QStringLiteral(KALDO_TEST_DATA "/") + QLatin1String(name);
}

inline QString exampleMachine(const char *name)
{
    return QStringLiteral(KALDO_EXAMPLES_DIR "/machines/") + QLatin1String(name);
}

/** The calling thread's backends, as a test harness reaches them. */
inline QList<QObject *> backends()
{
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
    return base->backends();
}

/** The calling thread's fake manager; null without a machine description. */
inline Kaldo::Backends::Fake::FakeManager *fakeManager()
{
    const QList<QObject *> all = backends();
    return all.isEmpty() ? nullptr : qobject_cast<Kaldo::Backends::Fake::FakeManager *>(all.first());
}

/** The fake manager's own device object for @p udi. */
inline Kaldo::Backends::Fake::FakeDevice *fakeDevice(const QString &udi)
{
    Kaldo::Backends::Fake::FakeManager *manager = fakeManager();
    return manager ? manager->deviceByUdi(udi) : nullptr;
}

/**
 * Runs @p fn on a new thread whose device manager reads @p machineFile (an
 * empty path: no backend), and waits for it. Each thread has a manager of its
 * own, so this is how one test executable meets several machines.
 */
template<class Fn>
void runWithMachine(const QString &machineFile, Fn &&fn)
{
    const QByteArray previous = qgetenv("KALDO_FAKEHW");
    qputenv("KALDO_FAKEHW", machineFile.toLocal8Bit());
    QThread *thread = QThread::create(std::forward<Fn>(fn));
    thread->start();
    thread->wait();
    delete thread;
    qputenv("KALDO_FAKEHW", previous);
}

/** "type name" of every property that @p metaObject declares itself, in declaration order. */
inline QStringList ownProperties(const QMetaObject *metaObject)
{
    QStringList list;
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        list.append(QLatin1String(property.typeName()) + QLatin1Char(' ') + QLatin1String(property.name()));
    }
    return list;
}

/**
 * The normalized signatures of the methods of @p kind and @p access that
 * @p metaObject declares itself, in declaration order.
 */
inline QStringList ownMethods(const QMetaObject *metaObject, QMetaMethod::MethodType kind, QMetaMethod::Access access = QMetaMethod::Public)
{
    QStringList list;
    for (int i = metaObject->methodOffset(); i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == kind && method.access() == access) {
            list.append(QString::fromLatin1(method.methodSignature()));
        }
    }
    return list;
}
}

#endif
