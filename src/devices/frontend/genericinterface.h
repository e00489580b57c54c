// SPDX-License-Identifier: MIT
#ifndef KALDO_GENERICINTERFACE_H
#define KALDO_GENERICINTERFACE_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QMap>
#include <QtCore/QVariant>

namespace Kaldo
{
class GenericInterfacePrivate;
class Device;

/**
 * Raw access to a device's properties, with notification when they change.
 * Every device of the fake backend offers it.
 */
class KALDOCORE_EXPORT GenericInterface : public DeviceInterface
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(GenericInterface)

public:
    /** The codes of a change map, as carried by propertyChanged(). */
    enum PropertyChange {
        PropertyModified = 0,
        PropertyAdded = 1,
        PropertyRemoved = 2,
    };
    Q_ENUM(PropertyChange)

    ~GenericInterface() override;

    /** The type of this class, as Device::asInterface() asks for it. */
    static Type interfaceType()
    {
        return DeviceInterface::GenericInterface;
    }

    /** The value of @p key; an invalid variant when absent or without backend. */
    QVariant property(const QString &key) const;
    /** Every property; an empty map without backend. */
    QMap<QString, QVariant> allProperties() const;
    /** True when @p key is set; false without backend. */
    bool propertyExists(const QString &key) const;

Q_SIGNALS:
    /** One entry per signal: the key and its PropertyChange code. */
    void propertyChanged(const QMap<QString, int> &changes);
    /** The device reports an event named @p condition, with a text saying why. */
    void conditionRaised(const QString &condition, const QString &reason);

private:
    explicit GenericInterface(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
