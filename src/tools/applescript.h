// AppleScript through osascript (macOS): its probes, and its commands for
// every dialog and the beep.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include "tools/common.h"

#include <string>

// The shared presence cache of osascript; its first fill while SSH_TTY is set
// suppresses the missing-software warning.
int osascriptPresent();
// Present, the console not forced, a display or a local macOS session.
int osascriptUsable();
// Whether the system is macOS 10.9 or later (found once).
int macosAfter10_8();

// For a query: the probes an AppleScript command asks.
void askAppleScriptProbes(Dialog aDialog);

// The message box; prints 0, 1 or 2.
void appendAppleScriptBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aDialogType, char const* aIconType, int aDefaultButton);
// The input box; prints the status character and the typed text.
void appendInputAppleScript(std::string& aCommand, char const* aTitle, char const* aMessage,
                            char const* aDefault);
// The choosers; each prints the chosen POSIX path, the open dialog several
// joined by "|".
void appendSaveAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath);
void appendOpenAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                           FileFilter const& aFilter, bool aMultiple);
void appendFolderAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath);
// The color chooser; prints "r g b" in decimal.
void appendColorAppleScript(std::string& aCommand, ColorDefault const& aDefault);
// The notification.
void appendAppleScriptNote(std::string& aCommand, char const* aTitle, char const* aMessage);
// The beep when the system sound is missing.
extern char const kAppleScriptBeep[];
