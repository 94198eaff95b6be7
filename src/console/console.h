// The message box and the input box on the calling process's own console:
// the last resort, which needs nothing but standard input and output.
//
// Floor: console/ (may include environment/, shell/ and settings/; beside
// tools/, which it does not include).
#pragma once

#include <string>

// Prints the box (and the missing-software warning, once per process, unless
// the console is forced), reads one key at a time from standard input, Return
// for aDefaultButton, and returns 0, 1 or 2 as the message box does.
int consoleMessageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
                      int aDefaultButton);

// The missing-software warning on standard output, read by nobody; marks
// it shown for the rest of the process.
void printMissingSoftwareBanner();

// Prompts on standard output and reads the answer line from standard input
// into aAnswer, whole (up to kMaxOutputBytes), typing hidden when aDefault is
// NULL.  False when nothing was accepted: a cancel (Escape), the end of
// input, a signal the caller survived, a line too long.
bool consoleInput(std::string& aAnswer, char const* aTitle, char const* aMessage,
                  char const* aDefault);
