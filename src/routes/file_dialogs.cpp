#include "routes/file_dialogs.h"

#include "shell/runner.h"
#include "shell/text.h"
#include "tools/dialog_style.h"
#include "tools/gtk_options.h"
#include "tools/kdialog.h"
#include "tools/tkinter.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A chooser that ran to its end: one that was killed, or that exited with a
// failure, may have printed part of a path, which can name another file.
// Where no status can be had (a caller that ignores SIGCHLD), the output is
// all there is to go by.
bool endedWell(int aStatus) {
    return aStatus == -1 || (WIFEXITED(aStatus) && WEXITSTATUS(aStatus) == 0);
}

bool absolute(std::string const& aPath) {
    return !aPath.empty() && aPath[0] == '/';
}

// The pieces of aText between the separators; a separator is taken where it
// is first found, so that with "//" the "/" after it begins the next path.
std::vector<std::string> pieces(std::string const& aText, std::string const& aSeparator) {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (;;) {
        std::size_t const end = aText.find(aSeparator, start);
        if (end == std::string::npos) break;
        split.push_back(aText.substr(start, end - start));
        start = end + aSeparator.size();
    }
    split.push_back(aText.substr(start));
    return split;
}

// Whether anything at all has the name aPath (a link, a folder).
bool named(std::string const& aPath) {
    struct stat info;
    return lstat(aPath.c_str(), &info) == 0;
}

// A list joined by a separator that a name may hold: every piece must be an
// absolute path, and no other reading may name anything.  Any other reading
// joins a piece with the separator and the absolute piece after it, which
// names something only when the piece with the separator after it does (a
// folder "x|" holding the rest).
bool unambiguous(std::vector<std::string> const& aPieces, std::string const& aSeparator) {
    for (std::size_t i = 0; i < aPieces.size(); ++i) {
        if (!absolute(aPieces[i])) return false;
        if (i + 1 < aPieces.size() && named(aPieces[i] + aSeparator)) return false;
    }
    return true;
}

} // namespace

void askChooserProbes() {
    xdialogUsable();
    tkinter3Usable();
    tkinter2Usable();
}

PathForm pathForm(Route const& aRoute) {
    PathForm form;
    switch (aRoute.backend) {
    case Backend::zenity:
    case Backend::yad:
        form.separator = kGtkPathSeparator;
        form.separatorInNoPath = true;
        break;
    case Backend::kdialog:
        form.separator = kKdialogPathSeparator;
        break;
    case Backend::applescript: // its script joins the paths by "|"
    case Backend::python2:
        form.separator = kPython2PathSeparator;
        break;
    case Backend::python3:
        form.nulEnded = true;
        break;
    default: // a dialog-style field, as typed or as it was proposed
        form.absolute = false;
        break;
    }
    return form;
}

bool runFileCommand(std::string const& aCommand, Route const& aRoute, std::string& aOutput,
                    std::size_t aLimit) {
    int status = -1;
    bool const ran =
        aRoute.backend == Backend::dialogStyle
            ? runFileDialogStyle(aCommand, aRoute.style, aOutput, aLimit, &status)
            : runDialogCommandWhole(aCommand, aOutput, aLimit, ScratchUse::none, &status);
    if (ran && endedWell(status)) return true;
    aOutput.clear();
    return false;
}

bool chosenPaths(std::string const& aOutput, PathForm const& aForm, bool aSeveral, bool aOneLine,
                 std::vector<std::string>& aPaths) {
    aPaths.clear();
    if (aOutput.empty()) return true;
    if (aForm.nulEnded) {
        if (aOutput.back() != kTkinterPathEnd) return false; // cut short
        aPaths = pieces(aOutput.substr(0, aOutput.size() - 1), std::string(1, kTkinterPathEnd));
        if (!aSeveral && aPaths.size() != 1) return false;
        for (std::string const& path : aPaths)
            if (path.empty() || (aForm.absolute && !absolute(path))) return false;
        return true;
    }
    // A NUL byte would cut a path short into another one.
    if (aOutput.find('\0') != std::string::npos) return false;
    std::string text = aOutput;
    if (text.back() == '\n') text.pop_back();
    if (text.empty()) return true;
    if (!aSeveral || !*aForm.separator) {
        if (aOneLine && text.find('\n') != std::string::npos) return false;
        if (aForm.absolute && !absolute(text)) return false;
        aPaths.push_back(text);
        return true;
    }
    std::vector<std::string> split = pieces(text, aForm.separator);
    if (!aForm.separatorInNoPath) {
        if (!unambiguous(split, aForm.separator)) return false;
        aPaths = std::move(split);
        return true;
    }
    // What is no absolute path among pieces that no name can join is no
    // chosen file.
    for (std::string& piece : split)
        if (absolute(piece)) aPaths.push_back(std::move(piece));
    return true;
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
    // rewinds, a watchdog starts), and opening a FIFO lets a waiting writer
    // go on.  The path may lead through links (the user may choose one), and
    // one may be switched at any moment, so the test and the open must be of
    // the same file.
#ifdef O_PATH
    // A descriptor of what the name leads to now, which opens nothing.
    int const found = open(aPath, O_PATH | O_CLOEXEC);
    if (found < 0) return false;
    struct stat what;
    if (fstat(found, &what) != 0 || !S_ISREG(what.st_mode)) {
        close(found);
        return false;
    }
    // That very file, opened for reading through its descriptor.
    std::string const self = "/proc/self/fd/" + std::to_string(found);
    int fd = open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Without /proc the name is opened again; only a switch in between can
    // then reach another file, which the test below refuses.
    if (fd < 0 && errno == ENOENT) fd = open(aPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    close(found);
#else
    struct stat what;
    if (stat(aPath, &what) != 0 || !S_ISREG(what.st_mode)) return false;
    int fd = open(aPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
    if (fd < 0) return false;
    struct stat opened;
    bool const same = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_dev == what.st_dev && opened.st_ino == what.st_ino;
    close(fd);
    return same;
}

std::string openResult(std::vector<std::string> const& aPaths, bool aSeveral) {
    std::string kept;
    for (std::string const& path : aPaths) {
        if (aSeveral && path.find('|') != std::string::npos) continue;
        if (!readableRegularFile(path.c_str())) continue;
        if (!kept.empty()) kept += '|';
        kept += path;
    }
    return kept;
}
