// The message box: screens the caller's texts, takes the first usable of its
// 21 backends, runs that backend's one command and turns the last line it
// prints into 0, 1 or 2.
#include "dialogs/message_box.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <cstring>

namespace {

// -1 stands for not yet looked up. A result of zero or more from detectPresence is kept, so an
// absent xmessage costs one lookup per process.
int gXmessagePresent = -1;

// Only the presence is cached. When the tool is there, graphicMode() is asked again on each call,
// and when it is absent the && skips that question.
bool xmessageUsable() {
    if (gXmessagePresent < 0) gXmessagePresent = detectPresence("xmessage");
    return gXmessagePresent && graphicMode();
}

// Picks what runDialogCommand is told about scratch files, from two facts: whether the tool runs
// in a new window and whether the box is the three-way menu. A "yesnocancel" box in a new window
// gives answerAndCopy, and the same box in this terminal gives answer. An "ok" box gives answer in
// a window and none here. The tool passed must be the one the command was built for.
ScratchUse dialogStyleScratch(DialogStyle aTool, char const* aDialogType) {
    bool const menu = isText(aDialogType, "yesnocancel");
    if (inNewWindow(aTool)) return menu ? ScratchUse::answerAndCopy : ScratchUse::answer;
    return menu ? ScratchUse::answer : ScratchUse::none;
}

// aDialogStyle: the command is one of the dialog-style programs'.  Their
// yes/no/cancel menu prints the exit flag and the chosen tag, and only a tag
// counts: a bare "1" is a choice that was lost on the way (an answer file
// that could not be written), not a Yes.
int runAndRead(std::string const& aCommand, char const* aDialogType, ScratchUse aScratch,
               bool aDialogStyle) {
    std::string answer;
    // A command that could not be run yields 0, the same value as a cancelled box.
    if (!runDialogCommand(aCommand, answer, aScratch)) return 0;
    // Flag and tag are compared as one string: "1Yes" gives 1, "1No" gives 2, and anything else,
    // such as "0" or an empty answer, gives 0.
    if (aDialogStyle && isText(aDialogType, "yesnocancel"))
        return answer == "1Yes" ? 1 : answer == "1No" ? 2 : 0;
    // The whole line must match, so "10" or "1 " counts as 0. Backends outside the dialog-style
    // group report No in a three-way box as a plain "2".
    if (answer == "1") return 1;
    if (answer == "2") return 2;
    return 0;
}

} // namespace

