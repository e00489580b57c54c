// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICEINTERFACE_H
#define KALDO_DEVICEINTERFACE_H

#include <Kaldo/interfacetypes.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kaldo
{
/**
 * Outcome of an asynchronous operation, carried first by the completion
 * signals setupDone, teardownDone and ejectDone.
 */
enum ErrorType : int {
    NoError = 0,
    UnauthorizedOperation,
    DeviceBusy,
    OperationFailed,
    UserCanceled,
    InvalidOption,
    MissingDriver,
};

class DeviceInterfacePrivate;
class DevicePrivate;

/**
 * Base of the typed views of a device's capabilities.
 *
 * Objects of the subclasses are created and owned by Device: ask a device
 * with Device::asDeviceInterface() or Device::asInterface<T>(). Every
 * accessor asks the backend anew; once the backend object is gone,
 * isValid() is false and the accessors return their documented defaults.
 */
class KALDOCORE_EXPORT DeviceInterface : public QObject
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(DeviceInterface)

public:
    /**
     * The interface types, from the table of <Kaldo/interfacetypes.h>
     * (GenericInterface = 1 up to NetworkShare = 14). Their enumerator names
     * are the names that queries and machine descriptions use; 11 and 13
     * are not types.
     */
    // The fixed underlying type makes -1, the answer of stringToType() for an
    // unknown name, a value of the type.
    enum Type : int {
        Unknown = 0, ///< No particular interface.
#define KALDO_INTERFACE_TYPE_ENUMERATOR(Name, value, ...) Name = value,
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_INTERFACE_TYPE_ENUMERATOR)
#undef KALDO_INTERFACE_TYPE_ENUMERATOR
        Last = 0xffff, ///< Upper bound of the values; not an interface.
    };
    Q_ENUM(Type)

    ~DeviceInterface() override;

    /** True while the backend object behind this interface is alive. */
    bool isValid() const;

    /** The enumerator name of @p type; empty for a value without one. */
    static QString typeToString(Type type);
    /** The type named exactly (case-sensitively) @p type, or -1. */
    static Type stringToType(const QString &type);
    /** The translated description of @p type; empty for Last and unnamed values. */
    static QString typeDescription(Type type);

protected:
    /** Wraps @p backendObject, which the new object owns and deletes. */
    DeviceInterface(DeviceInterfacePrivate &dd, QObject *backendObject);

    DeviceInterfacePrivate *d_ptr;

private:
    friend class Device;
    friend class DevicePrivate;
};
}

Q_DECLARE_METATYPE(Kaldo::ErrorType)

#endif
