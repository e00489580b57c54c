// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/opticaldisc.h>
#include <Kaldo/opticaldisc.h>

#include "opticaldisc_p.h"

namespace Kaldo
{
// Passes the disc queries to the backend object through Ifaces::OpticalDisc. The StorageVolume
// base gets the same backend object, together with the private record allocated here, so one
// backend serves both the volume and the disc side.
OpticalDisc::OpticalDisc(QObject *backendObject)
    : StorageVolume(*new OpticalDiscPrivate, backendObject)
{
}

OpticalDisc::~OpticalDisc()
{
}

OpticalDisc::ContentTypes OpticalDisc::availableContent() const
{
    KALDO_FORWARD(Ifaces::OpticalDisc, ContentTypes(), availableContent());
}

OpticalDisc::DiscType OpticalDisc::discType() const
{
    // The fallback has to be named: UnknownDiscType is -1, while a plain 0 would mean CdRom.
    KALDO_FORWARD(Ifaces::OpticalDisc, UnknownDiscType, discType());
}

bool OpticalDisc::isAppendable() const
{
    KALDO_FORWARD(Ifaces::OpticalDisc, false, isAppendable());
}

bool OpticalDisc::isBlank() const
{
    KALDO_FORWARD(Ifaces::OpticalDisc, false, isBlank());
}

bool OpticalDisc::isRewritable() const
{
    KALDO_FORWARD(Ifaces::OpticalDisc, false, isRewritable());
}

qulonglong OpticalDisc::capacity() const
{
    KALDO_FORWARD(Ifaces::OpticalDisc, 0, capacity());
}
}
