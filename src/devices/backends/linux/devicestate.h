// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_DEVICESTATE_H
#define KALDO_BACKENDS_LINUX_DEVICESTATE_H

#include "devicedata.h"

#include <QtCore/QObject>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
/**
 * One present device of a thread's Linux manager: what it answers now.
 * The manager owns it and replaces its data when the sources change; the
 * device and interface objects handed to the frontend read from it and
 * turn its changes into their signals.
 */
class DeviceState : public QObject
{
    Q_OBJECT

public:
    explicit DeviceState(const DeviceData &data);
    ~DeviceState() override;

    const DeviceData &data() const
    {
        return m_data;
    }
    /** Takes the new data, then emits changed() with the old. */
    void setData(const DeviceData &data);
    /** The eject button of the drive was pressed. */
    void pressEject();

Q_SIGNALS:
    void changed(const Kaldo::Backends::Linux::DeviceData &before);
    void ejectPressed();

private:
    DeviceData m_data;
};
}
}
}

#endif
