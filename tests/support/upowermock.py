# SPDX-License-Identifier: MIT
'''UPower as the tests need it: python3-dbusmock's upower template, with
devices that are there from the start, as a real UPower's are when its name
gets an owner, and one more method to plug a device in.

Parameters (JSON): {"devices": {NAME: {PROPERTY: [TYPE, VALUE], ...}, ...}},
TYPE being the D-Bus type of the property: "u", "x", "t", "d", "b" or "s".
Each device gets the object /org/freedesktop/UPower/devices/NAME.

AddDevice(name, properties) on org.freedesktop.DBus.Mock adds a device
while the mock runs and announces it with DeviceAdded; the template's
SetDeviceProperties and RemoveDevice change and take one away.
'''

import dbus
import dbus.service

from dbusmock import MOCK_IFACE
from dbusmock.templates import upower
# The template's own methods, offered by this one too.
from dbusmock.templates.upower import RemoveDevice, SetDeviceProperties  # noqa: F401

BUS_NAME = upower.BUS_NAME
MAIN_OBJ = upower.MAIN_OBJ
MAIN_IFACE = upower.MAIN_IFACE
SYSTEM_BUS = True

TYPES = {
    'u': dbus.UInt32,
    'x': dbus.Int64,
    't': dbus.UInt64,
    'd': dbus.Double,
    'b': dbus.Boolean,
    's': dbus.String,
}


def device_path(name):
    return '/org/freedesktop/UPower/devices/' + name


def load(mock, parameters):
    upower.load(mock, parameters)
    for name, properties in parameters.get('devices', {}).items():
        typed = {key: TYPES[kind](value, variant_level=1) for key, (kind, value) in properties.items()}
        mock.AddObject(device_path(name), upower.DEVICE_IFACE, typed, [])


@dbus.service.method(MOCK_IFACE, in_signature='sa{sv}', out_signature='o')
def AddDevice(self, name, properties):
    path = device_path(name)
    self.AddObject(path, upower.DEVICE_IFACE, properties, [])
    self.EmitSignal(MAIN_IFACE, 'DeviceAdded', 'o', [path])
    return path
