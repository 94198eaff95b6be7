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
