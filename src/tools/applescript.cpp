/*
 * Decides whether osascript can show dialogs here and builds the command lines that do so. Each
 * builder appends to the caller's string and leaves running the dialog to others; it writes the
 * script as a row of single-quoted -e arguments, with the caller's texts passed through the
 * AppleScript quoting. The answer is what the script prints, and a cancel arrives as error -128,
 * which the script catches. Presence and system version are probed on first need and kept in
 * statics, so a builder may itself start the version probe.
 */
#include "tools/applescript.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <cstdio>
#include <cstring>

char const kAppleScriptBeep[] = "osascript -e 'tell application \"System Events\" to beep'";

namespace {

// -1 until the first probe, then what detectPresence returned; only values above 0 count as
// present.
int gOsascriptPresent = -1;

// "osascript " and, before macOS 10.9, the lines that bring aApplication
// (System Events unless a dialog names another) to the front;
// appendAppleScriptEnd closes what that opened.
void appendAppleScriptStart(std::string& aCommand, char const* aApplication = "System Events") {
    aCommand += "osascript ";
    // Newer systems get no tell block. Start and end ask the same question, and the block is
    // balanced only while both get the same answer.
    if (macosAfter10_8()) return;
    aCommand += " -e 'tell application \"";
    aCommand += aApplication;
    aCommand += "\"' -e 'Activate'";
}

void appendAppleScriptEnd(std::string& aCommand) {
    if (!macosAfter10_8()) aCommand += " -e 'end tell'";
}

// "of type {...} " from the patterns' extensions.
void appendAppleScriptTypes(std::string& aCommand, FileFilter const& aFilter) {
    // The type is what follows "*." : a shorter pattern names none.
    bool first = true;
    for (char const* pattern : filterPatterns(aFilter)) {
        // The patterns "*.png" and "*.jpg" become of type {"png","jpg"}, while "*" and "*." are
        // passed over.
        if (std::strlen(pattern) < 3) continue;
        aCommand += first ? "of type {\"" : ",\"";
        appendText(aCommand, pattern + 2, Quoting::appleScript);
        aCommand += "\"";
        first = false;
    }
    // first is still set when no pattern gave a type; then no brace was opened and the chooser
    // gets no type clause.
    if (!first) aCommand += "} ";
}

} // namespace

int osascriptPresent() {
    if (gOsascriptPresent < 0) {
        if (envSet("SSH_TTY")) gWarningShown = 1;
        gOsascriptPresent = detectPresence("osascript");
    }
    return gOsascriptPresent > 0;
}

int osascriptUsable() {
    if (!osascriptPresent()) return 0;
    // A forced console wins only when there is one to use; otherwise the graphic dialog stays
    // possible.
    if (tovrik_forceConsole && consoleAtHand()) return 0;
    // One sign of a display is enough, but SSH_TTY overrules them all, even an assumed display.
    if (tovrik_assumeGraphicDisplay || envSet("DISPLAY") || runningOnDarwin())
        return envSet("SSH_TTY") ? 0 : 1;
    return 0;
}

int macosAfter10_8() {
    static int cache = -1;
    if (cache < 0) {
        char line[1024];
        int number = 0;
        // The system's version: osascript's file changes with it.
        ProbeRun const run =
            askTool("osascript", "osascript -e 'set osver to system version of (system info)'",
                    line, sizeof line, Keep::printed);
        // Leaving before cache is set means that a probe that did not run is tried again at the
        // next call, not remembered as an old system.
        if (run == ProbeRun::notRun) return 0;
        // From here on the answer is final, also when no version can be read from the line: that
        // counts as 10.8 or earlier.
        cache = 0;
        int major, minor;
        if (std::sscanf(line, "%d.%d", &major, &minor) == 2) {
            // 10.8.5 gives 1008 and stays 0, while 10.9 gives 1009 and 11.2 gives 1102, both
            // newer. The third part of a version is not read.
            number = major * 100 + minor;
            if (number > 1008) cache = 1;
        }
        if (tovrik_verbose) std::printf("Osx10 = %d, %d = %s\n", cache, number, line);
    }
    return cache;
}

