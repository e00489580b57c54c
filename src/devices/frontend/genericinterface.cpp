// SPDX-License-Identifier: MIT
#include <Kaldo/genericinterface.h>
#include <Kaldo/ifaces/genericinterface.h>

#include "contractsignals_p.h"
#include "genericinterface_p.h"

namespace Kaldo
{
// Answers property queries by asking the wrapped backend object, cast to Ifaces::GenericInterface,
// on each call. Without such an object the answers are an invalid variant, an empty map or false.
GenericInterface::GenericInterface(QObject *backendObject)
    : DeviceInterface(*new GenericInterfacePrivate, backendObject)
{
    forwardContractSignals(backendObject, this, &staticMetaObject);
}

GenericInterface::~GenericInterface()
{
}

QVariant GenericInterface::property(const QString &key) const
{
    KALDO_FORWARD(Ifaces::GenericInterface, QVariant(), property(key));
}

QMap<QString, QVariant> GenericInterface::allProperties() const
{
    // The parentheses keep the comma in the map's type from splitting the macro argument.
    KALDO_FORWARD(Ifaces::GenericInterface, (QMap<QString, QVariant>()), allProperties());
}

bool GenericInterface::propertyExists(const QString &key) const
{
    KALDO_FORWARD(Ifaces::GenericInterface, false, propertyExists(key));
}
}
