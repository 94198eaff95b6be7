/*
 * Works out where dialogs can appear: on a graphic display, in the current terminal, or in a
 * terminal window opened by a command prefix. Programs are searched for once and the results kept
 * in static variables, where "*" or -1 means not known yet; a search that could not run leaves
 * that mark, so the next call tries again. The launcher depends on the curses programs, since they
 * decide whether plain sh will do. The graphic gate is worked out afresh on each call and may
 * itself ask for the launcher when the console is forced.
 */
#include "environment/environment.h"

#include "settings/settings.h"
#include "shell/presence.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Three states: "*" is unknown, "" is a settled none, anything else is the prefix. The longest
// prefix built below, the macOS xterm with bash, takes 76 characters; a longer one than 127 would
// be cut silently.
char gLauncher[128] = "*";
char gCursesDialog[128] = "*";
int gWhiptailPresent = -1;

// Versions after 3.6 cannot be kept in the foreground (--disable-factory is
// gone), so the window would close before the answer is written.  The
// version line is read as three numbers separated by blanks, commas, dots or
// dashes; a line without three fields, or "0.0.0", names no version.
bool gnomeTerminalAccepted() {
    char version[1024];
    // Copied because strtok_r writes NULs into the text it splits.
    std::snprintf(version, sizeof version, "%s", toolVersionText("gnome-terminal"));
    long fields[3];
    char* rest = nullptr;
    char* token = strtok_r(version, " ,.-", &rest);
    for (long& field : fields) {
        if (!token) return false;
        field = std::strtol(token, nullptr, 10);
        token = strtok_r(nullptr, " ,.-", &rest);
    }
    if (!fields[0] && !fields[1] && !fields[2]) return false;
    // "3.6.1" passes and "3.8.0" does not; "2.31.3" passes on its first number alone. "3.6" has
    // only two fields and was refused in the loop.
    return fields[0] < 3 || (fields[0] == 3 && fields[1] <= 6);
}

// Whether aTool is installed; a search that could not run makes the whole
// answer aUnsure, to be found again at the next call.
bool found(char const* aTool, bool& aUnsure) {
    // aUnsure is only ever raised here, never lowered, so one flag can collect several searches;
    // the caller starts it as false.
    int const present = detectPresence(aTool);
    if (present < 0) aUnsure = true;
    return present > 0;
}

// aUnsure: nothing is kept, and there is no launcher for now.
char const* storeLauncher(std::string const& aText, bool aUnsure = false) {
    std::snprintf(gLauncher, sizeof gLauncher, "%s", aUnsure ? "*" : aText.c_str());
    return *gLauncher && !aUnsure ? gLauncher : nullptr;
}

void findCursesDialog() {
    if (!tovrik_allowCursesDialogs) {
        // This is a settled answer: allowing curses dialogs later starts no new search, so the
        // setting must be in place before the first call.
        gCursesDialog[0] = '\0';
        return;
    }
    bool unsure = false;
    if (runningOnDarwin() && found("/opt/local/bin/dialog", unsure)) {
        std::strcpy(gCursesDialog, "/opt/local/bin/dialog");
        return;
    }
    if (!unsure && found("dialog", unsure)) {
        std::strcpy(gCursesDialog, "dialog");
        return;
    }
    std::strcpy(gCursesDialog, unsure ? "*" : "");
}

} // namespace

bool envSet(char const* aName) {
    return std::getenv(aName) != nullptr;
}

int runningOnDarwin() {
    static int cache = -1;
    if (cache < 0) {
        struct utsname name;
        // A failing uname counts as not macOS, and that answer is kept too.
        cache = uname(&name) == 0 && !std::strcmp(name.sysname, "Darwin");
    }
    return cache;
}

int isTerminalRunning() {
    static int cache = -1;
    if (cache < 0) {
        cache = isatty(1);
        if (tovrik_verbose) std::printf("isTerminalRunning %d\n", cache);
    }
    return cache;
}

