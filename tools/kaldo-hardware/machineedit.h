// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_MACHINEEDIT_H
#define KALDO_HARDWARE_MACHINEEDIT_H

// A machine description that the tool changes while applications may watch
// it: read, changed as the fake backend's test surface would change the
// machine, checked, and written so that a watcher sees the old file or the
// new one, never part of it. The fake commands and replay edit through it.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtXml/QDomDocument>

#include "fakekey_p.h"

class MachineEdit
{
public:
    using Properties = QList<QPair<QString, QString>>;

    /** Reads @p path; false, with the reason, when it cannot be read or holds no XML document. */
    bool load(const QString &path, QString *reason);
    /** Takes the document @p content; false, with the reason, when it is none. */
    bool loadContent(const QByteArray &content, QString *reason);

    /** The bytes as they were read. */
    QByteArray original() const
    {
        return m_original;
    }
    /** The document as it is now. */
    QByteArray content() const;

    /** Whether a device element has the UDI @p udi. */
    bool hasDevice(const QString &udi) const;
    /** The UDIs whose device names @p udi as its parent, and theirs in turn: everything below it. */
    QStringList descendantsOf(const QString &udi) const;
    /** The device element of @p udi that the library keeps (the last), as it is; null when there is none. */
    QDomElement deviceElement(const QString &udi) const;

    /** Adds a device @p udi with @p properties, after the others. */
    void plug(const QString &udi, const Properties &properties);
    /** Adds a copy of @p element, a device element of another document. */
    void plugCopy(const QDomElement &element);
    /** Removes every device element of @p udi. */
    void unplug(const QString &udi);
    /** Sets @p key of @p udi to @p value (a property given more than once is given once). */
    void set(const QString &udi, const QString &key, const QString &value);
    /** Removes @p key of @p udi. */
    void remove(const QString &udi, const QString &key);
    /** Locks @p udi for @p reason, or unlocks it. */
    void setLocked(const QString &udi, bool locked, const QString &reason = QString());
    void setBroken(const QString &udi, bool broken);
    /** Tells that @p udi raised @p condition for @p reason: a new event. */
    void raise(const QString &udi, const QString &condition, const QString &reason);
    /** Tells that @p action of @p udi ended with @p error and @p errorData: a new event. */
    void done(const QString &udi, Kaldo::Backends::Fake::FakeAction action, Kaldo::ErrorType error, const QString &errorData);

private:
    QList<QDomElement> deviceElements(const QString &udi) const;
    QDomElement appendChild(QDomElement &parent, const QString &name, const QString &text);
    // A new event element of @p udi, with the serial after the device's last.
    QDomElement addEvent(const QString &udi, const QString &name, const QString &text);

    QByteArray m_original;
    QDomDocument m_document;
};

#endif
