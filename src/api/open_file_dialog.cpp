// The open file dialog: asks for one existing file, or several joined by
// "|".  Its answer can be long; the slot grows to it.  tkinter is preferred
// to Xdialog here.
#include "api/input_box.h"
#include "environment/environment.h"
#include "routes/file_dialogs.h"
#include "routes/result_slot.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "tools/applescript.h"
#include "tools/dialog_style.h"
#include "tools/gtk_options.h"
#include "tools/kdialog.h"
#include "tools/tkinter.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <string>
#include <vector>

namespace {

// One slot serves every call: openFileDialog releases it before a new dialog runs, so an earlier
// answer must be treated as gone once another call starts.
ResultSlot gOpenAnswer;

// Thousands of long paths fit; a program printing more is not answering.
constexpr std::size_t kOutputLimit = std::size_t(64) << 20;

// The first usable route, in this order.
Route chooseRoute() {
    ZenityFamily zenity;
    isTerminalRunning(); // the Python 2 and dialog-style commands ask it
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogUsable()) return {Backend::kdialog, "kdialog"};
    if ((zenity = chooseZenityFamily()) != ZenityFamily::none) return zenityRoute(zenity);
    if (yadUsable()) return {Backend::yad, "yad"};
    // Reached only when none of the four tools above is usable; their earlier returns skip it.
    askChooserProbes();
    if (tkinter3Usable()) return {Backend::python3, "python3-tkinter"};
    if (tkinter2Usable()) return {Backend::python2, "python2-tkinter"};
    if (xdialogUsable()) return styleRoute(DialogStyle::xdialog, "xdialog");
    if (cursesDialogUsable()) return styleRoute(DialogStyle::cursesDialog, "dialog");
    return {Backend::inputBox, nullptr};
}

// Nothing chosen is no answer.
char const* keepPaths(std::string const& aPaths) {
    if (aPaths.empty()) return nullptr;
    return keepResult(gOpenAnswer, aPaths);
}

// Each call builds one command at most, runs it and turns its output into paths for the slot. Null
// stands alike for a refused input box, a failed command and an answer that openResult leaves
// empty.
char const* openFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                           char const* const* aFilterPatterns, char const* aFilterDescription,
                           int aMultipleSelection) {
    // Taken from the title as the caller passed it, before the texts are screened.
    bool const query = isQuery(aTitle);
    FileFilter filter{aFilterCount, aFilterPatterns, aFilterDescription};
    screenFileTexts(aTitle, aDefaultPath, filter);
    releaseResult(gOpenAnswer);

    Route const route = chooseRoute();
    // The input box route carries no name, so the input box is handed the query and answers for
    // itself; this test has to precede the general one.
    if (query && route.backend == Backend::inputBox)
        return tovrik_inputBox("tovrik_query", nullptr, nullptr);
    // A query stops here, before any command is built: the caller gets kQueryMarker, which is no
    // path, or null.
    if (query) return answerQuery(route, Dialog::fileDialog) ? kQueryMarker : nullptr;

    bool const multiple = aMultipleSelection != 0;
    // The separator option goes along only with --multiple. For one file zenity gets
    // --file-selection alone and yad no extra option.
    std::string const zenitySeveral =
        std::string(" --file-selection --multiple") + kGtkSeparatorOption;
    std::string const yadSeveral = std::string(" --multiple") + kGtkSeparatorOption;
    std::string command;
    switch (route.backend) {
    case Backend::applescript:
        appendOpenAppleScript(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case Backend::kdialog:
        appendOpenKdialog(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case Backend::zenity:
        appendZenityFileCommand(command, route.zenity,
                                multiple ? zenitySeveral.c_str() : " --file-selection", aTitle,
                                aDefaultPath, filter);
        break;
    case Backend::yad:
        appendYadFileCommand(command, multiple ? yadSeveral.c_str() : "", aTitle, aDefaultPath,
                             filter);
        break;
    case Backend::python3:
        appendOpenPython3(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case Backend::python2:
        appendOpenPython2(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case Backend::dialogStyle:
        // Neither the filter nor the multiple flag is passed on to these tools; the false asks for
        // a file, where the folder dialog passes true.
        appendFileDialogStyle(command, route.style, aTitle, aDefaultPath, false);
        break;
    case Backend::inputBox: {
        // One typed path, even when several may be chosen.
        std::string typed;
        if (!askPathThroughInputBox(aTitle, "Open file from ", typed)) return nullptr;
        // The typed path is wrapped as a list of one, so it goes through the same openResult as a
        // chooser's paths and ends as null when nothing remains.
        return keepPaths(openResult({typed}, multiple));
    }
    default:
        return nullptr; // not on this dialog's list
    }

    std::string output;
    std::vector<std::string> paths;
    // The output is split only when the command succeeded; either failure returns before anything
    // is kept in the slot.
    if (!runFileCommand(command, route, output, kOutputLimit) ||
        !chosenPaths(output, pathForm(route), multiple, false, paths))
        return nullptr;
    return keepPaths(openResult(paths, multiple));
}

} // namespace

extern "C" char const* tovrik_openFileDialog(char const* aTitle, char const* aDefaultPath,
                                             int aFilterCount, char const* const* aFilterPatterns,
                                             char const* aFilterDescription,
                                             int aMultipleSelection) {
    // No exception may cross into a C caller; running out of memory while a command is built also
    // ends as null.
    try {
        return openFileDialog(aTitle, aDefaultPath, aFilterCount, aFilterPatterns,
                              aFilterDescription, aMultipleSelection);
    } catch (...) {
        return nullptr;
    }
}
