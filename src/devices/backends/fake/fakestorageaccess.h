// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKESTORAGEACCESS_H
#define KALDO_BACKENDS_FAKE_FAKESTORAGEACCESS_H

#include <Kaldo/backends/fake/fakedeviceinterface.h>
#include <Kaldo/ifaces/storageaccess.h>

#include <QtCore/QMap>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * A fake storage access. The accessible state is the device's "isMounted"
 * key: setup() and teardown() flip it, and every change of it, by whatever
 * hand, is reported as accessibilityChanged() before the changing call
 * returns. The request and completion signals are emitted only for a device
 * that asks for them with the keys of its action (setupDelay, setupError,
 * setupMessage; teardownDelay, ...): then setup() emits setupRequested(),
 * and after the delay the change (when the action succeeds) and
 * setupDone(). Without them they are declared but never emitted.
 */
class KALDOCORE_EXPORT FakeStorageAccess : public FakeDeviceInterface, public virtual Kaldo::Ifaces::StorageAccess
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageAccess)

public:
    explicit FakeStorageAccess(FakeDevice *device);
    ~FakeStorageAccess() override;

    bool isAccessible() const override;
    QString filePath() const override;
    bool isIgnored() const override;
    bool isEncrypted() const override;

Q_SIGNALS:
    void accessibilityChanged(bool accessible, const QString &udi) override;
    void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void setupRequested(const QString &udi) override;
    void teardownRequested(const QString &udi) override;

public Q_SLOTS:
    /**
     * Sets "isMounted" to true; false, and nothing changed, when the device
     * is broken or already mounted, or a setup of it is under way.
     */
    bool setup() override;
    /**
     * Sets "isMounted" to false; false, and nothing changed, when the device
     * is broken or not mounted, or a teardown of it is under way.
     */
    bool teardown() override;

public:
    void announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData) override;

private Q_SLOTS:
    void onPropertyChanged(const QMap<QString, int> &changes);
};
}
}
}

#endif
