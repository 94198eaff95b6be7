// How a dialog names the program it runs, and the one place where a query is
// answered.
//
// The house, from the top floor down; a file includes only from its own
// floor's folder (without circles) and the floors below it:
//   jni/          the Java native methods; include/tovrikon.h only
//   api/          one file per public function: screen the texts, choose a
//                 route from the dialog's ordered list, answer a query, build
//                 the route's command, run it, read it, keep the result
//   routes/       what the dialogs share above the tools: routes and
//                 queries, screening, result slots, answer checks
//   tools/        one room per outside program: its probe, its command for
//                 every dialog, its answer convention
//   console/      the calling process's own console (beside tools/)
//   environment/  the session: macOS, terminal, display, terminal launcher
//   shell/        running commands, command text and quoting, scratch files
//   settings/     the named settings and texts
// Ownership: caller texts are only read during the call.  A text a dialog
// returns lives in that dialog's result slot (routes/result_slot.h), valid
// until the next call of the same dialog.  Command texts live for one call.
// Probes cache what they learn for the life of the process; a query asks
// every probe the chosen route's command would ask, so that every later call
// of that dialog runs its one command and nothing else.
#pragma once

#include "tools/common.h"
#include "tools/dialog_style.h"
#include "tools/zenity.h"

// The kind of program a route runs; the route's name tells which one.
enum class Backend {
    applescript,
    kdialog,
    zenity, // the family member in Route::zenity
    yad,
    xmessage,    // gxmessage, gmessage or xmessage, as the route's name says
    dialogStyle, // the program in Route::style
    python3,
    python2,
    terminalWindow,
    pythonDbus,
    perlDbus,
    notifySend,
    remoteNotifySend,
    console,
    inputBox,   // the dialog asks through the input box
    messageBox, // the dialog shows its texts in a message box
};

// Where the route's program reaches the user.
enum class Reach { desktop, terminal };

struct Route {
    Backend backend;
    char const* name; // what a query writes into tovrik_response
    Reach reach = Reach::desktop;
    ZenityFamily zenity = ZenityFamily::none;
    DialogStyle style = DialogStyle::gdialog;
};

// A route of the zenity family, named aName, or by the program's name.
Route zenityRoute(ZenityFamily aTool, char const* aName = nullptr);
// A route of a dialog-style program, named aName; the curses ones reach the
// user in a terminal.
Route styleRoute(DialogStyle aTool, char const* aName);

// The title that asks for a query.
bool isQuery(char const* aTitle);

// What a text dialog returns for a query of a desktop route: a marker that is
// never to be read as text.
char const* const kQueryMarker = reinterpret_cast<char const*>(1);

// A query's answer: asks the probes that aRoute's command for aDialog asks,
// writes the route's name into tovrik_response and tells whether the route
// reaches the user on the desktop (the dialog's query result is 1 or the
// marker then, else 0 or NULL).
bool answerQuery(Route const& aRoute, Dialog aDialog);
