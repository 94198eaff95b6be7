/*
 * Finds out which desktop notifier can work here and writes the shell command that makes it show a
 * note. The probes keep their answers in statics for the life of the process, with -1 for "not
 * known yet", so a test that could not run is put again on a later call. The graphic gate is not
 * part of the cached answers but is applied as they are handed out. The append functions only add
 * text to the caller's command and run nothing. The Python one reads gPythonName, so it needs a
 * successful pythonDbusUsable() first.
 */
#include "tools/notifiers.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "shell/markup.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "shell/text.h"
#include "tools/tkinter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Each test overwrites this, so after a failure it names the interpreter tried last, not one that
// works. It holds at most 15 characters and the terminating null.
char gPythonName[16];

namespace {

// Prints only when something fails, so silence is the sign of success. The newlines and tabs are
// real ones inside the shell's double quotes, because Python's try and except cannot be joined to
// other statements with semicolons.
char const kDbusScript[] =
    "-c \"try:\n\timport dbus;bus=dbus.SessionBus();"
    "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/Notifications');"
    "notify=dbus.Interface(notif,'org.freedesktop.Notifications');\nexcept:\n\tprint(0);\"";

// The test reaches the notification service on this session's bus: its
// answer holds for that bus only.
std::string sessionBus() {
    char const* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset and an empty address give the same key.
    return std::string("DBUS_SESSION_BUS_ADDRESS=") + (address ? address : "");
}

// 1 when the interpreter's D-Bus module reaches the service, 0 when not, -1
// when the test could not run.  Only a success is kept for later processes:
// a service that was not there yet may well come.
int dbusWorksWith(char const* aInterpreter) {
    std::snprintf(gPythonName, sizeof gPythonName, "%s", aInterpreter);
    return testModule(gPythonName, std::string(gPythonName) + " " + kDbusScript, Keep::silent,
                      sessionBus());
}

int lDunstifyPresent = -1;
int lDunstPresent = -1;

} // namespace

PerlGrade perlGrade() {
    static int cache = -1;
    // A negative result of either step leaves the cache below zero, and the next call starts again
    // with the search for perl.
    if (cache < 0) {
        cache = detectPresence("perl");
        if (cache > 0) {
            int const works = testModule("perl",
                                         "perl -MNet::DBus -e \"Net::DBus->session->get_service("
                                         "'org.freedesktop.Notifications')\" 2>&1",
                                         Keep::silent, sessionBus());
            // With perl installed, a failed module test gives 1 (noDbus) and a passed one 2
            // (dbus); a test that could not run gives -1, not noDbus.
            cache = works < 0 ? -1 : works ? 2 : 1;
            if (tovrik_verbose) std::printf("perl-dbus %d\n", cache);
        }
    }
    return graphicMode() && cache > 0 ? static_cast<PerlGrade>(cache) : PerlGrade::none;
}

bool perlDbusUsable() {
    return perlGrade() == PerlGrade::dbus;
}

int pythonDbusUsable() {
    static int lPythonDbusPresent = -1;
    if (lPythonDbusPresent < 0) {
        // A test that could not run leaves the answer unknown, and the
        // next interpreter is not tried in its place.
        int const python2 = python2Presence();
        // Python 2 absent (0) or without a working module (0) leads on to Python 3. With Python 2
        // failing and Python 3 passing, the result is 1 and gPythonName has been rewritten to
        // Python 3's name.
        lPythonDbusPresent = python2 > 0 ? dbusWorksWith(gPython2Name) : python2;
        if (lPythonDbusPresent == 0) {
            int const python3 = python3Presence();
            lPythonDbusPresent = python3 > 0 ? dbusWorksWith(gPython3Name) : python3;
        }
        if (tovrik_verbose) {
            std::printf("lPythonDbusPresent %d\n", lPythonDbusPresent);
            std::printf("gPythonName %s\n", gPythonName);
        }
    }
    // The cached success is not enough by itself: pythonGate() is called each time and supplies
    // the value returned.
    return lPythonDbusPresent > 0 ? pythonGate() : 0;
}

