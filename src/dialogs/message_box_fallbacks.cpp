// The message box's last resorts before the console: a shell script in a
// new terminal window, and, for a plain "ok" box, a desktop notification
// (whose commands, shared with the notification popup, are in
// frames_notify.cpp).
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
    appendWrapped(aCommand, "echo \"", aTitle, "\";echo;");
    appendWrapped(aCommand, "echo \"", aMessage, "\"; ");
    // Echo off, then one byte at a time until an accepted letter comes.
    if (isText(aDialogType, "yesno")) {
        aCommand += "echo -n \"y/n: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i [ny];do true ;done);";
        aCommand += "if echo \"$answer\" | grep -iq \"^y\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "okcancel")) {
        aCommand += "echo -n \"[O]kay/[C]ancel: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i [oc];do true ;done);";
        aCommand += "if echo \"$answer\" | grep -iq \"^o\";then\n";
        aCommand += "\techo 1\nelse\n\techo 0\nfi";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "echo -n \"[Y]es/[N]o/[C]ancel: \"; ";
        aCommand += "stty sane -echo;";
        aCommand += "answer=$( while ! head -c 1 | grep -i [nyc];do true ;done);";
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
