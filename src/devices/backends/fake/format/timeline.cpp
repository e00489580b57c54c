// SPDX-License-Identifier: MIT
#include "timeline_p.h"
#include "machineformat_p.h"

#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
namespace
{
// Turns timeline XML into steps and back. Reading is one forward pass: Timeline::read checks the
// root and its version, matches each child to a kind and hands it to Reader::readStep, which
// leaves the parser at that element's end so that the loop finds the next one. The time of the
// last step kept is the floor for the following one. What cannot be taken as it stands becomes an
// issue and reading goes on; a wrong root, a wrong version or broken XML sets a fault. These names
// are indexed by TimelineStep::Kind, so their order must match that enum.
const char *const stepNames[] = {"plug", "unplug", "set", "mount", "unmount", "condition", "done"};

// The attributes each step reads besides "time" and "udi".
QStringList attributesOf(TimelineStep::Kind kind)
{
    switch (kind) {
    case TimelineStep::Condition:
        return {QStringLiteral("name")};
    case TimelineStep::Done:
        return {QStringLiteral("action"), QStringLiteral("error")};
    default:
        return {};
    }
}

// Unplug is left out, so a property or remove element inside one is told of as unknown and
// skipped.
bool holdsProperties(TimelineStep::Kind kind)
{
    return kind == TimelineStep::Plug || kind == TimelineStep::Set || kind == TimelineStep::Mount || kind == TimelineStep::Unmount;
}

// Wraps the parser and the list it reports to. The list is held by reference, so the timeline
// owning it must outlive the reader. The helpers work on the element the parser stands on: names
// and attributes have to be taken before it moves on.
class Reader
{
public:
    Reader(const QByteArray &content, QVector<TimelineIssue> &issues)
        : m_xml(content)
        , m_issues(issues)
    {
        // Must be set before the first read. Names are then compared as written, and an undeclared
        // prefix is just part of an unknown name instead of an XML error.
        m_xml.setNamespaceProcessing(false);
    }

    QXmlStreamReader &xml()
    {
        return m_xml;
    }

    // Where the reader stands, as the machine description's reader tells positions.
    MachinePosition position() const
    {
        return MachinePosition{int(m_xml.lineNumber()), int(m_xml.columnNumber())};
    }

    // Records the position at the moment of the call, so call it before reading on from the
    // element concerned.
    void issue(TimelineIssue::Kind kind, const QString &name, const QString &value = QString())
    {
        m_issues.append(TimelineIssue{kind, name, value, position()});
    }

