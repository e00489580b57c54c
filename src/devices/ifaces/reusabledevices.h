// SPDX-License-Identifier: MIT
#ifndef KALDO_IFACES_REUSABLEDEVICES_H
#define KALDO_IFACES_REUSABLEDEVICES_H

#include <Kaldo/deviceinterface.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace Kaldo
{
namespace Ifaces
{
/**
 * An optional extension of a backend manager (DeviceManager), found by its
 * interface identifier: the backend walks the devices of a listing through
 * one device object, which it points at each of them in turn. A query looks
 * at its candidates that way instead of making a device record, a device
 * object and interface objects for every candidate it turns down. Without
 * the extension a backend is asked as before.
 */
class KALDOCORE_EXPORT ReusableDevices
{
public:
    virtual ~ReusableDevices();

    /** What visitDevices() calls for each device: its UDI, and the device object standing for it. */
    using Visit = std::function<void(const QString &udi, QObject *device)>;

    /**
     * Visits the devices that devicesFromQuery(@p parentUdi, @p type)
     * lists, in its order and each of them once: makes @p device stand for
     * the device, answering exactly as the object createDevice() would
     * return for its UDI, and so do the interface objects already made
     * through @p device (createDeviceInterface() makes an object exactly
     * for the types that queryDeviceInterface() answers true); then calls
     * @p visit. A null @p device has the backend make one, as createDevice()
     * does, for the first device visited.
     *
     * Returns the object used, which the caller owns (null when @p device was
     * null and nothing was visited); @p device itself when it is no device
     * object of this backend, and then nothing is visited. @p visit may read
     * through the object and its interface objects, make handles and run
     * queries; it must not change the backend's devices.
     */
    virtual QObject *visitDevices(QObject *device, const QString &parentUdi, Kaldo::DeviceInterface::Type type, const Visit &visit) = 0;
};
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::ReusableDevices, "org.zorv.Kaldo.Ifaces.ReusableDevices/0.1")

#endif
