// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/block.h>

Kaldo::Ifaces::Block::~Block()
{
}
