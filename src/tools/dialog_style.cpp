#include "tools/dialog_style.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/presence.h"
#include "shell/scratch.h"
#include "shell/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

// Whether the version line of the curses dialog names a version that shows
// nothing for a typed password unless it gets "--insecure": any version from
// 1 on, and the 0.9b versions dated after 2003-11-25 (a line such as
// "0.9b-20040301").  The line is cut at blanks, commas, dots and dashes: the
// first piece is the major number, the second the minor number (cut also at
// lower-case letters, so that the letter that follows it, "b", can be looked
// at in the uncut text), the third the date.
bool insecureFromVersion(char const* aVersion) {
    char version[1024];
    char copy[1024];
    std::snprintf(version, sizeof version, "%s", aVersion);
    std::snprintf(copy, sizeof copy, "%s", aVersion);
    char* rest = nullptr;
    char* token = strtok_r(version, " ,.-", &rest);
    if (!token) return false;
    if (std::strtol(token, nullptr, 10) > 0) return true;
    char* minorToken = strtok_r(nullptr, " ,.-abcdefghijklmnopqrstuvxyz", &rest);
    if (!minorToken) return false;
    long minor = std::strtol(minorToken, nullptr, 10);
    char after = copy[minorToken - version + std::strlen(minorToken)];
    token = strtok_r(nullptr, " ,.-", &rest);
    if (!token) return false;
    long third = std::labs(std::strtol(token, nullptr, 10));
    return minor == 9 && third > 20031125 && after == 'b';
}

bool curses(DialogStyle aTool) {
    return aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail;
}

// The opening of a command: "(gdialog ", "(Xdialog ", "(dialog ",
// "(whiptail ", or the terminal launcher and "'(" with the curses program for
// a new window.
void appendDialogStylePrefix(std::string& aCommand, DialogStyle aTool) {
    switch (aTool) {
    case DialogStyle::gdialog:
        aCommand += "(gdialog ";
        return;
    case DialogStyle::xdialog:
        aCommand += "(Xdialog ";
        return;
    case DialogStyle::cursesDialog:
        if (!inNewWindow(aTool)) {
            aCommand += "(dialog ";
            return;
        }
        aCommand += terminalLauncher();
        aCommand += "'(";
        aCommand += cursesDialogUsable();
        aCommand += " ";
        return;
    case DialogStyle::whiptail:
        if (!inNewWindow(aTool)) {
            aCommand += "(whiptail ";
            return;
        }
        aCommand += terminalLauncher();
        aCommand += "'(whiptail ";
        return;
    }
}

// The words the curses dialog looks for before it reads anything else.
bool dialogReadsEverywhere(char const* aText) {
    static char const* const words[] = {"--help",      "--version",  "--stdout",    "--stderr",
                                        "--output-fd", "--input-fd", "--keep-tite", "--file"};
    for (char const* word : words)
        if (!std::strcmp(aText, word)) return true;
    return false;
}

// A caller text between double quotes, in a new window's script inside the
// single quotes of that too; one of those words gets its blank.
void appendCursesText(std::string& aCommand, DialogStyle aTool, char const* aText) {
    appendQuoted(aCommand, aText, inNewWindow(aTool) ? Quoting::windowScript : Quoting::shell);
    if (aTool == DialogStyle::cursesDialog && dialogReadsEverywhere(aText)) aCommand += " ";
}

// Caller texts as arguments of these programs, each between double quotes of
// the shell.  The curses programs read an argument that begins with "-" as an
// option where a text is due, so such a text gets the end-of-options marker
// "-- " before it.  The curses dialog's marker covers only the argument right
// after it, and a few words it takes wherever they stand, marker or not
// ("--help", "--version", "--stdout", ...): those get a trailing blank, which
// shows the same and is no longer the word.  gdialog and Xdialog get the
// texts as they are.
//
// The title option, "--title \"...\" ", left out without a title.  For the
// curses dialog also "--no-nl-expand " when aMessage holds a backslash and an
// "n", which it would show as a line break.
void appendDialogStyleTitle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage) {
    if (aTitle && *aTitle) {
        aCommand += "--title \"";
        appendCursesText(aCommand, aTool, aTitle);
        aCommand += "\" ";
    }
    if (aTool == DialogStyle::cursesDialog && aMessage && std::strstr(aMessage, "\\n"))
        aCommand += "--no-nl-expand ";
}

// The first argument after the box option: "\"", aMessage, "\"" (without a
// blank after it).  aDefault is the input box's default that follows the size
// (NULL for none): whiptail's marker, which ends all options, must then come
// before the message.
void appendDialogStyleMessage(std::string& aCommand, DialogStyle aTool, char const* aMessage,
                              char const* aDefault = nullptr) {
    bool const marker =
        optionLike(aMessage) || (aTool == DialogStyle::whiptail && optionLike(aDefault));
    if (curses(aTool) && marker) aCommand += "-- ";
    aCommand += "\"";
    if (aMessage) appendCursesText(aCommand, aTool, aMessage);
    aCommand += "\"";
}

