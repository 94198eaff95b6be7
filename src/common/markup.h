// zenity and yad read --text as Pango markup and show their own default text
// when it does not parse, so a caller's text must reach them either as markup
// they accept or escaped.
#pragma once

#include <string>

// True when aText is plain text or markup these tools accept: entities of the
// "&amp;" kind (named or numeric) and properly nested attribute-less tags of
// the kind "<b>".
bool markupAccepted(char const* aText);

// Appends aText unchanged when markupAccepted, else with "&", "<", ">"
// written as entities.  NULL appends nothing.
void appendMarkupText(std::string& aCommand, char const* aText);
