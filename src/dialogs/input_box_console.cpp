// The input box on the calling process's own console, the last resort.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/terminal.h"
#include "common/text.h"
#include "probe/session.h"
#include "tovrikon.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A lone newline is taken for the Enter left over from an earlier prompt and
// skipped once.
bool readAnswerLine(char* aAnswer) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!std::fgets(aAnswer, 1024, stdin) || !aAnswer[0]) {
            aAnswer[0] = '\0';
            return false;
        }
        if (std::strcmp(aAnswer, "\n") != 0) break;
    }
    return true;
}

} // namespace

void showMissingSoftwareWarning() {
    tovrik_messageBox(gWarningTitle, tovrik_needs, "ok", "warning", 0);
}

char const* consoleInput(char* aAnswer, char const* aTitle, char const* aMessage,
                         char const* aDefault, bool aQuery) {
    if (!gWarningShown && !isTerminalRunning() && !terminalLauncher()) {
        gWarningShown = 1;
        showMissingSoftwareWarning();
        if (aQuery) setResponse("no_solution");
        return nullptr;
    }
    if (aQuery) {
        setResponse("basicinput");
        return nullptr;
    }
    if (!tovrik_forceConsole && !gWarningShown) {
        gWarningShown = 1;
        showMissingSoftwareWarning();
    }
    if (!isEmpty(aTitle)) std::printf("\n%s\n", aTitle);
    if (!isEmpty(aMessage)) std::printf("\n%s\n", aMessage);
    std::printf("(esc+enter to cancel): ");
    std::fflush(stdout);

    // Standard input may be a pipe or a file: then there are no settings to
    // change, and none may be applied.
    struct termios quiet;
    bool const terminal = !aDefault && keepTerminalSettings(quiet);
    if (terminal) {
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        applyTerminalSettings(quiet);
    }
    bool const accepted = readAnswerLine(aAnswer);
    if (terminal) restoreTerminalSettings();
    if (accepted) {
        if (!aDefault) std::printf("\n");
        std::printf("\n");
    }
    std::fflush(stdout);
    if (!accepted || std::strchr(aAnswer, 27)) return nullptr;
    cutTrailingNewline(aAnswer);
    return aAnswer;
}
