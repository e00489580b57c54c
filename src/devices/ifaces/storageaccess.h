// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_STORAGEACCESS_H
#define KALDO_IFACES_STORAGEACCESS_H

#include <Kaldo/deviceinterface.h>
#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Ifaces
{
/**
 * How a device's contents are reached through the file system, and the
 * asynchronous setup (mount, unlock) and teardown that change it.
 */
class KALDOCORE_EXPORT StorageAccess : public virtual DeviceInterface
{
public:
    ~StorageAccess() override;

    virtual bool isAccessible() const = 0;
    /** Where the contents are reached (the mount point). */
    virtual QString filePath() const = 0;
    virtual bool isIgnored() const = 0;
    virtual bool isEncrypted() const = 0;
    /** Starts a setup; true when it was started. The outcome comes as signals. */
    virtual bool setup() = 0;
    /** Starts a teardown; true when it was started. The outcome comes as signals. */
    virtual bool teardown() = 0;

    // Implementations declare these as Qt signals with exactly these
    // signatures: the public class connects to them by signature text.
    virtual void accessibilityChanged(bool accessible, const QString &udi) = 0;
    virtual void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) = 0;
    virtual void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi) = 0;
    virtual void setupRequested(const QString &udi) = 0;
    virtual void teardownRequested(const QString &udi) = 0;
};
}
}

#endif
