// The select folder dialog: asks for an existing folder.  The proposed path
// is always a folder and never split.  Xdialog is preferred to tkinter.
#include "dialogs/file_dialogs.h"

#include "common/text.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <climits>
#include <cstring>

namespace {

// Any path the system accepts fits, with its NUL.
char gFolderAnswer[PATH_MAX];

// 1 << 20 is 1048576 bytes, far above any path that keepFolder accepts, so the limit bounds a
// runaway program and not a real answer.
constexpr std::size_t kOutputLimit = 1 << 20;

// The proposed folder goes whole into the one location clause, as there is no file name to offer.
// The try block turns a cancel, error -128, into an empty answer.
void appendFolderAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e 'POSIX path of ( choose folder ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ");
    appendWrapped(aCommand, "default location \"", aDefaultPath, "\" ");
    aCommand += ")' -e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendFolderKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getexistingdirectory ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
}

void appendFolderPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();res=filedialog.askdirectory(";
    // The comma belongs to the title, so the call is valid Python with or without an argument
    // after it: askdirectory(title='Pick',) still parses.
    appendWrapped(aCommand, "title='", aTitle, "',");
    appendWrapped(aCommand, "initialdir='", aDefaultPath, "'");
    // As askdirectory can also give an empty tuple on cancel, only a text is printed.
    aCommand += ");\nif not isinstance(res, tuple):\n\tprint(res)\n\"";
}

void appendFolderPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath) {
    appendPython2Start(aCommand, "tkFileDialog");
    aCommand += "print tkFileDialog.askdirectory(";
    appendWrapped(aCommand, "title='", aTitle, "',");
    appendWrapped(aCommand, "initialdir='", aDefaultPath, "'");
    aCommand += ")\"";
}

// The last step for chosen and typed folders alike, so both meet the same conditions. The cheap
// tests come first; the file system is asked only about a path that is not empty and fits the
// buffer with its NUL. A refused path leaves the buffer empty, as selectFolderDialog cleared it.
char const* keepFolder(std::string const& aPath) {
    if (aPath.empty() || aPath.size() >= sizeof gFolderAnswer || !openableFolder(aPath.c_str()))
        return nullptr;
    std::memcpy(gFolderAnswer, aPath.c_str(), aPath.size() + 1);
    return gFolderAnswer;
}

// Follows the same course as a save: screen, route, run, check. The answer has a buffer of its
// own, so it outlives a later save dialog but not the next call of this function.
char const* selectFolderDialog(char const* aTitle, char const* aDefaultPath) {
    gFolderAnswer[0] = '\0';
    // Read from the caller's own title, before screening can replace it.
    bool const query = isQuery(aTitle);
    // Folders have no patterns; this empty filter only satisfies the helpers shared with the file
    // dialogs.
    FileFilter none{0, nullptr, nullptr};
    screenFileTexts(aTitle, aDefaultPath, none);

    FileRoute const route = chooseFileRoute(false);
    if (query) return answerFileQuery(route);

    std::string command;
    switch (route.backend) {
    case FileBackend::applescript:
        appendFolderAppleScript(command, aTitle, aDefaultPath);
        break;
    case FileBackend::kdialog:
        appendFolderKdialog(command, aTitle, aDefaultPath);
        break;
    case FileBackend::zenity:
        appendZenityFileCommand(command, route.zenity, " --file-selection --directory", aTitle,
                                aDefaultPath, none);
        break;
    case FileBackend::yad:
        appendYadFileCommand(command, " --directory", aTitle, aDefaultPath, none);
        break;
    case FileBackend::python3:
        appendFolderPython3(command, aTitle, aDefaultPath);
        break;
    case FileBackend::python2:
        appendFolderPython2(command, aTitle, aDefaultPath);
        break;
    case FileBackend::xdialog:
    case FileBackend::cursesDialog:
        // The last argument is true here and false for a save; it is all that tells the two
        // requests apart in this call.
        appendFileDialogStyle(command, route.backend, aTitle, aDefaultPath, true);
        break;
    case FileBackend::inputBox: {
        std::string typed;
        // Returns from inside the switch, because command is still empty and must not reach
        // runFileCommand.
        if (!askPathThroughInputBox(aTitle, "Select folder from ", typed)) return nullptr;
        return keepFolder(typed);
    }
    }

    std::string output;
    std::string path;
    if (!runFileCommand(command, route, output, kOutputLimit) || !answerLine(output, path))
        return nullptr;
    // The path is tested again although a chooser gave it: the folder may have vanished since, or
    // the line may be no folder at all.
    return keepFolder(path);
}

} // namespace

// Exceptions stop here, so C callers see a failure only as NULL.
extern "C" char const* tovrik_selectFolderDialog(char const* aTitle, char const* aDefaultPath) {
    try {
        return selectFolderDialog(aTitle, aDefaultPath);
    } catch (...) {
        return nullptr;
    }
}
