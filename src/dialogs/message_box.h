// The message box's backends: each appends its command for one box to
// aCommand.  Which backend runs, and how its answer is read, is decided in
// message_box.cpp.  The texts have been screened already; NULL and "" both
// mean absent.
#pragma once

#include "dialogs/frames.h"

#include <string>

// Desktop tools (message_box_desktop.cpp).
void appendAppleScriptBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aDialogType, char const* aIconType, int aDefaultButton);
void appendKdialogBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                      char const* aDialogType, char const* aIconType);
// Whether the zenity family's box names its icon: newer zenity, or a
// program that has no zenity version of its own.  A query asks it too, so
// that later calls run nothing but the box.
bool zenityFamilyShowsIcon();
void appendZenityBox(std::string& aCommand, ZenityFamily aTool, char const* aTitle,
                     char const* aMessage, char const* aDialogType, char const* aIconType);
void appendYadBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                  char const* aDialogType, char const* aIconType);
// aProgram: "gxmessage", "gmessage" or "xmessage".
void appendXMessageBox(std::string& aCommand, char const* aProgram, char const* aTitle,
                       char const* aMessage, char const* aDialogType, int aDefaultButton);

// Python tkinter (message_box_python.cpp).
void appendTkinter3Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton);
void appendTkinter2Box(std::string& aCommand, char const* aTitle, char const* aMessage,
                       char const* aDialogType, char const* aIconType, int aDefaultButton);

// gdialog, Xdialog and the curses programs (message_box_dialog_style.cpp).
void appendDialogStyleBox(std::string& aCommand, DialogStyle aTool, char const* aTitle,
                          char const* aMessage, char const* aDialogType, int aDefaultButton);

// Last resorts (message_box_fallbacks.cpp).  The basic-input window shows
// the missing-software warning once per process.
void appendBasicInputBox(std::string& aCommand, char const* aTitle, char const* aMessage,
                         char const* aDialogType);

// The calling process's own console (message_box_console.cpp): prints the
// box, reads one key at a time from standard input, returns 0, 1 or 2.
int consoleMessageBox(char const* aTitle, char const* aMessage, char const* aDialogType);
