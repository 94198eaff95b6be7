// The zenity family: zenity, matedialog, shellementary and qarma, which read
// the same options.  Their probes, and their commands for every dialog.
//
// Floor: tools/ (see tools/common.h).  Includes tools/attach.h and
// tools/gtk_options.h.
#pragma once

#include "tools/common.h"

#include <string>

enum class ZenityFamily { none, zenity, matedialog, shellementary, qarma };

// Probes; all but zenityPresent apply the graphic gate on every call.
bool zenityPresent();
// 1 or 0, or -1 while the search could not run.
int zenityPresence();
int zenityUsable();
int matedialogUsable();
int shellementaryUsable(); // always 0
int qarmaUsable();

// What zenity's version line makes of it, from its major and minor numbers;
// each class has what the ones below it have.
enum class ZenityClass {
    unknown = 0, // no zenity, no display, or a version before 2.32
    v2_32 = 2,   // 2.32 and later 2.x
    v3 = 3,      // 3.0 to 3.9: the message box names its icon
    v3_10 = 4,   // 3.10 to 3.17: also the attach option
    v3_18 = 5,   // 3.18 to 3.98: also the notification
    v3_99 = 6,   // 3.99 and later (zenity 4, on GTK4): the icon is named by
                 // --icon, and the file choosers go to a portal when one runs
};
// Found once (from "zenity --version", which needs the display); unknown
// whenever the graphic gate is closed.
ZenityClass zenityVersionClass();

// The first usable of zenity, matedialog, shellementary and qarma.
ZenityFamily chooseZenityFamily();
// The color chooser's: zenity only by its version class (an unknown version
// is no zenity there), then the rest of the family.
ZenityFamily colorZenityFamily();
// The program's name, which is also its name in query mode.
char const* zenityFamilyName(ZenityFamily aTool);

// For a query: the probes the family's command for aDialog asks.
void askZenityProbes(Dialog aDialog);

// The program's name with its attach option where it has one.
void appendZenityName(std::string& aCommand, ZenityFamily aTool);

// Whether the family's box names its icon: newer zenity, or a program that
// has no zenity version of its own.
bool zenityFamilyShowsIcon();

// Whether the program can focus Cancel and draw a third button of its own
// ("--default-cancel" came with zenity 3.12, "--extra-button" with 3.16; the
// rest of the family has neither).
bool zenityFocusesOnRequest(ZenityFamily aTool);

// The message box, aDefaultButton focused where the program can; prints 0,
// 1 or 2.
void appendZenityBox(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                     char const* aMessage, char const* aDialogType, char const* aIconType,
                     int aDefaultButton);
// The input box; prints the status character and the typed text.
void appendInputZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       char const* aMessage, char const* aDefault);
// A chooser: the program, aOptions (" --file-selection ..."), the title
// option (empty when there is none), the proposed path whole (a relative one
// below "$PWD") and the filter.  Prints the chosen path and a newline,
// several joined by the separator option's text (see kGtkPathSeparator).
// zenity 4 keeps its own chooser, as a portal loses the proposed folder.
void appendZenityFileCommand(std::string& aCommand, ZenityFamily aTool, char const* aOptions,
                             char const* aTitle, char const* aDefaultPath,
                             FileFilter const& aFilter);
// The folder chooser.  Without a proposed folder zenity 4 opens its recent
// files, where OK answers an empty line: it starts in the working folder.
void appendZenityFolderCommand(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                               char const* aDefaultPath);
// The color chooser; prints the color in one of the family's notations.
void appendColorZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       ColorDefault const& aDefault);
// zenity's own notification (zenity only).
void appendZenityNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aIconType);
