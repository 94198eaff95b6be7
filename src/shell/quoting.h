// How a caller text is written into a command so that the program at the end
// receives it as the caller wrote it.  Screening (unsafeForShell) has already
// refused the texts that could leave their quotes; what remains is what the
// shell, Python or a tool would still change.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

enum class Quoting {
    // Where nothing is expanded: inside single quotes of the shell (the
    // AppleScript lines, an icon name).
    asIs,
    // Between double quotes of the shell, directly or inside the
    // single-quoted script of a terminal window: a "$" the shell would expand
    // (followed by a digit or by one of "$@*#?!-") is written "\$", and a
    // backslash that the shell would take as an escape (before "$", "\", a
    // double quote, a backquote, a newline or the closing quote) is doubled.
    shell,
    // A Python '...' literal that sits inside a double-quoted "-c" script:
    // backslashes, carriage returns and newlines written as Python escapes,
    // and the result then quoted for the shell.
    python,
};

// Appends aText (NULL appends nothing) as aQuoting says.
void appendQuoted(std::string& aCommand, char const* aText, Quoting aQuoting);

// True when aText begins with "-", so that a program that reads options
// wherever they stand could take it for one.
bool optionLike(char const* aText);
