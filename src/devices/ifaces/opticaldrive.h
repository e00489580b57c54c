// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_OPTICALDRIVE_H
#define KALDO_IFACES_OPTICALDRIVE_H

#include <Kaldo/ifaces/storagedrive.h>
#include <Kaldo/opticaldrive.h>

#include <QtCore/QList>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Ifaces
{
/** A CD, DVD, Blu-ray or HD DVD drive, with an eject operation reported by signals. */
class KALDOCORE_EXPORT OpticalDrive : public virtual StorageDrive
{
public:
    ~OpticalDrive() override;

    virtual Kaldo::OpticalDrive::MediumTypes supportedMedia() const = 0;
    virtual int readSpeed() const = 0;
    virtual int writeSpeed() const = 0;
    virtual QList<int> writeSpeeds() const = 0;
    /** Starts an eject; true when it was started. The outcome comes as ejectDone(). */
    virtual bool eject() = 0;

    // Implementations declare these as Qt signals with exactly these
    // signatures: the public class connects to them by signature text. An
    // implementation may also declare ejectRequested(QString).
    virtual void ejectPressed(const QString &udi) = 0;
    virtual void ejectDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) = 0;
};
}
}

#endif
