// The frame of every AppleScript command.
#pragma once

#include <string>

// A query is often the first call of a process.  It also asks the probes
// that the chosen backend's command would ask, so that every later call runs
// its one command and nothing else.
void askAppleScriptProbes();

// "osascript " and, before macOS 10.9, the lines that bring aApplication
// (System Events unless a dialog names another) to the front;
// appendAppleScriptEnd closes what that opened.
void appendAppleScriptStart(std::string& aCommand, char const* aApplication = "System Events");
void appendAppleScriptEnd(std::string& aCommand);
