/*
 * Adds yad's title and message options; only the message goes through appendUnescapedText, because
 * yad reads it as markup.
 */
#include "dialogs/frames_yad.h"

#include "common/markup.h"
#include "dialogs/frames.h"

void appendYadTexts(std::string& aCommand, char const* aTitle, char const* aMessage) {
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    if (isEmpty(aMessage)) return;
    aCommand += " --text=\"";
    appendUnescapedText(aCommand, aMessage);
    aCommand += "\"";
}
