/*
 * Keeps the terminal's settings and the previous actions of four signals in globals that the
 * signal handler shares. keepTerminalSettings must succeed first, since both the handler and the
 * restore write back its copy. The first apply installs the handler and the restore removes it.
 */
#include "common/terminal.h"

#include <csignal>
#include <unistd.h>

namespace {

int const kSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
struct termios gKept;
struct sigaction gPrevious[4];
bool gGuarded = false;

void onSignal(int aSignal) {
    tcsetattr(0, TCSANOW, &gKept);
    // Without the previous action back in place, the raised signal would enter this handler again.
    for (int i = 0; i < 4; ++i)
        if (kSignals[i] == aSignal) sigaction(aSignal, &gPrevious[i], nullptr);
    // Delivered as before once this handler returns (it is blocked meanwhile).
    raise(aSignal);
}

} // namespace

bool keepTerminalSettings(struct termios& aSettings) {
    if (tcgetattr(0, &gKept) != 0) return false;
    aSettings = gKept;
    return true;
}

bool applyTerminalSettings(struct termios const& aSettings) {
    // A second apply must not save again: gPrevious would then hold onSignal itself.
    if (!gGuarded) {
        struct sigaction guard = {};
        guard.sa_handler = onSignal;
        guard.sa_flags = SA_RESTART;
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
    // Done while the handler still stands, so a signal arriving before it is removed still finds
    // the settings put back.
    tcsetattr(0, TCSANOW, &gKept);
    if (!gGuarded) return;
    for (int i = 0; i < 4; ++i)
        if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gGuarded = false;
}
