// The beep: one command for the first sound program the machine offers, run
// to its end, or the terminal bell when there is none.
#include "boundary/settings.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int lPactlPresent = -1;
int lSpeakerTestPresent = -1;
int lBeepExePresent = -1;
int lSoxPresent = -1;
int lBeepPresent = -1;
// 0 without afplay, 1 with afplay but without the system sound, 2 with both.
int lAfplayLevel = -1;

// The SIGINT that arrived while the pactl tone played, or 0.  The handler
// only records it: unloading the tone means starting a program, which must
// not happen inside a signal handler.
volatile std::sig_atomic_t gBeepSignal = 0;

extern "C" void beepSignalHandler(int aSignal) {
    gBeepSignal = aSignal;
}

bool present(int& aCache, char const* aTool) {
    if (aCache < 0) aCache = detectPresence(aTool);
    return aCache != 0;
}

int afplayLevel() {
    if (lAfplayLevel < 0) {
        lAfplayLevel = detectPresence("afplay");
        if (lAfplayLevel) {
            char line[1024];
            if (!readFirstLine("test -e /System/Library/Sounds/Ping.aiff || echo Ping", line,
                               sizeof line))
                lAfplayLevel = 2;
            if (tovrik_verbose) std::printf("afplay %d\n", lAfplayLevel);
        }
    }
    return lAfplayLevel;
}

void runToItsEnd(char const* aCommand) {
    CommandPipe pipe;
    if (openCommand(aCommand, pipe)) closeCommand(pipe);
}

} // namespace

extern "C" void tovrik_beep(void) {
    try {
        char const* command = "printf '\\a' > /dev/tty";
        bool tone = false; // the pactl tone, which a SIGINT must not leave playing
        if (osascriptPresent() && graphicMode() && !envSet("SSH_TTY")) {
            command = afplayLevel() == 2 ? "afplay /System/Library/Sounds/Ping.aiff"
                                         : "osascript -e 'tell application \"System Events\" to "
                                           "beep'";
        } else if (present(lPactlPresent, "pactl")) {
            command = "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl "
                      "unload-module $thnum";
            tone = true;
        } else if (present(lSpeakerTestPresent, "speaker-test")) {
            command = "( speaker-test -t sine -f 440 > /dev/tty )& pid=$!;sleep .5; kill -9 $pid";
        } else if (present(lBeepExePresent, "beep.exe")) {
            command = "beep.exe 440 300";
        } else if (present(lSoxPresent, "sox")) {
            // sox is the package; play is its player.
            command = "play -q -n synth .3 sine 440";
        } else if (present(lBeepPresent, "beep")) {
            command = "beep -f 440 -l 300";
        }
        if (tovrik_verbose) std::printf("lDialogString: %s\n", command);

        if (!tone) {
            runToItsEnd(command);
            return;
        }
        // The caller's own disposition (the JVM has a handler for its
        // shutdown hooks) is put back exactly as it was.
        struct sigaction recorder = {}, callers = {};
        recorder.sa_handler = beepSignalHandler;
        sigemptyset(&recorder.sa_mask);
        recorder.sa_flags = SA_RESTART;
        gBeepSignal = 0;
        bool const installed = sigaction(SIGINT, &recorder, &callers) == 0;
        runToItsEnd(command);
        if (installed) sigaction(SIGINT, &callers, nullptr);
        if (int const caught = gBeepSignal) {
            // A Ctrl-C reaches the tone's shell too, which then ends before
            // it unloads the tone.
            runToItsEnd("pactl unload-module module-sine");
            if (tovrik_verbose) std::printf("tovrikon caught signal %d\n", caught);
        }
    } catch (...) {
    }
}
