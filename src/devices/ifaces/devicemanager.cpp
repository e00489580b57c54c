// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/devicemanager.h>

// A given parent deletes the manager with itself, by QObject's rules.
Kaldo::Ifaces::DeviceManager::DeviceManager(QObject *parent)
    : QObject(parent)
{
}

Kaldo::Ifaces::DeviceManager::~DeviceManager()
{
}
