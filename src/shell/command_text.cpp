/*
 * Compares words and appends caller texts to a command, with absent texts adding nothing.
 */
#include "shell/command_text.h"

#include <cstring>

bool isText(char const* aText, char const* aWord) {
    return aText && !std::strcmp(aText, aWord);
}

void appendText(std::string& aCommand, char const* aText, Quoting aQuoting) {
    if (!isEmpty(aText)) appendQuoted(aCommand, aText, aQuoting);
}

void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText, char const* aClose,
                   Quoting aQuoting) {
    // Leaving before aOpen is added keeps an option without its value out of the command.
    if (isEmpty(aText)) return;
    aCommand += aOpen;
    appendQuoted(aCommand, aText, aQuoting);
    aCommand += aClose;
}
