// Shared pieces of the message box tests: fake dialog programs whose answer
// the test scripts, and one call of the box with its verbose output.
#pragma once

#include "fake_tools.h"
#include "settings/settings.h"
#include "tovrikon.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace mbtest {

using tovriktest::FakeTools;

// A fake tool: records its arguments, appends them to $FAKE_DIR/<name>.log
// (joined by blanks) and counts its runs in $FAKE_DIR/<name>.runs, prints $FAKE_DIR/<name>.out when
// it exists and exits with the number in $FAKE_DIR/<name>.status (0 without one).  "--version"
// prints $FAKE_DIR/<name>.version (or 3.44.0) and is logged too.
inline void addTool(FakeTools& aTools, std::string const& aName, std::string const& aExtra = "") {
    aTools.add(aName, "printf '%s\\n' \"$*\" >> \"$FAKE_DIR/" + aName +
                          ".log\"\n"
                          "echo >> \"$FAKE_DIR/" +
                          aName +
                          ".runs\"\n"
                          "if [ \"$1\" = --version ]; then\n"
                          "  cat \"$FAKE_DIR/" +
                          aName +
                          ".version\" 2>/dev/null || echo 3.44.0\n"
                          "  exit 0\n"
                          "fi\n" +
                          aExtra +
                          "\nrecord \"$@\"\n"
                          "[ -f \"$FAKE_DIR/" +
                          aName + ".out\" ] && cat \"$FAKE_DIR/" + aName +
                          ".out\"\n"
                          "exit $(cat \"$FAKE_DIR/" +
                          aName + ".status\" 2>/dev/null || echo 0)");
}

// What the fake aName prints and its exit status on its next runs.
inline void script(FakeTools& aTools, std::string const& aName, std::string const& aOut,
                   int aStatus = 0) {
    tovriktest::writeFile(aTools.path(aName + ".out"), aOut);
    tovriktest::writeFile(aTools.path(aName + ".status"), std::to_string(aStatus));
}

// Number of runs of the fake aName so far.
inline int runs(FakeTools const& aTools, std::string const& aName) {
    std::string log = tovriktest::readFile(aTools.path(aName + ".runs"));
    int lines = 0;
    for (char c : log)
        lines += c == '\n';
    return lines;
}

struct Box {
    char const* title;
    char const* message;
    char const* type;
    char const* icon;
    int defaultButton;
};

struct Outcome {
    int result;
    std::string command; // the last "lDialogString:" command, "" when none
    std::string printed; // everything the call printed
};

// One verbose call with standard output captured (so it is no terminal).
inline Outcome call(Box const& aBox) {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    int result =
        tovrik_messageBox(aBox.title, aBox.message, aBox.type, aBox.icon, aBox.defaultButton);
    std::string printed = capture.stop();
    return {result, tovriktest::dialogString(printed), printed};
}

} // namespace mbtest

namespace mbtest {

inline void setDisplay() {
    setenv("DISPLAY", ":99", 1);
}

// The machines the tests build: which fakes exist.  Each name lists its
// programs; the Python and Perl fakes answer their probes as told.
inline void kdialogTool(FakeTools& aTools, bool aOptions) {
    addTool(aTools, "kdialog",
            std::string("case \"$1\" in --attach|--passivepopup) echo ") +
                (aOptions ? "\"usage: kdialog\"" : "\"Unknown option\"") + "; exit 0;; esac");
}

inline void zenityTool(FakeTools& aTools, std::string const& aVersion) {
    addTool(aTools, "zenity");
    tovriktest::writeFile(aTools.path("zenity.version"), aVersion + "\n");
}

// A python3 whose tkinter and D-Bus probes print what the test wants (nothing
// means the module works); every other script prints $FAKE_DIR/python3.out.
inline void pythonTool(FakeTools& aTools, std::string const& aName, bool aTkinter, bool aDbus) {
    addTool(aTools, aName,
            "case \"$*\" in\n"
            "  *\"try:\"*\"import tkinter;\"*|*\"try:\"*\"import Tkinter;\"*) " +
                std::string(aTkinter ? "" : "echo 0;") +
                " exit 0;;\n"
                "  *\"try:\"*\"import dbus;\"*) " +
                (aDbus ? "" : "echo 0;") + " exit 0;;\nesac");
}

inline void perlTool(FakeTools& aTools, bool aDbus) {
    addTool(aTools, "perl",
            std::string("case \"$1\" in -MNet::DBus) ") + (aDbus ? "" : "echo 'no Net::DBus';") +
                " exit 0;; esac");
}

// osascript answers the version query with $FAKE_DIR/osver, any script with
// its scripted output.
inline void osascriptTool(FakeTools& aTools, std::string const& aVersion) {
    addTool(aTools, "osascript",
            "[ \"$2\" = 'set osver to system version of (system info)' ] && "
            "{ cat \"$FAKE_DIR/osver\"; exit 0; }");
    tovriktest::writeFile(aTools.path("osver"), aVersion + "\n");
}

// A terminal emulator that runs its -e command in the terminal it was
// started from, as a window of its own would.
inline void xtermTool(FakeTools& aTools) {
    aTools.add("xterm", "echo >> \"$FAKE_DIR/xterm.runs\"\n"
                        "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done; shift\n"
                        "record \"$@\"\n"
                        "if [ -f \"$FAKE_DIR/xterm.keys\" ]; then\n"
                        "  exec /usr/bin/timeout 20 \"$@\" < \"$FAKE_DIR/xterm.keys\" >> "
                        "\"$FAKE_DIR/xterm.screen\" "
                        "2>&1\n"
                        "fi\n"
                        "exec \"$@\" </dev/tty >/dev/tty 2>&1");
    aTools.link("bash", "/bin/bash");
}

} // namespace mbtest
