// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXOPTICALDRIVE_H
#define KALDO_BACKENDS_LINUX_LINUXOPTICALDRIVE_H

#include "linuxstoragedrive.h"
#include "storageactions.h"

#include <Kaldo/ifaces/opticaldrive.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * An optical drive: the media udev found it takes. Neither udev nor the
 * kernel tell its speeds. Its eject button reaches ejectPressed(); eject()
 * ejects through UDisks2 (see StorageActions), and returns false and emits
 * nothing where it cannot.
 */
class LinuxOpticalDrive : public LinuxStorageDrive, public virtual Kaldo::Ifaces::OpticalDrive
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::OpticalDrive)

public:
    /** @p actions performs eject(); none (null) makes it return false. */
    LinuxOpticalDrive(DeviceState *state, StorageActions *actions, QObject *device);
    ~LinuxOpticalDrive() override;

    Kaldo::OpticalDrive::MediumTypes supportedMedia() const override;
    int readSpeed() const override;
    int writeSpeed() const override;
    QList<int> writeSpeeds() const override;
    bool eject() override;

Q_SIGNALS:
    void ejectPressed(const QString &udi) override;
    void ejectDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void ejectRequested(const QString &udi);

private:
    QPointer<StorageActions> m_actions;
};
}
}
}

#endif
