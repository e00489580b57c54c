// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_DEVICEINTERFACE_H
#define KALDO_IFACES_DEVICEINTERFACE_H

#include <Kaldo/interfacetypes.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>

namespace Kaldo
{
namespace Ifaces
{
/**
 * Root of every backend interface contract. Contracts derive from it
 * virtually, so one backend object that implements several of them holds a
 * single root.
 */
class KALDOCORE_EXPORT DeviceInterface
{
public:
    virtual ~DeviceInterface();
};

// The contract of each interface type, Ifaces::<Name>, declared in
// <Kaldo/ifaces/<name>.h>.
#define KALDO_INTERFACE_CONTRACT_CLASS(Name, ...) class Name;
KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_INTERFACE_CONTRACT_CLASS)
#undef KALDO_INTERFACE_CONTRACT_CLASS
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::DeviceInterface, "org.zorv.Kaldo.Ifaces.DeviceInterface/0.1")

// Each contract under the identifier of its type, so that a backend class
// that names it in Q_INTERFACES() answers to the identifier.
#define KALDO_DECLARE_INTERFACE_CONTRACT(Name, value, identifier, ...) Q_DECLARE_INTERFACE(Kaldo::Ifaces::Name, identifier)
KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_DECLARE_INTERFACE_CONTRACT)
#undef KALDO_DECLARE_INTERFACE_CONTRACT

#endif
