#include "tools/sound.h"

#include "settings/settings.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "tools/applescript.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {

int lPactlPresent = -1;
int lSpeakerTestPresent = -1;
int lBeepExePresent = -1;
int lSoxPresent = -1;
int lBeepPresent = -1;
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
    return aCache > 0;
}

char const* soundCommand(Sound aSound) {
    switch (aSound) {
    case Sound::bell:
        break;
    case Sound::afplay:
        return "afplay /System/Library/Sounds/Ping.aiff";
    case Sound::appleScript:
        return kAppleScriptBeep;
    case Sound::pactl:
        return "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl "
               "unload-module $thnum";
    case Sound::speakerTest:
        return "( speaker-test -t sine -f 440 > /dev/tty )& pid=$!;sleep .5; kill -9 $pid";
    case Sound::beepExe:
        return "beep.exe 440 300";
    case Sound::sox:
        // sox is the package; play is its player.
        return "play -q -n synth .3 sine 440";
    case Sound::beep:
        return "beep -f 440 -l 300";
    }
    return "printf '\\a' > /dev/tty";
}

} // namespace

bool pactlPresent() {
    return present(lPactlPresent, "pactl");
}
bool speakerTestPresent() {
    return present(lSpeakerTestPresent, "speaker-test");
}
bool beepExePresent() {
    return present(lBeepExePresent, "beep.exe");
}
bool soxPresent() {
    return present(lSoxPresent, "sox");
}
bool beepPresent() {
    return present(lBeepPresent, "beep");
}

AfplayGrade afplayGrade() {
    if (lAfplayLevel < 0) {
        lAfplayLevel = detectPresence("afplay");
        if (lAfplayLevel > 0) {
            char line[1024];
            if (!readFirstLine("test -e /System/Library/Sounds/Ping.aiff || echo Ping", line,
                               sizeof line))
                lAfplayLevel = 2;
            if (tovrik_verbose) std::printf("afplay %d\n", lAfplayLevel);
        }
    }
    return lAfplayLevel > 0 ? static_cast<AfplayGrade>(lAfplayLevel) : AfplayGrade::none;
}

void playSound(Sound aSound) {
    std::string const command = soundCommand(aSound);
    if (aSound != Sound::pactl) {
        runDialogCommandToItsEnd(command);
        return;
    }
    // The caller's own disposition (the JVM has a handler for its shutdown
    // hooks) is put back exactly as it was.
    struct sigaction recorder = {}, callers = {};
    recorder.sa_handler = beepSignalHandler;
    sigemptyset(&recorder.sa_mask);
    recorder.sa_flags = SA_RESTART;
    gBeepSignal = 0;
    bool const installed = sigaction(SIGINT, &recorder, &callers) == 0;
    runDialogCommandToItsEnd(command);
    if (installed) sigaction(SIGINT, &callers, nullptr);
    if (int const caught = gBeepSignal) {
        // A Ctrl-C reaches the tone's shell too, which then ends before it
        // unloads the tone.
        runToItsEnd("pactl unload-module module-sine");
        if (tovrik_verbose) std::printf("tovrikon caught signal %d\n", caught);
    }
}
