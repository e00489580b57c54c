// SPDX-License-Identifier: MIT
#ifndef KALDO_OPTICALDISC_P_H
#define KALDO_OPTICALDISC_P_H

#include "storagevolume_p.h"

namespace Kaldo
{
// Extends the volume's record, as OpticalDisc extends StorageVolume; adds no state.
class OpticalDiscPrivate : public StorageVolumePrivate
{
};
}

#endif
