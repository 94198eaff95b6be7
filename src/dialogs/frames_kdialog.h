// What kdialog's commands share.
#pragma once

#include <string>

// For a query: the probes a kdialog command asks (see askAppleScriptProbes).
void askKdialogProbes();

// kdialog's option that attaches the box to the active window, when both
// kdialog and xprop can do it.
void appendKdialogAttach(std::string& aCommand);
