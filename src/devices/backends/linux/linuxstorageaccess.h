// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXSTORAGEACCESS_H
#define KALDO_BACKENDS_LINUX_LINUXSTORAGEACCESS_H

#include "linuxdeviceinterface.h"
#include "storageactions.h"

#include <Kaldo/ifaces/storageaccess.h>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * Where a volume or a share is mounted, after the mount table; a change of
 * the table that mounts or unmounts it emits accessibilityChanged().
 * setup() and teardown() mount and unmount through UDisks2 (see
 * StorageActions); where they cannot, they return false and emit nothing.
 */
class LinuxStorageAccess : public LinuxDeviceInterface, public virtual Kaldo::Ifaces::StorageAccess
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StorageAccess)

public:
    /** @p actions performs setup() and teardown(); none (null) makes them return false. */
    LinuxStorageAccess(DeviceState *state, StorageActions *actions, QObject *device);
    ~LinuxStorageAccess() override;

    bool isAccessible() const override;
    QString filePath() const override;
    bool isIgnored() const override;
    bool isEncrypted() const override;
    bool setup() override;
    bool teardown() override;

Q_SIGNALS:
    void accessibilityChanged(bool accessible, const QString &udi) override;
    void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) override;
    void setupRequested(const QString &udi) override;
    void teardownRequested(const QString &udi) override;

private:
    void onChanged(const DeviceData &before);
    bool start(StorageAction::Kind kind);

    QPointer<StorageActions> m_actions;
};
}
}
}

#endif
