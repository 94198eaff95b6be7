// Changes to the settings of the terminal on standard input for the length
// of one console read.  Until they are restored, a signal that ends the
// process (interrupt, quit, hang-up, terminate) first puts back the settings
// that were found, so the user's terminal never stays without echo; when the
// process survives such a signal (a handler of the caller's returns), the
// read ends as cancelled.
//
// Floor: console/ (may include environment/, shell/ and settings/).
#pragma once

#include <termios.h>

// Reads the settings into aSettings and keeps a copy to restore.  False when
// standard input is no terminal: then nothing may be applied or restored.
bool keepTerminalSettings(struct termios& aSettings);

// Applies aSettings at once (after keepTerminalSettings).  False when they
// could not be applied; the kept settings are restored all the same later.
bool applyTerminalSettings(struct termios const& aSettings);

// Puts back the kept settings and the signal handling as it was.
void restoreTerminalSettings();

// One byte of standard input for a console box, or EOF.  A read that another
// signal interrupts (a profiler's timer, say) is tried again; EOF comes at
// the end of input, and after one of the signals above while the settings
// are changed.  The end-of-input state is cleared, so that the next box asks
// again.
int readConsoleByte();

// Whether the last console read ended because of one of those signals, or
// because the call was cancelled (a cancel is seen before the next read; a
// read already waiting for a key still waits for it).
bool consoleReadInterrupted();
