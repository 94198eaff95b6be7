/*
 * Writes command text for gdialog, Xdialog, dialog and whiptail into one string: prefix, title,
 * message, then an input box's default. The prefix picks this terminal or a new window and leaves
 * its parenthesis open for the caller to close. Caller texts go through appendCursesText for
 * quoting.
 */
#include "dialogs/frames_dialog_style.h"

#include "common/quoting.h"
#include "probe/session.h"

#include <cstring>

bool inNewWindow(DialogStyle aTool) {
    return (aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail) &&
           !isTerminalRunning();
}

void appendDialogStylePrefix(std::string& aCommand, DialogStyle aTool) {
    switch (aTool) {
    case DialogStyle::gdialog:
        aCommand += "(gdialog ";
        return;
    case DialogStyle::xdialog:
        aCommand += "(Xdialog ";
        return;
    case DialogStyle::cursesDialog:
        if (!inNewWindow(aTool)) {
            aCommand += "(dialog ";
            return;
        }
        aCommand += terminalLauncher();
        // The single quote makes the whole parenthesised command one argument of the launcher, so
        // it too must be closed by the caller.
        aCommand += "'(";
        aCommand += cursesDialogUsable();
        aCommand += " ";
        return;
    case DialogStyle::whiptail:
        if (!inNewWindow(aTool)) {
            aCommand += "(whiptail ";
            return;
        }
        aCommand += terminalLauncher();
        aCommand += "'(whiptail ";
        return;
    }
}

namespace {

bool curses(DialogStyle aTool) {
    return aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail;
}

// The words the curses dialog looks for before it reads anything else.
bool dialogReadsEverywhere(char const* aText) {
    static char const* const words[] = {"--help",      "--version",  "--stdout",    "--stderr",
                                        "--output-fd", "--input-fd", "--keep-tite", "--file"};
    // Only a whole match counts: "--help" is found, "--help me" is not.
    for (char const* word : words)
        if (!std::strcmp(aText, word)) return true;
    return false;
}

// A caller text between double quotes; one of those words gets its blank.
void appendCursesText(std::string& aCommand, DialogStyle aTool, char const* aText) {
    appendQuoted(aCommand, aText, Quoting::shell);
    if (aTool == DialogStyle::cursesDialog && dialogReadsEverywhere(aText)) aCommand += " ";
}

} // namespace

void appendDialogStyleTitle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage) {
    if (aTitle && *aTitle) {
        aCommand += "--title \"";
        appendCursesText(aCommand, aTool, aTitle);
        aCommand += "\" ";
    }
    // The literal is two characters, a backslash and an "n"; a real newline does not add the
    // option.
    if (aTool == DialogStyle::cursesDialog && aMessage && std::strstr(aMessage, "\\n"))
        aCommand += "--no-nl-expand ";
}

void appendDialogStyleMessage(std::string& aCommand, DialogStyle aTool, char const* aMessage,
                              char const* aDefault) {
    // With message "Amount" and default "-5", whiptail gets its marker here, while the curses
    // dialog gets it in appendDialogStyleDefault.
    bool const marker =
        optionLike(aMessage) || (aTool == DialogStyle::whiptail && optionLike(aDefault));
    if (curses(aTool) && marker) aCommand += "-- ";
    aCommand += "\"";
    // A NULL message still leaves an empty pair of quotes, so the size arguments after it keep
    // their positions.
    if (aMessage) appendCursesText(aCommand, aTool, aMessage);
    aCommand += "\"";
}

void appendDialogStyleDefault(std::string& aCommand, DialogStyle aTool, char const* aDefault) {
    if (!aDefault || !*aDefault) return;
    // whiptail is left out because appendDialogStyleMessage already wrote its marker, provided it
    // was given this same default.
    if (aTool == DialogStyle::cursesDialog && optionLike(aDefault)) aCommand += "-- ";
    aCommand += "\"";
    appendCursesText(aCommand, aTool, aDefault);
    aCommand += "\" ";
}
