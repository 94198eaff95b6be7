// The input box on the calling process's own console, the last resort.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/terminal.h"
#include "common/text.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "tovrikon.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Reads one line, newline kept, into aLine.  False at once at the end of
// input or after a signal that ends the box; a line of more than
// kMaxOutputBytes is read to its end and refused.  What came before the end
// of input without a newline is a line of its own.
bool readLine(std::string& aLine) {
    aLine.clear();
    bool fits = true;
    for (;;) {
        int byte = readConsoleByte();
        if (byte == EOF) {
            if (consoleReadInterrupted()) return false;
            break;
        }
        if (aLine.size() < kMaxOutputBytes)
            aLine += static_cast<char>(byte);
        else
            fits = false;
        if (byte == '\n') break;
    }
    return fits && !aLine.empty();
}

// A lone newline is taken for the Enter left over from an earlier prompt and
// skipped once.
bool readAnswerLine(std::string& aAnswer) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!readLine(aAnswer) || aAnswer[0] == '\0') {
            aAnswer.clear();
            return false;
        }
        if (aAnswer != "\n") break;
    }
    return true;
}

} // namespace

void showMissingSoftwareWarning() {
    tovrik_messageBox(gWarningTitle, tovrik_needs, "ok", "warning", 0);
}

bool consoleInput(std::string& aAnswer, char const* aTitle, char const* aMessage,
                  char const* aDefault, bool aQuery) {
    if (!gWarningShown && !isTerminalRunning() && !terminalLauncher()) {
        gWarningShown = 1;
        showMissingSoftwareWarning();
        if (aQuery) setResponse("no_solution");
        return false;
    }
    if (aQuery) {
        setResponse("basicinput");
        return false;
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
    // change, and none may be applied.  A visible entry applies its settings
    // unchanged, so that an interrupt ends it as it ends a password.
    struct termios quiet;
    bool const terminal = keepTerminalSettings(quiet);
    if (terminal) {
        if (!aDefault) quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        applyTerminalSettings(quiet);
    }
    bool const accepted = readAnswerLine(aAnswer);
    if (terminal) restoreTerminalSettings();
    if (accepted) {
        if (!aDefault) std::printf("\n");
        std::printf("\n");
    }
    std::fflush(stdout);
    if (!accepted || aAnswer.find('\x1b') != std::string::npos) return false;
    if (aAnswer.back() == '\n') aAnswer.pop_back();
    return true;
}
