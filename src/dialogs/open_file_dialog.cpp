// The open file dialog: asks for one existing file, or several joined by
// "|".  Its answer can be long, so it lives in a heap block that the next
// call frees.  tkinter is preferred to Xdialog here.
#include "dialogs/file_dialogs.h"

#include "common/text.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

char* gOpenAnswer = nullptr;

// Thousands of long paths fit; a program printing more is not answering.
constexpr std::size_t kOutputLimit = std::size_t(64) << 20;

void appendOpenAppleScript(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                           FileFilter const& aFilter, bool aMultiple) {
    appendAppleScriptStart(aCommand);
    aCommand += " -e 'try' -e '";
    aCommand += aMultiple ? "set mylist to " : "POSIX path of ( ";
    aCommand += "choose file ";
    appendWrapped(aCommand, "with prompt \"", aTitle, "\" ");
    appendWrapped(aCommand, "default location \"", folderPart(aDefaultPath).c_str(), "\" ");
    appendAppleScriptTypes(aCommand, aFilter);
    if (aMultiple)
        aCommand += "multiple selections allowed true ' -e 'set mystring to POSIX path of item 1 "
                    "of mylist' -e 'repeat with  i from 2 to the count of mylist' -e 'set "
                    "mystring to mystring & \"|\"' -e 'set mystring to mystring & POSIX path of "
                    "item i of mylist' -e 'end repeat' -e 'mystring' ";
    else
        aCommand += ")' ";
    aCommand += "-e 'on error number -128' -e 'end try'";
    appendAppleScriptEnd(aCommand);
}

void appendOpenKdialog(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    aCommand += "kdialog";
    appendKdialogAttach(aCommand);
    aCommand += " --getopenfilename ";
    appendKdialogStartPath(aCommand, aDefaultPath);
    appendKdialogFilter(aCommand, aFilter);
    if (aMultiple) aCommand += " --multiple --separate-output";
    appendWrapped(aCommand, " --title \"", aTitle, "\"");
}

void appendOpenPython3(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    aCommand += gPython3Name;
    aCommand += " -S -c \"import tkinter;from tkinter import filedialog;root=tkinter.Tk();"
                "root.withdraw();lFiles=filedialog.askopenfilename(";
    if (aMultiple) aCommand += "multiple=1,";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    aCommand += ");\nif not isinstance(lFiles, tuple):\n\tprint(lFiles)\nelse:\n\t"
                "lFilesString=''\n\tfor lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\t"
                "print(lFilesString[:-1])\n\"";
}

void appendOpenPython2(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                       FileFilter const& aFilter, bool aMultiple) {
    appendPython2Start(aCommand, "tkFileDialog");
    aCommand += "lFiles=tkFileDialog.askopenfilename(";
    if (aMultiple) aCommand += "multiple=1,";
    appendTkinterFileArguments(aCommand, aTitle, aDefaultPath, aFilter);
    aCommand += ");\nif not isinstance(lFiles, tuple):\n\tprint lFiles\nelse:\n\t"
                "lFilesString=''\n\tfor lFile in lFiles:\n\t\tlFilesString+=str(lFile)+'|'\n\t"
                "print lFilesString[:-1]\n\"";
}

// The kept paths of a "|"-list, in order, joined by "|"; empty when none is
// left.  One pass over the text.
//
// The choosers list absolute paths and do not escape a "|" inside a name.
// So a piece that does not start with "/" is the rest of a name holding a
// "|": such a name cannot come back in a "|"-list, and its pieces could
// name other files (a relative "b.txt" in the working folder), so the name
// is dropped whole.
std::string keptPaths(std::string const& aList) {
    std::string kept;
    std::size_t start = 0;
    while (start <= aList.size()) {
        std::size_t end = std::min(aList.find('|', start), aList.size());
        std::string const entry = aList.substr(start, end - start);
        // The rest of the same name: relative pieces up to the next absolute
        // or empty one.
        bool whole = true;
        while (end < aList.size() && end + 1 < aList.size() && aList[end + 1] != '/' &&
               aList[end + 1] != '|') {
            whole = false;
            end = std::min(aList.find('|', end + 1), aList.size());
        }
        if (whole && !entry.empty() && entry[0] == '/' && readableRegularFile(entry.c_str())) {
            if (!kept.empty()) kept += '|';
            kept += entry;
        }
        start = end + 1;
    }
    return kept;
}

