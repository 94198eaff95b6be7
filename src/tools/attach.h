// xprop, which names the active window so that kdialog and the zenity family
// can attach their box to it.
//
// Floor: tools/ (see tools/requests.h).
#pragma once

#include <string>

int xpropUsable();

// The option that attaches a box to the active window: " --attach=0x..."
// when the X server, asked from here (through libxcb, when it can be
// loaded), names an active window that exists, and nothing when it names
// none.  Where the server cannot be asked from here,
// " $(w=$(xprop ...);case ... esac)", which prints "--attach=0x..." only for
// a real window id, aSettle waiting a moment first (zenity's form), so that
// the window of a box that has just closed is no longer the active one.
void appendActiveWindowAttach(std::string& aCommand, bool aSettle = false);
