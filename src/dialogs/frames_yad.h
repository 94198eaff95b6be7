// What yad's commands share.
#pragma once

#include <string>

// yad's title and message options, each left out when absent; the message is
// markup to yad.
void appendYadTexts(std::string& aCommand, char const* aTitle, char const* aMessage);