// An input box's default after the size: "\"", aDefault, "\" ", left out when
// empty.
void appendDialogStyleDefault(std::string& aCommand, DialogStyle aTool, char const* aDefault) {
    if (!aDefault || !*aDefault) return;
    if (aTool == DialogStyle::cursesDialog && optionLike(aDefault)) aCommand += "-- ";
    aCommand += "\"";
    appendCursesText(aCommand, aTool, aDefault);
    aCommand += "\" ";
}

// The menu's choice goes to the error stream, hence the scratch file.
char const kMenuInTerminal[] =
    "0 60 0 Yes \"\" No \"\" >/dev/tty ) 2>/tmp/tovrik.txt;\t\t\t\tif [ $? = 0 ];then "
    "tovrikBool=1;else tovrikBool=0;fi;\t\t\t\ttovrikRes=$(cat /tmp/tovrik.txt);echo "
    "$tovrikBool$tovrikRes";

void appendEnding(std::string& aCommand, DialogStyle aTool, bool aMenu) {
    bool const graphic = aTool == DialogStyle::gdialog || aTool == DialogStyle::xdialog;
    if (graphic) {
        if (aMenu)
            aCommand += "0 60 0 Yes \"\" No \"\") 2>/tmp/tovrik.txt;if [ $? = 0 ];then "
                        "tovrikBool=1;else tovrikBool=0;fi;tovrikRes=$(cat "
                        "/tmp/tovrik.txt);echo $tovrikBool$tovrikRes";
        else
            aCommand += "10 60 ) 2>&1;if [ $? = 0 ];then echo 1;else echo 0;fi";
        return;
    }
    if (!inNewWindow(aTool)) {
        if (aMenu) {
            aCommand += kMenuInTerminal;
            aCommand += "; clear >/dev/tty";
        } else {
            aCommand += "10 60 >/dev/tty) 2>&1;if [ $? = 0 ];";
            aCommand += "then echo 1;else echo 0;fi;clear >/dev/tty";
        }
        return;
    }
    // The window closes before the outer shell reads the answer, so the
    // answer waits in a scratch file.
    if (aMenu) {
        aCommand += kMenuInTerminal;
        aCommand += " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt";
    } else {
        aCommand += "10 60 >/dev/tty) 2>&1;if [ $? = 0 ];";
        aCommand += "then\n\techo 1\nelse\n\techo 0\nfi >/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm "
                    "/tmp/tovrik.txt";
    }
}

// The tool writes the typed text on its standard error.
char const kReadAnswer[] = ") 2>/tmp/tovrik.txt;\t\tif [ $? = 0 ];then tovrikBool=1;else "
                           "tovrikBool=0;fi;\t\ttovrikRes=$(cat /tmp/tovrik.txt);"
                           "printf \"%s%s\\n\" \"$tovrikBool\" \"$tovrikRes\"";

// Where an empty proposed path starts: the working folder in this terminal
// and in Xdialog, the home folder in a new window (whose shell may start
// elsewhere).
std::string emptyStartPath(DialogStyle aTool) {
    if (isTerminalRunning() || aTool == DialogStyle::xdialog) return "./";
    char const* home = std::getenv("HOME");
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

int gdialogUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "gdialog");
}

int xdialogUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "Xdialog");
}

char const* cursesDialogUsable() {
    char const* command = cursesDialogCommand();
    if (!*command) return nullptr;
    return consoleAtHand() ? command : nullptr;
}

int whiptailUsable() {
    if (!tovrik_allowCursesDialogs) return 0;
    if (!whiptailPresent()) return 0;
    return consoleAtHand() ? 1 : 0;
}

bool cursesDialogInsecure() {
    // The version cannot change while the process runs; asking once keeps
    // every later input box at a single shell command.
    static int cache = -1;
    if (cache < 0) {
        char const* command = cursesDialogCommand();
        cache = cursesDialogUsable() && *command && insecureFromVersion(toolVersionText(command));
    }
    return cache == 1;
}

bool inNewWindow(DialogStyle aTool) {
    return (aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail) &&
           !isTerminalRunning();
}

void askDialogStyleProbes(DialogStyle aTool, Dialog aDialog) {
    // A later password box then runs its dialog and nothing else.
    if (aDialog == Dialog::inputBox && aTool == DialogStyle::cursesDialog) cursesDialogInsecure();
    // The chooser's back title asks about gdialog unless Xdialog is there.
    if (aDialog == Dialog::fileDialog && !xdialogUsable()) gdialogUsable();
}

void appendDialogStyleBox(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                          char const* aMessage, char const* aDialogType, int aDefaultButton) {
    bool const question = isText(aDialogType, "okcancel") || isText(aDialogType, "yesno") ||
                          isText(aDialogType, "yesnocancel");
    bool const curses = aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail;
    appendDialogStylePrefix(aCommand, aTool);
    appendDialogStyleTitle(aCommand, aTool, aTitle, aMessage);
    if (curses && question) {
        aCommand += "--backtitle \"";
        aCommand += "tab: move focus";
        aCommand += "\" ";
    }
    if (question && aDefaultButton == 0) aCommand += "--defaultno ";
    if (isText(aDialogType, "okcancel"))
        aCommand += "--yes-label \"Ok\" --no-label \"Cancel\" --yesno ";
    else if (isText(aDialogType, "yesno"))
        aCommand += "--yesno ";
    else if (isText(aDialogType, "yesnocancel"))
        aCommand += "--menu ";
    else
        aCommand += "--msgbox ";
    appendDialogStyleMessage(aCommand, aTool, aMessage);
    aCommand += " ";
    appendEnding(aCommand, aTool, isText(aDialogType, "yesnocancel"));
}

