// What the commands of the dialog-style programs share: gdialog, Xdialog,
// and the curses dialog and whiptail in this terminal or in a new window.
#pragma once

#include <string>

enum class DialogStyle { gdialog, xdialog, cursesDialog, whiptail };
// A curses program runs in a new terminal window when standard output is no
// terminal.
bool inNewWindow(DialogStyle aTool);
// The opening of a dialog-style command: "(gdialog ", "(Xdialog ",
// "(dialog ", "(whiptail ", or the terminal launcher and "'(" with the
// curses program for a new window.
void appendDialogStylePrefix(std::string& aCommand, DialogStyle aTool);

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
                            char const* aMessage);
// The first argument after the box option: "\"", aMessage, "\"" (without a
// blank after it).  aDefault is the input box's default that follows the size
// (NULL for none): whiptail's marker, which ends all options, must then come
// before the message.
void appendDialogStyleMessage(std::string& aCommand, DialogStyle aTool, char const* aMessage,
                              char const* aDefault = nullptr);
// An input box's default after the size: "\"", aDefault, "\" ", left out when
// empty.
void appendDialogStyleDefault(std::string& aCommand, DialogStyle aTool, char const* aDefault);
