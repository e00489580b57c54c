// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEGENERICINTERFACE_H
#define KALDO_BACKENDS_FAKE_FAKEGENERICINTERFACE_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/genericinterface.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** The property bag of a fake device, passed through unchanged. */
class KALDOCORE_EXPORT FakeGenericInterface : public FakeDeviceInterface, public Kaldo::Ifaces::GenericInterface
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::GenericInterface)

public:
    explicit FakeGenericInterface(FakeDevice *device);
    ~FakeGenericInterface() override;

    // Reads answer for a locked or broken device too, since neither flag is looked at on the way.
    QVariant property(const QString &key) const override;
    QMap<QString, QVariant> allProperties() const override;
    bool propertyExists(const QString &key) const override;

Q_SIGNALS:
    // Storing an equal value is signalled as well, as PropertyModified, because the device does
    // not compare old and new.
    void propertyChanged(const QMap<QString, int> &changes) override;
    // Follows raiseCondition(), which goes out even while the device is broken.
    void conditionRaised(const QString &condition, const QString &reason) override;
};
}
}
}

#endif
