/*
 * Holds the library's settings and fixed texts as globals and lets a caller reach them by name.
 * Names are compared whole and case-sensitive, and the getters and the setter work on the
 * variables themselves, so a value set by name is what other code reads next. Three texts can be
 * read by name; five integers can be read and set.
 */
#include "boundary/settings.h"

#include "tovrikon.h"

#include <cstdio>
#include <cstring>

// The build writes the version once, from the project version.
char const tovrik_version[] = TOVRIK_VERSION;

char const tovrik_needs[] = " ___________\n"
                            "/           \\ \n"
                            "|  tovrikon |\n"
                            "|           |\n"
                            "\\_____  ____/\n"
                            "      \\|\n"
                            "tovrikon on UNIX needs:\n"
                            "   applescript or kdialog or yad or Xdialog\n"
                            "or zenity (or matedialog or shellementary or qarma)\n"
                            "or python (2 or 3) + tkinter + python-dbus (optional)\n"
                            "or dialog (opens console if needed) ** Disabled by default **\n"
                            "or xterm + bash (opens console for basic input)\n"
                            "or existing console for basic input.";

char tovrik_response[1024];

int tovrik_verbose = 0;
int tovrik_silent = 1;
int tovrik_allowCursesDialogs = 0;
int tovrik_forceConsole = 0;
int tovrik_assumeGraphicDisplay = 0;

char const gWarningTitle[] = "missing software! (we will try basic console input)";
// Set to 1 by printMissingSoftwareBanner; consoleMessageBox prints the banner only while this is
// 0.
int gWarningShown = 0;

void setResponse(char const* aName) {
    // Cut to 1023 characters plus the closing zero. The "%s" keeps percent signs in aName literal;
    // aName must not point into tovrik_response itself.
    std::snprintf(tovrik_response, sizeof tovrik_response, "%s", aName);
}

namespace {

// The integer settings in the order in which names are compared.
int* intSetting(char const* aName) {
    if (!aName || !*aName) return nullptr;
    if (!std::strcmp(aName, "tovrik_verbose")) return &tovrik_verbose;
    if (!std::strcmp(aName, "tovrik_silent")) return &tovrik_silent;
    if (!std::strcmp(aName, "tovrik_allowCursesDialogs")) return &tovrik_allowCursesDialogs;
    if (!std::strcmp(aName, "tovrik_forceConsole")) return &tovrik_forceConsole;
    if (!std::strcmp(aName, "tovrik_assumeGraphicDisplay")) return &tovrik_assumeGraphicDisplay;
    return nullptr;
}

} // namespace

extern "C" char const* tovrik_getGlobalChar(char const* aName) {
    if (!aName || !*aName) return nullptr;
    if (!std::strcmp(aName, "tovrik_version")) return tovrik_version;
    if (!std::strcmp(aName, "tovrik_needs")) return tovrik_needs;
    // This is the live buffer, so the next setResponse changes the text behind a pointer returned
    // earlier.
    if (!std::strcmp(aName, "tovrik_response")) return tovrik_response;
    return nullptr;
}

extern "C" int tovrik_getGlobalInt(char const* aName) {
    int* setting = intSetting(aName);
    // An unknown name gives -1, the same as a setting that holds -1.
    return setting ? *setting : -1;
}

extern "C" int tovrik_setGlobalInt(char const* aName, int aValue) {
    int* setting = intSetting(aName);
    if (!setting) return -1;
    *setting = aValue;
    return aValue;
}
