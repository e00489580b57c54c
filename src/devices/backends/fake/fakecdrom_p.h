// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKECDROM_P_H
#define KALDO_BACKENDS_FAKE_FAKECDROM_P_H

#include <Kaldo/backends/fake/fakecdrom.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * The optical drive of a device that asks for the outcome of an eject: a
 * FakeCdrom that tells of the request as well, with ejectRequested(), which
 * the public OpticalDrive passes on. FakeCdrom itself declares no such
 * signal, so that an application on a drive that cannot eject meets the
 * class it always has.
 */
class Q_DECL_HIDDEN FakeEjectingCdrom : public FakeCdrom
{
    Q_OBJECT

public:
    explicit FakeEjectingCdrom(FakeDevice *device);
    ~FakeEjectingCdrom() override;

    void announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData) override;

Q_SIGNALS:
    void ejectRequested(const QString &udi);
};
}
}
}

#endif
