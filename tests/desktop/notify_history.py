# Prints what the dunst notification service has received: one line per
# notification, application name, summary and body, each hex-encoded UTF-8.
# Closing them all first moves the ones on screen into the history.
import dbus

bus = dbus.SessionBus()
dunst = dbus.Interface(bus.get_object('org.freedesktop.Notifications',
                                      '/org/freedesktop/Notifications'),
                       'org.dunstproject.cmd0')
dunst.NotificationCloseAll()
for entry in dunst.NotificationListHistory():
    fields = (entry.get(key, '') for key in ('appname', 'summary', 'body'))
    print('\t'.join(str(field).encode('utf-8').hex() for field in fields))
