// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKECDROM_H
#define KALDO_BACKENDS_FAKE_FAKECDROM_H

#include <Kaldo/backends/fake/fakestorage.h>
#include <Kaldo/ifaces/opticaldrive.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A fake optical drive, from the keys "supportedMedia", "readSpeed",
 * "writeSpeed" and "writeSpeeds", plus the storage drive and block keys. It
 * cannot eject and never emits its signals; it declares no ejectRequested.
 * A device that asks for the outcome of an eject (the keys ejectDelay,
 * ejectError and ejectMessage) gets a drive of a class derived from this
 * one instead, which ejects as a real backend does.
 */
class KALDOCORE_EXPORT FakeCdrom : public FakeStorage, public virtual Kaldo::Ifaces::OpticalDrive
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::OpticalDrive)

public:
    explicit FakeCdrom(FakeDevice *device);
    ~FakeCdrom() override;

Q_SIGNALS:
    void ejectPressed(const QString &udi) override;
    void ejectDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;

public Q_SLOTS:
    /** The medium words of the comma list "supportedMedia", white space simplified first. */
    Kaldo::OpticalDrive::MediumTypes supportedMedia() const override;
    int readSpeed() const override;
    int writeSpeed() const override;
    /** One number per part of the comma list "writeSpeeds" (0 where a part is not a number); [0] when absent. */
    QList<int> writeSpeeds() const override;
    /**
     * False, and nothing done, unless the device asks for the outcome of an
     * eject; then false also when it is broken or an eject of it is under
     * way.
     */
    bool eject() override;

public:
    void announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData) override;
};
}
}
}

#endif
