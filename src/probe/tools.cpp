/*
 * Decides which outside dialog programs can be used, by running shell commands through the runner
 * and weighing what they print against the state of the session. A cache holds -1 until its first
 * probe and the finding afterwards, so later calls start no commands; the display and SSH tests
 * outside the cached part are repeated. The presence of zenity and of the Python interpreters is
 * kept at file scope because several probes build on it. The Python probes also fill the global
 * interpreter names, which stay empty until then.
 */
#include "probe/tools.h"

#include "boundary/settings.h"
#include "probe/runner.h"
#include "probe/session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

char gPython2Name[16];
char gPython3Name[16];
char gPythonName[16];

namespace {

int gZenityPresent = -1;
int gOsascriptPresent = -1;
int lPython2Present = -1;
int lPython3Present = -1;

bool zenityPresent() {
    if (gZenityPresent < 0) gZenityPresent = detectPresence("zenity");
    return gZenityPresent != 0;
}

// aCache is the caller's own static, passed by reference so that the finding outlives the call. An
// absent tool gives 0 without asking for the display; a present one gives whatever graphicMode()
// says now.
int plainProbe(int& aCache, char const* aTool) {
    if (aCache < 0) aCache = detectPresence(aTool);
    return aCache ? graphicMode() : 0;
}

// Python dialogs need a display, and on macOS also a session without SSH_TTY. On other systems
// SSH_TTY does not matter, so a display reached over SSH still counts.
int pythonGate() {
    if (!graphicMode()) return 0;
    return runningOnDarwin() && envSet("SSH_TTY") ? 0 : 1;
}

bool interpreterPresent(int& aCache, char* aName, char const* aTool, char const* aCacheLabel,
                        char const* aNameLabel) {
    if (aCache < 0) {
        // The limit of 16 is the size of the global name buffers, since aName arrives as a bare
        // pointer. The name is written even when the interpreter turns out to be absent, so it
        // proves nothing by itself.
        std::snprintf(aName, 16, "%s", aTool);
        aCache = detectPresence(aName);
        if (tovrik_verbose) {
            std::printf("%s %d\n", aCacheLabel, aCache);
            std::printf("%s %s\n", aNameLabel, aName);
        }
    }
    return aCache != 0;
}

bool python2Present() {
    return interpreterPresent(lPython2Present, gPython2Name, "python2", "lPython2Present",
                              "gPython2Name");
}
bool python3Present() {
    return interpreterPresent(lPython3Present, gPython3Name, "python3", "lPython3Present",
                              "gPython3Name");
}

// The Perl and Python tests print nothing when they work.
bool printsNothing(std::string const& aCommand) {
    // A command that cannot be started also counts as printing nothing, and a shell's "not found"
    // goes to standard error, which is not read. Callers must therefore establish that the
    // interpreter exists first.
    char line[1024];
    return !readFirstLine(aCommand.c_str(), line, sizeof line);
}

// Unlike printsNothing, silence is a failure here: the command must print a line, and that first
// line must lack aWord.
bool answersWithout(char const* aCommand, char const* aWord) {
    char line[1024];
    return readFirstLine(aCommand, line, sizeof line) && !std::strstr(line, aWord);
}

char const kDbusScript[] =
    "-c \"try:\n\timport dbus;bus=dbus.SessionBus();"
    "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/Notifications');"
    "notify=dbus.Interface(notif,'org.freedesktop.Notifications');\nexcept:\n\tprint(0);\"";

bool dbusWorksWith(char const* aInterpreter) {
    // The name is stored before the test, so after a failure gPythonName still holds the last
    // interpreter tried. It is meaningful only once pythonDbusUsable has found a working one.
    std::snprintf(gPythonName, sizeof gPythonName, "%s", aInterpreter);
    return printsNothing(std::string(gPythonName) + " " + kDbusScript);
}

} // namespace

