// The desktop notifiers: the session bus's notification service through
// Python's dbus module or Perl's Net::DBus, notify-send, and dunst in a
// remote login.  Their probes and their commands, which the message box
// (for a plain "ok" box nobody can answer) and the notification popup both
// send.  The other tools' own notifications are in their rooms.
//
// Floor: tools/ (see tools/common.h).  Includes tools/tkinter.h for the
// Python interpreters.
#pragma once

#include <string>

// The interpreter whose D-Bus module works, left behind by its probe.
extern char gPythonName[16];

int pythonDbusUsable();
// What Perl offers, found once; none whenever the graphic gate is closed.
enum class PerlGrade {
    none = 0,   // no perl
    noDbus = 1, // perl without a reachable Net::DBus notification service
    dbus = 2,
};
PerlGrade perlGrade();
bool perlDbusUsable(); // grade dbus
int notifySendUsable();
// Whether a notification service owns org.freedesktop.Notifications on the
// session bus (asked once, through dbus-send or gdbus; never where no
// session bus is known, so that nothing starts one); false whenever the
// graphic gate is closed.
bool notificationServiceRuns();
// Whether a session bus is known that nothing here can ask for that service
// (neither dbus-send nor gdbus is installed), found with the service's own
// answer; false whenever the graphic gate is closed.
bool notificationServiceUnasked();
// In a remote login only dunst is trusted to show a notification where the
// user sits: it draws on the display that the login forwards.
bool dunstShowsNotifications();

// The Python D-Bus note: the message's newlines are written as "\\n" inside
// the Python string.
void appendPythonDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType);
// The same service through Perl's Net::DBus; the texts go in unchanged.
void appendPerlDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aIconType);
// notify-send with title and message joined into its one summary line.
void appendNotifySendNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType);
// notify-send as a remote login's dunst shows it: summary and body.
void appendRemoteNotifySend(std::string& aCommand, char const* aTitle, char const* aMessage);
