// The select folder dialog: asks for an existing folder.  The proposed path
// is always a folder and never split.  Xdialog is preferred to tkinter.
#include "api/input_box.h"
#include "environment/environment.h"
#include "routes/file_dialogs.h"
#include "routes/result_slot.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "shell/cancel.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/tkinter.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Cleared at the start of each call, so a caller that needs an earlier folder later must have
// copied it.
ResultSlot gFolderAnswer;

// Any path the system accepts is shorter.
constexpr std::size_t kPathRoom = PATH_MAX;

// Enough for any path line; more than this is no answer of a chooser.
constexpr std::size_t kOutputLimit = 1 << 20;

// The first usable route, in this order.
Route chooseRoute() {
    ZenityFamily zenity;
    isTerminalRunning(); // the Python 2 and dialog-style commands ask it
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogUsable()) return {Backend::kdialog, "kdialog"};
    if ((zenity = chooseZenityFamily()) != ZenityFamily::none) return zenityRoute(zenity);
    if (yadUsable()) return {Backend::yad, "yad"};
    askChooserProbes();
    if (xdialogUsable()) return styleRoute(DialogStyle::xdialog, "xdialog");
    if (tkinter3Usable()) return {Backend::python3, "python3-tkinter"};
    if (tkinter2Usable()) return {Backend::python2, "python2-tkinter"};
    if (cursesDialogUsable()) return styleRoute(DialogStyle::cursesDialog, "dialog");
    return {Backend::inputBox, nullptr};
}

// The last gate for chosen and typed paths alike. Length counts without the closing zero: where
// PATH_MAX is 4096, a path of 4095 characters passes this test and one of 4096 is refused.
// openableFolder is asked last, so it sees only a non-empty path of bounded length.
char const* keepFolder(std::string const& aPath) {
    if (aPath.empty() || aPath.size() >= kPathRoom || !openableFolder(aPath.c_str()))
        return nullptr;
    return keepResult(gFolderAnswer, aPath);
}

char const* selectFolderDialog(char const* aTitle, char const* aDefaultPath) {
    // Done before anything else in the dialog can fail, so no null return leaves an older folder
    // in the slot.
    clearResult(gFolderAnswer);
    bool const query = isQuery(aTitle);
    // A folder has no file patterns, but the shared screening and the yad command take a filter;
    // this one has a count of zero and null texts.
    FileFilter none{0, nullptr, nullptr};
    screenFileTexts(aTitle, aDefaultPath, none);

    Route const route = chooseRoute();
    // The input box answers the query itself, since this route has no name of its own.
    if (query && route.backend == Backend::inputBox)
        return tovrik_inputBox("tovrik_query", nullptr, nullptr);
    if (query) return answerQuery(route, Dialog::fileDialog) ? kQueryMarker : nullptr;

    std::string command;
    switch (route.backend) {
    case Backend::applescript:
        appendFolderAppleScript(command, aTitle, aDefaultPath);
        break;
    case Backend::kdialog:
        appendFolderKdialog(command, aTitle, aDefaultPath);
        break;
    case Backend::zenity:
        appendZenityFolderCommand(command, route.zenity, aTitle, aDefaultPath);
        break;
    case Backend::yad:
        // The file command is reused for yad, turned to folders by --directory.
        appendYadFileCommand(command, " --directory", aTitle, aDefaultPath, none);
        break;
    case Backend::python3:
        appendFolderPython3(command, aTitle, aDefaultPath);
        break;
    case Backend::python2:
        appendFolderPython2(command, aTitle, aDefaultPath);
        break;
    case Backend::dialogStyle:
        appendFileDialogStyle(command, route.style, aTitle, aDefaultPath, true);
        break;
    case Backend::inputBox: {
        std::string typed;
        if (!askPathThroughInputBox(aTitle, "Select folder from ", typed)) return nullptr;
        return keepFolder(typed);
    }
    default:
        return nullptr; // not on this dialog's list
    }

    std::string output;
    std::vector<std::string> paths;
    // The tests run left to right: nothing is split after a failed run, and the check for an empty
    // list guards front() below, which is undefined on an empty vector.
    if (!runFileCommand(command, route, output, kOutputLimit) ||
        !chosenPaths(output, pathForm(route), false, true, paths) || paths.empty())
        return nullptr;
    return keepFolder(paths.front());
}

} // namespace

extern "C" char const* tovrik_selectFolderDialog(char const* aTitle, char const* aDefaultPath) {
    try {
        // Named so that it lasts until the dialog has returned; an unnamed object would end on
        // this very line.
        CallScope const call;
        return selectFolderDialog(aTitle, aDefaultPath);
    } catch (...) {
        return nullptr;
    }
}
