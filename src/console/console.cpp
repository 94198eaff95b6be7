#include "console/console.h"

#include "console/terminal_settings.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/key_prompt.h"
#include "shell/runner.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Console text goes out through write(2), tried again when a signal
// interrupts it: stdio drops whatever a write that a signal interrupted had
// not written yet (a sampling profiler's timer does that several times a
// second), and a lost prompt leaves the user at a blank line.  What the
// caller printed before comes first.
void say(char const* aFirst, char const* aSecond = "", char const* aThird = "") {
    std::fflush(stdout);
    std::string const text = std::string(aFirst) + aSecond + aThird;
    char const* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t const written = write(1, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Asks until one of aPrompt's letters is typed (upper or lower case), or
// Return when it has a default, and returns that letter; EOF when the input
// ends first or a signal ends the box.
int askKey(char const* aMessage, KeyPrompt const& aPrompt) {
    for (;;) {
        if (!isEmpty(aMessage)) say("\n", aMessage, "\n");
        say(aPrompt.prompt);
        int key = readConsoleByte();
        if (key >= -128 && key <= 255) key = std::tolower(key);
        say("\n\n");
        if (key == EOF) return EOF;
        if (key == '\n' && aPrompt.defaultLetter) return aPrompt.defaultLetter;
        if (key && std::strchr(aPrompt.letters, key)) return key;
    }
}

} // namespace

void printMissingSoftwareBanner() {
    gWarningShown = 1;
    say("\n\n", gWarningTitle, "\n");
    say(tovrik_needs, "\n\n");
}

int consoleMessageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
                      int aDefaultButton) {
    if (!tovrik_forceConsole && !gWarningShown) printMissingSoftwareBanner();
    if (!isEmpty(aTitle)) say("\n", aTitle, "\n");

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
    KeyPrompt prompt;
    if (keyPrompt(aDialogType, aDefaultButton, prompt)) {
        int const key = askKey(aMessage, prompt);
        char const* letter = key == EOF ? nullptr : std::strchr(prompt.letters, key);
        result = letter ? prompt.answers[letter - prompt.letters] - '0' : 0;
    } else {
        if (!isEmpty(aMessage)) say("\n", aMessage, "\n\n");
        say("press enter to continue ");
        readConsoleByte();
        say("\n\n");
        result = consoleReadInterrupted() ? 0 : 1;
    }

    if (terminal) restoreTerminalSettings();
    return result;
}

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

bool consoleInput(std::string& aAnswer, char const* aTitle, char const* aMessage,
                  char const* aDefault) {
    // Standard input may be a pipe or a file: then there are no settings to
    // change, and none may be applied.  A visible entry applies its settings
    // unchanged, so that an interrupt ends it as it ends a password.  Echo is
    // off before the prompt shows: what is typed at once is hidden too.
    struct termios quiet;
    bool const terminal = keepTerminalSettings(quiet);
    if (terminal) {
        if (!aDefault) quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        applyTerminalSettings(quiet);
    }
    if (!isEmpty(aTitle)) say("\n", aTitle, "\n");
    if (!isEmpty(aMessage)) say("\n", aMessage, "\n");
    say("(esc+enter to cancel): ");
    bool const accepted = readAnswerLine(aAnswer);
    if (terminal) restoreTerminalSettings();
    if (accepted) {
        say(aDefault ? "\n" : "\n\n");
    }
    if (!accepted || aAnswer.find('\x1b') != std::string::npos) return false;
    if (aAnswer.back() == '\n') aAnswer.pop_back();
    return true;
}
