#include "tools/terminal_window.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"

#include <cstring>

void appendBasicInputBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                         char const* aDialogType) {
    aCommand += terminalLauncher();
    aCommand += "'";
    if (!gWarningShown && !tovrik_forceConsole) {
        gWarningShown = 1;
        appendWrapped(aCommand, "echo \"", gWarningTitle, "\";", Quoting::windowScript);
        appendWrapped(aCommand, "echo \"", tovrik_needs, "\";echo;echo;", Quoting::windowScript);
    }
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;", Quoting::windowScript);
    appendWrapped(aCommand, "printf \"%s\\n\" \"", aMessage, "\"; ", Quoting::windowScript);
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

void appendInputTerminalWindow(std::string& aCommand, char const* aTitle, char const* aMessage,
                               char const* aDefault) {
    aCommand += terminalLauncher();
    aCommand += "'";
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    if (!tovrik_forceConsole)
        appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;", Quoting::windowScript);
    aCommand += "printf \"%s\\n\" \"";
    appendText(aCommand, aMessage, Quoting::windowScript);
    // IFS= and -r keep edge blanks and backslashes of the typed line.
    aCommand += "\";IFS= read -r ";
    if (!aDefault) aCommand += "-s ";
    aCommand += "-p \"(esc+enter to cancel): \" ANSWER ";
    aCommand += ";printf \"1%s\\n\" \"$ANSWER\" >/tmp/tovrik.txt';";
    // Plain cat: the Escape key arrives as its own byte, and other bytes
    // (UTF-8 among them) as they were typed.
    aCommand += "cat /tmp/tovrik.txt";
}

bool terminalWindowCancelled(char const* aAnswer) {
    return std::strchr(aAnswer, 27) != nullptr;
}
