#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A UDisks2 (org.freedesktop.UDisks2) of the tests' own, on the bus that
# DBUS_SYSTEM_BUS_ADDRESS names: block devices, their file systems and
# drives, as the tests describe them, which mount, unmount and eject as the
# tests tell them to: at once or slowly, or failing with a given error.
#
# Mounting writes the mount into the mount table file the test names, as
# the kernel would (and unmounting takes it out again), so that the backend
# sees the change through the mount table as it does on a real machine.
#
# The test steers it through org.zorv.KaldoTest.UDisks2Mock on
# /org/freedesktop/UDisks2:
#   AddBlock(name, major, minor, drive, filesystem, hint_ignore, hint_system)
#   AddDrive(name)                        -> the drive's object path
#   RemoveObject(path)
#   SetHints(name, hint_ignore, hint_system)
#   SetOutcome(method, error_name, message, delay_ms)
#       how Mount, Unmount or Eject answer from now on: error_name empty
#       for success
#   SetMountTable(mountinfo_path, media_directory)
#   Calls()                               -> "Method object-path" of each call so far

import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.UDisks2'
MANAGER_PATH = '/org/freedesktop/UDisks2'
OBJECT_MANAGER = 'org.freedesktop.DBus.ObjectManager'
PROPERTIES = 'org.freedesktop.DBus.Properties'
BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'
CONTROL = 'org.zorv.KaldoTest.UDisks2Mock'


class Failure(dbus.DBusException):
    def __init__(self, name, message):
        super().__init__(message, name=name)