ScratchUse boxScratch(DialogStyle aTool, char const* aDialogType) {
    bool const menu = isText(aDialogType, "yesnocancel");
    if (inNewWindow(aTool)) return menu ? ScratchUse::answerAndCopy : ScratchUse::answer;
    return menu ? ScratchUse::answer : ScratchUse::none;
}

int readMenuAnswer(std::string const& aAnswer) {
    return aAnswer == "1Yes" ? 1 : aAnswer == "1No" ? 2 : 0;
}

void appendInputDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage, char const* aDefault) {
    bool const xTool = aTool == DialogStyle::gdialog || aTool == DialogStyle::xdialog;
    // Also for a visible entry: a later password box then runs its dialog
    // and nothing else.
    if (aTool == DialogStyle::cursesDialog) cursesDialogInsecure();
    appendDialogStylePrefix(aCommand, aTool);
    appendDialogStyleTitle(aCommand, aTool, aTitle, aMessage);
    if (!xTool) {
        aCommand += "--backtitle \"";
        aCommand += "tab: move focus";
        if (!aDefault)
            aCommand += " (sometimes nothing, no blink nor star, is shown in text field)";
        aCommand += "\" ";
    }
    if (aDefault || aTool == DialogStyle::gdialog) {
        aCommand += "--inputbox ";
        appendDialogStyleMessage(aCommand, aTool, aMessage, aDefault);
        aCommand += " 10 60 ";
        appendDialogStyleDefault(aCommand, aTool, aDefault);
    } else {
        if (aTool == DialogStyle::cursesDialog && cursesDialogInsecure()) aCommand += "--insecure ";
        aCommand += "--passwordbox ";
        appendDialogStyleMessage(aCommand, aTool, aMessage);
        aCommand += " 10 60 ";
    }
    if (xTool) {
        aCommand += kReadAnswer;
        return;
    }
    aCommand += ">/dev/tty ";
    aCommand += kReadAnswer;
    if (inNewWindow(aTool))
        aCommand += " >/tmp/tovrik0.txt';cat /tmp/tovrik0.txt";
    else
        aCommand += "; clear >/dev/tty";
}

ScratchUse inputScratch(DialogStyle aTool) {
    return inNewWindow(aTool) ? ScratchUse::answerAndCopy : ScratchUse::answer;
}

void appendFileDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                           char const* aDefaultPath, bool aFolder) {
    DialogStyle const tool = aTool;
    appendDialogStylePrefix(aCommand, tool);
    appendDialogStyleTitle(aCommand, tool, aTitle, nullptr);
    if (!xdialogUsable() && !gdialogUsable())
        aCommand += "--backtitle \"tab: focus | /: populate | spacebar: fill text field | ok: "
                    "TEXT FIELD ONLY\" ";
    aCommand += aFolder ? "--dselect " : "--fselect ";
    std::string const start =
        aFolder ? folderStartPath(tool, aDefaultPath) : fileStartPath(tool, aDefaultPath);
    appendDialogStyleMessage(aCommand, tool, start.c_str());
    if (tool == DialogStyle::xdialog) {
        aCommand += " 0 60 ) 2>&1 ";
        return;
    }
    aCommand += " 0 60  >/dev/tty) ";
    if (inNewWindow(tool))
        aCommand += "2>/tmp/tovrik.txt';cat /tmp/tovrik.txt;rm /tmp/tovrik.txt";
    else
        aCommand += "2>&1 ; clear >/dev/tty";
}

bool runFileDialogStyle(std::string const& aCommand, DialogStyle aTool, std::string& aOutput,
                        std::size_t aLimit, int* aStatus) {
    bool const window = aTool == DialogStyle::cursesDialog && inNewWindow(aTool);
    bool const started = runDialogCommandWhole(
        aCommand, aOutput, aLimit, window ? ScratchUse::answer : ScratchUse::none, aStatus);
    if (window) wipeScratchFiles();
    keepOnlyFieldLine(aOutput, aTool == DialogStyle::xdialog);
    return started;
}

void appendColorXdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault) {
    // The title stands where the box's text goes; Xdialog answers on its
    // error stream.
    aCommand += "Xdialog --colorsel \"";
    appendText(aCommand, aTitle);
    aCommand += "\" 0 60 ";
    aCommand += std::to_string(aDefault.rgb[0]);
    aCommand += " ";
    aCommand += std::to_string(aDefault.rgb[1]);
    aCommand += " ";
    aCommand += std::to_string(aDefault.rgb[2]);
    aCommand += " 2>&1";
}
