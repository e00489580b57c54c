// SPDX-License-Identifier: MIT
#include "machineedit.h"

#include "machineformat_p.h"

#include <QtCore/QFile>

#include <algorithm>

using namespace Kaldo::Backends::Fake;

namespace
{
// The events a device element keeps: a watcher takes those newer than the
// last it saw, so older ones only make the file grow.
const int keptEvents = 100;

const QString deviceName = QStringLiteral("device");
const QString propertyName = QStringLiteral("property");

// Collects the direct children called @p name into a list first, so that callers can remove them
// while looping: a removed node no longer has a next sibling to go on from.
QList<QDomElement> childElements(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name)) {
        children.append(child);
    }
    return children;
}

void removeAll(QDomElement &parent, const QString &name)
{
    for (QDomElement &child : childElements(parent, name)) {
        parent.removeChild(child);
    }
}

// Replaces whatever @p element contains, child elements and comments too, with one text node. An
// empty text leaves no node at all.
void setText(QDomElement &element, const QString &text)
{
    while (!element.firstChild().isNull()) {
        element.removeChild(element.firstChild());
    }
    if (!text.isEmpty()) {
        element.appendChild(element.ownerDocument().createTextNode(fakeXmlText(text)));
    }
}
}

// Failure is told through @p reason, which is written without a check and so must not be null.
bool MachineEdit::load(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    return loadContent(file.readAll(), reason);
}

bool MachineEdit::loadContent(const QByteArray &content, QString *reason)
{
    // Kept before parsing, so original() gives these bytes even when they turn out not to be XML.
    m_original = content;
    int line = 0;
    int column = 0;
    QString message;
    if (!m_document.setContent(content, &message, &line, &column)) {
        *reason = QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message);
        return false;
    }
    return true;
}

QByteArray MachineEdit::content() const
{
    // Written anew from the tree with an indent of two, so the layout may differ from original()
    // even where nothing was edited.
    QByteArray content = m_document.toByteArray(2);
    if (!content.endsWith('\n')) {
        content += '\n';
    }
    return content;
}

// Looks only at direct children of the root element. A UDI may occur more than once; the order is
// that of the document.
QList<QDomElement> MachineEdit::deviceElements(const QString &udi) const
{
    QList<QDomElement> devices;
    for (const QDomElement &device : childElements(m_document.documentElement(), deviceName)) {
        if (device.attribute(QStringLiteral("udi")) == udi) {
            devices.append(device);
        }
    }
    return devices;
}

bool MachineEdit::hasDevice(const QString &udi) const
{
    return !deviceElements(udi).isEmpty();
}

QDomElement MachineEdit::deviceElement(const QString &udi) const
{
    const QList<QDomElement> devices = deviceElements(udi);
    // The edits of a single device go through this. For an unknown UDI they get a null element, on
    // which inserting or appending does nothing, so the document stays as it was.
    return devices.isEmpty() ? QDomElement() : devices.last();
}

// Searches level by level: each UDI found joins the queue and is searched for as a parent in turn.
// If B names A and C names B, the descendants of A are B, then C.
QStringList MachineEdit::descendantsOf(const QString &udi) const
{
    const QString parentKey = DeviceKeys::parent.key();
    QStringList found;
    QStringList parents{udi};
    while (!parents.isEmpty()) {
        const QString parent = parents.takeFirst();
        for (const QDomElement &device : childElements(m_document.documentElement(), deviceName)) {
            const QString child = device.attribute(QStringLiteral("udi"));
            // Leaves out what was found before and @p udi itself, which ends the search in a cycle
            // of parents, and also the earlier elements of a repeated UDI, of which only the last
            // counts.
            if (found.contains(child) || child == udi || deviceElement(child) != device) {
                continue;
            }
            for (const QDomElement &property : childElements(device, propertyName)) {
                if (property.attribute(QStringLiteral("key")) == parentKey && property.text() == parent) {
                    found.append(child);
                    parents.append(child);
                    // One match is enough; going on could enter the same child twice, as found is
                    // not checked again in this loop.
                    break;
                }
            }
        }
    }
    return found;
}

// The element returned shares its node with the document, so attributes a caller sets on it
// afterwards land in the document.
QDomElement MachineEdit::appendChild(QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement child = m_document.createElement(name);
    setText(child, text);
    parent.appendChild(child);
    return child;
}

void MachineEdit::plug(const QString &udi, const Properties &properties)
{
    QDomElement root = m_document.documentElement();
    QDomElement device = m_document.createElement(deviceName);
    device.setAttribute(QStringLiteral("udi"), fakeXmlText(udi));
    for (const auto &property : properties) {
        appendChild(device, propertyName, property.second).setAttribute(QStringLiteral("key"), fakeXmlText(property.first));
    }
    // Elements already there with the same UDI are not removed; being last, the new one is what
    // deviceElement() gives from now on.
    root.appendChild(device);
}

