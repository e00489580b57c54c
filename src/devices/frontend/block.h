// SPDX-License-Identifier: MIT
#ifndef KALDO_BLOCK_H
#define KALDO_BLOCK_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QString>

namespace Kaldo
{
class BlockPrivate;

/**
 * A device that the operating system exposes as a block special file: its
 * device numbers and the path of its device node. Without a backend the
 * numbers read 0 and the path is empty.
 */
class KALDOCORE_EXPORT Block : public DeviceInterface
{
    Q_OBJECT
    Q_PROPERTY(int major READ deviceMajor)
    Q_PROPERTY(int minor READ deviceMinor)
    Q_PROPERTY(QString device READ device)
    Q_DECLARE_PRIVATE(Block)

public:
    ~Block() override;

    static Type interfaceType()
    {
        return DeviceInterface::Block;
    }

    int deviceMajor() const;
    int deviceMinor() const;
    /** The path of the device node, for example /dev/sda1. */
    QString device() const;

private:
    explicit Block(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
