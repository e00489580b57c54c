/*
 * Defines the optical drive contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/opticaldrive.h>

Kaldo::Ifaces::OpticalDrive::~OpticalDrive()
{
}