int gxmessageUsable() {
    static int cache = -1;
    return plainProbe(cache, "gxmessage");
}
int gmessageUsable() {
    static int cache = -1;
    return plainProbe(cache, "gmessage");
}
int notifySendUsable() {
    static int cache = -1;
    return plainProbe(cache, "notify-send");
}
int xdialogUsable() {
    static int cache = -1;
    return plainProbe(cache, "Xdialog");
}
int gdialogUsable() {
    static int cache = -1;
    return plainProbe(cache, "gdialog");
}
int qarmaUsable() {
    static int cache = -1;
    return plainProbe(cache, "qarma");
}
int matedialogUsable() {
    static int cache = -1;
    return plainProbe(cache, "matedialog");
}
int xpropUsable() {
    static int cache = -1;
    return plainProbe(cache, "xprop");
}
int yadUsable() {
    static int cache = -1;
    return plainProbe(cache, "yad");
}

int zenityUsable() {
    return zenityPresent() ? graphicMode() : 0;
}

int shellementaryUsable() {
    static int cache = -1;
    cache = 0;
    return cache;
}

int osascriptPresent() {
    if (gOsascriptPresent < 0) {
        if (envSet("SSH_TTY")) gWarningShown = 1;
        gOsascriptPresent = detectPresence("osascript");
    }
    return gOsascriptPresent;
}

int osascriptUsable() {
    if (!osascriptPresent()) return 0;
    if (tovrik_forceConsole && consoleAtHand()) return 0;
    if (tovrik_assumeGraphicDisplay || envSet("DISPLAY") || runningOnDarwin())
        return envSet("SSH_TTY") ? 0 : 1;
    return 0;
}

// Gives 1 when perl is installed but the D-Bus test printed something, so callers must compare
// with 2 rather than test for non-zero. The command redirects standard error because perl reports
// a missing module or service there.
int perlDbusUsable() {
    static int cache = -1;
    if (cache < 0) {
        cache = detectPresence("perl");
        if (cache) {
            if (printsNothing("perl -MNet::DBus -e \"Net::DBus->session->get_service("
                              "'org.freedesktop.Notifications')\" 2>&1"))
                cache = 2;
            if (tovrik_verbose) std::printf("perl-dbus %d\n", cache);
        }
    }
    return graphicMode() ? cache : 0;
}

int pythonDbusUsable() {
    static int lPythonDbusPresent = -1;
    if (lPythonDbusPresent < 0) {
        lPythonDbusPresent = 0;
        // Python 2 is tried first; Python 3 gets its turn when Python 2 is absent or fails the
        // D-Bus test, and then replaces it in gPythonName.
        if (python2Present() && dbusWorksWith(gPython2Name))
            lPythonDbusPresent = 1;
        else if (python3Present() && dbusWorksWith(gPython3Name))
            lPythonDbusPresent = 1;
        if (tovrik_verbose) {
            std::printf("lPythonDbusPresent %d\n", lPythonDbusPresent);
            std::printf("gPythonName %s\n", gPythonName);
        }
    }
    return lPythonDbusPresent ? pythonGate() : 0;
}

int tkinter3Usable() {
    static int lTkinter3Present = -1;
    if (lTkinter3Present < 0) {
        lTkinter3Present = 0;
        if (python3Present())
            lTkinter3Present =
                printsNothing(std::string(gPython3Name) +
                              " -S -c \"try:\n\timport tkinter;\nexcept:\n\tprint(0);\"");
        if (tovrik_verbose) std::printf("lTkinter3Present %d\n", lTkinter3Present);
    }
    return lTkinter3Present ? pythonGate() : 0;
}

int tkinter2Usable() {
    static int lTkinter2Present = -1;
    if (lTkinter2Present < 0) {
        lTkinter2Present = 0;
        // The module is named Tkinter in Python 2, and "print 0" is valid syntax only there, so
        // this text cannot be shared with the Python 3 probe.
        if (python2Present())
            lTkinter2Present =
                printsNothing(std::string(gPython2Name) +
                              " -S -c \"try:\n\timport Tkinter;\nexcept:\n\tprint 0;\"");
        if (tovrik_verbose)
            std::printf("lTkinter2Present %d graphicMode %d \n", lTkinter2Present, graphicMode());
    }
    return lTkinter2Present ? pythonGate() : 0;
}

