// SPDX-License-Identifier: MIT
#include <Kaldo/block.h>
#include <Kaldo/ifaces/block.h>

#include "block_p.h"

namespace Kaldo
{
// Reads the device numbers and node path from the backend's Ifaces::Block on each call, keeping no
// copy and linking no signals.
Block::Block(QObject *backendObject)
    : DeviceInterface(*new BlockPrivate, backendObject)
{
}

Block::~Block()
{
}

int Block::deviceMajor() const
{
    KALDO_FORWARD(Ifaces::Block, 0, deviceMajor());
}

int Block::deviceMinor() const
{
    KALDO_FORWARD(Ifaces::Block, 0, deviceMinor());
}

QString Block::device() const
{
    KALDO_FORWARD(Ifaces::Block, QString(), device());
}
}
