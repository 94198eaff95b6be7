// Pieces that the commands of several dialogs share: the way every command
// is run and its answer read, here, and the common opening of each tool
// family's command, in the family headers included below.
#pragma once

#include "boundary/settings.h"
#include "common/quoting.h"

#include <cstddef>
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

// Appends aText when it is present, written for where it lands (most caller
// texts sit between double quotes of the shell).
void appendText(std::string& aCommand, char const* aText, Quoting aQuoting = Quoting::shell);
// Appends aOpen, aText and aClose when aText is present: an option that is
// left out altogether without its text.
void appendWrapped(std::string& aCommand, char const* aOpen, char const* aText, char const* aClose,
                   Quoting aQuoting = Quoting::shell);

// The X message tools (gxmessage, gmessage, xmessage) take the message as
// their last argument, where gxmessage reads "--help" as its own option even
// after "--" (it prints its usage and shows nothing).  A message that begins
// with "-" goes to their standard input ("-file -") instead.
// aProgram, after the printf that feeds such a message:
void appendXMessageProgram(std::string& aCommand, char const* aProgram, char const* aMessage);
// " -center" and the message in double quotes, or " -center -file -":
void appendXMessageText(std::string& aCommand, char const* aMessage);

// The option that attaches a box to the active window (kdialog and qarma).
extern char const kActiveWindowAttach[];

// The scratch files a command writes: none, "/tmp/tovrik.txt", or that and
// "/tmp/tovrik0.txt" (a terminal window's copy of the answer).
enum class ScratchUse { none, answer, answerAndCopy };

// Prints the "lDialogString:" line when verbose, makes sure each scratch file
// the command writes is a fresh file of ours, runs the command and puts the
// last line it prints, whole and without its newline, into aAnswer.  False
// when the command was not started (a scratch file could not be prepared,
// the text is too long for the shell, or the shell did not start) or printed
// more than kMaxOutputBytes; aAnswer is then empty.
bool runDialogCommand(std::string const& aCommand, std::string& aAnswer,
                      ScratchUse aScratch = ScratchUse::none);
// The same, but keeps everything the command printed (at most aLimit bytes;
// false with nothing kept past that).
bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch = ScratchUse::none);

#include "dialogs/frames_applescript.h"
#include "dialogs/frames_dialog_style.h"
#include "dialogs/frames_kdialog.h"
#include "dialogs/frames_notify.h"
#include "dialogs/frames_python.h"
#include "dialogs/frames_yad.h"
#include "dialogs/frames_zenity.h"
