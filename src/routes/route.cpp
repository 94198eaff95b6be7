/*
 * Fills in routes for the zenity family and the dialog-style programs, recognises a query by its
 * title and answers it. Answering asks the probes of the route's backend, then writes the route's
 * name and reports its reach. A route holds only a pointer to its name, so the name must outlive
 * it.
 */
#include "routes/route.h"

#include "settings/settings.h"
#include "shell/command_text.h"
#include "tools/applescript.h"
#include "tools/kdialog.h"
#include "tools/tkinter.h"

Route zenityRoute(ZenityFamily aTool, char const* aName) {
    return {Backend::zenity, aName ? aName : zenityFamilyName(aTool), Reach::desktop, aTool};
}

Route styleRoute(DialogStyle aTool, char const* aName) {
    bool const curses = aTool == DialogStyle::cursesDialog || aTool == DialogStyle::whiptail;
    return {Backend::dialogStyle, aName, curses ? Reach::terminal : Reach::desktop,
            ZenityFamily::none, aTool};
}

bool isQuery(char const* aTitle) {
    return isText(aTitle, "tovrik_query");
}

bool answerQuery(Route const& aRoute, Dialog aDialog) {
    // There is no default label, so a compiler that checks enum switches can point out a backend
    // missing here.
    switch (aRoute.backend) {
    case Backend::applescript:
        askAppleScriptProbes(aDialog);
        break;
    case Backend::kdialog:
        askKdialogProbes(aDialog);
        break;
    case Backend::zenity:
        askZenityProbes(aDialog);
        break;
    case Backend::dialogStyle:
        askDialogStyleProbes(aRoute.style, aDialog);
        break;
    case Backend::python2:
        askTkinterProbes(aDialog);
        break;
    // Their commands ask nothing that choosing them has not asked.
    case Backend::yad:
    case Backend::xmessage:
    case Backend::python3:
    case Backend::terminalWindow:
    case Backend::pythonDbus:
    case Backend::perlDbus:
    case Backend::notifySend:
    case Backend::remoteNotifySend:
    case Backend::console:
    case Backend::inputBox:
    case Backend::messageBox:
        break;
    }
    setResponse(aRoute.name);
    // Reach alone decides this: a whiptail route from styleRoute gives false even though its name
    // has been written.
    return aRoute.reach == Reach::desktop;
}
