// Pieces that the commands of several dialogs share: the common opening of a
// tool's command, and the way every command is run and its answer read.
#pragma once

#include "boundary/settings.h"

#include <string>

// NULL and "" both mean absent.
inline bool isEmpty(char const* aText) {
    return !aText || !*aText;
}
// aText is non-NULL and equal to aWord.
bool isText(char const* aText, char const* aWord);
bool isQuery(char const* aTitle);
// A query's answer: writes the backend's name into tovrik_response and gives
// back the dialog's query result.
template <class Result> Result answerQuery(char const* aName, Result aResult) {
    setResponse(aName);
    return aResult;
}

// Appends aText when it is present.
void appendText(std::string& aCommand, char const* aText);
// Appends aOpen, aText and aClose when aText is present: an option that is
// left out altogether without its text.
void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText, char const* aClose);

// The scratch files a command writes: none, "/tmp/tovrik.txt", or that and
// "/tmp/tovrik0.txt" (a terminal window's copy of the answer).
enum class ScratchUse { none, answer, answerAndCopy };

// Prints the "lDialogString:" line when verbose, makes sure each scratch file
// the command writes is a fresh file of ours, runs the command and reads its
// output into aAnswer (aSize bytes) so that it keeps the last line, without
// its newline.  False
// when the command was not started: a scratch file could not be prepared, the
// text is too long for the shell, or the shell did not start.
bool runDialogCommand(std::string const& aCommand, char* aAnswer, int aSize,
                      ScratchUse aScratch = ScratchUse::none);

// A query is often the first call of a process.  It also asks the probes
// that the chosen backend's command would ask, so that every later call runs
// its one command and nothing else.
void askAppleScriptProbes();
void askKdialogProbes();
void askZenityProbes();

// "osascript " and, before macOS 10.9, the lines that bring System Events to
// the front; appendAppleScriptEnd closes what that opened.
void appendAppleScriptStart(std::string& aCommand);
void appendAppleScriptEnd(std::string& aCommand);

// kdialog's option that attaches the box to the active window, when both
// kdialog and xprop can do it.
void appendKdialogAttach(std::string& aCommand);

enum class ZenityFamily { none, zenity, matedialog, shellementary, qarma };
// The first usable of zenity, matedialog, shellementary and qarma.
ZenityFamily chooseZenityFamily();
// The program's name, which is also its name in query mode.
char const* zenityFamilyName(ZenityFamily aTool);
// "szAnswer=$(" and the program, with its attach option where it has one.
void appendZenityProgram(std::string& aCommand, ZenityFamily aTool);

// yad's title and message options, each left out when absent; the message is
// markup to yad.
void appendYadTexts(std::string& aCommand, char const* aTitle, char const* aMessage);

// "export PYTHONIOENCODING=utf-8;python2 ... -S -c \"import Tkinter,<module>;
// root=Tkinter.Tk();root.withdraw();" with the macOS additions.
void appendPython2Start(std::string& aCommand, char const* aModule);

enum class DialogStyle { gdialog, xdialog, cursesDialog, whiptail };
// A curses program runs in a new terminal window when standard output is no
// terminal.
bool inNewWindow(DialogStyle aTool);
// The opening of a dialog-style command: "(gdialog ", "(Xdialog ",
// "(dialog ", "(whiptail ", or the terminal launcher and "'(" with the
// curses program for a new window.
void appendDialogStylePrefix(std::string& aCommand, DialogStyle aTool);
