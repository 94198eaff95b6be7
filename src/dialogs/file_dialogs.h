// What the save, open and folder dialogs share: screening of their texts,
// the backend order, the filter and start-path pieces of each tool family,
// the Xdialog and curses dialog frame, running the command, the answer
// checks and the input-box fallback.
#pragma once

#include "dialogs/frames.h"

#include <cstddef>
#include <string>
#include <vector>

// The caller's filter: the first aCount entries of patterns (NULL and empty
// entries are skipped everywhere) and one description for all of them.
struct FileFilter {
    int count;
    char const* const* patterns;
    char const* description;
};

// Replaces every caller text that could break out of the command's quotes by
// its warning text, again and again until a pass changes nothing.  A bad
// pattern replaces the title and drops the whole filter.  The folder dialog
// passes an empty filter.
void screenFileTexts(char const*& aTitle, char const*& aDefaultPath, FileFilter& aFilter);

// The patterns that a command writes, in order: no NULL or empty entry.
std::vector<char const*> filterPatterns(FileFilter const& aFilter);

// Folder and file part of a path (empty texts for NULL).
std::string folderPart(char const* aPath);
std::string filePart(char const* aPath);

enum class FileBackend {
    applescript,
    kdialog,
    zenity, // and the rest of its family: see FileRoute::zenity
    yad,
    python3,
    python2,
    xdialog,
    cursesDialog,
    inputBox,
};

struct FileRoute {
    FileBackend backend;
    ZenityFamily zenity;
};

// The first usable backend.  The save and folder dialogs prefer Xdialog to
// tkinter; the open dialog takes tkinter first.
FileRoute chooseFileRoute(bool aTkinterBeforeXdialog);

// A query's answer for the chosen route: writes its name into
// tovrik_response after asking the probes its command would ask, so that a
// later call runs one command only.  The marker for a desktop program, NULL
// for the curses dialog, the input box's own query answer for the fallback.
char const* answerFileQuery(FileRoute aRoute);

// kdialog's start path: a relative or empty path is taken from the working
// folder, whose name may hold blanks.
void appendKdialogStartPath(std::string& aCommand, char const* aDefaultPath);
// kdialog's filter argument: " \"patterns | description\"".
void appendKdialogFilter(std::string& aCommand, FileFilter const& aFilter);
// The zenity family's and yad's filter options, with "All files" after.
void appendZenityFileFilter(std::string& aCommand, FileFilter const& aFilter);
// A zenity family chooser: the program, aOptions (" --file-selection ..."),
// the title option (empty when there is none), the proposed path whole (a
// relative one below "$PWD") and the filter.
void appendZenityFileCommand(std::string& aCommand, ZenityFamily aTool, char const* aOptions,
                             char const* aTitle, char const* aDefaultPath,
                             FileFilter const& aFilter);
// A yad chooser: "yad --file" and aOptions, the title and path options left
// out when absent (the path as for the zenity family), and the filter.
void appendYadFileCommand(std::string& aCommand, char const* aOptions, char const* aTitle,
                          char const* aDefaultPath, FileFilter const& aFilter);
// The title, initialdir and initialfile arguments of the tkinter file
// choosers, and their file types when the filter is more than a lone "*".
void appendTkinterFileArguments(std::string& aCommand, char const* aTitle, char const* aDefaultPath,
                                FileFilter const& aFilter);
// AppleScript's "of type {...} " from the patterns' extensions.
void appendAppleScriptTypes(std::string& aCommand, FileFilter const& aFilter);

// The Xdialog or curses dialog command (aBackend is one of them): the file
// selection, or the folder selection when aFolder is set, starting at the
// proposed path.
void appendFileDialogStyle(std::string& aCommand, FileBackend aBackend, char const* aTitle,
                           char const* aDefaultPath, bool aFolder);

// Runs the route's command and gives everything it printed (at most aLimit
// bytes).  False when it was not started or printed more than that.
bool runFileCommand(std::string const& aCommand, FileRoute aRoute, std::string& aOutput,
                    std::size_t aLimit);

// The last line of the output; false when it is empty or holds a NUL byte
// (which would cut the path short).
bool answerLine(std::string const& aOutput, std::string& aLine);

// Answer checks.  A save path: no existing folder; its folder, if it names
// one, exists, and its file name is non-empty and free of "\\/:*?\"<>|"
// (aCheckName).
bool acceptableSavePath(char const* aPath, bool aCheckName);
bool openableFolder(char const* aPath);
// A regular file that can be opened for reading (a folder, a FIFO or a
// device is not what an open dialog returns).
bool readableRegularFile(char const* aPath);

// The fallback: asks through the input box with aPrompt followed by the
// working folder.  False when cancelled.
bool askPathThroughInputBox(char const* aTitle, char const* aPrompt, std::string& aTyped);
