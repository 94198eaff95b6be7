// The pieces of the input box: one append function per tool family, each
// adding its command to aCommand, and the console, which asks by itself.
//
// Every command prints one answer line, a status character ("1" accepted,
// anything else cancelled) directly followed by the typed text.  The typed
// text passes through the shell only as a quoted expansion printed with
// printf, so it comes back byte for byte.
#pragma once

#include "dialogs/frames.h"

#include <string>

// The texts have been screened; NULL and "" both mean absent, except that a
// NULL aDefault asks for a password.
void appendInputAppleScript(std::string& aCommand, char const* aTitle, char const* aMessage,
                            char const* aDefault);
void appendInputKdialog(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);
void appendInputZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       char const* aMessage, char const* aDefault);
void appendInputYad(std::string& aCommand, char const* aTitle, char const* aMessage,
                    char const* aDefault);
// aProgram: "gxmessage" or "gmessage".
void appendInputXmessage(std::string& aCommand, char const* aProgram, char const* aTitle,
                         char const* aMessage, char const* aDefault);
void appendInputPython3(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);
void appendInputPython2(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);

// gdialog, Xdialog, and the curses dialog and whiptail in this terminal or in
// a new window.  The typed text travels through /tmp/tovrik.txt, and from a
// window also through /tmp/tovrik0.txt.
void appendInputDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage, char const* aDefault);
// Whether the curses dialog needs "--insecure" to show a star per typed
// character, from its version line; found once per process.
bool cursesDialogInsecure();

// A bash script in a new terminal window that reads one line into
// /tmp/tovrik.txt.  Shows the missing-software warning first, once per
// process, unless the console is forced.
void appendInputTerminalWindow(std::string& aCommand, char const* aTitle, char const* aMessage,
                               char const* aDefault);

// For the dialogs that fall back on the input box: asks through
// tovrik_inputBox and then puts the box's earlier answer back, so that an
// input box result the caller still holds is not disturbed.  True with the
// typed text in aTyped; false when cancelled or failed.  Not for queries.
bool askThroughInputBox(char const* aTitle, char const* aMessage, char const* aDefault,
                        std::string& aTyped);

// tovrik_needs in a message box, titled gWarningTitle.
void showMissingSoftwareWarning();

// Prompts on standard output and reads the answer line from standard input
// into aAnswer, whole (up to kMaxOutputBytes).  Handles query mode itself.
// False when nothing was accepted: a query, a cancel, the end of input, a
// signal the caller survived, a line too long.
bool consoleInput(std::string& aAnswer, char const* aTitle, char const* aMessage,
                  char const* aDefault, bool aQuery);
