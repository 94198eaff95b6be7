// The message box's last resorts before the console: a shell script in a
// new terminal window, and, for a plain "ok" box, a desktop notification.
#include "dialogs/message_box.h"

#include "boundary/settings.h"
#include "common/text.h"
#include "probe/session.h"
#include "probe/tools.h"

void appendBasicInputBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                         char const* aDialogType) {
    aCommand += terminalLauncher();
    aCommand += "'";
    if (!gWarningShown && !tovrik_forceConsole) {
        gWarningShown = 1;
        aCommand += "echo \"";
        aCommand += gWarningTitle;
        aCommand += "\";";
        aCommand += "echo \"";
        aCommand += tovrik_needs;
        aCommand += "\";echo;echo;";
    }
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;");
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aMessage, "\"; ");
    // Echo off, then one byte at a time until an accepted letter comes.
    if (isText(aDialogType, "yesno")) {
        aCommand += "echo -n \"y/n: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i \"[ny]\";do true ;done);";
        aCommand += "if echo \"$answer\" | grep -iq \"^y\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "okcancel")) {
        aCommand += "echo -n \"[O]kay/[C]ancel: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i \"[oc]\";do true ;done);";
        aCommand += "if echo \"$answer\" | grep -iq \"^o\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "echo -n \"[Y]es/[N]o/[C]ancel: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i \"[nyc]\";do true ;done);";
        aCommand += "if echo \"$answer\" | grep -iq \"^y\";then\n\techo 1\n";
        aCommand += "elif echo \"$answer\" | grep -iq \"^n\";then\n\techo 2\n";
        aCommand += "else\n\techo 0\nfi";
    } else {
        aCommand += "echo -n \"press enter to continue \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1;do true ;done);echo 1";
    }
    // The window is gone before the outer shell reads the answer.
    aCommand += " >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt";
}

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
