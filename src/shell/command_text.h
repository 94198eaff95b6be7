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
