// The message box on the calling process's own console: the last resort,
// which needs nothing but standard input and output.
#include "dialogs/message_box.h"

#include "boundary/settings.h"
#include "common/terminal.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Asks until one of aAccepted is typed (upper or lower case) and returns it;
// EOF when the input ends first or a signal ends the box.
int askKey(char const* aMessage, char const* aPrompt, char const* aAccepted) {
    for (;;) {
        if (!isEmpty(aMessage)) std::printf("\n%s\n", aMessage);
        std::printf("%s", aPrompt);
        std::fflush(stdout);
        int key = readConsoleByte();
        if (key >= -128 && key <= 255) key = std::tolower(key);
        std::puts("\n");
        if (key == EOF) return EOF;
        if (key && std::strchr(aAccepted, key)) return key;
    }
}

} // namespace

int consoleMessageBox(char const* aTitle, char const* aMessage, char const* aDialogType) {
    if (!tovrik_forceConsole && !gWarningShown) {
        gWarningShown = 1;
        std::printf("\n\n%s\n", gWarningTitle);
        std::printf("%s\n\n", tovrik_needs);
    }
    if (!isEmpty(aTitle)) std::printf("\n%s\n", aTitle);

    // One key at a time, echoed.  Standard input that is no terminal is read
    // all the same, and then nothing is changed or restored.
    struct termios working;
    bool const terminal = keepTerminalSettings(working);
    if (terminal) {
        working.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        working.c_cc[VMIN] = 1;
        working.c_cc[VTIME] = 0;
        applyTerminalSettings(working);
    }

    int result = 0;
    if (isText(aDialogType, "yesno")) {
        result = askKey(aMessage, "y/n: ", "yn") == 'y';
    } else if (isText(aDialogType, "okcancel")) {
        result = askKey(aMessage, "[O]kay/[C]ancel: ", "oc") == 'o';
    } else if (isText(aDialogType, "yesnocancel")) {
        int key = askKey(aMessage, "[Y]es/[N]o/[C]ancel: ", "ync");
        result = key == 'y' ? 1 : key == 'n' ? 2 : 0;
    } else {
        if (!isEmpty(aMessage)) std::printf("\n%s\n\n", aMessage);
        std::printf("press enter to continue ");
        std::fflush(stdout);
        readConsoleByte();
        std::puts("\n");
        result = consoleReadInterrupted() ? 0 : 1;
    }
    std::fflush(stdout);

    if (terminal) restoreTerminalSettings();
    return result;
}
