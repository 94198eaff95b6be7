// xprop, which names the active window so that kdialog and the zenity family
// can attach their box to it.
//
// Floor: tools/ (see tools/requests.h).
#pragma once

#include <string>

int xpropUsable();

// The option that attaches a box to the active window:
// " $(w=$(xprop ...);case ... esac)", which prints "--attach=0x..." only for
// a real window id.  aSettle: wait a moment first (zenity's form), so that
// the window that was just active still is.
void appendActiveWindowAttach(std::string& aCommand, bool aSettle = false);
