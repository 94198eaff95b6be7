// The message box: screens the caller's texts, takes the first usable route
// of its list, runs that route's one command and turns the last line it
// prints into 0, 1 or 2.
#include "console/console.h"
#include "environment/environment.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "shell/cancel.h"
#include "shell/command_text.h"
#include "shell/runner.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/terminal_window.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <string>

namespace {

// The first usable route, in this order.  A plain "ok" box that nobody can
// answer may still be shown as a notification.
Route chooseRoute(bool aPlainOk) {
    // Filled inside the condition below, so that the family found by the probe is the one handed
    // to zenityRoute.
    ZenityFamily zenity;
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogUsable()) return {Backend::kdialog, "kdialog"};
    if ((zenity = chooseZenityFamily()) != ZenityFamily::none) return zenityRoute(zenity);
    if (yadUsable()) return {Backend::yad, "yad"};
    if (gxmessageUsable()) return {Backend::xmessage, "gxmessage"};
    if (gmessageUsable()) return {Backend::xmessage, "gmessage"};
    if (gdialogUsable()) return styleRoute(DialogStyle::gdialog, "gdialog");
    if (xdialogUsable()) return styleRoute(DialogStyle::xdialog, "xdialog");
    if (tkinter3Usable()) return {Backend::python3, "python3-tkinter"};
    if (tkinter2Usable()) return {Backend::python2, "python2-tkinter"};
    if (xmessageUsable()) return {Backend::xmessage, "xmessage"};
    if (cursesDialogUsable()) return styleRoute(DialogStyle::cursesDialog, "dialog");
    if (whiptailUsable()) return styleRoute(DialogStyle::whiptail, "whiptail");
    // With a terminal already running, this route and the three notification routes are passed
    // over and the list ends at the console.
    if (!isTerminalRunning() && terminalLauncher())
        return {Backend::terminalWindow, "basicinput", Reach::terminal};
    // A notification brings back no choice between buttons, so a "yesno" box goes on to the
    // console even where a notifier is usable.
    if (!isTerminalRunning() && pythonDbusUsable() && aPlainOk)
        return {Backend::pythonDbus, "python-dbus"};
    if (!isTerminalRunning() && perlDbusUsable() && aPlainOk)
        return {Backend::perlDbus, "perl-dbus"};
    if (!isTerminalRunning() && notifySendUsable() && aPlainOk)
        return {Backend::notifySend, "notifysend"};
    // Unconditional, so the list always yields a route.
    return {Backend::console, "basicinput", Reach::terminal};
}

// The answer digit: "1" and "2" count, anything else is 0.
int readDigit(std::string const& aAnswer) {
    // The whole answer has to match: "1" gives 1, while "", "10" or "1 " give 0, the same as
    // cancel.
    if (aAnswer == "1") return 1;
    if (aAnswer == "2") return 2;
    return 0;
}

int messageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
               char const* aIconType, int aDefaultButton) {
    aTitle = screened(aTitle, TextKind::title);
    aMessage = screened(aMessage, TextKind::message);
    aIconType = screened(aIconType, TextKind::iconName);

    // A query passes through the same choice as a real box, so it has to be given the same
    // aDialogType to name the same program: "ok" can end at a notifier where "yesno" cannot.
    Route const route = chooseRoute(isText(aDialogType, "ok"));
    if (isQuery(aTitle)) return answerQuery(route, Dialog::messageBox) ? 1 : 0;

    std::string command;
    // Stays none unless the chosen command needs scratch files; it has to agree with the command
    // built in the same case, because runDialogCommand gets both.
    ScratchUse scratch = ScratchUse::none;
    switch (route.backend) {
    case Backend::applescript:
        appendAppleScriptBox(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        break;
    case Backend::kdialog:
        appendKdialogBox(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        break;
    case Backend::zenity:
        appendZenityBox(command, route.zenity, aTitle, aMessage, aDialogType, aIconType,
                        aDefaultButton);
        break;
    case Backend::yad:
        appendYadBox(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        break;
    case Backend::xmessage:
        // Three programs share this backend, and route.name tells the builder which of them was
        // chosen. The icon is not passed on here.
        appendXMessageBox(command, route.name, aTitle, aMessage, aDialogType, aDefaultButton);
        break;
    case Backend::dialogStyle:
        appendDialogStyleBox(command, route.style, aTitle, aMessage, aDialogType, aDefaultButton);
        // Depends on the dialog type as well as the style, so both must be the ones the command
        // was built with.
        scratch = boxScratch(route.style, aDialogType);
        break;
    case Backend::python3:
        appendTkinter3Box(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        break;
    case Backend::python2:
        appendTkinter2Box(command, aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
        break;
    case Backend::terminalWindow:
        appendBasicInputBox(command, aTitle, aMessage, aDialogType, aDefaultButton);
        scratch = ScratchUse::answer;
        break;
    case Backend::pythonDbus:
        appendPythonDbusNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::perlDbus:
        appendPerlDbusNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::notifySend:
        appendNotifySendNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::console:
        // The console asks within this process and returns the final number, so neither the runner
        // nor the digit reading below is involved.
        return consoleMessageBox(aTitle, aMessage, aDialogType, aDefaultButton);
    default:
        return 0; // not on this dialog's list
    }

    std::string answer;
    // A command that fails to run gives 0, which callers cannot tell from cancel.
    if (!runDialogCommand(command, answer, scratch)) return 0;
    // Only the dialog-style programs answer "yesnocancel" in a form of their own, read by
    // readMenuAnswer. Elsewhere the digit is the result: a printed "2" returns 2, meaning no.
    bool const menu = route.backend == Backend::dialogStyle && isText(aDialogType, "yesnocancel");
    return menu ? readMenuAnswer(answer) : readDigit(answer);
}

} // namespace

extern "C" int tovrik_messageBox(char const* aTitle, char const* aMessage, char const* aDialogType,
                                 char const* aIconType, int aDefaultButton) {
    try {
        // Stands before the route is chosen, so probing, building and running all fall within one
        // call, and it ends on return or on an exception. Being inside the try, its own
        // constructor may throw too.
        CallScope const call;
        return messageBox(aTitle, aMessage, aDialogType, aIconType, aDefaultButton);
    } catch (...) {
        return 0;
    }
}
