// What zenity (and its family) and yad read alike, yad being a fork of
// zenity: the theme icon of a message box, and the file chooser's proposed
// path and filter options.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include "tools/common.h"

#include <string>

// The "dialog-..." icon name of the freedesktop theme, without its prefix:
// "question", "error", "warning", or "information" for any other icon.
void appendThemeIcon(std::string& aCommand, char const* aIconType);

// The box of a message without a question, named by its icon: "error",
// "warning", or "info" for any other icon.
void appendIconBoxKind(std::string& aCommand, char const* aIconType);

// " --filename=\"...\"", left out without a path.  Both take a bare relative
// name from the working folder, but lose the folder of any longer relative
// path ("sub/draft.txt" proposes draft.txt in the working folder; "sub/"
// shows their recent files), so a relative path is written below "$PWD".
void appendFilenameOption(std::string& aCommand, char const* aDefaultPath);

// " --file-filter='description | patterns' --file-filter='All files | *'",
// left out without a pattern.
void appendGtkFileFilter(std::string& aCommand, FileFilter const& aFilter);

// What zenity and yad put between the paths of a multiple choice, given as
// " --separator=//": a canonical path (GTK prints no other) holds no "//",
// and every path begins with "/", so the list splits in one way only and a
// name holding "|" or a newline comes back whole.
constexpr char const* kGtkPathSeparator = "//";
constexpr char const* kGtkSeparatorOption = " --separator=//";
