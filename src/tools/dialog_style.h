// The programs that share the options of the curses "dialog": gdialog and
// Xdialog in a window of their own, and the curses dialog and whiptail in
// this terminal or in a new terminal window.  Their probes, and their
// commands for every dialog and how their answers come back.
//
// Floor: tools/ (see tools/common.h).
#pragma once

#include "shell/runner.h"
#include "tools/common.h"

#include <string>

enum class DialogStyle { gdialog, xdialog, cursesDialog, whiptail };

int gdialogUsable();
int xdialogUsable();
// The curses dialog's command when it is not empty and a console is at hand,
// else NULL.
char const* cursesDialogUsable();
int whiptailUsable();
// Whether the curses dialog needs "--insecure" to show a star per typed
// character, from its version line; found once per process.
bool cursesDialogInsecure();

// A curses program runs in a new terminal window when standard output is no
// terminal.
bool inNewWindow(DialogStyle aTool);

// For a query: the probes aTool's command for aDialog asks.
void askDialogStyleProbes(DialogStyle aTool, Dialog aDialog);

// The message box.  It prints 1 or 0, and the yes/no/cancel menu prints its
// exit flag and the chosen tag, which readMenuAnswer reads.
void appendDialogStyleBox(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                          char const* aMessage, char const* aDialogType, int aDefaultButton);
// The scratch files the box's command writes.
ScratchUse boxScratch(DialogStyle aTool, char const* aDialogType);
// The menu's answer: 1 for "1Yes", 2 for "1No", else 0.  Only a tag counts: a
// bare "1" is a choice that was lost on the way (an answer file that could
// not be written), not a Yes.
int readMenuAnswer(std::string const& aAnswer);

// The input box; prints the status character and the typed text, which
// travels through /tmp/tovrik.txt, and from a window also through
// /tmp/tovrik0.txt.
void appendInputDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                            char const* aMessage, char const* aDefault);
ScratchUse inputScratch(DialogStyle aTool);

// The Xdialog or curses dialog chooser (aTool is one of them): the file
// selection, or the folder selection when aFolder is set, starting at the
// proposed path.  Prints the text of its field.
void appendFileDialogStyle(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                           char const* aDefaultPath, bool aFolder);
// Runs the chooser's command and gives its field line alone (see
// keepOnlyFieldLine in the source): false when it was not started or printed
// more than aLimit bytes.  aStatus: the command's wait status (Xdialog's own;
// the curses forms end in a command of their own, whose status it is).
bool runFileDialogStyle(std::string const& aCommand, DialogStyle aTool, std::string& aOutput,
                        std::size_t aLimit, int* aStatus = nullptr);

// Xdialog's color chooser; prints "r g b" in decimal.
void appendColorXdialog(std::string& aCommand, char const* aTitle, ColorDefault const& aDefault);
