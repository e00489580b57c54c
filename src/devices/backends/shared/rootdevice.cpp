// SPDX-License-Identifier: MIT
#include <Kaldo/backends/shared/rootdevice.h>

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
// Holds the descriptive data of one device in plain members, which the getters return and the
// setters overwrite. The UDI and parent UDI have no setter and keep their constructor values. The
// vendor starts with a default, while product, icon, emblems and description stay empty until set.
RootDevice::RootDevice(const QString &udi, const QString &parentUdi)
    : Kaldo::Ifaces::Device(nullptr)
    , m_udi(udi)
    , m_parentUdi(parentUdi)
    , m_vendor(QStringLiteral("ZORV"))
{
}

RootDevice::~RootDevice()
{
}

QString RootDevice::udi()
{
    return m_udi;
}

QString RootDevice::parentUdi()
{
    return m_parentUdi;
}

QString RootDevice::vendor()
{
    return m_vendor;
}

QString RootDevice::product()
{
    return m_product;
}

QString RootDevice::icon()
{
    return m_icon;
}

QStringList RootDevice::emblems()
{
    return m_emblems;
}

QString RootDevice::description()
{
    return m_description;
}

// Replaces the constructor's default; an empty string is stored as given and does not bring the
// default back.
void RootDevice::setVendor(const QString &vendor)
{
    m_vendor = vendor;
}

void RootDevice::setProduct(const QString &product)
{
    m_product = product;
}

void RootDevice::setIcon(const QString &icon)
{
    m_icon = icon;
}

void RootDevice::setEmblems(const QStringList &emblems)
{
    m_emblems = emblems;
}

void RootDevice::setDescription(const QString &description)
{
    m_description = description;
}

// False for every type, in agreement with createDeviceInterface(), which returns null for each;
// change both together.
bool RootDevice::queryDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    Q_UNUSED(type)
    return false;
}

QObject *RootDevice::createDeviceInterface(const Kaldo::DeviceInterface::Type &type)
{
    Q_UNUSED(type)
    return nullptr;
}
}
}
}
