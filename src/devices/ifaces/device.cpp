// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/device.h>

// Holds the contract's two defaults: an empty parent UDI, and the description as display name.
Kaldo::Ifaces::Device::Device(QObject *parent)
    : QObject(parent)
{
}

Kaldo::Ifaces::Device::~Device()
{
}

QString Kaldo::Ifaces::Device::parentUdi()
{
    return QString();
}

QString Kaldo::Ifaces::Device::displayName()
{
    return description();
}
