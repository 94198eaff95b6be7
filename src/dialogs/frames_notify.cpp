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
    aCommand += "notify.Notify('',0,'";
    appendText(aCommand, aIconType, Quoting::python);
    aCommand += "','";
    appendText(aCommand, aTitle, Quoting::python);
    aCommand += "','";
    appendText(aCommand, aMessage, Quoting::python);
    aCommand += "','','',5000)\"";
}

void appendPerlDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aIconType) {
    aCommand += "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my "
                "\\$notificationsService = "
                "\\$sessionBus->get_service('org.freedesktop.Notifications');my "
                "\\$notificationsObject = "
                "\\$notificationsService->get_object('/org/freedesktop/"
                "Notifications','org.freedesktop.Notifications');";
    aCommand += "my \\$notificationId;\\$notificationId = \\$notificationsObject->Notify(shift, "
                "0, '";
    appendText(aCommand, aIconType);
    aCommand += "', '";
    appendText(aCommand, aTitle);
    aCommand += "', '";
    appendText(aCommand, aMessage);
    aCommand += "', [], {}, -1);\" ";
}

void appendNotifySendNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType) {
    aCommand += "notify-send";
    if (!isEmpty(aIconType)) {
        aCommand += " -i '";
        aCommand += aIconType;
        aCommand += "'";
    }
    // A summary that begins with "-" would be read as an option.
    if (optionLike(isEmpty(aTitle) ? aMessage : aTitle)) aCommand += " --";
    aCommand += " \"";
    appendWrapped(aCommand, "", aTitle, " | ");
    if (!isEmpty(aMessage)) {
        // One summary line: each replacement works on the result of the one
        // before.
        std::string tabbed;
        appendSubstituted(tabbed, aMessage, "\n\t", " |  ");
        std::string joined;
        appendSubstituted(joined, tabbed.c_str(), "\n", " | ");
        std::string line;
        appendSubstituted(line, joined.c_str(), "\t", "  ");
        appendText(aCommand, line.c_str());
    }
    aCommand += "\"";
}
