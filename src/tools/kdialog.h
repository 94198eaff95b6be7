// kdialog: its probe, and its commands for every dialog.
//
// Floor: tools/ (see tools/common.h).  Includes tools/attach.h and
// tools/zenity.h (a zenity desktop outside KDE keeps kdialog out).
#pragma once

#include "tools/common.h"

#include <string>

// What kdialog can do here, found once; none whenever the graphic gate is
// closed.
enum class KdialogGrade {
    none = 0,  // not installed, or zenity is there and the desktop is no KDE or LXQt
    plain = 1, // no --attach, or no --passivepopup (or a remote login)
    full = 2,  // --attach and --passivepopup both work
};
KdialogGrade kdialogGrade();
// Any grade but none.
bool kdialogUsable();

// Whether kdialog shows its passive popup in a window of its own where no
// notification service runs.  The kdialog of KDE Frameworks 6 does not: it
// waits for a service without end and shows nothing.  Found once, false
// while kdialog could not be asked.
bool kdialogDrawsOwnPopup();

// For a query: the probes kdialog's command for aDialog asks.
void askKdialogProbes(Dialog aDialog);

// The message box, aDefaultButton focused (but Cancel in a yes/no/cancel
// box); prints 0, 1 or 2.
void appendKdialogBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aDialogType, char const* aIconType, int aDefaultButton);
// The input box; prints the status character and the typed text.
void appendInputKdialog(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aDefault);
// The choosers; each prints the chosen path and a newline, the open dialog
// several paths one per line (kKdialogPathSeparator).
void appendSaveKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter);
void appendOpenKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple);
void appendFolderKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath);
// What separates the several paths of an open dialog (--separate-output,
// kdialog's only unambiguous list): a name may hold it too.
constexpr char const* kKdialogPathSeparator = "\n";
// The color chooser; prints "#rrggbb".
void appendColorKdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
// The passive popup, which kdialog hands to the notification service.
void appendKdialogNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aIconType);
