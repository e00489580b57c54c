// SPDX-License-Identifier: MIT
#ifndef KALDO_OPTICALDRIVE_P_H
#define KALDO_OPTICALDRIVE_P_H

#include "storagedrive_p.h"

namespace Kaldo
{
// Extends the storage drive's record; adds no state.
class OpticalDrivePrivate : public StorageDrivePrivate
{
};
}

#endif
