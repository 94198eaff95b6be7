// What the save, open and folder dialogs share: the probes both their orders
// ask, how a file route's command is run, and what they accept of a
// chooser's answer.
//
// Floor: routes/ (see routes/route.h).
#pragma once

#include "routes/route.h"

#include <cstddef>
#include <string>

// Asks Xdialog's and both tkinter probes.  The open dialog takes tkinter
// before Xdialog, the others Xdialog first; both orders ask all three, so
// that whichever file dialog comes first, every later one finds its probes
// answered.
void askChooserProbes();

// The proposed path as the choosers get it: an existing folder named
// without its final slash (as a Java Path prints it) gets one, since every
// chooser reads such a path as a file name in the folder above.  Anything
// else, NULL included (then ""), as it is.
std::string startPath(char const* aDefaultPath);

// Runs the route's command and gives everything it printed (at most aLimit
// bytes; a dialog-style chooser's field line alone).  False when it was not
// started or printed more than that.
bool runFileCommand(std::string const& aCommand, Route const& aRoute, std::string& aOutput,
                    std::size_t aLimit);

// The last line of the output; false when it is empty or holds a NUL byte
// (which would cut the path short).
bool answerLine(std::string const& aOutput, std::string& aLine);

// A save path: no existing folder; its folder, if it names one, exists, and
// its file name is non-empty and free of "\\/:*?\"<>|" (aCheckName).
bool acceptableSavePath(char const* aPath, bool aCheckName);
bool openableFolder(char const* aPath);
// A regular file that can be opened for reading (a folder, a FIFO or a
// device is not what an open dialog returns).
bool readableRegularFile(char const* aPath);

// The open dialog's output as the chosen paths, joined by "|" when several
// may be chosen: only readable regular files, in order; empty when none is
// left.  aSeparator: what the chooser put between several paths.
std::string chosenPaths(std::string aOutput, bool aMultiple, char aSeparator = '|');
