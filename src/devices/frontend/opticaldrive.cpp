// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/opticaldrive.h>
#include <Kaldo/opticaldrive.h>

#include "connectbytext_p.h"
#include "opticaldrive_p.h"

namespace Kaldo
{
OpticalDrive::OpticalDrive(QObject *backendObject)
    : StorageDrive(*new OpticalDrivePrivate, backendObject)
{
    qRegisterMetaType<QList<int>>("QList<int>");
    if (backendObject) {
        // The fake backend declares no ejectRequested, which is not part of
        // the contract.
        forwardSignal(backendObject, SIGNAL(ejectPressed(QString)), this);
        forwardSignal(backendObject, SIGNAL(ejectDone(Kaldo::ErrorType, QVariant, QString)), this);
        forwardSignal(backendObject, SIGNAL(ejectRequested(QString)), this);
    }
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
