/*
 * Defines the processor contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/processor.h>

Kaldo::Ifaces::Processor::~Processor()
{
}
