// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_BLOCK_H
#define KALDO_IFACES_BLOCK_H

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QString>

namespace Kaldo
{
namespace Ifaces
{
/**
 * A device exposed as a block special file. The storage drive and storage
 * volume contracts derive from it, so every backend object of the storage
 * family is also a block object.
 */
class KALDOCORE_EXPORT Block : public virtual DeviceInterface
{
public:
    ~Block() override;

    virtual int deviceMajor() const = 0;
    virtual int deviceMinor() const = 0;
    /** The path of the device node. */
    virtual QString device() const = 0;
};
}
}

#endif
