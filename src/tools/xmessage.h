// The X message tools: gxmessage, gmessage and xmessage, which share their
// options.  Their probes, and their message box and input box commands.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include <string>

int gxmessageUsable();
int gmessageUsable();
int xmessageUsable();

// aProgram: "gxmessage", "gmessage" or "xmessage".  The message box; prints
// 0, 1 or 2.
void appendXMessageBox(std::string& aCommand, char const* aProgram, char const* aTitle,
                       char const* aMessage, char const* aDialogType, int aDefaultButton);
// aProgram: "gxmessage" or "gmessage" (xmessage has no entry).  The input
// box; prints the status character and the typed text.
void appendInputXmessage(std::string& aCommand, char const* aProgram, char const* aTitle,
                         char const* aMessage, char const* aDefault);