char const* keepAnswer(std::string const& aText) {
    if (aText.empty()) return nullptr;
    gOpenAnswer = static_cast<char*>(std::malloc(aText.size() + 1));
    if (!gOpenAnswer) return nullptr;
    std::memcpy(gOpenAnswer, aText.c_str(), aText.size() + 1);
    return gOpenAnswer;
}

// The output as the chosen paths: kdialog prints one path per line, the
// others join several by "|".
std::string chosenPaths(std::string aOutput, bool aLines, bool aMultiple) {
    // A NUL byte would cut a path short into another one.
    if (aOutput.find('\0') != std::string::npos) return "";
    if (!aOutput.empty() && aOutput.back() == '\n') aOutput.pop_back();
    if (aLines && aMultiple) std::replace(aOutput.begin(), aOutput.end(), '\n', '|');
    if (aMultiple && aOutput.find('|') != std::string::npos) return keptPaths(aOutput);
    return readableRegularFile(aOutput.c_str()) ? aOutput : "";
}

char const* openFileDialog(char const* aTitle, char const* aDefaultPath, int aFilterCount,
                           char const* const* aFilterPatterns, char const* aFilterDescription,
                           int aMultipleSelection) {
    bool const query = isQuery(aTitle);
    FileFilter filter{aFilterCount, aFilterPatterns, aFilterDescription};
    screenFileTexts(aTitle, aDefaultPath, filter);
    std::free(gOpenAnswer);
    gOpenAnswer = nullptr;

    FileRoute const route = chooseFileRoute(true);
    if (query) return answerFileQuery(route);

    bool const multiple = aMultipleSelection != 0;
    std::string command;
    switch (route.backend) {
    case FileBackend::applescript:
        appendOpenAppleScript(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case FileBackend::kdialog:
        appendOpenKdialog(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case FileBackend::zenity:
        appendZenityFileCommand(command, route.zenity,
                                multiple ? " --file-selection --multiple" : " --file-selection",
                                aTitle, aDefaultPath, filter);
        break;
    case FileBackend::yad:
        appendYadFileCommand(command, multiple ? " --multiple" : "", aTitle, aDefaultPath, filter);
        break;
    case FileBackend::python3:
        appendOpenPython3(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case FileBackend::python2:
        appendOpenPython2(command, aTitle, aDefaultPath, filter, multiple);
        break;
    case FileBackend::xdialog:
    case FileBackend::cursesDialog:
        appendFileDialogStyle(command, route.backend, aTitle, aDefaultPath, false);
        break;
    case FileBackend::inputBox: {
        // One typed path, even when several may be chosen.
        std::string typed;
        if (!askPathThroughInputBox(aTitle, "Open file from ", typed)) return nullptr;
        return keepAnswer(readableRegularFile(typed.c_str()) ? typed : "");
    }
    }

    std::string output;
    if (!runFileCommand(command, route, output, kOutputLimit)) return nullptr;
    return keepAnswer(
        chosenPaths(std::move(output), route.backend == FileBackend::kdialog, multiple));
}

} // namespace

extern "C" char const* tovrik_openFileDialog(char const* aTitle, char const* aDefaultPath,
                                             int aFilterCount, char const* const* aFilterPatterns,
                                             char const* aFilterDescription,
                                             int aMultipleSelection) {
    try {
        return openFileDialog(aTitle, aDefaultPath, aFilterCount, aFilterPatterns,
                              aFilterDescription, aMultipleSelection);
    } catch (...) {
        return nullptr;
    }
}
