#include "console/terminal_settings.h"

#include "shell/cancel.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int const kSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
struct termios gKept;
struct sigaction gPrevious[4];
bool gGuarded = false;
volatile sig_atomic_t gInterrupted = 0;

void onSignal(int aSignal) {
    gInterrupted = 1;
    tcsetattr(0, TCSANOW, &gKept);
    for (int i = 0; i < 4; ++i)
        if (kSignals[i] == aSignal) sigaction(aSignal, &gPrevious[i], nullptr);
    // Delivered as before once this handler returns (it is blocked meanwhile).
    raise(aSignal);
}

} // namespace

bool keepTerminalSettings(struct termios& aSettings) {
    gInterrupted = 0;
    if (tcgetattr(0, &gKept) != 0) return false;
    aSettings = gKept;
    return true;
}

bool applyTerminalSettings(struct termios const& aSettings) {
    if (!gGuarded) {
        struct sigaction guard = {};
        guard.sa_handler = onSignal;
        // No SA_RESTART: the read that the signal interrupts must end.
        guard.sa_flags = 0;
        sigemptyset(&guard.sa_mask);
        for (int i = 0; i < 4; ++i) {
            sigaction(kSignals[i], nullptr, &gPrevious[i]);
            // A signal the process ignores cannot end it.
            if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &guard, nullptr);
        }
        gGuarded = true;
    }
    return tcsetattr(0, TCSANOW, &aSettings) == 0;
}

void restoreTerminalSettings() {
    tcsetattr(0, TCSANOW, &gKept);
    if (!gGuarded) return;
    for (int i = 0; i < 4; ++i)
        if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gGuarded = false;
}

int readConsoleByte() {
    for (;;) {
        // A signal between two reads interrupts none of them.  A cancelled
        // call reads nothing more.
        if (gInterrupted || callCancelled()) return EOF;
        errno = 0;
        int byte = std::getc(stdin);
        if (byte != EOF) return byte;
        bool const retry = std::ferror(stdin) && errno == EINTR && !gInterrupted;
        std::clearerr(stdin);
        if (!retry) return EOF;
    }
}

bool consoleReadInterrupted() {
    return gInterrupted != 0 || callCancelled();
}
