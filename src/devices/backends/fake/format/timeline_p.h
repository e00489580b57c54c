// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_TIMELINE_P_H
#define KALDO_BACKENDS_FAKE_TIMELINE_P_H

// The timeline of a recorded session: what happened to the devices of a
// machine description, step by step, with the time of each. kaldo-hardware
// writes one as it monitors a machine, checks one, and replays one into the
// machine description that an application watches. Part of the
// machine-description module, which the library and the tool both link; not
// installed.
//
// A timeline is an XML document:
//
//   <timeline version="1">
//     <plug time="1250" udi="/org/zorv/kaldo/fakehw/stick">
//       <property key="name">Flash Disk</property> ...
//     </plug>
//     <set time="2000" udi="..."><property key="currentLevel">79</property><remove key="label"/></set>
//     <mount time="2100" udi="..."><property key="mountPoint">/media/STICK</property></mount>
//     <unmount time="..." udi="..."/>
//     <unplug time="..." udi="..."/>
//     <condition time="..." udi="..." name="ejectRequest">reason</condition>
//     <done time="..." udi="..." action="setup" error="DeviceBusy">errorData</done>
//   </timeline>
//
// Times are milliseconds from the start of the recording, never earlier than
// the step's before. The properties of a step are texts, with the keys and
// the conversions of the machine description (fakekey_p.h).

#include "fakekey_p.h"
#include "machinereader_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** One step of a timeline. */
struct TimelineStep {
    enum Kind {
        Plug, ///< the device @c udi came, with @c properties
        Unplug, ///< it went
        Set, ///< its @c properties were set and its @c removed keys removed
        Mount, ///< it was mounted ("isMounted" true), with the other changes as for Set
        Unmount, ///< it was unmounted ("isMounted" false), with the other changes as for Set
        Condition, ///< it raised the condition @c name for the reason @c text
        Done, ///< its @c action ended with @c error and the errorData @c text
    };

    Kind kind = Set;
    /** Milliseconds from the start of the recording. */
    qint64 time = 0;
    QString udi;
    /** Keys and their texts, in the order written. */
    QVector<QPair<QString, QString>> properties;
    QStringList removed;
    QString name;
    FakeAction action = FakeAction::Setup;
    Kaldo::ErrorType error = Kaldo::NoError;
    QString text;

    /** Where the step's element is, and each of its property elements: as MachineHandler tells positions. */
    MachinePosition position;
    QVector<MachinePosition> propertyPositions;

    /** The element name of @p kind: "plug", "unplug", ... */
    static QString elementName(Kind kind);
};

/** Something of a timeline that its reader does not take as it stands, for the checker to say. */
struct TimelineIssue {
    enum Kind {
        UnknownElement, ///< @c name is no step, or nothing a step holds; skipped
        UnknownAttribute, ///< the attribute @c name is not read
        MissingAttribute, ///< the attribute @c name is missing: the step is skipped (without "time": at the time of the one before)
        NotATime, ///< the time @c value is no number of milliseconds from 0: the step is taken at the time of the one before
        EarlierTime, ///< the time @c value is earlier than the step's before: it is taken at that one's time
        NotAnAction, ///< the action @c value is none: the step is skipped
        NotAnOutcome, ///< the outcome @c value is no enumerator name of Kaldo::ErrorType: it reads as OperationFailed
    };
    Kind kind;
    QString name;
    QString value;
    MachinePosition position;
};

/**
 * A timeline as its reader takes it: the steps it can use, in document
 * order, and what else it found; or why the document is no timeline at all.
 */
class Timeline
{
public:
    /** The version this build reads and writes. */
    static constexpr int currentVersion = 1;

    enum Fault {
        NoFault,
        NotWellFormed, ///< not well-formed XML: errorString() and errorPosition() say where
        NotATimeline, ///< the root element is not "timeline"
        UnknownVersion, ///< its "version" is not one this build reads: version() has it (0 when it is missing or no number)
    };

    /** Reads the timeline in @p content. */
    static Timeline read(const QByteArray &content);

    /** The document of @p steps, in the current version; their positions are not read. */
    static QByteArray write(const QVector<TimelineStep> &steps);

    bool isLoaded() const
    {
        return m_fault == NoFault;
    }
    Fault fault() const
    {
        return m_fault;
    }
    QString errorString() const
    {
        return m_errorString;
    }
    MachinePosition errorPosition() const
    {
        return m_errorPosition;
    }
    /** The version the document says it is; 0 when it says none that is a number. */
    int version() const
    {
        return m_version;
    }
    const QVector<TimelineStep> &steps() const
    {
        return m_steps;
    }
    const QVector<TimelineIssue> &issues() const
    {
        return m_issues;
    }

private:
    Fault m_fault = NoFault;
    QString m_errorString;
    MachinePosition m_errorPosition;
    int m_version = 0;
    QVector<TimelineStep> m_steps;
    QVector<TimelineIssue> m_issues;
};
}
}
}

#endif
