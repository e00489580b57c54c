// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/opticaldrive.h>
#include <Kaldo/opticaldrive.h>

#include "contractsignals_p.h"
#include "opticaldrive_p.h"

namespace Kaldo
{
// Passes the drive queries and the eject request to the backend object through
// Ifaces::OpticalDrive. Calls go down through the macro, while the backend's signals come back up
// through the forwarding set up on construction.
OpticalDrive::OpticalDrive(QObject *backendObject)
    : StorageDrive(*new OpticalDrivePrivate, backendObject)
{
    // Makes the type of writeSpeeds() known to Qt's meta-type system under this name, which
    // lookups by type name need.
    qRegisterMetaType<QList<int>>("QList<int>");
    // In this scope staticMetaObject is OpticalDrive's own, not that of the StorageDrive base.
    forwardContractSignals(backendObject, this, &staticMetaObject);
}

OpticalDrive::~OpticalDrive()
{
}

OpticalDrive::MediumTypes OpticalDrive::supportedMedia() const
{
    KALDO_FORWARD(Ifaces::OpticalDrive, MediumTypes(), supportedMedia());
}

int OpticalDrive::readSpeed() const
{
    KALDO_FORWARD(Ifaces::OpticalDrive, 0, readSpeed());
}

int OpticalDrive::writeSpeed() const
{
    KALDO_FORWARD(Ifaces::OpticalDrive, 0, writeSpeed());
}

QList<int> OpticalDrive::writeSpeeds() const
{
    KALDO_FORWARD(Ifaces::OpticalDrive, QList<int>(), writeSpeeds());
}

bool OpticalDrive::eject()
{
    KALDO_FORWARD(Ifaces::OpticalDrive, false, eject());
}
}
