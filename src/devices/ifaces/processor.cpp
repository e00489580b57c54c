// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/processor.h>

Kaldo::Ifaces::Processor::~Processor()
{
}
