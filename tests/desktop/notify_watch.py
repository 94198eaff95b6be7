# Prints every Notify call sent on the session bus, as the notification
# service receives it: one line per call, application name, icon, summary
# and body, each hex-encoded UTF-8.  Prints "ready" once it is listening.
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


def seen(bus, message):
    if message.get_member() == 'Notify' and \
            message.get_interface() == 'org.freedesktop.Notifications':
        args = message.get_args_list()
        fields = (args[0], args[2], args[3], args[4])
        print('\t'.join(str(field).encode('utf-8').hex() for field in fields), flush=True)


bus.add_match_string("eavesdrop=true,type='method_call',"
                     "interface='org.freedesktop.Notifications',member='Notify'")
bus.add_message_filter(seen)
print('ready', flush=True)
GLib.MainLoop().run()