int notifySendUsable() {
    static int cache = -1;
    return graphicToolUsable(cache, "notify-send");
}

namespace {

// A session bus that a client would reach without starting one.
bool sessionBusKnown() {
    if (envSet("DBUS_SESSION_BUS_ADDRESS")) return true;
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    // Without the address variable, a socket named "bus" in the runtime directory counts as a
    // known bus; a plain file of that name does not.
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

// Whether the notification service runs, -1 until asked; and whether a bus
// was known that nothing here could ask.
int lNotificationService = -1;
bool lServiceUnasked = false;

void askNotificationService() {
    // Any settled answer, 0 included, ends the asking for this process. Finding no bus settles it
    // as 0 too, so a bus that appears later goes unnoticed.
    if (lNotificationService >= 0) return;
    int service = 0;
    bool unasked = false;
    if (sessionBusKnown()) {
        // A question that could not be put (no process, no descriptor) has
        // learned nothing: the next call asks again.
        int const dbusSend = detectPresence("dbus-send");
        // gdbus is looked for only when dbus-send is certainly absent. A failed search for
        // dbus-send (-1) skips it and returns below.
        int const gdbus = dbusSend == 0 ? detectPresence("gdbus") : 0;
        if (dbusSend < 0 || gdbus < 0) return;
        char line[1024];
        ProbeRun run = ProbeRun::silent;
        if (dbusSend == 1)
            run = runProbe("dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus "
                           "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "
                           "string:org.freedesktop.Notifications 2>/dev/null",
                           line, sizeof line);
        else if (gdbus == 1)
            run = runProbe("gdbus call --session --dest org.freedesktop.DBus --object-path "
                           "/org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner "
                           "org.freedesktop.Notifications 2>/dev/null",
                           line, sizeof line);
        else
            unasked = true;
        if (run == ProbeRun::notRun) return;
        // dbus-send answers "boolean true" and gdbus "(true,)", so one search fits both. The check
        // for printed output comes first, so the buffer is not read after a silent run, which
        // counts as no service.
        service = run == ProbeRun::printed && std::strstr(line, "true");
    }
    // Both values are stored together and only after the early returns, so lServiceUnasked always
    // belongs to a settled answer.
    lNotificationService = service;
    lServiceUnasked = unasked;
    if (tovrik_verbose) std::printf("lNotificationService %d\n", lNotificationService);
}

} // namespace

bool notificationServiceRuns() {
    askNotificationService();
    return lNotificationService == 1 && graphicMode();
}

bool notificationServiceUnasked() {
    if (!graphicMode()) return false;
    askNotificationService();
    return lServiceUnasked;
}

bool dunstShowsNotifications() {
    char line[1024];
    if (lDunstifyPresent < 0) {
        lDunstifyPresent = detectPresence("dunstify");
        if (lDunstifyPresent > 0) {
            ProbeRun const run = runProbe("dunstify -s", line, sizeof line);
            // The newline in the searched text makes the server's name end there, so a longer name
            // beginning with "dunst" does not match. A failed run stores -1 and this call goes on
            // to look for dunst itself.
            lDunstifyPresent = run == ProbeRun::notRun
                                   ? -1
                                   : run == ProbeRun::printed && std::strstr(line, "name:dunst\n");
            if (tovrik_verbose) std::printf("lDunstifyPresent %d\n", lDunstifyPresent);
        }
    }
    if (lDunstifyPresent == 1 && graphicMode()) return true;
    if (lDunstPresent < 0) {
        lDunstPresent = detectPresence("dunst");
        if (lDunstPresent > 0) {
            ProbeRun const run = runProbe("ps -e | grep dunst | grep -v grep", line, sizeof line);
            // Only whether a line is left counts, not what it says.
            lDunstPresent = run == ProbeRun::notRun ? -1 : run == ProbeRun::printed;
        }
        if (tovrik_verbose) std::printf("lDunstPresent %d\n", lDunstPresent);
    }
    return lDunstPresent == 1 && graphicMode();
}

void appendPythonDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType) {
    // The script stands in the shell's double quotes and each text in Python's single quotes, so
    // the texts must be escaped for both layers, hence Quoting::python.
    aCommand += gPythonName;
    aCommand += " -c \"import dbus;bus=dbus.SessionBus();";
    aCommand += "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/"
                "Notifications');";
    aCommand += "notify=dbus.Interface(notif,'org.freedesktop.Notifications');";
    aCommand += "notify.Notify('',0,'";
    appendText(aCommand, aIconType, Quoting::python);
    aCommand += "','";
    appendText(aCommand, aTitle, Quoting::python);
    aCommand += "','";
    appendText(aCommand, aMessage, Quoting::python);
    // The last argument of Notify is the display time in milliseconds, here 5 seconds.
    aCommand += "','','',5000)\"";
}

void appendPerlDbusNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                        char const* aIconType) {
    // Each Perl "$" is written with a backslash, as the shell would otherwise expand it as its own
    // variable inside the double quotes.
    aCommand += "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my "
                "\\$notificationsService = "
                "\\$sessionBus->get_service('org.freedesktop.Notifications');my "
                "\\$notificationsObject = "
                "\\$notificationsService->get_object('/org/freedesktop/"
                "Notifications','org.freedesktop.Notifications');";
    aCommand += "my \\$notificationId;\\$notificationId = \\$notificationsObject->Notify(shift, "
                "0, '";
    appendText(aCommand, aIconType, Quoting::perl);
    aCommand += "', '";
    appendText(aCommand, aTitle, Quoting::perl);
    aCommand += "', '";
    appendText(aCommand, aMessage, Quoting::perl);
    // A display time of -1 leaves the duration to the notification service.
    aCommand += "', [], {}, -1);\" ";
}

void appendNotifySendNote(std::string& aCommand, char const* aTitle, char const* aMessage,
                          char const* aIconType) {
    aCommand += "notify-send";
    if (!isEmpty(aIconType)) {
        aCommand += " -i '";
        appendText(aCommand, aIconType, Quoting::singleQuoted);
        aCommand += "'";
    }
    // A summary that begins with "-" would be read as an option.
    if (optionLike(isEmpty(aTitle) ? aMessage : aTitle)) aCommand += " --";
    aCommand += " \"";
    appendWrapped(aCommand, "", aTitle, " | ");
    if (!isEmpty(aMessage)) {
        // One summary line: each replacement works on the result of the one
        // before.
        std::string tabbed;
        // Newline with tab must go first. "a\n\tb\nc" becomes "a |  b\nc", then "a |  b | c".
        // Replacing single newlines first would leave the tab to be widened separately, giving
        // three blanks after the bar instead of two.
        appendSubstituted(tabbed, aMessage, "\n\t", " |  ");
        std::string joined;
        appendSubstituted(joined, tabbed.c_str(), "\n", " | ");
        std::string line;
        appendSubstituted(line, joined.c_str(), "\t", "  ");
        appendText(aCommand, line.c_str());
    }
    aCommand += "\"";
}

void appendRemoteNotifySend(std::string& aCommand, char const* aTitle, char const* aMessage) {
    aCommand += "notify-send";
    // A text that begins with "-" would be read as an option.
    if (optionLike(aTitle) || optionLike(aMessage)) aCommand += " --";
    aCommand += " \"";
    // The suffix closes the summary's quotes and opens the body's: "Build" and "done" become two
    // arguments. Without a title the message itself is the summary.
    appendWrapped(aCommand, "", aTitle, "\" \"");
    // notify-send undoes C escapes in the body, not in the summary.
    if (isEmpty(aTitle))
        appendText(aCommand, aMessage);
    else
        appendUnescapedText(aCommand, aMessage, false);
    aCommand += "\"";
}
