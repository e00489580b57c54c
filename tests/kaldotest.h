// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_KALDOTEST_H
#define KALDO_TESTS_KALDOTEST_H

// Helpers shared by the tests: reaching the fake backend of the calling
// thread, and running code against a machine description of its own.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/device.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include "deviceinterface_p.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QtGlobal>

#include <utility>

namespace KaldoTest
{
/**
 * Of two values, the one for the Qt this is built with: a table whose row
 * holds what the Qt 5 and the Qt 6 parser say (their own wording and their
 * counts of lines and columns) names both in the one row.
 */
template<class Value>
Value byQt(const Value &qt5, const Value &qt6)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    Q_UNUSED(qt6)
    return qt5;
#else
    Q_UNUSED(qt5)
    return qt6;
#endif
}

inline const char *byQt(const char *qt5, const char *qt6)
{
    return byQt<const char *>(qt5, qt6);
}

inline QString testData(const char *name)
{
    return QStringLiteral(KALDO_TEST_DATA "/") + QLatin1String(name);
}

inline QString exampleMachine(const char *name)
{
    return QStringLiteral(KALDO_EXAMPLES_DIR "/machines/") + QLatin1String(name);
}

/**
 * The command line that runs @p program, a program of this build, with
 * @p arguments: through the emulator when the build is for another machine,
 * as another program (kaldo-hardware replay) must start it.
 */
inline QStringList programCommand(const QString &program, const QStringList &arguments = QStringList())
{
    const QString emulator = QStringLiteral(KALDO_TEST_EMULATOR);
    return (emulator.isEmpty() ? QStringList() : emulator.split(QLatin1Char(' '), Qt::SkipEmptyParts)) + QStringList(program) + arguments;
}

/**
 * Starts @p program, a program of this build, in @p process: directly, or
 * through the emulator when the build is for another machine.
 */
inline void startProgram(QProcess &process, const QString &program, const QStringList &arguments = QStringList())
{
    const QString emulator = QStringLiteral(KALDO_TEST_EMULATOR);
    if (emulator.isEmpty()) {
        process.start(program, arguments);
    } else {
        process.start(emulator, QStringList(program) + arguments);
    }
}

// A property of a public interface object as text: enumerations and flags by their keys.
inline QString propertyText(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    if (!property.isValid()) {
        return QStringLiteral("<no property %1>").arg(QLatin1String(name));
    }
    const QVariant value = property.read(object);
    if (property.isEnumType()) {
        const QMetaEnum enumeration = property.enumerator();
        const int number = *static_cast<const int *>(value.constData());
        return QString::fromLatin1(enumeration.isFlag() ? enumeration.valueToKeys(number) : enumeration.valueToKey(number));
    }
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QStringList numbers;
        for (int number : value.value<QList<int>>()) {
            numbers.append(QString::number(number));
        }
        return numbers.join(QLatin1Char(','));
    }
    if (value.userType() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

/** Every interface type, in the order of the enumeration: each enumerator but Unknown and Last. */
inline QList<Kaldo::DeviceInterface::Type> interfaceTypes()
{
    QList<Kaldo::DeviceInterface::Type> types;
    const QMetaEnum enumerator = QMetaEnum::fromType<Kaldo::DeviceInterface::Type>();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        const auto type = Kaldo::DeviceInterface::Type(enumerator.value(i));
        if (type != Kaldo::DeviceInterface::Unknown && type != Kaldo::DeviceInterface::Last) {
            types.append(type);
        }
    }
    return types;
}

/** The UDIs of @p devices, in their order. */
inline QStringList udis(const QList<Kaldo::Device> &devices)
{
    QStringList list;
    for (const Kaldo::Device &device : devices) {
        list.append(device.udi());
    }
    return list;
}

/** The calling thread's backends, as a test harness reaches them. */
inline QList<QObject *> backends()
{
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
    return base->backends();
}

/**
 * Appends @p backend, a backend manager that the test made, to the calling
 * thread's backends, as the manager's own loading appends one: the manager
 * owns it from then on, and hears its two hot-plug signals.
 */
inline bool addBackend(QObject *backend)
{
    Kaldo::DeviceNotifier *notifier = Kaldo::DeviceNotifier::instance();
    auto *base = static_cast<Kaldo::ManagerBasePrivate *>(notifier->qt_metacast("ManagerBasePrivate"));
    // A pointer to the protected member, formed through a derived class.
    struct Access : Kaldo::ManagerBasePrivate {
        static QList<QObject *> Kaldo::ManagerBasePrivate::*backends()
        {
            return &Access::m_backends;
        }
    };
    (base->*Access::backends()).append(backend);
    return QObject::connect(backend, SIGNAL(deviceAdded(QString)), notifier, SLOT(_k_deviceAdded(QString)))
        && QObject::connect(backend, SIGNAL(deviceRemoved(QString)), notifier, SLOT(_k_deviceRemoved(QString)));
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
 * The backend object behind a public interface object, as the frontend
 * forwards to it; null once it is gone. Deleting it leaves the public object
 * without a backend.
 */
inline QObject *backendObject(const Kaldo::DeviceInterface *iface)
{
    // A pointer to the protected member, formed through a derived class.
    struct Access : Kaldo::DeviceInterface {
        static Kaldo::DeviceInterfacePrivate *Kaldo::DeviceInterface::*member()
        {
            return &Access::d_ptr;
        }
    };
    return (iface->*Access::member())->backendObject();
}

/**
 * Takes the warnings written on the main thread while it lives, instead of
 * letting them through to the test log: a test compares warnings() with the
 * warnings it expects (often none). Other messages pass on.
 */
class WarningCollector
{
public:
    WarningCollector()
        : m_outer(s_current)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(collect);
    }
    ~WarningCollector()
    {
        qInstallMessageHandler(m_previous);
        s_current = m_outer;
    }
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    QStringList warnings() const
    {
        return m_warnings;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg) {
            s_current->m_warnings.append(message);
        } else {
            s_current->m_previous(type, context, message);
        }
    }

    inline static WarningCollector *s_current = nullptr;
    WarningCollector *m_outer;
    QtMessageHandler m_previous;
    QStringList m_warnings;
};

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
}

#endif
