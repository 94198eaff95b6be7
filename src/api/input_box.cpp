// The input box: one line of text, or a password when no default is given.
#include "api/input_box.h"

#include "console/console.h"
#include "environment/environment.h"
#include "routes/result_slot.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "settings/settings.h"
#include "shell/cancel.h"
#include "shell/runner.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/terminal_window.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <climits>
#include <string>
#include <unistd.h>

namespace {

// The answer line, status character first; a returned text always lies
// inside it.  The box answers into gInputSlot unless askThroughInputBox
// gives it a slot of one call's length.
ResultSlot gInputSlot;
ResultSlot* gInputAnswer = &gInputSlot;

// Keeps the answer line.  One that holds a NUL byte would make a C text of a
// piece of it: it is refused, and the slot left empty.
char const* keepAnswer(std::string const& aLine) {
    if (aLine.find('\0') != std::string::npos) {
        clearResult(*gInputAnswer);
        return nullptr;
    }
    return keepResult(*gInputAnswer, aLine);
}

// The first usable route, in this order.  gdialog and Xdialog come before
// tkinter here.
Route chooseRoute() {
    ZenityFamily zenity;
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogUsable()) return {Backend::kdialog, "kdialog"};
    if ((zenity = chooseZenityFamily()) != ZenityFamily::none) return zenityRoute(zenity);
    if (yadUsable()) return {Backend::yad, "yad"};
    if (gxmessageUsable()) return {Backend::xmessage, "gxmessage"};
    if (gmessageUsable()) return {Backend::xmessage, "gmessage"};
    if (!gdialogUsable() && !xdialogUsable() && tkinter3Usable())
        return {Backend::python3, "python3-tkinter"};
    if (!gdialogUsable() && !xdialogUsable() && tkinter2Usable())
        return {Backend::python2, "python2-tkinter"};
    if (gdialogUsable()) return styleRoute(DialogStyle::gdialog, "gdialog");
    if (xdialogUsable()) return styleRoute(DialogStyle::xdialog, "xdialog");
    if (cursesDialogUsable()) return styleRoute(DialogStyle::cursesDialog, "dialog");
    if (whiptailUsable()) return styleRoute(DialogStyle::whiptail, "whiptail");
    if (!isTerminalRunning() && terminalLauncher())
        return {Backend::terminalWindow, "basicinput", Reach::terminal};
    return {Backend::console, "basicinput", Reach::terminal};
}

// tovrik_needs in a message box, titled gWarningTitle; shown once per process.
void showMissingSoftwareWarning() {
    gWarningShown = 1;
    tovrik_messageBox(gWarningTitle, tovrik_needs, "ok", "warning", 0);
}

// The warning before a terminal-window or console box, unless the console is
// forced.
void warnOfMissingSoftware() {
    if (!tovrik_forceConsole && !gWarningShown) showMissingSoftwareWarning();
}

char const* inputBox(char const* aTitle, char const* aMessage, char const* aDefaultInput) {
    if (!aTitle && !aMessage && !aDefaultInput) return keptResult(*gInputAnswer);
    clearResult(*gInputAnswer);

    aTitle = screened(aTitle, TextKind::title);
    aMessage = screened(aMessage, TextKind::message);
    aDefaultInput = screened(aDefaultInput, TextKind::defaultInput);

    bool const query = isQuery(aTitle);
    Route const route = chooseRoute();
    if (route.backend == Backend::console && !gWarningShown && !isTerminalRunning() &&
        !terminalLauncher()) {
        // Not even a console can reach the user: the warning says why.  A
        // query only prints it, since as a box it would wait for a key and
        // take a line of the program's own input.
        if (query) {
            printMissingSoftwareBanner();
            setResponse("no_solution");
        } else {
            showMissingSoftwareWarning();
        }
        return nullptr;
    }
    if (query) return answerQuery(route, Dialog::inputBox) ? kQueryMarker : nullptr;

    std::string command;
    ScratchUse scratch = ScratchUse::none;
    switch (route.backend) {
    case Backend::applescript:
        appendInputAppleScript(command, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::kdialog:
        appendInputKdialog(command, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::zenity:
        appendInputZenity(command, route.zenity, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::yad:
        appendInputYad(command, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::xmessage:
        appendInputXmessage(command, route.name, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::python3:
        appendInputPython3(command, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::python2:
        appendInputPython2(command, aTitle, aMessage, aDefaultInput);
        break;
    case Backend::dialogStyle:
        appendInputDialogStyle(command, route.style, aTitle, aMessage, aDefaultInput);
        scratch = inputScratch(route.style);
        break;
    case Backend::terminalWindow:
        warnOfMissingSoftware();
        appendInputTerminalWindow(command, aTitle, aMessage, aDefaultInput);
        scratch = ScratchUse::answer;
        break;
    case Backend::console: {
        warnOfMissingSoftware();
        std::string typed;
        if (!consoleInput(typed, aTitle, aMessage, aDefaultInput)) return nullptr;
        return keepAnswer(typed);
    }
    default:
        return nullptr; // not on this dialog's list
    }

    std::string answer;
    bool const started = runDialogCommand(command, answer, scratch);
    char const* const kept = started ? keepAnswer(answer) : nullptr;
    if (!kept) return nullptr;
    if (route.backend == Backend::terminalWindow && terminalWindowCancelled(kept)) return nullptr;
    return kept[0] == '1' ? kept + 1 : nullptr;
}

} // namespace

bool askThroughInputBox(char const* aTitle, char const* aMessage, char const* aDefault,
                        std::string& aTyped) {
    // The box answers into a slot of its own, so that the earlier answer, and
    // any pointer into it, stays as it was.
    ResultSlot own;
    ResultSlot* const earlier = gInputAnswer;
    gInputAnswer = &own;
    bool accepted = false;
    try {
        if (char const* typed = tovrik_inputBox(aTitle, aMessage, aDefault)) {
            aTyped = typed;
            accepted = true;
        }
    } catch (...) {
        accepted = false;
    }
    gInputAnswer = earlier;
    releaseResult(own);
    return accepted;
}

bool askPathThroughInputBox(char const* aTitle, char const* aPrompt, std::string& aTyped) {
    std::string message = aPrompt;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder)) message += folder;
    return askThroughInputBox(aTitle, message.c_str(), "", aTyped);
}

extern "C" char const* tovrik_inputBox(char const* aTitle, char const* aMessage,
                                       char const* aDefaultInput) {
    // Nothing may leave a C function; a command that cannot be built is a
    // command that could not be started.
    try {
        CallScope const call;
        return inputBox(aTitle, aMessage, aDefaultInput);
    } catch (...) {
        return nullptr;
    }
}
