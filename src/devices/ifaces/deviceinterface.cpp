/*
 * Defines the root contract's destructor out of line, keeping its vtable in the library.
 */
#include <Kaldo/ifaces/deviceinterface.h>

Kaldo::Ifaces::DeviceInterface::~DeviceInterface()
{
}
