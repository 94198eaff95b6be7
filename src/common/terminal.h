// Changes to the settings of the terminal on standard input for the length
// of one console read.  Until they are restored, a signal that ends the
// process (interrupt, quit, hang-up, terminate) first puts back the settings
// that were found, so the user's terminal never stays without echo.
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
