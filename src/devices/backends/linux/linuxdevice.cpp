// SPDX-License-Identifier: MIT
#include "linuxdevice.h"

#include "deviceicon_p.h"
#include "linuxbattery.h"
#include "linuxcamera.h"
#include "linuxgenericinterface.h"
#include "linuxnetworkshare.h"
#include "linuxopticaldisc.h"
#include "linuxopticaldrive.h"
#include "linuxportablemediaplayer.h"
#include "linuxprocessor.h"
#include "linuxstorageaccess.h"

#include <type_traits>

namespace Kaldo
{
namespace Backends
{
namespace Linux
{
namespace
{
// The interface object of class T; those that start actions (mounting,
// ejecting) get the thread's storage actions too.
template<typename T>
QObject *makeInterface(DeviceState *state, StorageActions *actions, QObject *device)
{
    // Decided at compile time by the constructor T has. The branch not taken is discarded, so a
    // class with only the two-argument constructor, such as LinuxCamera, still compiles and the
    // actions are simply not passed on.
    if constexpr (std::is_constructible<T, DeviceState *, StorageActions *, QObject *>::value) {
        return new T(state, actions, device);
    } else {
        return new T(state, device);
    }
}
}

QObject *createInterface(DeviceState *state, StorageActions *actions, Kaldo::DeviceInterface::Type type, QObject *device)
{
    // The null test must come first: callers pass a QPointer, which turns null once its state is
    // deleted.
    if (!state || !state->data().offers(type)) {
        return nullptr;
    }
    switch (type) {
// Makes one case per listed type: Camera gives DeviceInterface::Camera and LinuxCamera. A type
// added to the list needs a class of that name, declared by a header included above.
#define KALDO_LINUX_CASE(Name, ...)                                                                                                                 \
    case Kaldo::DeviceInterface::Name:                                                                                                              \
        return makeInterface<Linux##Name>(state, actions, device);
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_LINUX_CASE)
#undef KALDO_LINUX_CASE
    case Kaldo::DeviceInterface::Unknown:
    case Kaldo::DeviceInterface::Last:
        break;
    }
    return nullptr;
}

LinuxDevice::LinuxDevice(DeviceState *state, StorageActions *actions)
    : m_state(state)
    , m_actions(actions)
{
}

LinuxDevice::~LinuxDevice()
{
}

const DeviceData &LinuxDevice::data() const
{
    // Static, so that the fallback outlives the call that returns a reference to it. A reference
    // into a live state lasts no longer than that state, so use it at once and do not store it.
    static const DeviceData gone;
    return m_state ? m_state->data() : gone;
}

QString LinuxDevice::udi()
{
    return data().udi;
}

QString LinuxDevice::parentUdi()
{
    return data().parentUdi;
}

QString LinuxDevice::vendor()
{
    return data().vendor;
}

QString LinuxDevice::product()
{
    return data().product;
}

QString LinuxDevice::icon()
{
    const DeviceData &device = data();
    // The lambda holds a reference to a local, so it must not be called after icon() returns.
    return Kaldo::Backends::Shared::deviceIcon(!device.parentUdi.isEmpty(), [&device](Kaldo::DeviceInterface::Type type) {
        return device.offers(type);
    });
}

QStringList LinuxDevice::emblems()
{
    const DeviceData &device = data();
    return device.offers(Kaldo::DeviceInterface::StorageAccess) ? Kaldo::Backends::Shared::accessEmblems(device.access.accessible) : QStringList();
}

QString LinuxDevice::description()
{
    return product();
}

bool LinuxDevice::queryDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    return data().offers(type);
}

QObject *LinuxDevice::createDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    // Actions that were deleted meanwhile arrive as null, since m_actions is a QPointer.
    return createInterface(m_state, m_actions, type, this);
}

// The state must not be null: it is read here unchecked. Its texts are set once, so unlike
// LinuxDevice the root does not follow later changes of them.
LinuxRootDevice::LinuxRootDevice(DeviceState *state)
    : RootDevice(state->data().udi, QString())
    , m_state(state)
{
    setProduct(state->data().product);
    setDescription(state->data().product);
    // Without a vendor, what RootDevice holds by itself is left in place.
    if (!state->data().vendor.isEmpty()) {
        setVendor(state->data().vendor);
    }
    setIcon(Kaldo::Backends::Shared::deviceIcon(false, [](Kaldo::DeviceInterface::Type) {
        return false;
    }));
}

LinuxRootDevice::~LinuxRootDevice()
{
}

bool LinuxRootDevice::queryDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    // Answers without asking the state. createInterface() does ask it, so creation can still
    // return null after a yes here.
    return type == Kaldo::DeviceInterface::GenericInterface;
}

QObject *LinuxRootDevice::createDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    // Null actions do no harm, as LinuxGenericInterface has no constructor that takes them.
    return type == Kaldo::DeviceInterface::GenericInterface ? createInterface(m_state, nullptr, type, this) : nullptr;
}
}
}
}
