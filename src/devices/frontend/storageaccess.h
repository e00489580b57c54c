// SPDX-License-Identifier: MIT
#ifndef KALDO_STORAGEACCESS_H
#define KALDO_STORAGEACCESS_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kaldo
{
class StorageAccessPrivate;

/**
 * How a device's contents are reached through the file system, and the
 * operations that make them accessible (setup: mounting or unlocking) and
 * inaccessible again (teardown). Both operations only start the work; the
 * outcome arrives as signals, which all come from the backend unchanged.
 * Without a backend the device reads as not accessible, ignored, not
 * encrypted, with an empty file path, and setup and teardown return false.
 */
class KALDOCORE_EXPORT StorageAccess : public DeviceInterface
{
    Q_OBJECT
    Q_PROPERTY(bool accessible READ isAccessible)
    Q_PROPERTY(QString filePath READ filePath)
    Q_PROPERTY(bool ignored READ isIgnored)
    Q_PROPERTY(bool encrypted READ isEncrypted)
    Q_DECLARE_PRIVATE(StorageAccess)

public:
    ~StorageAccess() override;

    static Type interfaceType()
    {
        return DeviceInterface::StorageAccess;
    }

    bool isAccessible() const;
    /** Where the contents are reached (the mount point); empty without a backend. */
    QString filePath() const;
    /** Whether the system should leave the device alone; true without a backend. */
    bool isIgnored() const;
    bool isEncrypted() const;

    /**
     * Starts making the contents accessible; true when the work was started.
     * A backend reports the change with accessibilityChanged() and may report
     * the outcome with setupDone().
     */
    bool setup();
    /**
     * Starts making the contents inaccessible; true when the work was started.
     * A backend reports the change with accessibilityChanged() and may report
     * the outcome with teardownDone().
     */
    bool teardown();

Q_SIGNALS:
    void accessibilityChanged(bool accessible, const QString &udi);
    /**
     * A setup finished. @p error is NoError when it succeeded; otherwise
     * @p errorData holds the backend's message as a QString, for a person
     * to read (the Linux backend passes on UDisks2's), and is invalid on
     * success. The fake backend, which mounts at once, sends none.
     */
    void setupDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi);
    /** A teardown finished; @p error and @p errorData as for setupDone(). */
    void teardownDone(Kaldo::ErrorType error, const QVariant &errorData, const QString &udi);
    void setupRequested(const QString &udi);
    void teardownRequested(const QString &udi);

protected:
    /** For subclasses, whose private record derives from StorageAccessPrivate. */
    StorageAccess(StorageAccessPrivate &dd, QObject *backendObject);

private:
    explicit StorageAccess(QObject *backendObject);
    friend class DevicePrivate;
};
}

#endif
