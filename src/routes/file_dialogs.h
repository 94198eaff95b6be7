// What the save, open and folder dialogs share: the probes both their orders
// ask, how a file route's command is run, and what they accept of a
// chooser's answer.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include "routes/route.h"

#include <cstddef>
#include <string>
#include <vector>

// Asks Xdialog's and both tkinter probes.  The open dialog takes tkinter
// before Xdialog, the others Xdialog first; both orders ask all three, so
// that whichever file dialog comes first, every later one finds its probes
// answered.
void askChooserProbes();

// How a route's chooser prints the path or paths it answers with.
struct PathForm {
    // Between several paths; "" for a chooser that prints one path only.
    char const* separator = "";
    // No path the chooser prints holds the separator, so that a list splits
    // in one way only.  Otherwise a name may hold it, and a list is taken
    // only where no other reading of it names anything.
    bool separatorInNoPath = false;
    // Every path ends in a NUL byte, and nothing else is printed: no name is
    // in doubt, and an answer cut short lacks its last NUL.  Otherwise the
    // answer ends in one newline (or none, as a dialog-style field).
    bool nulEnded = false;
    // The chooser prints absolute paths only: a relative answer is none of
    // the user's (zenity prints "(null)" for a name that is not UTF-8).
    bool absolute = true;
};
PathForm pathForm(Route const& aRoute);

// Runs the route's command and gives everything it printed (at most aLimit
// bytes; a dialog-style chooser's field line alone).  False when it was not
// started, printed more than that, or did not end well: a chooser that was
// killed or exited with a failure gives no answer, whatever it printed.
bool runFileCommand(std::string const& aCommand, Route const& aRoute, std::string& aOutput,
                    std::size_t aLimit);

// The paths of a chooser's answer, byte for byte, as aForm prints them; empty
// when it printed none (cancel).  aSeveral: several may be chosen.
// aOneLine: a path holding a newline is not taken from a line form (a save
// or folder answer, whose path need not exist, of more than one line is in
// doubt).  False when the answer cannot be read without doubt: a NUL byte in
// a line, an answer cut short, an empty or relative piece of a list, a list
// that another reading would make another (a name holding the separator), or
// a single answer that is not what one path looks like.
bool chosenPaths(std::string const& aOutput, PathForm const& aForm, bool aSeveral, bool aOneLine,
                 std::vector<std::string>& aPaths);

// A save path: no existing folder; its folder, if it names one, exists, and
// its file name is non-empty and free of "\\/:*?\"<>|" (aCheckName).
bool acceptableSavePath(char const* aPath, bool aCheckName);
bool openableFolder(char const* aPath);
// A regular file that can be opened for reading (a folder, a FIFO or a
// device is not what an open dialog returns, and is never opened: what is
// opened is the very file found regular, even when a link is switched).
bool readableRegularFile(char const* aPath);

// The open dialog's result: the readable regular files of aPaths, in order,
// joined by "|"; empty when none is left.  Several may be chosen
// (aSeveral): a name holding "|" cannot be told apart in that list, so it
// is left out of it.
std::string openResult(std::vector<std::string> const& aPaths, bool aSeveral);