int zenityVersionClass() {
    static int cache = -1;
    if (cache < 0) {
        cache = 0;
        char line[1024];
        if (zenityPresent() && graphicMode() &&
            readFirstLine("zenity --version", line, sizeof line)) {
            long major = std::strtol(line, nullptr, 10);
            // The minor number is read at the third character, after the
            // line was cut at its first "."; a line shorter than two
            // characters has nothing there but what lies past its end.
            auto minorNumber = [&line] {
                // The length must be taken before strtok_r puts a NUL over the first ".". For
                // "3.44.0" the line becomes "3", while line + 2 still points at "44.0" and gives
                // 44.
                bool longEnough = std::strlen(line) >= 2;
                char* rest = nullptr;
                strtok_r(line, ".", &rest);
                return longEnough ? std::strtol(line + 2, nullptr, 10) : 0L;
            };
            // Examples: 3.44 gives 5, 3.10 gives 4, 3.8 gives 3, 2.32 gives 2, and 2.31 stays at
            // 0.
            if (major > 2) {
                cache = 3;
                long minor = minorNumber();
                if (minor > 17)
                    cache = 5;
                else if (minor > 9)
                    cache = 4;
            } else if (major == 2 && minorNumber() > 31) {
                cache = 2;
            }
            if (tovrik_verbose) std::printf("zenity type %d\n", cache);
        }
    }
    return graphicMode() ? cache : 0;
}

int kdialogUsable() {
    static int cache = -1;
    if (cache < 0) {
        if (zenityPresent() && graphicMode()) {
            char const* desktop = std::getenv("XDG_SESSION_DESKTOP");
            // Where zenity is usable, kdialog is considered only on a KDE or lxqt desktop; an
            // unset variable counts as another desktop and must be caught before strcmp.
            if (!desktop ||
                (std::strcmp(desktop, "KDE") != 0 && std::strcmp(desktop, "lxqt") != 0)) {
                cache = 0;
                return 0;
            }
        }
        cache = detectPresence("kdialog");
        // Under SSH_TTY the option tests are skipped, and an installed kdialog stays at 1.
        if (cache && !envSet("SSH_TTY")) {
            if (answersWithout("kdialog --attach 2>&1", "Unknown")) {
                cache = 2;
                if (tovrik_verbose) std::printf("kdialog-attach %d\n", cache);
            }
            // Level 2 needs both options, so it drops back to 1 until the second test passes:
            // --attach accepted but --passivepopup unknown ends at 1.
            if (cache == 2) {
                cache = 1;
                if (answersWithout("kdialog --passivepopup 2>&1", "Unknown")) {
                    cache = 2;
                    if (tovrik_verbose) std::printf("kdialog-popup %d\n", cache);
                }
            }
        }
    }
    return graphicMode() ? cache : 0;
}

int macosAfter10_8() {
    static int cache = -1;
    if (cache < 0) {
        cache = 0;
        char line[1024];
        int number = 0;
        // The result can be ignored because a failed read leaves line empty; sscanf then matches
        // no numbers and the answer stays 0.
        readFirstLine("osascript -e 'set osver to system version of (system info)'", line,
                      sizeof line);
        int major, minor;
        if (std::sscanf(line, "%d.%d", &major, &minor) == 2) {
            // 10.8 becomes 1008 and does not pass, 10.9 becomes 1009 and does, as does 11.2 with
            // 1102.
            number = major * 100 + minor;
            if (number > 1008) cache = 1;
        }
        if (tovrik_verbose) std::printf("Osx10 = %d, %d = %s\n", cache, number, line);
    }
    return cache;
}
