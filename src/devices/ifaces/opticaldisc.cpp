/*
 * Defines the optical disc contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/opticaldisc.h>

Kaldo::Ifaces::OpticalDisc::~OpticalDisc()
{
}
