// zenity and yad read --text as Pango markup and show their own default text
// when it does not parse, so a caller's text must reach them either as markup
// they accept or escaped.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// True when aText is plain text or markup these tools accept: entities of the
// "&amp;" kind (named or numeric) and properly nested attribute-less tags of
// the kind "<b>".
bool markupAccepted(char const* aText);

// Appends aText, between double quotes of the shell, unchanged when
// markupAccepted, else with "&", "<", ">" written as entities; then quoted
// for the shell.  NULL appends nothing.
void appendMarkupText(std::string& aCommand, char const* aText);
// For a text that the program reads with C escapes undone ("\n", "\t",
// "\\", octal): the --text of zenity's and yad's dialogs and of zenity's
// notification, and notify-send's body.  The same as appendMarkupText, with
// every backslash doubled first; aMarkup false for a text that the program
// shows as plain text (zenity's entry prompt, notify-send's body): escapes
// and shell only.
void appendUnescapedText(std::string& aCommand, char const* aText, bool aMarkup = true);
