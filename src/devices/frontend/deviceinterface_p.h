// SPDX-License-Identifier: MIT
#ifndef KALDO_DEVICEINTERFACE_P_H
#define KALDO_DEVICEINTERFACE_P_H

#include <Kaldo/deviceinterface.h>

#include <QtCore/QPointer>

#include <utility>

namespace Kaldo
{
class DevicePrivate;

class DeviceInterfacePrivate
{
public:
    DeviceInterfacePrivate();
    virtual ~DeviceInterfacePrivate();

    QObject *backendObject() const;
    void setBackendObject(QObject *object);

    DevicePrivate *deviceRecord() const;
    void setDeviceRecord(DevicePrivate *record);

    /** The backend object cast to @p Contract by its interface identifier, or null. */
    template<class Contract>
    Contract *contract() const
    {
        QObject *object = backendObject();
        if (!object) {
            return nullptr;
        }
        // Every accessor casts, and a cast by identifier compares names all
        // the way up the backend class's hierarchy. The backend object does
        // not change (once gone it stays gone), so the cast for the last
        // identifier asked is kept.
        const char *iid = qobject_interface_iid<Contract *>();
        if (m_castIid != iid) {
            m_cast = qobject_cast<Contract *>(object);
            m_castIid = iid;
        }
        return static_cast<Contract *>(m_cast);
    }

private:
    QPointer<QObject> m_backendObject;
    DevicePrivate *m_deviceRecord;
    mutable const char *m_castIid = nullptr;
    mutable void *m_cast = nullptr;
};

/**
 * The rule by which every public interface class answers: call @p op on the
 * backend object cast to @p Contract, or return @p fallback when there is no
 * such object. The result has the type that @p op returns.
 */
template<class Contract, class Fallback, class Op>
inline auto forwardToBackend(const DeviceInterfacePrivate *d, Fallback &&fallback, Op &&op)
    -> decltype(op(static_cast<Contract *>(nullptr)))
{
    using Result = decltype(op(static_cast<Contract *>(nullptr)));
    if (Contract *iface = d->contract<Contract>()) {
        return op(iface);
    }
    return Result(std::forward<Fallback>(fallback));
}
}

/*
 * Forwards the body of a public accessor: KALDO_FORWARD(Ifaces::Battery, 100, capacity())
 * returns the backend's capacity(), or 100 without a backend that implements the contract.
 */
#define KALDO_FORWARD(Contract, fallback, call)                                                                                                      \
    return ::Kaldo::forwardToBackend<Contract>(d_ptr, fallback, [&](Contract *iface) { return iface->call; })

#endif
