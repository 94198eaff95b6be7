// The small pieces every command text is built from: absent texts, exact
// words, and a caller text appended in the quoting form of where it lands.
//
// Floor: shell/ (may include settings/ and shell/).
#pragma once

#include "shell/quoting.h"

#include <string>

// NULL and "" both mean absent.
inline bool isEmpty(char const* aText) {
    return !aText || !*aText;
}
// aText is non-NULL and equal to aWord.
bool isText(char const* aText, char const* aWord);

// Appends aText when it is present, written for where it lands (most caller
// texts sit between double quotes of the shell).
void appendText(std::string& aCommand, char const* aText, Quoting aQuoting = Quoting::shell);
// Appends aOpen, aText and aClose when aText is present: an option that is
// left out altogether without its text.
void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText, char const* aClose,
                   Quoting aQuoting = Quoting::shell);

// The frame in which the shell keeps a tool's answer: kAnswerOpen, the
// tool's command, kAnswerClose (which ends the substitution).  At most
// 1 MiB of what the tool prints is stored (a tool that prints without end
// would otherwise grow the shell without end), and $? after it is still the
// tool's exit status, 141 when the bound cut it off; dash has no pipefail.
inline constexpr char kAnswerOpen[] = "szAnswer=$({ { { ";
inline constexpr char kAnswerClose[] =
    ";echo $? >&3;}|head -c 1048576 >&4;} 3>&1|{ read s;exit $s;};} 4>&1)";
