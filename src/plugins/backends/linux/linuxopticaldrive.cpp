/*
 * Answers optical drive queries from the device's data and passes the state's eject presses on
 * with the device's UDI.
 */
#include "linuxopticaldrive.h"

#include "storageactions.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxOpticalDrive::LinuxOpticalDrive(DeviceState *state, QObject *device)
    : LinuxStorageDrive(state, device)
{
    // With this as the context object, Qt drops the connection on destruction, so the lambda
    // cannot run afterwards.
    connect(state, &DeviceState::ejectPressed, this, [this]() {
        emit ejectPressed(udi());
    });
}

LinuxOpticalDrive::~LinuxOpticalDrive()
{
}

Kaldo::OpticalDrive::MediumTypes LinuxOpticalDrive::supportedMedia() const
{
    return data().drive.supportedMedia;
}

int LinuxOpticalDrive::readSpeed() const
{
    return 0;
}

int LinuxOpticalDrive::writeSpeed() const
{
    return 0;
}

QList<int> LinuxOpticalDrive::writeSpeeds() const
{
    return QList<int>();
}

bool LinuxOpticalDrive::eject()
{
    return StorageActions::eject(data());
}
}
}
}
