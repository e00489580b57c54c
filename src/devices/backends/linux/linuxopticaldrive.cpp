// SPDX-License-Identifier: MIT
#include "linuxopticaldrive.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
LinuxOpticalDrive::LinuxOpticalDrive(DeviceState *state, QObject *device)
    : LinuxStorageDrive(state, device)
{
    connect(state, &DeviceState::ejectPressed, this, [this]() {
        emit ejectPressed(udi());
    });
    connect(state, &DeviceState::actionRequested, this, [this](DeviceState::Action action) {
        if (action == DeviceState::Eject) {
            emit ejectRequested(udi());
        }
    });
    connect(state, &DeviceState::actionDone, this, [this](DeviceState::Action action, Kaldo::ErrorType error, const QVariant &errorData) {
        if (action == DeviceState::Eject) {
            emit ejectDone(error, errorData, udi());
        }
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
    return state() && state()->perform(DeviceState::Eject);
}
}
}
}
