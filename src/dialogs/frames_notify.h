// The desktop notification commands that the message box (for a plain "ok"
// box nobody can answer) and the notification popup both send.  The texts
// have been screened; NULL and "" both mean absent.
#pragma once

#include <string>

// The session bus's notification service through Python's dbus module
// (gPythonName): the message's newlines are written as "\\n" inside the
// Python string.
void appendPythonDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType);
// The same service through Perl's Net::DBus; the texts go in unchanged.
void appendPerlDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aIconType);
// notify-send with title and message joined into its one summary line.
void appendNotifySendNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType);
