#include "dialogs/file_dialogs.h"

#include "boundary/settings.h"
#include "common/files.h"
#include "common/text.h"
#include "dialogs/input_box.h"
#include "probe/runner.h"
#include "probe/session.h"
#include "probe/tools.h"
#include "tovrikon.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char const* const kQueryMarker = reinterpret_cast<char const*>(1);

bool present(char const* aPattern) {
    return !isEmpty(aPattern);
}

} // namespace

void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter) {
    // Each replacement passes every test, so the passes end.
    for (;;) {
        if (!aFilter.patterns || aFilter.count < 0) aFilter.count = 0;
        if (unsafeForShell(aTitle)) {
            aTitle = "INVALID TITLE WITH QUOTES";
            continue;
        }
        if (unsafeForShell(aDefaultPath)) {
            aDefaultPath = "INVALID DEFAULT_PATH WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
            continue;
        }
        if (unsafeForShell(aFilter.description)) {
            aFilter.description =
                "INVALID FILTER_DESCRIPTION WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
            continue;
        }
        bool badPattern = false;
        for (int i = 0; i < aFilter.count && !badPattern; ++i)
            badPattern = unsafeForShell(aFilter.patterns[i]);
        if (badPattern) {
            aTitle = "INVALID FILTER_PATTERN WITH QUOTES: use the GRAVE ACCENT \\x60 instead.";
            aFilter = FileFilter{0, nullptr, nullptr};
            continue;
        }
        return;
    }
}

std::vector<char const*> filterPatterns(FileFilter const& aFilter) {
    std::vector<char const*> patterns;
    for (int i = 0; i < aFilter.count; ++i)
        if (present(aFilter.patterns[i])) patterns.push_back(aFilter.patterns[i]);
    return patterns;
}

std::string folderPart(char const* aPath) {
    if (!aPath) return "";
    std::string part(std::strlen(aPath) + 1, '\0');
    directoryPart(part.data(), aPath);
    part.resize(std::strlen(part.c_str()));
    return part;
}

std::string filePart(char const* aPath) {
    if (!aPath) return "";
    std::string part(std::strlen(aPath) + 1, '\0');
    lastPathComponent(part.data(), aPath);
    part.resize(std::strlen(part.c_str()));
    return part;
}

FileRoute chooseFileRoute(bool aTkinterBeforeXdialog) {
    // The Python 2 start and the dialog-style start paths ask it.
    isTerminalRunning();
    if (osascriptUsable()) return {FileBackend::applescript, ZenityFamily::none};
    if (kdialogUsable()) return {FileBackend::kdialog, ZenityFamily::none};
    ZenityFamily const zenity = chooseZenityFamily();
    if (zenity != ZenityFamily::none) return {FileBackend::zenity, zenity};
    if (yadUsable()) return {FileBackend::yad, ZenityFamily::none};
    // Both orders ask both Xdialog and tkinter, so that whichever file dialog
    // comes first, every later one finds its probes answered.
    bool const xdialog = xdialogUsable();
    tkinter3Usable();
    tkinter2Usable();
    bool const tkinterFirst = aTkinterBeforeXdialog || !xdialog;
    if (tkinterFirst && tkinter3Usable()) return {FileBackend::python3, ZenityFamily::none};
    if (tkinterFirst && tkinter2Usable()) return {FileBackend::python2, ZenityFamily::none};
    if (xdialogUsable()) return {FileBackend::xdialog, ZenityFamily::none};
    if (cursesDialogUsable()) return {FileBackend::cursesDialog, ZenityFamily::none};
    return {FileBackend::inputBox, ZenityFamily::none};
}

char const* answerFileQuery(FileRoute aRoute) {
    switch (aRoute.backend) {
    case FileBackend::applescript:
        askAppleScriptProbes();
        return answerQuery("applescript", kQueryMarker);
    case FileBackend::kdialog:
        askKdialogProbes();
        return answerQuery("kdialog", kQueryMarker);
    case FileBackend::zenity:
        askZenityProbes();
        return answerQuery(zenityFamilyName(aRoute.zenity), kQueryMarker);
    case FileBackend::yad:
        return answerQuery("yad", kQueryMarker);
    case FileBackend::python3:
        return answerQuery("python3-tkinter", kQueryMarker);
    case FileBackend::python2:
        return answerQuery("python2-tkinter", kQueryMarker);
    case FileBackend::xdialog:
        return answerQuery("xdialog", kQueryMarker);
    case FileBackend::cursesDialog:
        // The frame's back title asks about gdialog.
        gdialogUsable();
        return answerQuery<char const*>("dialog", nullptr);
    case FileBackend::inputBox:
        break;
    }
    return tovrik_inputBox("tovrik_query", nullptr, nullptr);
}