void askAppleScriptProbes(Dialog) {
    // The result is dropped: the call matters for running the probe and filling its cache.
    macosAfter10_8();
}

void appendAppleScriptBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aDialogType, char const* aIconType, int aDefaultButton) {
    appendAppleScriptStart(aCommand);
    // The parenthesis and the quoted argument opened here stay open through title, icon and
    // buttons; the text after the type branches closes both.
    aCommand += " -e 'try' -e 'set {vButton} to {button returned} of ( display dialog \"";
    appendText(aCommand, aMessage, Quoting::appleScript);
    aCommand += "\" ";
    appendWrapped(aCommand, "with title \"", aTitle, "\" ", Quoting::appleScript);
    aCommand += "with icon ";
    if (isText(aIconType, "error"))
        aCommand += "stop ";
    else if (isText(aIconType, "warning"))
        aCommand += "caution ";
    else
        aCommand += "note ";

    if (isText(aDialogType, "okcancel")) {
        // The dialog's own OK and Cancel buttons.
        if (aDefaultButton == 0) aCommand += "default button \"Cancel\" ";
    } else if (isText(aDialogType, "yesno")) {
        aCommand += "buttons {\"No\", \"Yes\"} ";
        aCommand += aDefaultButton ? "default button \"Yes\" " : "default button \"No\" ";
        // With "No" as the cancel button, choosing it raises the error and prints 0, not 2. The 2
        // is left to yesnocancel, where "No" is an ordinary button.
        aCommand += "cancel button \"No\"";
    } else if (isText(aDialogType, "yesnocancel")) {
        aCommand += "buttons {\"No\", \"Yes\", \"Cancel\"} ";
        // The numbers are those the script prints for the same buttons: 0 Cancel, 1 Yes, 2 No.
        // Another value names no default button.
        if (aDefaultButton == 1)
            aCommand += "default button \"Yes\" ";
        else if (aDefaultButton == 2)
            aCommand += "default button \"No\" ";
        else if (aDefaultButton == 0)
            aCommand += "default button \"Cancel\" ";
        aCommand += "cancel button \"Cancel\"";
    } else {
        // An unknown dialog type also ends here, as a box with a single button.
        aCommand += "buttons {\"OK\"} ";
        aCommand += "default button \"OK\" ";
    }
    // The cancel button raises error -128, which becomes 0.
    aCommand += ")' -e 'if vButton is \"Yes\" then' -e 'return 1' -e 'else if vButton is \"OK\" "
                "then' -e 'return 1' -e 'else if vButton is \"No\" then' -e 'return 2' -e 'else' "
                "-e 'return 0' -e 'end if' -e 'on error number -128' -e '0' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendInputAppleScript(std::string& aCommand, char const* aTitle, char const* aMessage,
                            char const* aDefault) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'display dialog \"";
    appendText(aCommand, aMessage, Quoting::appleScript);
    aCommand += "\" default answer \"";
    // NULL asks for a hidden answer, as for a password; an empty default is an ordinary visible
    // field.
    if (!aDefault) {
        aCommand += "\" hidden answer true ";
    } else {
        appendText(aCommand, aDefault, Quoting::appleScript);
        aCommand += "\" ";
    }
    appendWrapped(aCommand, "with title \"", aTitle, "\" ", Quoting::appleScript);
    // The leading 1 tells an empty answer, printed as "1", from a cancel, printed as "0"; a typed
    // 0 comes out as "10".
    aCommand += "with icon note' -e '\"1\" & text returned of result' -e 'on error number -128' "
                "-e '0' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendSaveAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendAppleScriptStart(aCommand, "Finder");
    aCommand += " -e 'try' -e 'POSIX path of ( choose file name ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ", Quoting::appleScript);
    // "/data/a/b.txt" proposes the folder "/data/a" and the name "b.txt". Each temporary string
    // lives until its statement ends, so the pointer holds for the call.
    appendWrapped(aCommand, "default location \"", folderPart(aDefaultPath).c_str(), "\" ",
                  Quoting::appleScript);
    appendWrapped(aCommand, "default name \"", filePart(aDefaultPath).c_str(), "\" ",
                  Quoting::appleScript);
    // The error branch is empty, so a cancelled chooser yields no path.
    aCommand += ")' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendOpenAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                           FileFilter const& aFilter, bool aMultiple) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e '";
    // Several files go into a list that is joined further down; a single one opens a parenthesis
    // that the other branch below must close.
    aCommand += aMultiple ? "set mylist to " : "POSIX path of ( ";
    aCommand += "choose file ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ", Quoting::appleScript);
    // Only the folder of the default path is used here; a file name in it is dropped.
    appendWrapped(aCommand, "default location \"", folderPart(aDefaultPath).c_str(), "\" ",
                  Quoting::appleScript);
    appendAppleScriptTypes(aCommand, aFilter);
    // Item 1 starts the text and the loop adds the rest from item 2, so "/a" and "/b" print
    // "/a|/b" and a single choice has no bar. The closing mystring line makes the text the
    // script's result, which osascript prints.
    if (aMultiple)
        aCommand += "multiple selections allowed true ' -e 'set mystring to POSIX path of item 1 "
                    "of mylist' -e 'repeat with  i from 2 to the count of mylist' -e 'set "
                    "mystring to mystring & \"|\"' -e 'set mystring to mystring & POSIX path of "
                    "item i of mylist' -e 'end repeat' -e 'mystring' ";
    else
        aCommand += ")' ";
    aCommand += "-e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendFolderAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'POSIX path of ( choose folder ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ", Quoting::appleScript);
    // The default path is taken whole, since it names a folder itself, unlike in the file
    // choosers.
    appendWrapped(aCommand, "default location \"", aDefaultPath, "\" ", Quoting::appleScript);
    aCommand += ")' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendColorAppleScript(std::string& aCommand, ColorDefault const& aDefault) {
    // The start is written out here because the newer form is a one-line tell, which needs no end.
    // The older form opens a block, which appendAppleScriptEnd closes on the same version test.
    aCommand += "osascript";
    // AppleScript counts each component from 0 to 65535.
    if (macosAfter10_8())
        aCommand += " -e 'try' -e 'tell app (path to frontmost application as Unicode text) to set "
                    "mycolor to choose color default color {";
    else
        aCommand += " -e 'tell application \"System Events\"' -e 'Activate' -e 'try' -e 'set "
                    "mycolor to choose color default color {";
    // Multiplying here and the script's div 256 undo each other: 200 goes out as 51200 and returns
    // as 200. A picked 65535 comes back as 255.
    aCommand += std::to_string(aDefault.rgb[0] * 256);
    aCommand += ",";
    aCommand += std::to_string(aDefault.rgb[1] * 256);
    aCommand += ",";
    aCommand += std::to_string(aDefault.rgb[2] * 256);
    aCommand += "}' -e 'set mystring to ((item 1 of mycolor) div 256 as integer) as string' -e "
                "'repeat with i from 2 to the count of mycolor' -e 'set mystring to mystring & \" "
                "\" & ((item i of mycolor) div 256 as integer) as string' -e 'end repeat' -e "
                "'mystring' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendAppleScriptNote(std::string& aCommand, char const* aTitle, char const* aMessage) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'display notification \"";
    appendText(aCommand, aMessage, Quoting::appleScript);
    aCommand += " \" ";
    appendWrapped(aCommand, "with title \"", aTitle, "\" ", Quoting::appleScript);
    // The try has no error branch, so an error raised by the notification is swallowed without a
    // word.
    aCommand += "' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}
