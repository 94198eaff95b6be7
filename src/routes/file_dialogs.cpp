#include "routes/file_dialogs.h"

#include "shell/runner.h"
#include "shell/text.h"
#include "tools/dialog_style.h"
#include "tools/tkinter.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

void askChooserProbes() {
    xdialogUsable();
    tkinter3Usable();
    tkinter2Usable();
}

std::string startPath(char const* aDefaultPath) {
    if (!aDefaultPath || !*aDefaultPath) return aDefaultPath ? aDefaultPath : "";
    std::string path = aDefaultPath;
    struct stat info;
    if (path.back() != '/' && stat(aDefaultPath, &info) == 0 && S_ISDIR(info.st_mode)) path += '/';
    return path;
}

bool runFileCommand(std::string const& aCommand, Route const& aRoute, std::string& aOutput,
                    std::size_t aLimit) {
    if (aRoute.backend == Backend::dialogStyle)
        return runFileDialogStyle(aCommand, aRoute.style, aOutput, aLimit);
    return runDialogCommandWhole(aCommand, aOutput, aLimit);
}

bool answerLine(std::string const& aOutput, std::string& aLine) {
    aLine = lastLine(aOutput);
    return !aLine.empty() && aLine.find('\0') == std::string::npos;
}

bool acceptableSavePath(char const* aPath, bool aCheckName) {
    // A folder is no file to write, though its name may pass every check.
    struct stat info;
    if (stat(aPath, &info) == 0 && S_ISDIR(info.st_mode)) return false;
    std::string const folder = folderPart(aPath);
    if (!folder.empty() && !openableFolder(folder.c_str())) return false;
    std::string const name = filePart(aPath);
    if (name.empty()) return false;
    return !aCheckName || name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

bool openableFolder(char const* aPath) {
    DIR* folder = opendir(aPath);
    if (!folder) return false;
    closedir(folder);
    return true;
}

bool readableRegularFile(char const* aPath) {
    // Only a regular file is opened at all: opening a device can act (a tape
    // rewinds, a watchdog starts), and opening a FIFO waits for a writer.
    struct stat before;
    if (stat(aPath, &before) != 0 || !S_ISREG(before.st_mode)) return false;
    int fd = open(aPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info;
    bool const regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return regular;
}

std::string chosenPaths(std::string aOutput, bool aMultiple, char aSeparator) {
    // A NUL byte would cut a path short into another one.
    if (aOutput.find('\0') != std::string::npos) return "";
    if (!aOutput.empty() && aOutput.back() == '\n') aOutput.pop_back();
    if (aMultiple) std::replace(aOutput.begin(), aOutput.end(), aSeparator, '|');
    if (aMultiple && aOutput.find('|') != std::string::npos) return keptPaths(aOutput);
    return readableRegularFile(aOutput.c_str()) ? aOutput : "";
}
