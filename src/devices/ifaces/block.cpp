/*
 * Defines the block contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/block.h>

Kaldo::Ifaces::Block::~Block()
{
}
