// Input box commands of the dialog-style tools (gdialog, Xdialog, the curses
// dialog and whiptail) and of the basic input in a new terminal window.
//
// The curses programs and the basic input may run inside the single-quoted
// script of a terminal window, so nothing appended after the launcher holds a
// single quote.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/text.h"
#include "probe/runner.h"
#include "probe/session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The tool writes the typed text on its standard error.
char const kReadAnswer[] = ") 2>/tmp/tovrik.txt;\t\tif [ $? = 0 ];then tovrikBool=1;else "
                           "tovrikBool=0;fi;\t\ttovrikRes=$(cat /tmp/tovrik.txt);"
                           "printf \"%s%s\\n\" \"$tovrikBool\" \"$tovrikRes\"";

bool insecureFromVersion(char const* aVersion) {
    char version[1024];
    char copy[1024];
    std::snprintf(version, sizeof version, "%s", aVersion);
    std::snprintf(copy, sizeof copy, "%s", aVersion);
    char* rest = nullptr;
    char* token = strtok_r(version, " ,.-", &rest);
    if (!token) return false;
    if (std::strtol(token, nullptr, 10) > 0) return true;
    char* minorToken = strtok_r(nullptr, " ,.-abcdefghijklmnopqrstuvxyz", &rest);
    if (!minorToken) return false;
    long minor = std::strtol(minorToken, nullptr, 10);
    char after = copy[minorToken - version + std::strlen(minorToken)];
    token = strtok_r(nullptr, " ,.-", &rest);
    if (!token) return false;
    long third = std::labs(std::strtol(token, nullptr, 10));
    return minor == 9 && third > 20031125 && after == 'b';
}

} // namespace

bool cursesDialogInsecure() {
    // The version cannot change while the process runs; asking once keeps
    // every later input box at a single shell command.
    static int cache = -1;
    if (cache < 0) {
        char const* command = cursesDialogCommand();
        cache = cursesDialogUsable() && *command && insecureFromVersion(toolVersionText(command));
    }
    return cache == 1;
}

void appendInputDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage, char const* aDefault) {
    bool const xTool = aTool == DialogStyle::gdialog || aTool == DialogStyle::xdialog;
    appendDialogStylePrefix(aCommand, aTool);
    appendDialogStyleTitle(aCommand, aTool, aTitle, aMessage);
    if (!xTool) {
        aCommand += "--backtitle \"";
        aCommand += "tab: move focus";
        if (!aDefault)
            aCommand += " (sometimes nothing, no blink nor star, is shown in text field)";
        aCommand += "\" ";
    }
    if (aDefault || aTool == DialogStyle::gdialog) {
        aCommand += "--inputbox ";
        appendDialogStyleMessage(aCommand, aTool, aMessage, aDefault);
        aCommand += " 10 60 ";
        appendDialogStyleDefault(aCommand, aTool, aDefault);
    } else {
        if (aTool == DialogStyle::cursesDialog && cursesDialogInsecure()) aCommand += "--insecure ";
        aCommand += "--passwordbox ";
        appendDialogStyleMessage(aCommand, aTool, aMessage);
        aCommand += " 10 60 ";
    }
    if (xTool) {
        aCommand += kReadAnswer;
        return;
    }
    aCommand += ">/dev/tty ";
    aCommand += kReadAnswer;
    if (inNewWindow(aTool))
        aCommand += " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt";
    else
        aCommand += "; clear >/dev/tty";
}

void appendInputTerminalWindow(std::string& aCommand, char const* aTitle, char const* aMessage,
                               char const* aDefault) {
    aCommand += terminalLauncher();
    aCommand += "'";
    if (!tovrik_forceConsole && !gWarningShown) {
        gWarningShown = 1;
        showMissingSoftwareWarning();
    }
    // printf, since echo would take a text such as "-n" or "-e" as its option.
    if (!tovrik_forceConsole) appendWrapped(aCommand, "printf \"%s\\n\" \"", aTitle, "\";echo;");
    aCommand += "printf \"%s\\n\" \"";
    appendText(aCommand, aMessage);
    // IFS= and -r keep edge blanks and backslashes of the typed line.
    aCommand += "\";IFS= read -r ";
    if (!aDefault) aCommand += "-s ";
    aCommand += "-p \"(esc+enter to cancel): \" ANSWER ";
    aCommand += ";printf \"1%s\\n\" \"$ANSWER\" >/tmp/tovrik.txt';";
    // Plain cat: the Escape key arrives as its own byte, and other bytes
    // (UTF-8 among them) as they were typed.
    aCommand += "cat /tmp/tovrik.txt";
}
