// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/battery.h>

Kaldo::Ifaces::Battery::~Battery()
{
}
