// The beep: the first sound program the machine offers that can play, or
// the terminal bell when there is none.
#include "environment/environment.h"
#include "shell/cancel.h"
#include "tools/applescript.h"
#include "tools/sound.h"
#include "tovrikon.h"

namespace {

// The sound programs the machine offers, in this order, each tried when the
// one before could not play; the presence of each is asked only then.  The
// terminal bell ends the list.
void beep() {
    if (osascriptPresent() && graphicMode() && !envSet("SSH_TTY")) {
        Sound const mac =
            afplayGrade() == AfplayGrade::withSound ? Sound::afplay : Sound::appleScript;
        if (playSound(mac)) return;
    }
    if (pactlPresent() && playSound(Sound::pactl)) return;
    if (speakerTestPresent() && playSound(Sound::speakerTest)) return;
    if (beepExePresent() && playSound(Sound::beepExe)) return;
    if (soxPresent() && playSound(Sound::sox)) return;
    if (beepPresent() && playSound(Sound::beep)) return;
    playSound(Sound::bell);
}

} // namespace

extern "C" void tovrik_beep(void) {
    try {
        CallScope const call;
        beep();
    } catch (...) {
    }
}
