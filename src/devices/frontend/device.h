// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICE_H
#define KALDO_DEVICE_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QStringList>

namespace Kaldo
{
class DevicePrivate;
class Predicate;

/**
 * A handle to one device, named by its UDI.
 *
 * Handles are cheap to copy and share one record per UDI and thread. A
 * handle stays meaningful when its device goes away: isValid() then turns
 * false, the generic data reads empty and no interface is offered; when a
 * device with the same UDI comes back the same handle is valid again.
 * Handles must be used in the thread that created them; they may be copied
 * and released anywhere. When the last handle of a device is released on
 * another thread, its thread frees the record the next time it uses the
 * library, or when it ends.
 */
class KALDOCORE_EXPORT Device
{
public:
    /** Every device of every backend, in backend order; duplicates are kept. */
    static QList<Device> allDevices();
    /** The devices offering @p type, below @p parentUdi when it is not empty. */
    static QList<Device> listFromType(const DeviceInterface::Type &type, const QString &parentUdi = QString());
    /**
     * The device whose storage access is mounted at the longest mount path
     * that contains @p path, compared as text on whole path components (no
     * path is made canonical, and whether the access is currently mounted is
     * not consulted). Volumes that do not hold a file system and accesses
     * with an empty mount path never match. An invalid handle when nothing
     * matches; when @p path does not exist, also a warning.
     */
    static Device storageAccessFromPath(const QString &path);
    /**
     * The devices that match @p predicate, below @p parentUdi when it is not
     * empty: grouped by backend, within a backend by ascending interface type
     * of the predicate, each device once per backend. An invalid predicate
     * lists every device of every backend, whatever @p parentUdi.
     */
    static QList<Device> listFromQuery(const Predicate &predicate, const QString &parentUdi = QString());
    /** As above for the predicate read from @p predicate; an empty list when the text does not parse to a valid predicate. */
    static QList<Device> listFromQuery(const QString &predicate, const QString &parentUdi = QString());

    /** A handle for @p udi; an invalid handle for an empty or unknown UDI. */
    explicit Device(const QString &udi = QString());
    Device(const Device &device);
    /** Takes over the handle @p device, which may then only be assigned to or destroyed. */
    Device(Device &&device) noexcept;
    ~Device();
    Device &operator=(const Device &device);
    Device &operator=(Device &&device) noexcept
    {
        swap(device);
        return *this;
    }
    void swap(Device &other) noexcept
    {
        d.swap(other.d);
    }

    /** True when both handles are for the same UDI, whether or not the device is present. */
    bool operator==(const Device &other) const;
    bool operator!=(const Device &other) const;

    /** True while the device is present. */
    bool isValid() const;
    /** The UDI this handle was made for, whether or not the device is present. */
    QString udi() const;
    /** The parent's UDI; empty for a root device and while the device is absent. */
    QString parentUdi() const;
    /** The parent device; an invalid handle when there is none. */
    Device parent() const;
    QString vendor() const;
    QString product() const;
    QString icon() const;
    QStringList emblems() const;
    /** The name to show to users, as the backend chooses it (by default the description). */
    QString displayName() const;
    QString description() const;

    /** True when the device offers @p type; false while the device is absent. */
    bool isDeviceInterface(const DeviceInterface::Type &type) const;

    /**
     * The interface object of @p type, created on first request and kept by
     * the device while it is present: every handle of the same device gets the
     * same object. Null when the device is absent or does not offer the type.
     * The object is deleted when the device goes away.
     */
    DeviceInterface *asDeviceInterface(const DeviceInterface::Type &type);
    const DeviceInterface *asDeviceInterface(const DeviceInterface::Type &type) const;

    /**
     * The interface object of the public interface class @p T (Battery,
     * StorageAccess, ...): asDeviceInterface() of T's type, null in the same
     * cases.
     */
    template<class T>
    T *asInterface()
    {
        return qobject_cast<T *>(asDeviceInterface(T::interfaceType()));
    }

    /** The const form of asInterface(). */
    template<class T>
    const T *asInterface() const
    {
        return qobject_cast<const T *>(asDeviceInterface(T::interfaceType()));
    }

    /** isDeviceInterface() of the type of the public interface class @p T. */
    template<class T>
    bool hasInterface() const
    {
        return isDeviceInterface(T::interfaceType());
    }

private:
    QExplicitlySharedDataPointer<DevicePrivate> d;
};
}

Q_DECLARE_SHARED(Kaldo::Device)
Q_DECLARE_METATYPE(Kaldo::Device)

#endif
