// SPDX-License-Identifier: MIT
#include "linuxopticaldisc.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Adds a disc's own values to those of a storage volume, reading each from the disc part that
// mapDisc() filled.
LinuxOpticalDisc::LinuxOpticalDisc(DeviceState *state, QObject *device)
    : LinuxStorageVolume(state, device)
{
}

LinuxOpticalDisc::~LinuxOpticalDisc()
{
}

Kaldo::OpticalDisc::ContentTypes LinuxOpticalDisc::availableContent() const
{
    // Audio and data follow from udev's track counts; the video kinds need the disc mounted, with
    // a VIDEO_TS or BDMV directory.
    return data().disc.availableContent;
}

Kaldo::OpticalDisc::DiscType LinuxOpticalDisc::discType() const
{
    return data().disc.discType;
}

bool LinuxOpticalDisc::isAppendable() const
{
    return data().disc.appendable;
}

bool LinuxOpticalDisc::isBlank() const
{
    return data().disc.blank;
}

bool LinuxOpticalDisc::isRewritable() const
{
    return data().disc.rewritable;
}

qulonglong LinuxOpticalDisc::capacity() const
{
    return data().disc.capacity;
}
}
}
}
