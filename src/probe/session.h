// What kind of session the library runs in.  Each answer but graphicMode is
// found once and kept for the life of the process.
#pragma once

int runningOnDarwin();   // 1 on macOS
int isTerminalRunning(); // 1 when standard output is a terminal
int graphicMode();       // 1 when a graphic display is usable (re-read each call)

// Command prefix that opens a terminal window running a shell command, ending
// in "bash -c " or "sh -c "; NULL when there is none.
char const* terminalLauncher();

// Standard output is a terminal, or a terminal window can be opened.
bool consoleAtHand();

// The curses dialog program ("dialog" or a full path), or "" when none may be
// used.  Never NULL.
char const* cursesDialogCommand();
// cursesDialogCommand() when it is not empty and a console is at hand, else NULL.
char const* cursesDialogUsable();
int whiptailUsable();

// True when the environment variable is set, to any value.
bool envSet(char const* aName);
