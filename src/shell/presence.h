// Whether an outside program is installed, its version line, and the runs of
// the probes that test what a tool can do.  Never cached in memory here:
// each tool room keeps what it learns; what a tool itself answers may be
// kept across processes (shell/probe_cache.h).
//
// Every probe runs in the C locale: a locale that is named but not
// installed makes perl print warnings, and a translated "Unknown option"
// would not be recognised.
//
// A probe that could not run at all (no descriptor, no process left, a shell
// killed before it answered) has learned nothing: its answer is -1 or
// ProbeRun::notRun, which a caller keeps as "not yet known", so the next call
// asks again.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include <string>

// 1 when "command -v aTool" names a file whose resolved path still contains
// aTool, 0 when it does not, -1 when the shell could not run.  Prints
// "detectPresence aTool N" when verbose.
int detectPresence(char const* aTool);

// The first line of "aTool --version" from its first decimal digit on (an
// empty text when it has none or could not run).  Lives in a static buffer
// that the next call overwrites.
char const* toolVersionText(char const* aTool);

enum class ProbeRun {
    printed, // aLine holds its first line
    silent,  // it ran and printed nothing
    notRun,
};

// Runs a probe's command and reads its first line (newline kept) into aLine.
ProbeRun runProbe(char const* aCommand, char* aLine, int aSize);

// Which answer of a tool's probe stays true while the tool is unchanged, and
// so may be kept for later processes.
enum class Keep {
    never,   // it depends on the session (a display, the bus, ...)
    printed, // a printed line (a version, a usage text)
    silent,  // printing nothing (a module test that passed)
};

// runProbe of aCommand, which asks aTool (a name on PATH, or a path) about
// itself.  An answer of the kind aKeep names is kept in the probe cache under
// aTool's resolved path, size and modification time, aCommand and aContext
// (what else the answer depends on, such as the bus address), and later
// processes read it from there while the tool is unchanged.  aAnswerStart:
// a printed line is kept only when it begins so (the tool's own message,
// not a warning about the session).
ProbeRun askTool(char const* aTool, char const* aCommand, char* aLine, int aSize, Keep aKeep,
                 std::string const& aContext = std::string(), char const* aAnswerStart = "");

// askTool for a module test (tkinter, D-Bus), which prints only when it
// fails: 1 when it printed nothing, 0 when it printed, -1 when it could not
// run.
int testModule(char const* aTool, std::string const& aCommand, Keep aKeep,
               std::string const& aContext = std::string());
