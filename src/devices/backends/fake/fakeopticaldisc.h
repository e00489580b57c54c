// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEOPTICALDISC_H
#define KALDO_BACKENDS_FAKE_FAKEOPTICALDISC_H

#include <Kaldo/backends/fake/fakevolume.h>
#include <Kaldo/ifaces/opticaldisc.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A fake optical disc, from the keys "availableContent", "discType",
 * "isAppendable", "isBlank", "isRewritable" and "capacity", plus the storage
 * volume and block keys.
 */
class KALDOCORE_EXPORT FakeOpticalDisc : public FakeVolume, public virtual Kaldo::Ifaces::OpticalDisc
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::OpticalDisc)

public:
    explicit FakeOpticalDisc(FakeDevice *device);
    ~FakeOpticalDisc() override;

public Q_SLOTS:
    /** The content words of the comma list "availableContent", split as written (not simplified). */
    Kaldo::OpticalDisc::ContentTypes availableContent() const override;
    /** The word of "discType" ("cd_rom", "dvd_plus_rw_dl", "bd_re", ...); UnknownDiscType for any other text. */
    Kaldo::OpticalDisc::DiscType discType() const override;
    bool isAppendable() const override;
    bool isBlank() const override;
    bool isRewritable() const override;
    qulonglong capacity() const override;
};
}
}
}

#endif
