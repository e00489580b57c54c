// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_DEVICESTATE_H
#define KALDO_BACKENDS_LINUX_DEVICESTATE_H

#include "devicedata.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
class StorageActions;

/**
 * One present device of a thread's Linux manager: what it answers now.
 * The manager owns it and replaces its data when the sources change; the
 * device and interface objects handed to the frontend read from it and
 * turn its changes into their signals. The actions on it (mounting,
 * unmounting, ejecting) go through the thread's storage actions.
 */
class DeviceState : public QObject
{
    Q_OBJECT

public:
    enum Action {
        Setup,
        Teardown,
        Eject,
    };
    Q_ENUM(Action)

    DeviceState(const DeviceData &data, StorageActions *actions);
    ~DeviceState() override;

    const DeviceData &data() const
    {
        return m_data;
    }
    /** Takes the new data, then emits changed() with the old. */
    void setData(const DeviceData &data);
    /** The eject button of the drive was pressed. */
    void pressEject();

    /** Starts @p action on the device; false when it cannot be started (nothing is emitted then). */
    bool perform(Action action);
    /** @p action was started: emits actionRequested(). */
    void requested(Action action);
    /** @p action finished: emits actionDone(). */
    void finish(Action action, Kaldo::ErrorType error, const QVariant &errorData);

Q_SIGNALS:
    void changed(const Kaldo::Backends::Linux::DeviceData &before);
    void ejectPressed();
    void actionRequested(Kaldo::Backends::Linux::DeviceState::Action action);
    void actionDone(Kaldo::Backends::Linux::DeviceState::Action action, Kaldo::ErrorType error, const QVariant &errorData);

private:
    DeviceData m_data;
    QPointer<StorageActions> m_actions;
};
}
}
}

#endif