void MachineEdit::plugCopy(const QDomElement &element)
{
    // A node belongs to its own document, so it is imported first; true takes along everything
    // inside it.
    m_document.documentElement().appendChild(m_document.importNode(element, true));
}

// Removes the repeated elements too: were only the last one taken out, an earlier one would take
// its place. Devices below @p udi stay; descendantsOf() names them.
void MachineEdit::unplug(const QString &udi)
{
    QDomElement root = m_document.documentElement();
    for (QDomElement &device : deviceElements(udi)) {
        root.removeChild(device);
    }
}

void MachineEdit::set(const QString &udi, const QString &key, const QString &value)
{
    QDomElement device = deviceElement(udi);
    QList<QDomElement> given;
    for (const QDomElement &property : childElements(device, propertyName)) {
        if (property.attribute(QStringLiteral("key")) == key) {
            given.append(property);
        }
    }
    if (given.isEmpty()) {
        QDomElement property = m_document.createElement(propertyName);
        property.setAttribute(QStringLiteral("key"), fakeXmlText(key));
        setText(property, value);
        // After the other properties, before the state of the test surface.
        const QList<QDomElement> properties = childElements(device, propertyName);
        // With a null reference node insertBefore() puts the property first, so this also works
        // for an element without children.
        if (properties.isEmpty()) {
            device.insertBefore(property, device.firstChild());
        } else {
            device.insertAfter(property, properties.last());
        }
        return;
    }
    // The later value is the one read: it is the one kept.
    setText(given.last(), value);
    // Removes all but the last: of three given, those at 0 and 1.
    for (int i = 0; i + 1 < given.size(); ++i) {
        device.removeChild(given.at(i));
    }
}

void MachineEdit::remove(const QString &udi, const QString &key)
{
    QDomElement device = deviceElement(udi);
    // Takes out each property with the key, since after removing only the last an earlier value
    // would be read again. A key that is not there changes nothing.
    for (const QDomElement &property : childElements(device, propertyName)) {
        if (property.attribute(QStringLiteral("key")) == key) {
            device.removeChild(property);
        }
    }
}

void MachineEdit::setLocked(const QString &udi, bool locked, const QString &reason)
{
    QDomElement device = deviceElement(udi);
    // The old lock goes first in either case, so locking again replaces the reason instead of
    // adding a second element. Unlocked means that there is no such element.
    removeAll(device, QLatin1String(fakeLockElement));
    if (locked) {
        appendChild(device, QLatin1String(fakeLockElement), reason);
    }
}

void MachineEdit::setBroken(const QString &udi, bool broken)
{
    QDomElement device = deviceElement(udi);
    // The state is the presence of the element, which has no text; clearing it first keeps it from
    // being there twice.
    removeAll(device, QLatin1String(fakeBrokenElement));
    if (broken) {
        appendChild(device, QLatin1String(fakeBrokenElement), QString());
    }
}

// Conditions and ended actions share one numbering per device. The new serial is one above the
// highest found, or 1 for the first event; a missing or unreadable serial counts as 0.
QDomElement MachineEdit::addEvent(const QString &udi, const QString &name, const QString &text)
{
    QDomElement device = deviceElement(udi);
    QList<QDomElement> events;
    qint64 serial = 0;
    for (QDomElement child = device.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String(fakeConditionElement) || child.tagName() == QLatin1String(fakeDoneElement)) {
            events.append(child);
            serial = std::max(serial, child.attribute(QLatin1String(fakeSerialAttribute)).toLongLong());
        }
    }
    // Makes room for the event added next, dropping from the front, where the oldest stand. With
    // 100 events one goes and 99 stay, so the new one makes 100 again; with 99 none goes. The
    // highest serial was taken before, so dropping events does not disturb the numbering.
    for (int i = 0; i + keptEvents <= events.size(); ++i) {
        device.removeChild(events.at(i));
    }
    QDomElement event = appendChild(device, name, text);
    event.setAttribute(QLatin1String(fakeSerialAttribute), QString::number(serial + 1));
    return event;
}

void MachineEdit::raise(const QString &udi, const QString &condition, const QString &reason)
{
    addEvent(udi, QLatin1String(fakeConditionElement), reason).setAttribute(QLatin1String(fakeNameAttribute), fakeXmlText(condition));
}

void MachineEdit::done(const QString &udi, FakeAction action, Kaldo::ErrorType error, const QString &errorData)
{
    QDomElement event = addEvent(udi, QLatin1String(fakeDoneElement), errorData);
    event.setAttribute(QLatin1String(fakeActionAttribute), fakeActionName(action));
    // The attribute is written only for a failure; an action that ended well is told by its
    // absence.
    if (error != Kaldo::NoError) {
        event.setAttribute(QLatin1String(fakeErrorAttribute), fakeErrorWords.wordOf(error));
    }
}
