// SPDX-License-Identifier: MIT
#include "linuxopticaldrive.h"

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
// Passes a press of the eject button on from the state with the drive's UDI, and runs eject() as a
// storage action whose outcome arrives later through ejectDone().
LinuxOpticalDrive::LinuxOpticalDrive(DeviceState *state, StorageActions *actions, QObject *device)
    : LinuxStorageDrive(state, device)
    , m_actions(actions)
{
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
    StorageAction *action = state() && m_actions ? m_actions->start(data(), StorageAction::Eject, this) : nullptr;
    if (!action) {
        return false;
    }
    // Connected before ejectRequested() is emitted, so the outcome is not missed even if a slot of
    // that signal runs an event loop.
    connect(action, &StorageAction::done, this, [this](Kaldo::ErrorType error, const QVariant &errorData) {
        emit ejectDone(error, errorData, udi());
    });
    emit ejectRequested(udi());
    return true;
}
}
}
}
