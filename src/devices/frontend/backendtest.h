// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDTEST_H
#define KALDO_BACKENDTEST_H

#include <Kaldo/kaldocore_export.h>

#include <QtCore/QObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>

namespace Kaldo
{
class BackendTestPrivate;

/**
 * Checks a backend against the backend contract, for the tests of the
 * backend's author: what the library relies on when it lists, queries and
 * follows the backend's devices.
 *
 * A BackendTest watches the hot-plug signals of one backend manager for as
 * long as it lives, checking each as it comes; checkDevices() checks the
 * listings, the queries and every device and interface object the backend
 * makes. Every fault found is kept, one line each, in problems(): a test
 * compares it with an empty list.
 *
 *     MyManager manager;                   // a Kaldo::Ifaces::DeviceManager
 *     Kaldo::BackendTest test(&manager);
 *     test.checkDevices();
 *     plugAStick();                        // the backend announces it...
 *     QTRY_COMPARE(test.events().size(), 1);
 *     QCOMPARE(test.problems(), QStringList());
 *
 * The checks read the backend through the contract alone, in the calling
 * thread, which must be the manager's.
 */
class KALDOCORE_EXPORT BackendTest : public QObject
{
    Q_OBJECT

public:
    /**
     * Starts watching @p manager, which must outlive this object and is not
     * owned. An object that is no Ifaces::DeviceManager is a problem at once.
     */
    explicit BackendTest(QObject *manager, QObject *parent = nullptr);
    ~BackendTest() override;

    /**
     * Checks, as they are now:
     * - allDevices(): each UDI once, each under udiPrefix();
     * - createDevice(): a new device object for each UDI, whose udi() is
     *   that UDI, and none for a UDI the backend does not have;
     * - each device's interfaces: queryDeviceInterface() of every type
     *   agrees with createDeviceInterface(), whose object answers to the
     *   type's contract (cast by its identifier) and declares every signal
     *   of each contract it answers to (missingSignals());
     * - supportedInterfaces(): every type that a device offers, and only
     *   those (a type that no device offers is a problem: check a machine
     *   that has a device of each type the backend supports);
     * - devicesFromQuery(): for no parent and for each parent the devices
     *   name, with Unknown and with each supported type, exactly the devices
     *   of allDevices() that have that parent and offer that type, in the
     *   order of allDevices();
     * - for a backend that walks its listings through one device object
     *   (Ifaces::ReusableDevices), the same devices in the same order, and
     *   the object standing for each of them.
     */
    void checkDevices();

    /** Every fault found so far, one line each; empty while the backend keeps the contract. */
    QStringList problems() const;

    /** The hot-plug signals seen so far, in order: "+" or "-" followed by the UDI. */
    QStringList events() const;

    /**
     * The check the library makes of a backend class the first time it
     * meets one of its interface objects: one line for each signal of a
     * contract that @p backendObject answers to that its class does not
     * declare as a signal with the contract's signature (a plain method, or
     * another signature, compiles; the application would never hear of
     * it). The library writes each such line once, as a warning in
     * "kaldo.backends". Empty when the class declares them all.
     */
    static QStringList missingSignals(const QObject *backendObject);

private:
    Q_DISABLE_COPY(BackendTest)
    QScopedPointer<BackendTestPrivate> d;
};
}

#endif
