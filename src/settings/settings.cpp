/*
 * Holds the single definitions of the settings and texts that other code reaches through extern
 * declarations. The integers are plain variables without a lock; of the variables here, only the
 * response text has a function that writes it.
 */
#include "settings/settings.h"

#include <cstdio>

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
int tovrik_probeCache = 1;

char const gWarningTitle[] = "missing software! (we will try basic console input)";
int gWarningShown = 0;

// Cuts a name longer than 1023 bytes so that the NUL still fits. aName must not be NULL or point
// into tovrik_response, since snprintf may not copy between overlapping buffers.
void setResponse(char const* aName) {
    std::snprintf(tovrik_response, sizeof tovrik_response, "%s", aName);
}
