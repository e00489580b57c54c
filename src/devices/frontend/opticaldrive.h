// SPDX-License-Identifier: MIT
#ifndef KALDO_OPTICALDRIVE_H
#define KALDO_OPTICALDRIVE_H

#include <Kaldo/storagedrive.h>

#include <QtCore/QList>
#include <QtCore/QVariant>

namespace Kaldo
{
class OpticalDrivePrivate;

/**
 * A CD, DVD, Blu-ray or HD DVD drive: the media it handles, its speeds, and
 * an eject operation whose progress comes as signals from the backend. It is
 * also a storage drive. Without a backend it supports no medium, its speeds
 * read 0, its list of write speeds is empty and eject() returns false.
 */
class KALDOCORE_EXPORT OpticalDrive : public StorageDrive
{
    Q_OBJECT
    Q_PROPERTY(MediumTypes supportedMedia READ supportedMedia)
    Q_PROPERTY(int readSpeed READ readSpeed)
    Q_PROPERTY(int writeSpeed READ writeSpeed)
    Q_PROPERTY(QList<int> writeSpeeds READ writeSpeeds)
    Q_DECLARE_PRIVATE(OpticalDrive)

public:
    enum MediumType {
        UnknownMediumType = 0x00000,
        Cdr = 0x00001,
        Cdrw = 0x00002,
        Dvd = 0x00004,
        Dvdr = 0x00008,
        Dvdrw = 0x00010,
        Dvdram = 0x00020,
        Dvdplusr = 0x00040,
        Dvdplusrw = 0x00080,
        Dvdplusdl = 0x00100,
        Dvdplusdlrw = 0x00200,
        Bd = 0x00400,
        Bdr = 0x00800,
        Bdre = 0x01000,
        HdDvd = 0x02000,
        HdDvdr = 0x04000,
        HdDvdrw = 0x08000,
    };
    Q_ENUM(MediumType)
    Q_DECLARE_FLAGS(MediumTypes, MediumType)
    Q_FLAG(MediumTypes)

    ~OpticalDrive() override;

    static Type interfaceType()
    {
        return DeviceInterface::OpticalDrive;
    }

    MediumTypes supportedMedia() const;
    int readSpeed() const;
    int writeSpeed() const;
    QList<int> writeSpeeds() const;
    /** Starts an eject; true when it was started. A backend reports the outcome with ejectDone(). */
    bool eject();

Q_SIGNALS:
    void ejectPressed(const QString &udi);
    /**
     * An eject finished. @p error is NoError when it succeeded; otherwise
     * @p errorData holds the backend's message as a QString, for a person
     * to read (the Linux backend passes on UDisks2's), and is invalid on
     * success. The fake backend, which ejects at once, sends none.
     */
    void ejectDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi);
    void ejectRequested(const QString &udi);

private:
    explicit OpticalDrive(QObject *backendObject);
    friend class DevicePrivate;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Kaldo::OpticalDrive::MediumTypes)

#endif
