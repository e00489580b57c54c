// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_MACHINEDESCRIPTION_P_H
#define KALDO_BACKENDS_FAKE_MACHINEDESCRIPTION_P_H

// The machine descriptions of the process: read from their files, shared by
// every reader that loads an unchanged file while another holds it, and the
// reason when a file yields no device. The fake managers of every thread
// load their devices through it, and kaldo-hardware opens and checks files
// with it. The table of shared descriptions is one per process: the library
// holds it and exports this class, so that the tool shares what it reads
// with the fake managers it makes. Part of the machine-description module;
// not installed.

#include "machinereader_p.h"

#include <Kaldo/deviceinterface.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * What a machine description file holds for the fake manager: the devices
 * of its device elements that set a property, in document order (a UDI
 * given again is there again, and replaces the earlier device when loaded),
 * or, when the file does not load, why not. Never changed once read, so the
 * managers of several threads build their devices from one, sharing its
 * property maps.
 *
 * A file is opened without waiting (opening a FIFO for reading waits for a
 * writer) and judged by what was opened, not by what the path named when
 * somebody looked at it: anything but a regular file is refused. No more
 * bytes are read than the file held when it was opened.
 */
class KALDOCORE_EXPORT MachineDescription
{
public:
    /** Why a file yields no device. */
    enum Fault {
        NoFault,
        NotFound, ///< nothing at the path
        Directory, ///< a directory
        NotRegularFile, ///< a FIFO, a socket, a device: no machine description, and it may never end
        Unreadable, ///< cannot be opened or read; errorString() is the system's reason
        TooLarge, ///< larger than fakeMaximumFileSize
        NotText, ///< does not parse, and holds NUL bytes outside a UTF-16 or UTF-32 text: most likely no text at all
        TooDeep, ///< elements nest deeper than fakeMaximumElementDepth
        NotWellFormed, ///< not well-formed XML; errorString() and errorPosition() are the parser's
    };

    /** One device: its UDI and its properties, every value a string. */
    using Device = QPair<QString, QMap<QString, QVariant>>;

    /** Something that happened to a device, which a manager watching the file passes on when it is new. */
    struct Event {
        enum Kind {
            Condition, ///< the device raised the condition @c name, for the reason @c text
            Done, ///< the action @c action ended with @c error and the errorData @c text
        };
        Kind kind = Condition;
        /** From 1, growing with every event of the device. */
        qint64 serial = 0;
        QString name;
        int action = 0; ///< a FakeAction
        Kaldo::ErrorType error = Kaldo::NoError;
        QString text;

        bool operator==(const Event &other) const
        {
            return kind == other.kind && serial == other.serial && name == other.name && action == other.action && error == other.error
                && text == other.text;
        }
    };

    /**
     * The state of a device's test surface, from the elements beside its
     * properties (machineformat_p.h): unlocked and not broken, with no
     * event, where it has none.
     */
    struct Surface {
        bool locked = false;
        QString lockReason;
        bool broken = false;
        /** The events that are read, in document order; those with a serial of 0 or less, or an action that is none, are not. */
        QVector<Event> events;

        bool operator==(const Surface &other) const
        {
            return locked == other.locked && lockReason == other.lockReason && broken == other.broken && events == other.events;
        }
    };

    /**
     * The description in the file at @p path. When a description read from
     * the same version of the file (the same file, size, modification time
     * and bytes) is still held anywhere in the process, that one, without
     * parsing; otherwise the file is parsed, and the result held for the
     * others for as long as somebody holds it. A thread that asks for a file
     * that another is parsing waits for that parse. Never null.
     */
    static QSharedPointer<const MachineDescription> read(const QString &path);

    /**
     * Reads the file at @p path as read() does, and tells @p handler what it
     * holds, as the reader tells it; nothing is shared and no device kept.
     * @p content, when given, holds the file's bytes before @p handler is told
     * anything. The result has no devices: only whether the file loads, and
     * why not.
     */
    static MachineDescription walk(const QString &path, MachineHandler &handler, QByteArray *content = nullptr);

    /** Tells @p handler what the document @p content holds, as walk() tells of a file's. */
    static MachineDescription walkContent(const QByteArray &content, MachineHandler &handler);

    /** The device of the one device element @p element, as read() reads each; its properties are empty when it yields no device. */
    static Device readDevice(const QDomElement &element);

    bool isLoaded() const
    {
        return m_fault == NoFault;
    }

    Fault fault() const
    {
        return m_fault;
    }

    /** The parser's message for NotWellFormed, the system's for Unreadable; empty otherwise. */
    QString errorString() const
    {
        return m_errorString;
    }

    /** Where the parser found the fault, for NotWellFormed; line 1, column 1 for TooDeep. */
    MachinePosition errorPosition() const
    {
        return m_errorPosition;
    }

    /** The devices, in document order; none when the file does not load. */
    const QVector<Device> &devices() const
    {
        return m_devices;
    }

    /** The state of the test surface of the device devices().at(@p index). */
    Surface surface(int index) const
    {
        return m_surfaces.value(index);
    }

private:
    // Parses @p content, telling @p handler what it holds; the fault when it
    // does not load. The one parse of read() and walk().
    void parse(QByteArray content, MachineHandler &handler);
    void fail(Fault fault, const QString &errorString = QString());

    Fault m_fault = NoFault;
    QString m_errorString;
    MachinePosition m_errorPosition;
    QVector<Device> m_devices;
    // By the index of their device, for the few devices that have one.
    QHash<int, Surface> m_surfaces;
};
}
}
}

#endif
