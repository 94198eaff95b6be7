// The session the library runs in: macOS or not, a terminal on standard
// output, a graphic display, and how a terminal window can be opened (with
// the curses programs it may run).  Each answer but graphicMode is found once
// and kept for the life of the process.
//
// Floor: environment/ (may include shell/ and settings/).
#pragma once

#include <string>

int runningOnDarwin();   // 1 on macOS
int isTerminalRunning(); // 1 when standard output is a terminal
int graphicMode();       // 1 when a graphic display is usable (re-read each call)
// A display is there (set, assumed, or a local macOS session), whether or
// not the console is forced; re-read each call.
bool displayAtHand();

// True when the environment variable is set, to any value.
bool envSet(char const* aName);

// Command prefix that opens a terminal window running a shell command, ending
// in "bash -c " or "sh -c "; NULL when there is none, and while no display is
// at hand (a terminal window needs one).
char const* terminalLauncher();
// Appends the launcher, behind "2>/dev/null " when tovrik_silent is set:
// what the terminal program says about itself (a missing font, a display
// it cannot open) is no part of the dialog, whose own output goes to the
// window.
void appendTerminalLauncher(std::string& aCommand);

// Standard output is a terminal, or a terminal window can be opened.
bool consoleAtHand();

// The probe of a tool that needs the display: aCache (-1 until known) holds
// whether aTool is installed; the answer is that and the graphic gate.
int graphicToolUsable(int& aCache, char const* aTool);

// The curses programs as the terminal window needs to know them: the window
// runs its script with "sh" only when one of them is there.  The curses
// dialog's command ("dialog" or a full path), or "" when none may be used;
// never NULL.  Whether whiptail is installed.  Their gates (a console at
// hand, the curses setting) are the dialog-style tools' own.
char const* cursesDialogCommand();
bool whiptailPresent();