extern "C" int tovrik_messageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
                                 char const* aIconType, int aDefaultButton) {
    try {
        // The box is still shown, with the text replaced, by calling this function again. The
        // replacement must itself pass unsafeForShell, or the calls would never end. With both
        // texts refused, the title is replaced in the first nested call and the message in the
        // second.
        if (unsafeForShell(aTitle))
            return tovrik_messageBox("INVALID TITLE WITH QUOTES", aMessage, aDialogType, aIconType,
                                     aDefaultButton);
        if (unsafeForShell(aMessage))
            return tovrik_messageBox(aTitle, "INVALID MESSAGE WITH QUOTES", aDialogType, aIconType,
                                     aDefaultButton);
        // An icon name is no text to show, so a refused one is dropped and the box goes on without
        // it.
        if (unsafeForShell(aIconType)) aIconType = nullptr;

        // In query mode each branch returns through answerQuery before any command is built. The
        // number handed over is 1 for the graphical backends and notifications, and 0 for those
        // that work in a terminal.
        bool const query = isQuery(aTitle);
        bool const plainOk = isText(aDialogType, "ok");
        std::string command;
        ScratchUse scratch = ScratchUse::none;
        // Set inside the condition of the chain below, so the family is chosen once and the same
        // value serves the query name and the command.
        ZenityFamily zenity = ZenityFamily::none;
        bool dialogStyle = false;

        if (osascriptUsable()) {
            if (query) {
                askAppleScriptProbes();
                return answerQuery("applescript", 1);
            }
            appendAppleScriptBox(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        } else if (kdialogUsable()) {
            if (query) {
                askKdialogProbes();
                return answerQuery("kdialog", 1);
            }
            appendKdialogBox(command, aTitle, aMessage, aDialogType, aIconType);
        } else if ((zenity = chooseZenityFamily()) != ZenityFamily::none) {
            if (query) {
                askZenityProbes();
                // Called for its effect alone; the result is not used here.
                zenityFamilyShowsIcon();
                return answerQuery(zenityFamilyName(zenity), 1);
            }
            appendZenityBox(command, zenity, aTitle, aMessage, aDialogType, aIconType);
        } else if (yadUsable()) {
            if (query) return answerQuery("yad", 1);
            appendYadBox(command, aTitle, aMessage, aDialogType, aIconType);
        } else if (gxmessageUsable()) {
            if (query) return answerQuery("gxmessage", 1);
            appendXMessageBox(command, "gxmessage", aTitle, aMessage, aDialogType, aDefaultButton);
        } else if (gmessageUsable()) {
            if (query) return answerQuery("gmessage", 1);
            appendXMessageBox(command, "gmessage", aTitle, aMessage, aDialogType, aDefaultButton);
        } else if (gdialogUsable()) {
            if (query) return answerQuery("gdialog", 1);
            appendDialogStyleBox(command, DialogStyle::gdialog, aTitle, aMessage, aDialogType,
                                 aDefaultButton);
            scratch = dialogStyleScratch(DialogStyle::gdialog, aDialogType);
            dialogStyle = true;
        } else if (xdialogUsable()) {
            if (query) return answerQuery("xdialog", 1);
            appendDialogStyleBox(command, DialogStyle::xdialog, aTitle, aMessage, aDialogType,
                                 aDefaultButton);
            scratch = dialogStyleScratch(DialogStyle::xdialog, aDialogType);
            dialogStyle = true;
        } else if (tkinter3Usable()) {
            if (query) return answerQuery("python3-tkinter", 1);
            appendTkinter3Box(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        } else if (tkinter2Usable()) {
            if (query) return answerQuery("python2-tkinter", 1);
            appendTkinter2Box(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        } else if (xmessageUsable()) {
            if (query) return answerQuery("xmessage", 1);
            appendXMessageBox(command, "xmessage", aTitle, aMessage, aDialogType, aDefaultButton);
        } else if (cursesDialogUsable()) {
            if (query) return answerQuery("dialog", 0);
            appendDialogStyleBox(command, DialogStyle::cursesDialog, aTitle, aMessage, aDialogType,
                                 aDefaultButton);
            scratch = dialogStyleScratch(DialogStyle::cursesDialog, aDialogType);
            dialogStyle = true;
        } else if (whiptailUsable()) {
            if (query) return answerQuery("whiptail", 0);
            appendDialogStyleBox(command, DialogStyle::whiptail, aTitle, aMessage, aDialogType,
                                 aDefaultButton);
            scratch = dialogStyleScratch(DialogStyle::whiptail, aDialogType);
            dialogStyle = true;
        } else if (!isTerminalRunning() && terminalLauncher()) {
            if (query) return answerQuery("basicinput", 0);
            appendBasicInputBox(command, aTitle, aMessage, aDialogType);
            // Fixed to answer whatever the box type, unlike the dialog-style tools. dialogStyle
            // stays false, so a three-way box is read here as a plain "1" or "2".
            scratch = ScratchUse::answer;
        } else if (!isTerminalRunning() && pythonDbusUsable() && plainOk) {
            // plainOk guards the query as well: asked with type "yesno", the chain passes all
            // three notification backends and reports "basicinput".
            if (query) return answerQuery("python-dbus", 1);
            appendPythonDbusNote(command, aTitle, aMessage, aIconType);
        } else if (!isTerminalRunning() && perlDbusUsable() >= 2 && plainOk) {
            if (query) return answerQuery("perl-dbus", 1);
            appendPerlDbusNote(command, aTitle, aMessage, aIconType);
        } else if (!isTerminalRunning() && notifySendUsable() && plainOk) {
            if (query) return answerQuery("notifysend", 1);
            appendNotifySendNote(command, aTitle, aMessage, aIconType);
        } else {
            if (query) return answerQuery("basicinput", 0);
            // The console asks and answers by itself, so no command exists and runAndRead is
            // skipped.
            return consoleMessageBox(aTitle, aMessage, aDialogType);
        }
        return runAndRead(command, aDialogType, scratch, dialogStyle);
    } catch (...) {
        // No exception may cross the C interface, so a failure such as running out of memory while
        // building the command comes back as 0.
        return 0;
    }
}
