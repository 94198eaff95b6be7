// The beep: one command for the first sound program the machine offers, run
// to its end, or the terminal bell when there is none.
#include "environment/environment.h"
#include "shell/cancel.h"
#include "tools/applescript.h"
#include "tools/sound.h"
#include "tovrikon.h"

namespace {

// The first sound the machine offers, in this order.
Sound chooseSound() {
    if (osascriptPresent() && graphicMode() && !envSet("SSH_TTY"))
        return afplayGrade() == AfplayGrade::withSound ? Sound::afplay : Sound::appleScript;
    if (pactlPresent()) return Sound::pactl;
    if (speakerTestPresent()) return Sound::speakerTest;
    if (beepExePresent()) return Sound::beepExe;
    if (soxPresent()) return Sound::sox;
    if (beepPresent()) return Sound::beep;
    return Sound::bell;
}

} // namespace

extern "C" void tovrik_beep(void) {
    try {
        CallScope const call;
        playSound(chooseSound());
    } catch (...) {
    }
}
