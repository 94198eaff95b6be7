// The notification popup: screens the caller's texts, takes the first usable
// notifier of its list and runs that notifier's one command, or shows the
// texts in an "ok" message box when there is none.  Nothing is read back:
// the command ends as soon as the notification is handed over, and nobody
// is asked.
#include "environment/environment.h"
#include "routes/route.h"
#include "routes/screening.h"
#include "shell/cancel.h"
#include "shell/runner.h"
#include "tools/applescript.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/yad.h"
#include "tools/zenity.h"
#include "tovrikon.h"

#include <string>

namespace {

// kdialog's popup reaches the user through the notification service, or
// without one in the window that only the kdialog before KDE Frameworks 6
// draws: the newer one would wait without end, showing nothing, while the
// call reported the notification shown.  A bus that cannot be asked is
// taken to have its service, as a KDE session has.
bool kdialogNotifies() {
    return kdialogGrade() == KdialogGrade::full &&
           (notificationServiceRuns() || kdialogDrawsOwnPopup() || notificationServiceUnasked());
}

// The routes through the notification service, in this order; the message
// box when none is usable.
Route busRoute() {
    if (kdialogNotifies()) return {Backend::kdialog, "kdialog"};
    if (perlDbusUsable()) return {Backend::perlDbus, "perl-dbus"};
    if (pythonDbusUsable()) return {Backend::pythonDbus, "python-dbus"};
    if (notifySendUsable()) return {Backend::notifySend, "notifysend"};
    if (zenityVersionClass() >= ZenityClass::v3_18)
        return zenityRoute(ZenityFamily::zenity, "zenity");
    return {Backend::messageBox, nullptr};
}

// The first usable route, in this order.  In a remote login only dunst is
// trusted to show a notification where the user sits.  Where a notification
// service runs, the routes that reach it come before yad's tray icon, which
// many desktops have no tray to show (GNOME has none): the icon would show
// nothing while the call reports it shown.
Route chooseRoute() {
    bool const remote = envSet("SSH_TTY");
    if (remote && !dunstShowsNotifications()) return {Backend::messageBox, nullptr};
    if (remote) return {Backend::remoteNotifySend, "dunst"};
    if (osascriptUsable()) return {Backend::applescript, "applescript"};
    if (notificationServiceRuns()) {
        Route const bus = busRoute();
        if (bus.backend != Backend::messageBox) return bus;
    }
    if (kdialogNotifies()) return {Backend::kdialog, "kdialog"};
    if (yadUsable()) return {Backend::yad, "yad"};
    return busRoute();
}

// 1 once the notifier has been started, 0 when it could not be.  It runs
// detached: yad's icon and kdialog's own popup stay for their timeout and a
// notifier may take longer to start than the caller should wait (zenity and
// Perl need well over a tenth of a second), so the call returns at once and
// whatever the notifier reports is not examined.
int runNotifier(std::string const& aCommand) {
    return runDetached(aCommand) ? 1 : 0;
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
        CallScope const call;
        return notifyPopup(aTitle, aMessage, aIconType);
    } catch (...) {
        return 0;
    }
}