    // The attributes of the element just read other than @p known, told of.
    void unknownAttributes(const QStringList &known)
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (!known.contains(attribute.qualifiedName().toString())) {
                issue(TimelineIssue::UnknownAttribute, attribute.qualifiedName().toString());
            }
        }
    }

    // Skips the element just read, telling of it.
    void skipUnknown()
    {
        // Reported first: after the skip, both the name and the position would be those of the end
        // tag.
        issue(TimelineIssue::UnknownElement, m_xml.qualifiedName().toString());
        m_xml.skipCurrentElement();
    }

    // A step, or false when it cannot be used (it has been read to its end then).
    bool readStep(TimelineStep::Kind kind, qint64 earliest, TimelineStep *step)
    {
        step->kind = kind;
        step->position = position();
        // A copy, because the parser's own attributes are gone once it reads past this start tag.
        const QXmlStreamAttributes attributes = m_xml.attributes();
        unknownAttributes(QStringList{QStringLiteral("time"), QStringLiteral("udi")} + attributesOf(kind));
        bool usable = true;
        // The fallback for a missing or refused time, none of which makes the step unusable. With
        // earliest 2000, a step at "1500" is reported and placed at 2000, and one at "2500" keeps
        // its time.
        step->time = earliest;
        if (!attributes.hasAttribute(QStringLiteral("time"))) {
            issue(TimelineIssue::MissingAttribute, QStringLiteral("time"));
        } else {
            const QString text = attributes.value(QStringLiteral("time")).toString();
            bool ok = false;
            const qint64 time = text.toLongLong(&ok);
            // "12x" fails the conversion; "-5" converts but lies before the start of the
            // recording.
            if (!ok || time < 0) {
                issue(TimelineIssue::NotATime, QStringLiteral("time"), text);
            } else if (time < earliest) {
                issue(TimelineIssue::EarlierTime, QStringLiteral("time"), text);
            } else {
                step->time = time;
            }
        }
        if (!attributes.hasAttribute(QStringLiteral("udi"))) {
            issue(TimelineIssue::MissingAttribute, QStringLiteral("udi"));
            // No early return: the rest of the element is still read, so its other issues are told
            // and the parser ends where the caller expects it.
            usable = false;
        }
        step->udi = attributes.value(QStringLiteral("udi")).toString();
        if (kind == TimelineStep::Condition) {
            if (!attributes.hasAttribute(QStringLiteral("name"))) {
                issue(TimelineIssue::MissingAttribute, QStringLiteral("name"));
                usable = false;
            }
            step->name = attributes.value(QStringLiteral("name")).toString();
        } else if (kind == TimelineStep::Done) {
            const QString action = attributes.value(QStringLiteral("action")).toString();
            if (!attributes.hasAttribute(QStringLiteral("action"))) {
                issue(TimelineIssue::MissingAttribute, QStringLiteral("action"));
                usable = false;
            } else if (!fakeActionFromName(action, &step->action)) {
                issue(TimelineIssue::NotAnAction, QStringLiteral("action"), action);
                usable = false;
            }
            // Optional: without it the step keeps NoError and nothing is reported. An unknown word
            // is reported, but the step stays usable.
            if (attributes.hasAttribute(QStringLiteral("error"))) {
                const QString error = attributes.value(QStringLiteral("error")).toString();
                bool found = false;
                step->error = Kaldo::ErrorType(fakeErrorWords.lookup(error, &found));
                if (!found) {
                    issue(TimelineIssue::NotAnOutcome, QStringLiteral("error"), error);
                }
            }
        }

        if (kind == TimelineStep::Condition || kind == TimelineStep::Done) {
            // Reads up to the step's end tag, which the caller's loop relies on. Text inside child
            // elements is joined in, and those elements are not reported.
            step->text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            return usable;
        }
        while (m_xml.readNextStartElement()) {
            const QString name = m_xml.qualifiedName().toString();
            if (holdsProperties(kind) && name == QLatin1String("property")) {
                // Taken before the text is read, which moves the parser to the property's end tag.
                const MachinePosition at = position();
                unknownAttributes(QStringList(QStringLiteral("key")));
                if (!m_xml.attributes().hasAttribute(QStringLiteral("key"))) {
                    issue(TimelineIssue::MissingAttribute, QStringLiteral("key"));
                    // Moves past this property, so that the loop looks at its next sibling. The
                    // step itself stays usable.
                    m_xml.skipCurrentElement();
                    continue;
                }
                const QString key = m_xml.attributes().value(QStringLiteral("key")).toString();
                step->properties.append({key, m_xml.readElementText(QXmlStreamReader::IncludeChildElements)});
                // Appended together with the property, so an index means the same entry in both
                // lists.
                step->propertyPositions.append(at);
            } else if (holdsProperties(kind) && kind != TimelineStep::Plug && name == QLatin1String("remove")) {
                // A remove element inside a plug does not get here; it is handled as unknown.
                unknownAttributes(QStringList(QStringLiteral("key")));
                if (!m_xml.attributes().hasAttribute(QStringLiteral("key"))) {
                    issue(TimelineIssue::MissingAttribute, QStringLiteral("key"));
                } else {
                    step->removed.append(m_xml.attributes().value(QStringLiteral("key")).toString());
                }
                m_xml.skipCurrentElement();
            } else {
                skipUnknown();
            }
        }
        return usable;
    }

private:
    QXmlStreamReader m_xml;
    QVector<TimelineIssue> &m_issues;
};
}

