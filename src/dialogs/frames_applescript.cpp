/*
 * Opens and closes an osascript command, with a tell block on older systems.
 */
#include "dialogs/frames_applescript.h"

#include "probe/tools.h"

void askAppleScriptProbes() {
    macosAfter10_8();
}

void appendAppleScriptStart(std::string& aCommand, char const* aApplication) {
    aCommand += "osascript ";
    if (macosAfter10_8()) return;
    aCommand += " -e 'tell application \"";
    aCommand += aApplication;
    aCommand += "\"' -e 'Activate'";
}

void appendAppleScriptEnd(std::string& aCommand) {
    // Repeats appendAppleScriptStart's test, so "end tell" appears exactly when a block was
    // opened.
    if (!macosAfter10_8()) aCommand += " -e 'end tell'";
}
