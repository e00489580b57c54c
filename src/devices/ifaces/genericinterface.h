// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_GENERICINTERFACE_H
#define KALDO_IFACES_GENERICINTERFACE_H

#include <Kaldo/ifaces/deviceinterface.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Ifaces
{
/**
 * Raw access to a device's property bag. Unlike the other contracts it has no
 * base: it does not derive from Ifaces::DeviceInterface.
 */
class KALDOCORE_EXPORT GenericInterface
{
public:
    virtual ~GenericInterface();

    /** The value of @p key, or an invalid variant when the key is absent. */
    virtual QVariant property(const QString &key) const = 0;
    virtual QMap<QString, QVariant> allProperties() const = 0;
    virtual bool propertyExists(const QString &key) const = 0;

    // Implementations provide these as Qt signals with exactly these
    // signatures: the public class connects to them by signature text.
    virtual void propertyChanged(const QMap<QString, int> &changes) = 0;
    virtual void conditionRaised(const QString &condition, const QString &reason) = 0;
};
}
}

#endif
