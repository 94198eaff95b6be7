#include "tools/xmessage.h"

#include "environment/environment.h"
#include "shell/command_text.h"

namespace {

// The tools take the message as their last argument, where gxmessage reads
// "--help" as its own option even after "--" (it prints its usage and shows
// nothing).  A message that begins with "-" goes to their standard input
// ("-file -") instead.
// aProgram, after the printf that feeds such a message:
void appendXMessageProgram(std::string& aCommand, char const* aProgram, char const* aMessage) {
    if (optionLike(aMessage)) appendWrapped(aCommand, "printf \"%s\" \"", aMessage, "\" | ");
    aCommand += aProgram;
}

// " -center" and the message in double quotes, or " -center -file -":
void appendXMessageText(std::string& aCommand, char const* aMessage) {
    if (optionLike(aMessage)) {
        aCommand += " -center -file -";
        return;
    }
    aCommand += " -center \"";
    appendText(aCommand, aMessage);
    aCommand += "\"";
}

} // namespace

int gxmessageUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "gxmessage");
}

int gmessageUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "gmessage");
}

int xmessageUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "xmessage");
}

void appendXMessageBox(std::string& aCommand, char const* aProgram, char const* aTitle,
                       char const* aMessage, char const* aDialogType, int aDefaultButton) {
    appendXMessageProgram(aCommand, aProgram, aMessage);
    if (isText(aDialogType, "okcancel")) {
        aCommand += " -buttons Ok:101,Cancel:100";
        if (aDefaultButton == 0)
            aCommand += " -default Cancel";
        else if (aDefaultButton == 1)
            aCommand += " -default Ok";
    } else if (isText(aDialogType, "yesno")) {
        aCommand += " -buttons Yes:101,No:100";
        if (aDefaultButton == 0)
            aCommand += " -default No";
        else if (aDefaultButton == 1)
            aCommand += " -default Yes";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += " -buttons Yes:101,No:102,Cancel:100";
        if (aDefaultButton == 1)
            aCommand += " -default Yes";
        else if (aDefaultButton == 2)
            aCommand += " -default No";
        else if (aDefaultButton == 0)
            aCommand += " -default Cancel";
    } else {
        aCommand += " -buttons Ok:101";
        aCommand += " -default Ok";
    }
    appendXMessageText(aCommand, aMessage);
    appendWrapped(aCommand, " -title  \"", aTitle, "\"");
    // The tool exits with the number of the pressed button, and with 1 when
    // its window is closed or it cannot start, so no button may be 1.
    aCommand += " ; case $? in 101) echo 1;; 102) echo 2;; *) echo 0;; esac";
}

void appendInputXmessage(std::string& aCommand, char const* aProgram, char const* aTitle,
                         char const* aMessage, char const* aDefault) {
    aCommand += kAnswerOpen;
    appendXMessageProgram(aCommand, aProgram, aMessage);
    aCommand += " -buttons Ok:101,Cancel:100";
    appendXMessageText(aCommand, aMessage);
    appendWrapped(aCommand, " -title  \"", aTitle, "\" ");
    aCommand += " -entrytext \"";
    appendText(aCommand, aDefault);
    aCommand += "\"";
    // The exit status is the number of the pressed button, and 1 when the
    // window is closed or the tool cannot start, so no button may be 1.
    aCommand += kAnswerClose;
    aCommand += ";case $? in 101) tovrikBool=1;; *) tovrikBool=0;; esac;"
                "printf \"%s%s\\n\" \"$tovrikBool\" \"$szAnswer\"";
}
