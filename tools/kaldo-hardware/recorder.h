// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_RECORDER_H
#define KALDO_HARDWARE_RECORDER_H

// The devices of the backends as the machine description of a fake machine
// that answers as they do: what record writes, and what monitor --record
// writes at the start and for each device that comes or changes.

#include "fakekey_p.h"

#include <Kaldo/device.h>

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

/** One device as the machine description gives it: its UDI below the fake prefix, its keys and texts. */
struct Recorded {
    QString udi;
    QList<std::pair<QString, QString>> properties;
};

class Recorder
{
public:
    /** A recorder of the devices of the backends that Tool::openMachine() loaded. */
    Recorder();

    /** Every device listed. */
    QList<Recorded> run();
    /** One device, read through the library as an application reads it. */
    Recorded record(const Kaldo::Device &device);
    /** @p udi, a live UDI, after its backend's prefix, below the fake backend's. */
    QString recordedUdi(const QString &udi) const;

    /** Says, once for each, what could not be written exactly since the last time, with the number of devices. */
    void noteLosses();

    // What could not be written exactly, "Interface.property" and why, with the number of devices.
    QMap<std::pair<QString, QString>, int> losses;

private:
    void put(Recorded &recorded, const Kaldo::Backends::Fake::FakeKey &key, const QString &what, const QVariant &live, bool isEnumeration = false,
             const QString &shown = QString());

    QStringList m_prefixes;
};

/** The machine description of @p devices, which the backends @p backends showed to @p command ("record"). */
QByteArray machineXml(const QList<Recorded> &devices, const QString &backends, const QString &command);

#endif
