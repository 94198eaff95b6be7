// zenity and yad read --text as Pango markup and show their own default text
// when it does not parse, so a caller's text must reach them either as markup
// they accept or escaped.
#pragma once

#include <string>

// True when aText is plain text or markup these tools accept: entities of the
// "&amp;" kind (named or numeric) and properly nested attribute-less tags of
// the kind "<b>".
bool markupAccepted(char const* aText);

// For a --text="..." option of zenity or yad, between double quotes of the
// shell: appends aText unchanged when markupAccepted, else with "&", "<", ">"
// written as entities.  These tools also read C escapes there ("\n", "\t",
// "\\", octal), so every backslash is doubled; the result is then quoted
// for the shell.  NULL appends nothing.
void appendMarkupText(std::string& aCommand, char const* aText);
// The same for a --text that the tool shows as plain text (zenity's entry
// prompt): escapes and shell only.
void appendEscapedText(std::string& aCommand, char const* aText);
