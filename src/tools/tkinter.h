// Python's tkinter, in Python 3 or Python 2: the interpreters' probes (the
// D-Bus notifier uses the interpreters too), the tkinter probes, and the
// commands for every dialog.  Each command is one double-quoted "-c" script
// with real newlines and tabs.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include "tools/common.h"

#include <string>

// Interpreter names left behind by the Python probes, for the commands.
extern char gPython2Name[16];
extern char gPython3Name[16];

// Whether the interpreters are installed (found once, with verbose lines):
// 1 or 0, or -1 while the search could not run.
int python2Presence();
int python3Presence();
bool python2Present();
bool python3Present();
// The gate of a Python window: a display, and no remote macOS login.
int pythonGate();

int tkinter3Usable();
int tkinter2Usable();

// For a query: the probes the Python 2 command for aDialog asks.
void askTkinterProbes(Dialog aDialog);

// The message box; prints 0, 1 or 2.
void appendTkinter3Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton);
void appendTkinter2Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton);
// The input box; prints the status character and the typed text.
void appendInputPython3(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);
void appendInputPython2(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);
// The choosers; each prints the chosen path (nothing when cancelled), the
// open dialog several.  Python 3 prints every path followed by a NUL byte
// (kTkinterPathEnd); Python 2 prints one path and a newline, several joined
// by "|" on one line.
void appendSavePython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter);
void appendSavePython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter);
void appendOpenPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple);
void appendOpenPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple);
void appendFolderPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath);
void appendFolderPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath);
constexpr char kTkinterPathEnd = '\0';
constexpr char const* kPython2PathSeparator = "|";
// The color chooser; prints "#rrggbb".
void appendColorPython3(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
void appendColorPython2(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
