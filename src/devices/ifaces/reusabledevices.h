#ifndef KALDO_IFACES_REUSABLEDEVICES_H
#define KALDO_IFACES_REUSABLEDEVICES_H

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kaldo
{
namespace Ifaces
{
/**
 * An optional extension of a backend manager (DeviceManager), found by its
 * interface identifier: the backend can point a device object that its
 * createDevice() made at another of its devices. A query then looks at its
 * candidates through one device object and the interface objects made from
 * it, instead of making a device record, a device object and interface
 * objects for every candidate that it turns down. Without the extension a
 * backend is asked as before.
 */
class KALDOCORE_EXPORT ReusableDevices
{
public:
    virtual ~ReusableDevices();

    /**
     * Makes @p device, an object that this backend's createDevice() returned
     * and that nobody else uses, stand for the present device @p udi from
     * now on: it answers exactly as the object that createDevice(@p udi)
     * would return, and so do the interface objects already made through it
     * (createDeviceInterface() makes an object exactly for the types that
     * queryDeviceInterface() answers true). False, changing nothing, when no
     * present device has the UDI or @p device is no device object of this
     * backend. Any other object, such as one the backend keeps for itself,
     * must not be passed.
     */
    virtual bool reuseDevice(QObject *device, const QString &udi) = 0;
};
}
}

Q_DECLARE_INTERFACE(Kaldo::Ifaces::ReusableDevices, "org.zorv.Kaldo.Ifaces.ReusableDevices/0.1")

#endif
