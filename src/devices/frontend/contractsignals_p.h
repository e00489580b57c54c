// SPDX-License-Identifier: MIT
#ifndef KALDO_CONTRACTSIGNALS_P_H
#define KALDO_CONTRACTSIGNALS_P_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Kaldo
{
/** One row of the table of the interface types, as the checks of backends read it. */
struct InterfaceContract {
    DeviceInterface::Type type;
    /** The identifier the contract is declared under. */
    const char *identifier;
    /** The type's public class, whose signals are the contract's. */
    const QMetaObject *publicClass;
};

/** Every interface type's row, in ascending order of type. */
const QVector<InterfaceContract> &interfaceContracts();

/*
 * The signals of the interface contracts. A contract's signals are those of
 * its type's public class (with the public classes it extends), which
 * re-emits them: the backend declares each as a Qt signal of the same
 * signature, and the public object is connected to it by that signature.
 * A contract cannot say so in C++ (it is no QObject), so a backend that
 * declares one otherwise (a plain method, another signature) compiles and
 * loads, and its changes would never reach the application; the frontend
 * checks each backend class as it meets it.
 */

/**
 * One line for each signal of a contract that @p backendObject answers to
 * (cast by identifier) that its class does not declare as a signal with the
 * contract's signature: "the backend class C does not declare the signal
 * S of the contract Kaldo::Ifaces::T". Empty when it declares them all.
 */
QStringList missingContractSignals(const QObject *backendObject);

/**
 * Checks the class of @p backendObject (a backend manager, device or
 * interface object), the first time the calling thread meets it: each line
 * of missingContractSignals() is written once per process as a warning in
 * "kaldo.backends". A class that declares every signal is never
 * mentioned.
 */
void checkBackendClass(const QObject *backendObject);

/**
 * Connects each signal that @p publicClass itself declares (not those of the
 * classes it extends) from @p backendObject's signal of the same signature
 * to @p iface's, an object of @p publicClass: the constructor of each
 * public class with signals calls it for its own. A signal that the backend
 * does not declare stays unconnected. The signals are looked up once per
 * thread and pair of classes. Nothing happens without a backend object.
 */
void forwardContractSignals(QObject *backendObject, DeviceInterface *iface, const QMetaObject *publicClass);
}

#endif
