/*
 * Defines the battery contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/battery.h>

Kaldo::Ifaces::Battery::~Battery()
{
}
