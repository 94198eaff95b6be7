// The basic input: a shell script in a new terminal window (the terminal
// launcher's), for a message box or an input box when no dialog program
// can be used.  The window is gone before the outer shell reads the answer,
// so the answer waits in the command's scratch file.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include <string>

// The message box: the missing-software warning first, once per process
// (unless the console is forced), then the texts and one key, Return for
// aDefaultButton; prints 0, 1 or 2.
void appendBasicInputBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                         char const* aDialogType, int aDefaultButton);
// The input box: a bash script that reads one line; prints the status
// character and the typed text.  The caller shows the missing-software
// warning before, as a message box of its own.
void appendInputTerminalWindow(std::string& aCommand, char const* aTitle, char const* aMessage,
                               char const* aDefault);
// Escape followed by Enter cancels the input box.
bool terminalWindowCancelled(char const* aAnswer);
