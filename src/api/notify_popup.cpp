// The notification popup: screens the caller's texts, takes the first usable
// notifier of its list and runs that notifier's one command, or shows the
// texts in an "ok" message box when there is none.  Nothing is read back:
// the command ends as soon as the notification is handed over, and nobody
// is asked.
#include "environment/environment.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "shell/runner.h"
#include "tools/applescript.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <string>
#include <sys/wait.h>

namespace {

// The first usable route, in this order.  In a remote login only dunst is
// trusted to show a notification where the user sits.
Route chooseRoute() {
    bool const remote = envSet("SSH_TTY");
    if (remote && !dunstShowsNotifications()) return {Backend::messageBox, nullptr};
    if (remote) return {Backend::remoteNotifySend, "dunst"};
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (kdialogGrade() == KdialogGrade::full) return {Backend::kdialog, "kdialog"};
    if (yadUsable()) return {Backend::yad, "yad"};
    if (perlDbusUsable()) return {Backend::perlDbus, "perl-dbus"};
    if (pythonDbusUsable()) return {Backend::pythonDbus, "python-dbus"};
    if (notifySendUsable()) return {Backend::notifySend, "notifysend"};
    if (zenityVersionClass() >= ZenityClass::v3_18)
        return zenityRoute(ZenityFamily::zenity, "zenity");
    return {Backend::messageBox, nullptr};
}

// 1 once the notifier has run, 0 when it could not: the shell did not start,
// or it found no notifier program to run (exit status 126 or 127).  Whatever
// the notifier itself reports is not examined, and a caller that ignores
// SIGCHLD leaves no status to examine.
int runNotifier(std::string const& aCommand) {
    int const status = runDialogCommandToItsEnd(aCommand);
    if (status == kNotStarted) return 0;
    if (status == -1) return 1;
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) return 0;
    return 1;
}

int notifyPopup(char const* aTitle, char const* aMessage, char const* aIconType) {
    bool const query = isQuery(aTitle);
    aTitle = screened(aTitle, TextKind::title);
    aMessage = screened(aMessage, TextKind::message);
    aIconType = screened(aIconType, TextKind::iconName);

    Route const route = chooseRoute();
    // A message box answers a query itself.
    if (route.backend == Backend::messageBox)
        return tovrik_messageBox(aTitle, aMessage, "ok", aIconType, 0);
    if (query) return answerQuery(route, Dialog::notifyPopup) ? 1 : 0;

    std::string command;
    switch (route.backend) {
    case Backend::remoteNotifySend:
        appendRemoteNotifySend(command, aTitle, aMessage);
        break;
    case Backend::applescript:
        appendAppleScriptNote(command, aTitle, aMessage);
        break;
    case Backend::kdialog:
        appendKdialogNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::yad:
        appendYadNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::perlDbus:
        appendPerlDbusNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::pythonDbus:
        appendPythonDbusNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::notifySend:
        appendNotifySendNote(command, aTitle, aMessage, aIconType);
        break;
    case Backend::zenity:
        appendZenityNote(command, aTitle, aMessage, aIconType);
        break;
    default:
        return 0; // not on this dialog's list
    }
    return runNotifier(command);
}

} // namespace

extern "C" int tovrik_notifyPopup(char const* aTitle, char const* aMessage, char const* aIconType) {
    try {
        return notifyPopup(aTitle, aMessage, aIconType);
    } catch (...) {
        return 0;
    }
}
