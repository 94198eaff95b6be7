// The input box: one line of text, or a password when no default is given.
#include "dialogs/input_box.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Holds the answer line; a returned text always lies inside it.  It starts
// as a static block and grows for a longer answer, so that a text of any
// length the command may print comes back whole; the block it replaces is
// freed, as a returned text is only valid until the next call.
char gInitialAnswer[1024];
char* gInputAnswer = gInitialAnswer;
std::size_t gInputCapacity = sizeof gInitialAnswer;

// Puts aLine into the storage, growing it as needed.  False when there is no
// memory for it, or when it holds a NUL byte, which would make a C text of a
// piece of it: then the storage is empty.
bool keepAnswer(std::string const& aLine) {
    if (aLine.find('\0') != std::string::npos) {
        gInputAnswer[0] = '\0';
        return false;
    }
    if (aLine.size() >= gInputCapacity) {
        std::size_t const capacity = aLine.size() + 1;
        char* grown = static_cast<char*>(std::malloc(capacity));
        if (!grown) {
            gInputAnswer[0] = '\0';
            return false;
        }
        if (gInputAnswer != gInitialAnswer) std::free(gInputAnswer);
        gInputAnswer = grown;
        gInputCapacity = capacity;
    }
    std::memcpy(gInputAnswer, aLine.c_str(), aLine.size() + 1);
    return true;
}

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
        std::string typed;
        if (!consoleInput(typed, aTitle, aMessage, aDefaultInput, query)) return nullptr;
        return keepAnswer(typed) ? gInputAnswer : nullptr;
    }

    std::string answer;
    bool const started = runDialogCommand(command, answer, scratch);
    // Also after routes that never write them: a file left by an earlier,
    // interrupted command may hold a typed password.
    wipeScratchFiles();
    if (!started || !keepAnswer(answer)) return nullptr;

    // Escape followed by Enter cancels the terminal window.
    if (terminalWindow && std::strchr(gInputAnswer, 27)) return nullptr;
    return gInputAnswer[0] == '1' ? gInputAnswer + 1 : nullptr;
}

} // namespace

bool askThroughInputBox(char const* aTitle, char const* aMessage, char const* aDefault,
                        std::string& aTyped) {
    // The box answers into storage of its own, so that the earlier answer,
    // and any pointer into it, stays as it was.
    char* const earlier = gInputAnswer;
    std::size_t const earlierCapacity = gInputCapacity;
    char* own = static_cast<char*>(std::malloc(sizeof gInitialAnswer));
    if (!own) return false;
    own[0] = '\0';
    gInputAnswer = own;
    gInputCapacity = sizeof gInitialAnswer;
    bool accepted = false;
    try {
        if (char const* typed = tovrik_inputBox(aTitle, aMessage, aDefault)) {
            aTyped = typed;
            accepted = true;
        }
    } catch (...) {
        accepted = false;
    }
    std::free(gInputAnswer);
    gInputAnswer = earlier;
    gInputCapacity = earlierCapacity;
    return accepted;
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
