// The color notations of the color tools, and the default color a caller
// gives.  Plain text work, kept apart so that every notation can be tried
// without a tool.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include <string>

// How a route's tool prints the chosen color.
enum class ColorForm {
    decimal,      // "245 202 32" (AppleScript, Xdialog)
    hexadecimal,  // "#f5ca20" (kdialog, yad, Python tkinter)
    zenityFamily, // "#f5ca20", "#f5f5caca2020", "rgb(245,202,32)" or "rgba(245,202,32,0.5)"
};

enum class ColorAnswer {
    none,  // no color: the caller gets NULL and its bytes stay as they were
    color, // aRGB holds the color
};

// Reads aLine, one answer line without its newline, strictly: the whole line
// is the tool's form, with three components in range.  For a color, aText
// gets the text to return: the answer itself for a "#rrggbb" answer (its
// case kept), else "#rrggbb" of the three bytes.  aRGB is written only for a
// color.
ColorAnswer readColorAnswer(std::string const& aLine, ColorForm aForm, unsigned char aRGB[3],
                            std::string& aText);

// "#" followed by exactly six hexadecimal digits, in either case.
bool isHexColor(std::string const& aText);

// A default color text the commands may receive: 7 characters whose last six
// are hexadecimal digits (the first is not looked at).  Anything else could be
// shell text where the commands insert it.
bool usableDefaultText(char const* aText);

// The three digit pairs that follow aText's first character, as bytes.
void readHexPairs(char const* aText, unsigned char aRGB[3]);

// "#rrggbb" in lower case.
std::string formatColor(unsigned char const aRGB[3]);
