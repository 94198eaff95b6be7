// The input box: one line of text, or a password when no default is given.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <cstring>

namespace {

// Holds the answer line; a returned text always lies inside it.  The file
// dialogs save and restore it around calls of their own.
char gInputAnswer[1024];

char const* const kQueryMarker = reinterpret_cast<char const*>(1);

char const* inputBox(char const* aTitle, char const* aMessage, char const* aDefaultInput) {
    if (!aTitle && !aMessage && !aDefaultInput) return gInputAnswer;
    gInputAnswer[0] = '\0';

    if (unsafeForShell(aTitle)) aTitle = "INVALID TITLE WITH QUOTES";
    if (unsafeForShell(aMessage)) aMessage = "INVALID MESSAGE WITH QUOTES";
    if (unsafeForShell(aDefaultInput))
        aDefaultInput = "INVALID DEFAULT_INPUT WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";

    bool const query = isQuery(aTitle);
    std::string command;
    ScratchUse scratch = ScratchUse::none;
    bool terminalWindow = false;

    if (osascriptUsable()) {
        if (query) {
            askAppleScriptProbes();
            return answerQuery("applescript", kQueryMarker);
        }
        appendInputAppleScript(command, aTitle, aMessage, aDefaultInput);
    } else if (kdialogUsable()) {
        if (query) {
            askKdialogProbes();
            return answerQuery("kdialog", kQueryMarker);
        }
        appendInputKdialog(command, aTitle, aMessage, aDefaultInput);
    } else if (zenityUsable() || matedialogUsable() || shellementaryUsable() || qarmaUsable()) {
        ZenityFamily tool = chooseZenityFamily();
        if (tool == ZenityFamily::none) tool = ZenityFamily::qarma;
        if (query) {
            askZenityProbes();
            return answerQuery(zenityFamilyName(tool), kQueryMarker);
        }
        appendInputZenity(command, tool, aTitle, aMessage, aDefaultInput);
    } else if (yadUsable()) {
        if (query) return answerQuery("yad", kQueryMarker);
        appendInputYad(command, aTitle, aMessage, aDefaultInput);
    } else if (gxmessageUsable()) {
        if (query) return answerQuery("gxmessage", kQueryMarker);
        appendInputXmessage(command, "gxmessage", aTitle, aMessage, aDefaultInput);
    } else if (gmessageUsable()) {
        if (query) return answerQuery("gmessage", kQueryMarker);
        appendInputXmessage(command, "gmessage", aTitle, aMessage, aDefaultInput);
    } else if (!gdialogUsable() && !xdialogUsable() && tkinter3Usable()) {
        if (query) return answerQuery("python3-tkinter", kQueryMarker);
        appendInputPython3(command, aTitle, aMessage, aDefaultInput);
    } else if (!gdialogUsable() && !xdialogUsable() && tkinter2Usable()) {
        if (query) return answerQuery("python2-tkinter", kQueryMarker);
        appendInputPython2(command, aTitle, aMessage, aDefaultInput);
    } else if (gdialogUsable() || xdialogUsable() || cursesDialogUsable() || whiptailUsable()) {
        DialogStyle tool = DialogStyle::whiptail;
        if (gdialogUsable()) {
            if (query) return answerQuery("gdialog", kQueryMarker);
            tool = DialogStyle::gdialog;
        } else if (xdialogUsable()) {
            if (query) return answerQuery("xdialog", kQueryMarker);
            tool = DialogStyle::xdialog;
        } else if (cursesDialogUsable()) {
            // Also for a visible entry or a query: a later password box then
            // runs its dialog and nothing else.
            cursesDialogInsecure();
            if (query) return answerQuery<char const*>("dialog", nullptr);
            tool = DialogStyle::cursesDialog;
        } else if (query) {
            return answerQuery<char const*>("whiptail", nullptr);
        }
        appendInputDialogStyle(command, tool, aTitle, aMessage, aDefaultInput);
        scratch = inNewWindow(tool) ? ScratchUse::answerAndCopy : ScratchUse::answer;
    } else if (!isTerminalRunning() && terminalLauncher()) {
        if (query) return answerQuery<char const*>("basicinput", nullptr);
        appendInputTerminalWindow(command, aTitle, aMessage, aDefaultInput);
        scratch = ScratchUse::answer;
        terminalWindow = true;
    } else {
        return consoleInput(gInputAnswer, aTitle, aMessage, aDefaultInput, query);
    }

    bool const started = runDialogCommand(command, gInputAnswer, sizeof gInputAnswer, scratch);
    // Also after routes that never write them: a file left by an earlier,
    // interrupted command may hold a typed password.
    wipeScratchFiles();
    if (!started) return nullptr;

    // Escape followed by Enter cancels the terminal window.
    if (terminalWindow && std::strchr(gInputAnswer, 27)) return nullptr;
    return gInputAnswer[0] == '1' ? gInputAnswer + 1 : nullptr;
}

} // namespace

bool askThroughInputBox(char const* aTitle, char const* aMessage, char const* aDefault,
                        std::string& aTyped) {
    std::string const earlier(gInputAnswer, sizeof gInputAnswer);
    char const* typed = tovrik_inputBox(aTitle, aMessage, aDefault);
    if (typed) aTyped = typed;
    earlier.copy(gInputAnswer, sizeof gInputAnswer);
    return typed != nullptr;
}

extern "C" char const* tovrik_inputBox(char const* aTitle, char const* aMessage,
                                       char const* aDefaultInput) {
    // Nothing may leave a C function; a command that cannot be built is a
    // command that could not be started.
    try {
        return inputBox(aTitle, aMessage, aDefaultInput);
    } catch (...) {
        return nullptr;
    }
}
