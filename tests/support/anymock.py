#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A service of the tests' own that answers anything: it owns the name given
# as its argument on the bus that DBUS_SYSTEM_BUS_ADDRESS names, answers
# every method call to that name as the test told it to (with arguments of
# any signature, late, never, or with an error) and sends any signal, of
# any signature, when told. It stands for a UPower or a UDisks2 that
# misbehaves.
#
# The test steers it through org.zorv.KaldoTest.AnyMock on /org/zorv/KaldoTest/AnyMock:
#   SetReply(path, interface, method, signature, arguments, delay_ms)
#       how a method answers from now on. `arguments` is a Python
#       expression of the list of the reply's arguments, with the module
#       dbus and the called object's `path` in scope; `signature` is their
#       D-Bus signature, or "!" for an error whose name `arguments` gives.
#       An empty path stands for every object. A negative delay: no answer.
#       A method nobody set answers org.freedesktop.DBus.Error.UnknownMethod.
#   Emit(path, interface, name, signature, arguments)
#       sends a signal, its arguments as SetReply takes them.
#   Calls() -> as            "interface.method path" of every call so far
#   MostPending() -> u       the most calls it had at once that were not answered yet

import sys

import dbus
import dbus.bus
import dbus.lowlevel
import dbus.mainloop.glib
from gi.repository import GLib

CONTROL = 'org.zorv.KaldoTest.AnyMock'
CONTROL_PATH = '/org/zorv/KaldoTest/AnyMock'


class Mock:
    def __init__(self, connection):
        self.connection = connection
        self.replies = {}
        self.calls = []
        self.pending = 0
        self.most_pending = 0

    def values(self, expression, path):
        return eval(expression, {'dbus': dbus, 'path': path})

    def message(self, message, signature, arguments):
        if arguments:
            message.append(*arguments, signature=signature)
        return message

    def control(self, call):
        member = call.get_member()
        args = call.get_args_list()
        reply = dbus.lowlevel.MethodReturnMessage(call)
        if member == 'SetReply':
            path, interface, method, signature, arguments, delay = args
            self.replies[(str(path), str(interface), str(method))] = (str(signature), str(arguments), int(delay))
        elif member == 'Emit':
            path, interface, name, signature, arguments = args
            signal = dbus.lowlevel.SignalMessage(str(path), str(interface), str(name))
            self.connection.send_message(self.message(signal, str(signature), self.values(str(arguments), str(path))))
        elif member == 'Calls':
            reply.append(dbus.Array(self.calls, signature='s'), signature='as')
        elif member == 'MostPending':
            reply.append(dbus.UInt32(self.most_pending), signature='u')
        else:
            reply = dbus.lowlevel.ErrorMessage(call, 'org.freedesktop.DBus.Error.UnknownMethod', member)
        self.connection.send_message(reply)

    def answer(self, call):
        path = call.get_path()
        interface = call.get_interface() or ''
        member = call.get_member()
        self.calls.append('%s.%s %s' % (interface, member, path))
        found = self.replies.get((path, interface, member)) or self.replies.get(('', interface, member))
        if not found:
            self.connection.send_message(dbus.lowlevel.ErrorMessage(call, 'org.freedesktop.DBus.Error.UnknownMethod', member))
            return
        signature, arguments, delay = found
        self.pending += 1
        self.most_pending = max(self.most_pending, self.pending)
        if delay < 0:
            return
        if signature == '!':
            reply = dbus.lowlevel.ErrorMessage(call, arguments, 'failed as the test told')
        else:
            reply = self.message(dbus.lowlevel.MethodReturnMessage(call), signature, self.values(arguments, path))

        def send():
            self.pending -= 1
            self.connection.send_message(reply)
            return False

        GLib.timeout_add(delay, send)

    def filter(self, connection, message):
        if message.get_type() != dbus.lowlevel.MESSAGE_TYPE_METHOD_CALL:
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        if message.get_interface() == CONTROL and message.get_path() == CONTROL_PATH:
            self.control(message)
        else:
            self.answer(message)
        return dbus.lowlevel.HANDLER_RESULT_HANDLED


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.bus.BusConnection(dbus.bus.BUS_SYSTEM)
    mock = Mock(connection)
    connection.add_message_filter(mock.filter)
    # The name last: once it has an owner, everything answers.
    connection.request_name(sys.argv[1], dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()


if __name__ == '__main__':
    main()
