// The save file dialog: asks for the path of a file to write, whose folder
// must exist.  Xdialog is preferred to tkinter.
#include "dialogs/file_dialogs.h"

#include "common/text.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <climits>
#include <cstring>

namespace {

// Any path the system accepts fits, with its NUL.
char gSaveAnswer[PATH_MAX];

// Enough for any path line; more than this is no answer of a chooser.
constexpr std::size_t kOutputLimit = 1 << 20;

// The proposed path is offered in two clauses, its folder and its name, because choose file name
// takes them apart. Cancelling raises AppleScript error -128; the try block catches it, so the
// script ends without printing a path instead of failing.
void appendSaveAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendAppleScriptStart(aCommand, "Finder");
    aCommand += " -e 'try' -e 'POSIX path of ( choose file name ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ");
    appendWrapped(aCommand, "default location \"", folderPart(aDefaultPath).c_str(), "\" ");
    appendWrapped(aCommand, "default name \"", filePart(aDefaultPath).c_str(), "\" ");
    aCommand += ")' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendSaveKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getsavefilename ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendKdialogFilter(aCommand, aFilter);
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
}

void appendSavePython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    aCommand += gPython3Name;
    // The -S switch starts Python without its site module. The empty root window is withdrawn so
    // that only the chooser shows.
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();res=filedialog.asksaveasfilename(";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    // A cancelled tkinter dialog can return an empty tuple instead of a text; nothing is printed
    // then, so "()" is not taken for a path. The newlines are real ones inside the quoted script,
    // since Python accepts no if after a semicolon.
    aCommand += ");\nif not isinstance(res, tuple):\n\tprint(res)\n\"";
}

void appendSavePython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter) {
    appendPython2Start(aCommand, "tkFileDialog");
    aCommand += "res=tkFileDialog.asksaveasfilename(";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    // Here print is a statement, as Python 2 has it, so this ending cannot be shared with the
    // python3 command.
    aCommand += ");\nif not isinstance(res, tuple):\n\tprint res \n\"";
}

char const* saveThroughInputBox(char const* aTitle) {
    std::string typed;
    if (!askPathThroughInputBox(aTitle, "Save file in ", typed)) return nullptr;
    // A typed name is the user's own: only its folder and its non-empty
    // name are checked.
    if (typed.size() >= sizeof gSaveAnswer || !acceptableSavePath(typed.c_str(), false))
        return nullptr;
    // The size check above leaves room for the NUL: with a PATH_MAX of 4096, a name of 4095 bytes
    // fits and one of 4096 is refused.
    std::memcpy(gSaveAnswer, typed.c_str(), typed.size() + 1);
    return gSaveAnswer;
}

// Screens the texts, picks a backend, then either runs one shell command and reads its answer line
// or hands over to the input box. The result points to gSaveAnswer, which the next call
// overwrites, so a caller copies what it wants to keep. NULL stands alike for a cancelled dialog,
// a failed command and a refused path.
char const* saveFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                           char const* const* aFilterPatterns, char const* aFilterDescription) {
    // Cleared first, so a call that ends in NULL leaves no earlier path behind in the buffer.
    gSaveAnswer[0] = '\0';
    // Before screening, which may put a warning in the title's place.
    bool const query = isQuery(aTitle);
    FileFilter filter{aFilterCount, aFilterPatterns, aFilterDescription};
    // Must come before any command is built: the texts are pasted between quotes of a shell
    // command, and the builders below use them as they stand after this call.
    screenFileTexts(aTitle, aDefaultPath, filter);

    FileRoute const route = chooseFileRoute(false);
    // A query is answered from the chosen route alone; no command is built and no dialog opens.
    if (query) return answerFileQuery(route);

    std::string command;
    switch (route.backend) {
    case FileBackend::applescript:
        appendSaveAppleScript(command, aTitle, aDefaultPath);
        break;
    case FileBackend::kdialog:
        appendSaveKdialog(command, aTitle, aDefaultPath, filter);
        break;
    case FileBackend::zenity:
        appendZenityFileCommand(command, route.zenity,
                                " --file-selection --save --confirm-overwrite", aTitle,
                                aDefaultPath, filter);
        break;
    case FileBackend::yad:
        appendYadFileCommand(command, " --save --confirm-overwrite", aTitle, aDefaultPath, filter);
        break;
    case FileBackend::python3:
        appendSavePython3(command, aTitle, aDefaultPath, filter);
        break;
    case FileBackend::python2:
        appendSavePython2(command, aTitle, aDefaultPath, filter);
        break;
    case FileBackend::xdialog:
    case FileBackend::cursesDialog:
        appendFileDialogStyle(command, route.backend, aTitle, aDefaultPath, false);
        break;
    case FileBackend::inputBox:
        // The input box leaves no command to run, so this case returns before the shared part
        // below and makes its own checks.
        return saveThroughInputBox(aTitle);
    }

    std::string output;
    std::string path;
    // The order matters: output holds an answer to read only after the command has run.
    if (!runFileCommand(command, route, output, kOutputLimit) || !answerLine(output, path))
        return nullptr;
    // A path that does not fit is refused whole: a cut one names another file.
    if (path.size() >= sizeof gSaveAnswer || !acceptableSavePath(path.c_str(), true))
        return nullptr;
    std::memcpy(gSaveAnswer, path.c_str(), path.size() + 1);
    return gSaveAnswer;
}

} // namespace

// No exception may cross into a C caller. A failed allocation in one of the strings, for example,
// ends here and looks like a cancelled dialog.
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