void appendKdialogStartPath(std::string& aCommand, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) {
        aCommand += "\"$PWD\"/";
        return;
    }
    if (aDefaultPath[0] != '/') aCommand += "\"$PWD\"/";
    aCommand += "\"";
    aCommand += aDefaultPath;
    aCommand += "\"";
}

void appendKdialogFilter(std::string& aCommand, FileFilter const& aFilter) {
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    if (patterns.empty()) return;
    aCommand += " \"";
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (i) aCommand += " ";
        aCommand += patterns[i];
    }
    appendWrapped(aCommand, " | ", aFilter.description, "");
    aCommand += "\"";
}

void appendZenityFileFilter(std::string& aCommand, FileFilter const& aFilter) {
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    if (patterns.empty()) return;
    aCommand += " --file-filter='";
    appendWrapped(aCommand, "", aFilter.description, " |");
    for (char const* pattern : patterns) {
        aCommand += " ";
        aCommand += pattern;
    }
    aCommand += "' --file-filter='All files | *'";
}

namespace {

// zenity and yad take a bare relative name from the working folder, but lose
// the folder of any longer relative path ("sub/draft.txt" proposes
// draft.txt in the working folder; "sub/" shows their recent files).  So a
// relative path is written below the working folder, whose name may hold
// blanks: inside the double quotes it stays one argument.
void appendFilenameOption(std::string& aCommand, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) return;
    aCommand += " --filename=\"";
    if (aDefaultPath[0] != '/') aCommand += "$PWD/";
    aCommand += aDefaultPath;
    aCommand += "\"";
}

} // namespace

void appendZenityFileCommand(std::string& aCommand, ZenityFamily aTool, char const* aOptions,
                             char const* aTitle, char const* aDefaultPath,
                             FileFilter const& aFilter) {
    appendZenityName(aCommand, aTool);
    aCommand += aOptions;
    aCommand += " --title=\"";
    appendText(aCommand, aTitle);
    aCommand += "\"";
    appendFilenameOption(aCommand, aDefaultPath);
    appendZenityFileFilter(aCommand, aFilter);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

void appendYadFileCommand(std::string& aCommand, char const* aOptions, char const* aTitle,
                          char const* aDefaultPath, FileFilter const& aFilter) {
    aCommand += "yad --file";
    aCommand += aOptions;
    appendWrapped(aCommand, " --title=\"", aTitle, "\"");
    appendFilenameOption(aCommand, aDefaultPath);
    appendZenityFileFilter(aCommand, aFilter);
    if (tovrik_silent) aCommand += " 2>/dev/null ";
}

void appendTkinterFileArguments(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                                FileFilter const& aFilter) {
    appendWrapped(aCommand, "title='", aTitle, "',");
    if (!isEmpty(aDefaultPath)) {
        appendWrapped(aCommand, "initialdir='", folderPart(aDefaultPath).c_str(), "',");
        appendWrapped(aCommand, "initialfile='", filePart(aDefaultPath).c_str(), "',");
    }
    std::vector<char const*> const patterns = filterPatterns(aFilter);
    if (patterns.empty()) return;
    // A lone pattern ending in "*" filters nothing that "All files" does not.
    if (patterns.size() == 1 && patterns[0][std::strlen(patterns[0]) - 1] == '*') return;
    aCommand += "filetypes=(('";
    appendText(aCommand, aFilter.description);
    aCommand += "',(";
    for (char const* pattern : patterns) {
        aCommand += "'";
        aCommand += pattern;
        aCommand += "',";
    }
    aCommand += ")),";
    aCommand += "('All files','*'))";
}

void appendAppleScriptTypes(std::string& aCommand, FileFilter const& aFilter) {
    // The type is what follows "*." : a shorter pattern names none.
    bool first = true;
    for (char const* pattern : filterPatterns(aFilter)) {
        if (std::strlen(pattern) < 3) continue;
        aCommand += first ? "of type {\"" : ",\"";
        aCommand += pattern + 2;
        aCommand += "\"";
        first = false;
    }
    if (!first) aCommand += "} ";
}

namespace {

// Where an empty proposed path starts: the working folder in this terminal
// and in Xdialog, the home folder in a new window (whose shell may start
// elsewhere).  A HOME that could break out of the quotes is not used.
std::string emptyStartPath(DialogStyle aTool) {
    if (isTerminalRunning() || aTool == DialogStyle::xdialog) return "./";
    char const* home = std::getenv("HOME");
    if (unsafeForShell(home)) return "./";
    return std::string(home ? home : "") + "/";
}

// A bare file name is put in the working folder.
std::string fileStartPath(DialogStyle aTool, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) return emptyStartPath(aTool);
    std::string path = std::strchr(aDefaultPath, '/') ? "" : "./";
    return path + aDefaultPath;
}

// A folder is shown from inside.
std::string folderStartPath(DialogStyle aTool, char const* aDefaultPath) {
    if (isEmpty(aDefaultPath)) return emptyStartPath(aTool);
    std::string path = aDefaultPath;
    if (path.back() != '/') path += "/";
    return path;
}

} // namespace

