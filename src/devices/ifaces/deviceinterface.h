// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_DEVICEINTERFACE_H
#define KALDO_IFACES_DEVICEINTERFACE_H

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
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::DeviceInterface, "org.zorv.Kaldo.Ifaces.DeviceInterface/0.1")

#endif
