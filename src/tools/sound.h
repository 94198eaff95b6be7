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

// Runs the sound's command to its end (its "lDialogString:" line first).  A
// SIGINT that arrives while the pactl tone plays does not leave it playing.
void playSound(Sound aSound);