class Device(dbus.service.Object):
    """A block device or a drive, with the interfaces it has and their properties."""

    def __init__(self, mock, path, interfaces):
        super().__init__(mock.bus, path)
        self.mock = mock
        self.path = path
        self.interfaces = interfaces

    @dbus.service.method(PROPERTIES, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return dbus.Dictionary(self.interfaces.get(interface, {}), signature='sv')

    @dbus.service.method(PROPERTIES, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        try:
            return self.interfaces[interface][name]
        except KeyError:
            raise Failure('org.freedesktop.DBus.Error.UnknownProperty', name) from None

    @dbus.service.signal(PROPERTIES, signature='sa{sv}as')
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def change(self, interface, changed):
        self.interfaces[interface].update(changed)
        self.PropertiesChanged(interface, dbus.Dictionary(changed, signature='sv'), dbus.Array([], signature='s'))

    def need(self, interface, method):
        if interface not in self.interfaces:
            raise Failure('org.freedesktop.DBus.Error.UnknownMethod', 'No such method %s' % method)

    @dbus.service.method(FILESYSTEM, in_signature='a{sv}', out_signature='s', async_callbacks=('reply', 'error'))
    def Mount(self, options, reply, error):
        self.need(FILESYSTEM, 'Mount')
        self.mock.act('Mount', self, reply, error)

    @dbus.service.method(FILESYSTEM, in_signature='a{sv}', out_signature='', async_callbacks=('reply', 'error'))
    def Unmount(self, options, reply, error):
        self.need(FILESYSTEM, 'Unmount')
        self.mock.act('Unmount', self, reply, error)

    @dbus.service.method(DRIVE, in_signature='a{sv}', out_signature='', async_callbacks=('reply', 'error'))
    def Eject(self, options, reply, error):
        self.need(DRIVE, 'Eject')
        self.mock.act('Eject', self, reply, error)


class Manager(dbus.service.Object):
    def __init__(self, connection):
        super().__init__(connection, MANAGER_PATH)
        self.bus = connection
        self.devices = {}
        self.outcomes = {}
        self.calls = []
        self.mountinfo = None
        self.media = None

    # The object manager.

    @dbus.service.method(OBJECT_MANAGER, in_signature='', out_signature='a{oa{sa{sv}}}')
    def GetManagedObjects(self):
        return dbus.Dictionary({path: device.interfaces for path, device in self.devices.items()}, signature='oa{sa{sv}}')

    @dbus.service.signal(OBJECT_MANAGER, signature='oa{sa{sv}}')
    def InterfacesAdded(self, path, interfaces):
        pass

    @dbus.service.signal(OBJECT_MANAGER, signature='oas')
    def InterfacesRemoved(self, path, interfaces):
        pass

    # The test's controls.

    @dbus.service.method(CONTROL, in_signature='suusbbb', out_signature='o')
    def AddBlock(self, name, major, minor, drive, filesystem, hint_ignore, hint_system):
        path = MANAGER_PATH + '/block_devices/' + name
        interfaces = {BLOCK: {
            'Device': dbus.ByteArray(('/dev/' + name).encode() + b'\0'),
            'DeviceNumber': dbus.UInt64(os.makedev(major, minor)),
            'Drive': dbus.ObjectPath(drive if drive else '/'),
            'HintIgnore': dbus.Boolean(hint_ignore),
            'HintSystem': dbus.Boolean(hint_system),
        }}
        if filesystem:
            interfaces[FILESYSTEM] = {'MountPoints': dbus.Array([], signature='ay')}
        self.add(path, interfaces)
        return path

    @dbus.service.method(CONTROL, in_signature='s', out_signature='o')
    def AddDrive(self, name):
        path = MANAGER_PATH + '/drives/' + name
        self.add(path, {DRIVE: {'Ejectable': dbus.Boolean(True), 'Removable': dbus.Boolean(True)}})
        return path

    @dbus.service.method(CONTROL, in_signature='o', out_signature='')
    def RemoveObject(self, path):
        device = self.devices.pop(path)
        device.remove_from_connection()
        self.InterfacesRemoved(path, dbus.Array(list(device.interfaces), signature='s'))

    @dbus.service.method(CONTROL, in_signature='sbb', out_signature='')
    def SetHints(self, name, hint_ignore, hint_system):
        device = self.devices[MANAGER_PATH + '/block_devices/' + name]
        device.change(BLOCK, {'HintIgnore': dbus.Boolean(hint_ignore), 'HintSystem': dbus.Boolean(hint_system)})

    @dbus.service.method(CONTROL, in_signature='sssu', out_signature='')
    def SetOutcome(self, method, error_name, message, delay_ms):
        self.outcomes[method] = (error_name, message, delay_ms)

    @dbus.service.method(CONTROL, in_signature='ss', out_signature='')
    def SetMountTable(self, mountinfo, media):
        self.mountinfo = mountinfo
        self.media = media

    @dbus.service.method(CONTROL, in_signature='', out_signature='as')
    def Calls(self):
        return dbus.Array(self.calls, signature='s')

    # The work.

    def add(self, path, interfaces):
        self.devices[path] = Device(self, path, interfaces)
        self.InterfacesAdded(path, dbus.Dictionary(interfaces, signature='sa{sv}'))

    def act(self, method, device, reply, error):
        self.calls.append('%s %s' % (method, device.path))
        error_name, message, delay_ms = self.outcomes.get(method, ('', '', 0))

        def answer():
            try:
                if error_name:
                    error(Failure(error_name, message))
                elif method == 'Mount':
                    reply(self.mount(device))
                else:
                    if method == 'Unmount':
                        self.unmount(device)
                    reply()
            except OSError as failure:
                # The mount table cannot be written: the test's mistake, told as UDisks2 would tell its own.
                error(Failure('org.freedesktop.UDisks2.Error.Failed', str(failure)))
            return False

        GLib.timeout_add(delay_ms, answer)

    def mount_line(self, device):
        number = device.interfaces[BLOCK]['DeviceNumber']
        name = device.path.rsplit('/', 1)[1]
        return '%d 28 %d:%d / %s rw,nosuid,nodev - vfat /dev/%s rw\n' % (
            700 + os.minor(number), os.major(number), os.minor(number), os.path.join(self.media, name), name)

    def write_table(self, change):
        with open(self.mountinfo) as table:
            lines = table.readlines()
        lines = change(lines)
        # Replaced at once, as the kernel's table changes.
        with open(self.mountinfo + '.new', 'w') as table:
            table.writelines(lines)
        os.rename(self.mountinfo + '.new', self.mountinfo)

    def mount(self, device):
        line = self.mount_line(device)
        target = line.split(' ')[4]
        os.makedirs(target, exist_ok=True)
        self.write_table(lambda lines: lines + [line])
        device.change(FILESYSTEM, {'MountPoints': dbus.Array([dbus.ByteArray(target.encode() + b'\0')], signature='ay')})
        return target

    def unmount(self, device):
        line = self.mount_line(device)
        self.write_table(lambda lines: [kept for kept in lines if kept != line])
        device.change(FILESYSTEM, {'MountPoints': dbus.Array([], signature='ay')})


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.SystemBus()
    manager = Manager(connection)
    # The name last: once it has an owner, everything answers.
    name = dbus.service.BusName(BUS_NAME, connection, do_not_queue=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    sys.stdout.write('ready\n')
    sys.stdout.flush()
    loop.run()
    del name, manager


if __name__ == '__main__':
    main()
