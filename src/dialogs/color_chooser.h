// The commands of the color chooser, one append function per route.  Each
// prints the chosen color as its tool notes it (see color_notation.h), or
// nothing when the user cancels.
#pragma once

#include "dialogs/frames.h"

#include <string>

// What every command starts from: the screened title (NULL or "" for none),
// the default color as "#rrggbb" text and as bytes.
struct ColorDefault {
    std::string text;
    unsigned char rgb[3];
};

void appendColorAppleScript(std::string& aCommand, ColorDefault const& aDefault);
void appendColorKdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
void appendColorZenity(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                       ColorDefault const& aDefault);
void appendColorYad(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
void appendColorXdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
void appendColorPython3(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
void appendColorPython2(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