bool consoleAtHand() {
    // The terminal is tested first, which spares the search for a launcher when there is one.
    return isTerminalRunning() || terminalLauncher();
}

int graphicMode() {
    // Forcing the console wins over every sign of a display, but only if a console can be had;
    // otherwise the display rules below still apply.
    if (tovrik_forceConsole && consoleAtHand()) return 0;
    if (tovrik_assumeGraphicDisplay) return 1;
    if (envSet("DISPLAY")) return 1;
    if (runningOnDarwin()) return !envSet("SSH_TTY");
    return 0;
}

// Chooses the shell first, then the first installed terminal program. Without bash, sh is accepted
// only if dialog or whiptail is there. cursesDialogCommand gives "" both for none and for unknown,
// so gCursesDialog is compared with "*" to keep an unknown from being stored as none.
char const* terminalLauncher() {
    if (std::strcmp(gLauncher, "*") != 0) return *gLauncher ? gLauncher : nullptr;

    bool unsure = false;
    char const* shell;
    if (found("bash", unsure))
        shell = "bash -c ";
    else if (unsure)
        return storeLauncher("", unsure);
    else if (*cursesDialogCommand())
        shell = "sh -c ";
    else if (!std::strcmp(gCursesDialog, "*"))
        return storeLauncher("", true);
    else if (!tovrik_allowCursesDialogs)
        return storeLauncher("");
    else if (whiptailPresent())
        shell = "sh -c ";
    else
        return storeLauncher("", gWhiptailPresent < 0);

    char const* xtermForm = " -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e ";
    if (runningOnDarwin()) {
        if (!found("/opt/X11/bin/xterm", unsure)) return storeLauncher("", unsure);
        return storeLauncher(std::string("/opt/X11/bin/xterm") + xtermForm + shell);
    }

    static char const* const candidates[][2] = {
        {"xterm", nullptr},         {"terminator", " -x "},    {"lxterminal", " -e "},
        {"konsole", " -e "},        {"kterm", " -e "},         {"tilix", " -e "},
        {"xfce4-terminal", " -x "}, {"mate-terminal", " -x "}, {"Eterm", " -e "},
        {"evilvte", " -e "},        {"pterm", " -e "},         {"gnome-terminal", nullptr},
    };
    for (auto const& candidate : candidates) {
        // Provisional: a nested call during the search gets this name instead of starting over.
        // Every return below stores the final value.
        storeLauncher(candidate[0]);
        if (!found(candidate[0], unsure)) {
            // Stops instead of trying the next one, so that a less preferred terminal is not kept
            // for good.
            if (unsure) return storeLauncher("", unsure);
            continue;
        }
        char const* option = candidate[1];
        if (!std::strcmp(candidate[0], "xterm")) option = xtermForm;
        if (!std::strcmp(candidate[0], "gnome-terminal")) {
            // Giving up here skips nothing, as this is the last candidate; one added after it
            // would never be tried.
            if (!gnomeTerminalAccepted()) return storeLauncher("");
            option = " --disable-factory -x ";
        }
        return storeLauncher(std::string(candidate[0]) + option + shell);
    }
    return storeLauncher("");
}

char const* cursesDialogCommand() {
    if (!std::strcmp(gCursesDialog, "*")) findCursesDialog();
    // Still unknown: no search could run, so none may be used for now.
    return std::strcmp(gCursesDialog, "*") != 0 ? gCursesDialog : "";
}

bool whiptailPresent() {
    // A search that fails leaves a negative value, so whiptail counts as absent for now and is
    // looked for again.
    if (gWhiptailPresent < 0) gWhiptailPresent = detectPresence("whiptail");
    return gWhiptailPresent > 0;
}

// Only the installation is cached, in the caller's variable. With aCache at 1 the answer still
// follows graphicMode, and may change between calls.
int graphicToolUsable(int& aCache, char const* aTool) {
    if (aCache < 0) aCache = detectPresence(aTool);
    return aCache > 0 ? graphicMode() : 0;
}
