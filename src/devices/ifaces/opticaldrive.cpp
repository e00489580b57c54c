// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/opticaldrive.h>

// Runs before the destructors of the drive and block contracts.
Kaldo::Ifaces::OpticalDrive::~OpticalDrive()
{
}
