// The sound players of the beep: afplay or AppleScript on macOS, then
// pactl's sine tone, speaker-test, beep.exe, sox's play and beep, and the
// terminal bell when there is none.
//
// Floor: tools/ (see tools/common.h).  Includes tools/applescript.h.
#pragma once

enum class Sound { bell, afplay, appleScript, pactl, speakerTest, beepExe, sox, beep };

// Whether each player is installed (found once).
bool pactlPresent();
bool speakerTestPresent();
bool beepExePresent();
bool soxPresent();
bool beepPresent();
// afplay and the system sound it plays, found once.
enum class AfplayGrade { none = 0, noSound = 1, withSound = 2 };
AfplayGrade afplayGrade();

// Runs the sound's command to its end (its "lDialogString:" line first);
// what it prints on its error stream is dropped when tovrik_silent is set.
// True when it played: the command ended with status 0.  (Each command ends
// with another status when its program could not play: pactl without a
// sound server, speaker-test without a device or without a terminal.)  A
// SIGINT that arrives while the pactl tone plays does not leave it playing.
bool playSound(Sound aSound);