void appendFileDialogStyle(std::string& aCommand, FileBackend aBackend, char const* aTitle,
                           char const* aDefaultPath, bool aFolder) {
    DialogStyle const tool =
        aBackend == FileBackend::xdialog ? DialogStyle::xdialog : DialogStyle::cursesDialog;
    appendDialogStylePrefix(aCommand, tool);
    appendWrapped(aCommand, "--title \"", aTitle, "\" ");
    if (!xdialogUsable() && !gdialogUsable())
        aCommand += "--backtitle \"tab: focus | /: populate | spacebar: fill text field | ok: "
                    "TEXT FIELD ONLY\" ";
    aCommand += aFolder ? "--dselect \"" : "--fselect \"";
    aCommand += aFolder ? folderStartPath(tool, aDefaultPath) : fileStartPath(tool, aDefaultPath);
    if (tool == DialogStyle::xdialog) {
        aCommand += "\" 0 60 ) 2>&1 ";
        return;
    }
    aCommand += "\" 0 60  >/dev/tty) ";
    if (inNewWindow(tool))
        aCommand += "2>/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt";
    else
        aCommand += "2>&1 ; clear >/dev/tty";
}

namespace {

// A line that GLib logs for a GTK program: "Gtk-Message: ...", or
// "(Xdialog:1234): Gtk-WARNING **: ...", with any domain and level.
bool toolkitLogLine(std::string const& aLine) {
    static std::regex const log("^(\\([^()]*:[0-9]+\\): )?[A-Za-z][A-Za-z0-9]*(-[A-Za-z0-9]+)*-"
                                "(WARNING|CRITICAL|ERROR|Message|DEBUG|INFO)( \\*\\*)?: ");
    return std::regex_search(aLine, log);
}

// Xdialog and the curses dialog write the text of their field on the error
// stream, which their command joins to the answer; what else they write
// there (a usage text, an error message) is no choice of the user's, and
// its last line may well look like a file name.  So the answer must be
// their only line, apart from the toolkit's log lines that Xdialog may
// print before it.  Anything else leaves no answer.
void keepOnlyFieldLine(std::string& aOutput, bool aToolkitLogs) {
    std::string field;
    int lines = 0;
    for (std::size_t start = 0; start < aOutput.size();) {
        std::size_t end = std::min(aOutput.find('\n', start), aOutput.size());
        std::string const line = aOutput.substr(start, end - start);
        start = end + 1;
        if (aToolkitLogs && toolkitLogLine(line)) continue;
        field = line;
        ++lines;
    }
    aOutput = lines == 1 ? field : "";
}

} // namespace

bool runFileCommand(std::string const& aCommand, FileRoute aRoute, std::string& aOutput,
                    std::size_t aLimit) {
    bool const window =
        aRoute.backend == FileBackend::cursesDialog && inNewWindow(DialogStyle::cursesDialog);
    bool const started = runDialogCommandWhole(aCommand, aOutput, aLimit,
                                               window ? ScratchUse::answer : ScratchUse::none);
    if (window) wipeScratchFiles();
    if (aRoute.backend == FileBackend::xdialog || aRoute.backend == FileBackend::cursesDialog)
        keepOnlyFieldLine(aOutput, aRoute.backend == FileBackend::xdialog);
    return started;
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

bool askPathThroughInputBox(char const* aTitle, char const* aPrompt, std::string& aTyped) {
    std::string message = aPrompt;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder)) message += folder;
    return askThroughInputBox(aTitle, message.c_str(), "", aTyped);
}
