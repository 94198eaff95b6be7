// yad: its probe, and its commands for every dialog.
//
// Floor: tools/ (see tools/common.h).  Includes tools/gtk_options.h.
#pragma once

#include "tools/common.h"

#include <string>

int yadUsable();

// The message box; prints 0, 1 or 2.
void appendYadBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                  char const* aDialogType, char const* aIconType);
// The input box; prints the status character and the typed text.
void appendInputYad(std::string& aCommand, char const* aTitle, char const* aMessage,
                    char const* aDefault);
// A chooser: "yad --file" and aOptions, the title and path options left out
// when absent (the path as for the zenity family), and the filter.  Prints
// the chosen path and a newline, several as the zenity family does.
void appendYadFileCommand(std::string& aCommand, char const* aOptions, char const* aTitle,
                          char const* aDefaultPath, FileFilter const& aFilter);
// The color chooser; prints "#rrggbb".
void appendColorYad(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
// The notification: an icon in the tray, for as long as kdialog's popup.
void appendYadNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                   char const* aIconType);
