// The save file dialog: asks for the path of a file to write, whose folder
// must exist.  Xdialog is preferred to tkinter.
#include "api/input_box.h"
#include "environment/environment.h"
#include "routes/file_dialogs.h"
#include "routes/result_slot.h"
#include "routes/route.h"
#include "routes/screening.h"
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

ResultSlot gSaveAnswer;

// Any path the system accepts is shorter; a longer one is refused whole, as
// a cut one names another file.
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

char const* keepPath(std::string const& aPath) {
    if (aPath.size() >= kPathRoom) return nullptr;
    return keepResult(gSaveAnswer, aPath);
}

char const* saveThroughInputBox(char const* aTitle) {
    std::string typed;
    if (!askPathThroughInputBox(aTitle, "Save file in ", typed)) return nullptr;
    // A typed name is the user's own: only its folder and its non-empty
    // name are checked.
    if (typed.size() >= kPathRoom || !acceptableSavePath(typed.c_str(), false)) return nullptr;
    return keepPath(typed);
}

char const* saveFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                           char const* const* aFilterPatterns, char const* aFilterDescription) {
    clearResult(gSaveAnswer);
    bool const query = isQuery(aTitle);
    FileFilter filter{aFilterCount, aFilterPatterns, aFilterDescription};
    screenFileTexts(aTitle, aDefaultPath, filter);

    Route const route = chooseRoute();
    if (query && route.backend == Backend::inputBox)
        return tovrik_inputBox("tovrik_query", nullptr, nullptr);
    if (query) return answerQuery(route, Dialog::fileDialog) ? kQueryMarker : nullptr;

    std::string command;
    switch (route.backend) {
    case Backend::applescript:
        appendSaveAppleScript(command, aTitle, aDefaultPath);
        break;
    case Backend::kdialog:
        appendSaveKdialog(command, aTitle, aDefaultPath, filter);
        break;
    case Backend::zenity:
        appendZenityFileCommand(command, route.zenity,
                                " --file-selection --save --confirm-overwrite", aTitle,
                                aDefaultPath, filter);
        break;
    case Backend::yad:
        appendYadFileCommand(command, " --save --confirm-overwrite", aTitle, aDefaultPath, filter);
        break;
    case Backend::python3:
        appendSavePython3(command, aTitle, aDefaultPath, filter);
        break;
    case Backend::python2:
        appendSavePython2(command, aTitle, aDefaultPath, filter);
        break;
    case Backend::dialogStyle:
        appendFileDialogStyle(command, route.style, aTitle, aDefaultPath, false);
        break;
    case Backend::inputBox:
        return saveThroughInputBox(aTitle);
    default:
        return nullptr; // not on this dialog's list
    }

    std::string output;
    std::vector<std::string> paths;
    if (!runFileCommand(command, route, output, kOutputLimit) ||
        !chosenPaths(output, pathForm(route), false, true, paths) || paths.empty())
        return nullptr;
    std::string const& path = paths.front();
    if (path.size() >= kPathRoom || !acceptableSavePath(path.c_str(), true)) return nullptr;
    return keepPath(path);
}

} // namespace

extern "C" char const* tovrik_saveFileDialog(char const* aTitle, char const* aDefaultPath,
                                             int aFilterCount, char const* const* aFilterPatterns,
                                             char const* aFilterDescription) {
    try {
        return saveFileDialog(aTitle, aDefaultPath, aFilterCount, aFilterPatterns,
                              aFilterDescription);
    } catch (...) {
        return nullptr;
    }
}