// Indexes the table directly, so the kind must be one of the enumerators.
QString TimelineStep::elementName(Kind kind)
{
    return QLatin1String(stepNames[kind]);
}

Timeline Timeline::read(const QByteArray &content)
{
    Timeline timeline;
    Reader reader(content, timeline.m_issues);
    QXmlStreamReader &xml = reader.xml();
    if (xml.readNextStartElement()) {
        if (xml.qualifiedName() != QLatin1String("timeline")) {
            timeline.m_fault = NotATimeline;
            return timeline;
        }
        reader.unknownAttributes(QStringList(QStringLiteral("version")));
        bool ok = false;
        timeline.m_version = xml.attributes().value(QStringLiteral("version")).toInt(&ok);
        if (!ok || timeline.m_version != currentVersion) {
            // A version of "2" is kept for the caller to show; a missing or non-numeric one gives
            // 0.
            timeline.m_version = ok ? timeline.m_version : 0;
            timeline.m_fault = UnknownVersion;
            return timeline;
        }
        qint64 time = 0;
        while (xml.readNextStartElement()) {
            int kind = 0;
            // The bound is tested first, so the table is not read past its end. "mount" stops at
            // 3, which is Mount; an unknown name runs on to 7, one past Done.
            while (kind <= TimelineStep::Done && xml.qualifiedName() != QLatin1String(stepNames[kind])) {
                ++kind;
            }
            if (kind > TimelineStep::Done) {
                reader.skipUnknown();
                continue;
            }
            TimelineStep step;
            if (reader.readStep(TimelineStep::Kind(kind), time, &step)) {
                // Advanced by kept steps only: a skipped step, however late its time, does not
                // push later ones forward.
                time = step.time;
                timeline.m_steps.append(step);
            }
        }
    }
    // Broken XML also just ends the loops above, as does an empty document, so it has to be told
    // apart from a normal end here.
    if (xml.hasError()) {
        timeline.m_fault = NotWellFormed;
        timeline.m_errorString = xml.errorString();
        timeline.m_errorPosition = reader.position();
        // A step cut short by the error may already have been appended. The issues found so far
        // stay.
        timeline.m_steps.clear();
    }
    return timeline;
}

QByteArray Timeline::write(const QVector<TimelineStep> &steps)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("timeline"));
    writer.writeAttribute(QStringLiteral("version"), QString::number(currentVersion));
    // Steps are written as given, unchecked. To read back unchanged, their times must not
    // decrease, and properties and removed keys must belong to a kind that holds them.
    for (const TimelineStep &step : steps) {
        writer.writeStartElement(TimelineStep::elementName(step.kind));
        writer.writeAttribute(QStringLiteral("time"), QString::number(step.time));
        writer.writeAttribute(QStringLiteral("udi"), fakeXmlText(step.udi));
        if (step.kind == TimelineStep::Condition) {
            writer.writeAttribute(QStringLiteral("name"), fakeXmlText(step.name));
        } else if (step.kind == TimelineStep::Done) {
            writer.writeAttribute(QStringLiteral("action"), fakeActionName(step.action));
            writer.writeAttribute(QStringLiteral("error"), fakeErrorWords.wordOf(step.error));
        }
        if (step.kind == TimelineStep::Condition || step.kind == TimelineStep::Done) {
            writer.writeCharacters(fakeXmlText(step.text));
        }
        for (const auto &property : step.properties) {
            writer.writeStartElement(QStringLiteral("property"));
            writer.writeAttribute(QStringLiteral("key"), fakeXmlText(property.first));
            writer.writeCharacters(fakeXmlText(property.second));
            writer.writeEndElement();
        }
        for (const QString &key : step.removed) {
            // The attribute written next still goes into this tag, and an empty element takes no
            // writeEndElement; one here would close the step instead.
            writer.writeEmptyElement(QStringLiteral("remove"));
            writer.writeAttribute(QStringLiteral("key"), fakeXmlText(key));
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return document;
}
}
}
}
