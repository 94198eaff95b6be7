/*
 * Writes complete notification commands for Python's dbus module, Perl's Net::DBus and
 * notify-send, without running them. Icon, title and message fill places in a fixed text; an
 * absent one leaves its place empty or drops its part.
 */
#include "dialogs/frames_notify.h"

#include "common/text.h"
#include "dialogs/frames.h"
#include "probe/tools.h"

void appendPythonDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType) {
    aCommand += gPythonName;
    aCommand += " -c \"import dbus;bus=dbus.SessionBus();";
    aCommand += "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/"
                "Notifications');";
    aCommand += "notify=dbus.Interface(notif,'org.freedesktop.Notifications');";
    // The 0 is the id of a note to replace, so a new note is shown.
    aCommand += "notify.Notify('',0,'";
    appendText(aCommand, aIconType);
    aCommand += "','";
    appendText(aCommand, aTitle);
    aCommand += "','";
    // A raw line break would end the single-quoted Python string with a syntax error.
    if (!isEmpty(aMessage)) appendSubstituted(aCommand, aMessage, "\n", "\\n");
    aCommand += "','','',5000)\"";
}

void appendPerlDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aIconType) {
    // The backslash before each "$" keeps the shell from expanding Perl's variables inside the
    // double quotes.
    aCommand += "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my "
                "\\$notificationsService = "
                "\\$sessionBus->get_service('org.freedesktop.Notifications');my "
                "\\$notificationsObject = "
                "\\$notificationsService->get_object('/org/freedesktop/"
                "Notifications','org.freedesktop.Notifications');";
    aCommand += "my \\$notificationId;\\$notificationId = \\$notificationsObject->Notify(shift, "
                "0, '";
    if (aIconType) aCommand += aIconType;
    aCommand += "', '";
    if (aTitle) aCommand += aTitle;
    aCommand += "', '";
    if (aMessage) aCommand += aMessage;
    // An expiry of -1 leaves the display time to the notification service.
    aCommand += "', [], {}, -1);\" ";
}

void appendNotifySendNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType) {
    aCommand += "notify-send";
    if (!isEmpty(aIconType)) {
        aCommand += " -i '";
        aCommand += aIconType;
        aCommand += "' \"";
    } else {
        aCommand += " \"";
    }
    if (!isEmpty(aTitle)) {
        aCommand += aTitle;
        aCommand += " | ";
    }
    if (!isEmpty(aMessage)) {
        // One summary line: each replacement works on the result of the one
        // before.
        std::string tabbed;
        // The pair must go before the single newline: "a\n\tb" becomes "a |  b" here, but
        // replacing newlines first would end in "a |   b", with three blanks.
        appendSubstituted(tabbed, aMessage, "\n\t", " |  ");
        std::string joined;
        appendSubstituted(joined, tabbed.c_str(), "\n", " | ");
        appendSubstituted(aCommand, joined.c_str(), "\t", "  ");
    }
    aCommand += "\"";
}
