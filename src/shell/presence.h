// Whether an outside program is installed, and its version line.  Never
// cached here: each tool room keeps what it learns.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// 1 when "command -v aTool" names a file whose resolved path still contains
// aTool, else 0.  Prints "detectPresence aTool N" when verbose.
int detectPresence(char const* aTool);

// The first line of "aTool --version" from its first decimal digit on (an
// empty text when it has none).  Lives in a static buffer that the next call
// overwrites.
char const* toolVersionText(char const* aTool);

// Whether aCommand prints nothing at all: the tests of a module (tkinter,
// D-Bus) print only when it fails.
bool commandPrintsNothing(std::string const& aCommand);
