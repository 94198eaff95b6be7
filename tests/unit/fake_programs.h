// Fake outside programs for every dialog's tests, in one place.
//
// The fakes come in three kinds, by how a test scripts their answer; pick
// the kind the dialog's tests already use for that program:
//
// - Scripted fakes (addTool and the machine builders beside it): each run
//   appends its arguments to $FAKE_DIR/<name>.log and a line to
//   $FAKE_DIR/<name>.runs, prints $FAKE_DIR/<name>.out and exits with the
//   number in $FAKE_DIR/<name>.status (script() writes both).  The message
//   box, the notification popup and the beep are tested with these, since
//   their answer is an exit status or a digit the command prints.
// - Typed fakes (answering, versioned, install(InputRoute)): each run
//   appends its name to $FAKE_DIR/calls and prints the text of
//   $FAKE_DIR/typed and a newline where the real tool prints what the user
//   typed; type() writes it.  The input box and the color chooser use them.
// - Byte fakes (answeringBytes, versionedBytes, install(FileRoute)): the same
//   log, but they print $FAKE_DIR/answer exactly, without a newline of their
//   own, as a chooser prints a path; answer() writes it.  Their --version
//   query is not logged, so $FAKE_DIR/calls holds the dialogs only.  The
//   file dialogs use them.
//
// Two terminal emulators differ the same way: xtermTool runs its -e command
// on the terminal the test started from (or on $FAKE_DIR/xterm.keys), while
// addFakeXterm gives the command a new pseudo-terminal of its own, typed
// from $FAKE_DIR/keys, as the input box's window rows need.
//
// The tkinter stand-ins work for the real python3: addFakeTkinter answers
// askstring, addFakeFiledialog and addFakeColorchooser the choosers, and
// addRecordingModule writes a module that keeps the exact keyword arguments.
#pragma once

#include "fake_tools.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "tools/dialog_style.h"
#include "tovrikon.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fakes {

using tovriktest::FakeTools;

// A macOS session (the test runs with uname() reporting Darwin): the fakes on
// PATH, no terminal on standard output.
class DarwinSession : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        tovriktest::pinNoTerminal();
        ASSERT_EQ(runningOnDarwin(), 1);
    }
    FakeTools tools;
};

// The attach option as the commands of kdialog and qarma must hold it, and
// zenity's form, which waits a moment first.
inline std::string const kAttach =
    " $(w=$(xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
    "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
inline std::string const kZenityAttach =
    " $(w=$(sleep .01;xprop -root 32x '\t$0' _NET_ACTIVE_WINDOW | cut -f 2);"
    "case \"$w\" in 0x|0x0) ;; 0x*) printf %s --attach=\"$w\";; esac)";
using tovriktest::StdoutCapture;

// What a dialog returns in place of a text: a query's marker.
inline char const* const kMarker = reinterpret_cast<char const*>(1);

inline std::string show(char const* aResult) {
    if (!aResult) return "<NULL>";
    if (aResult == kMarker) return "<marker>";
    return aResult;
}

inline void setDisplay() {
    setenv("DISPLAY", ":99", 1);
}

// ---------------------------------------------------------------------------
// Scripted fakes.

// A fake tool: records its arguments, appends them to $FAKE_DIR/<name>.log
// (joined by blanks) and counts its runs in $FAKE_DIR/<name>.runs, prints
// $FAKE_DIR/<name>.out when it exists and exits with the number in
// $FAKE_DIR/<name>.status (0 without one).  "--version" prints
// $FAKE_DIR/<name>.version (or 3.44.0) and is logged too.  aExtra runs before
// the answer, after the version query.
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

// A kdialog that knows --attach and --passivepopup (aOptions) or neither.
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
// started from, as a window of its own would; with $FAKE_DIR/xterm.keys, on
// those keys, its screen going to $FAKE_DIR/xterm.screen.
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

// A machine of scripted fakes from words: program names, and these special
// ones: "kdialog" (knows --attach and --passivepopup), "kdialog-old" (knows
// neither), "kdialog6" (knows both, of KDE Frameworks 6: no popup window of
// its own), "perl" (with Net::DBus), "perl-nodbus", "python3-dbus" (a
// python3 whose D-Bus module works), "zenity3.44.0" and the like, "dunstify"
// (reports dunst as the running daemon), "dunstify-other" (reports another
// daemon), "ps-dunst" (ps lists a running dunst), "display" (DISPLAY set) and
// "ssh" (SSH_TTY set) and "kde" (a KDE session, where kdialog is used beside
// zenity), "service" (a session bus whose notification service runs, as
// dbus-send reports it), "noservice" (the bus, no service) and
// "service-nobus" (a dbus-send that would report one, and no session bus
// known), "bus" (a session bus known, and nothing to ask it with).  Without "ps-dunst", ps lists
// nothing.
inline void buildMachine(FakeTools& aTools, std::string const& aMachine) {
    std::istringstream words(aMachine);
    bool display = false, ssh = false, kde = false;
    for (std::string word; words >> word;) {
        if (word == "display")
            display = true;
        else if (word == "ssh")
            ssh = true;
        else if (word == "kde")
            kde = true;
        else if (word == "kdialog" || word == "kdialog-old")
            kdialogTool(aTools, word == "kdialog");
        else if (word == "kdialog6") {
            kdialogTool(aTools, true);
            tovriktest::writeFile(aTools.path("kdialog.version"), "kdialog 25.04.0\n");
        } else if (word == "perl" || word == "perl-nodbus")
            perlTool(aTools, word == "perl");
        else if (word == "python3-dbus")
            pythonTool(aTools, "python3", false, true);
        else if (word.rfind("zenity", 0) == 0)
            zenityTool(aTools, word.substr(6));
        else if (word == "dunstify" || word == "dunstify-other")
            addTool(aTools, "dunstify",
                    std::string("[ \"$1\" = -s ] && { printf 'name:") +
                        (word == "dunstify" ? "dunst" : "xfce4-notifyd") +
                        "\\nvendor:x\\n'; exit 0; }");
        else if (word == "ps-dunst")
            addTool(aTools, "ps", "echo ' 4242 ?        00:00:00 dunst'");
        else if (word == "service" || word == "noservice" || word == "service-nobus")
            addTool(aTools, "dbus-send",
                    std::string("case \"$*\" in *NameHasOwner*org.freedesktop.Notifications*) "
                                "echo '   boolean ") +
                        (word == "noservice" ? "false" : "true") + "'; esac");
        else
            addTool(aTools, word);
    }
    if (aMachine.find("ps-dunst") == std::string::npos) addTool(aTools, "ps", "true");
    aTools.activate();
    if (display) setDisplay();
    if (ssh) setenv("SSH_TTY", "/dev/pts/9", 1);
    if (kde) setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    // Whether a session bus is known, where the machine says anything of its
    // notification service.
    if (aMachine.find(" bus ") != std::string::npos)
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    if (aMachine.find("service") != std::string::npos) {
        unsetenv("XDG_RUNTIME_DIR");
        if (aMachine.find("service-nobus") == std::string::npos)
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

// pactl answers load-module with a module number, and sends SIGINT to the
// process named in $FAKE_DIR/interrupt (the test) while the tone plays.
inline void pactlTool(FakeTools& aTools) {
    addTool(aTools, "pactl",
            "if [ \"$1\" = load-module ]; then\n"
            "  [ -f \"$FAKE_DIR/interrupt\" ] && kill -INT $(cat \"$FAKE_DIR/interrupt\")\n"
            "  echo 17\n"
            "fi");
}

// A pactl without a sound server, as the real one answers then.
inline void serverlessPactlTool(FakeTools& aTools) {
    addTool(aTools, "pactl",
            "echo 'Connection failure: Connection refused' >&2\n"
            "echo 'pa_context_connect() failed: Connection refused' >&2\n"
            "exit 1");
}

// A speaker-test that plays until it is killed (the beep's command kills it
// after half a second).
inline void speakerTestTool(FakeTools& aTools) {
    addTool(aTools, "speaker-test", "record \"$@\"\nexec sleep 5");
}

// A machine of sound programs: scripted fakes, pactl and speaker-test as
// above, "pactl-noserver" the pactl without a server, "speaker-test-nodevice"
// one without a sound device, and NAME-fails a NAME that cannot play.
inline void soundMachine(FakeTools& aTools, std::string const& aPrograms) {
    std::istringstream words(aPrograms);
    for (std::string word; words >> word;)
        if (word == "pactl")
            pactlTool(aTools);
        else if (word == "pactl-noserver")
            serverlessPactlTool(aTools);
        else if (word == "speaker-test")
            speakerTestTool(aTools);
        else if (word == "speaker-test-nodevice")
            addTool(aTools, "speaker-test",
                    "echo 'Playback open error: -2,No such file or directory' >&2; exit 1");
        else if (word.size() > 6 && word.compare(word.size() - 6, 6, "-fails") == 0)
            addTool(aTools, word.substr(0, word.size() - 6), "echo 'cannot play' >&2; exit 1");
        else
            addTool(aTools, word);
    aTools.activate();
}

// One verbose call of a message box, popup or beep, standard output captured
// (so it is no terminal).
struct Outcome {
    int result;
    std::string command; // the last "lDialogString:" command, "" when none
    std::string printed; // everything the call printed
};

struct Box {
    char const* title;
    char const* message;
    char const* type;
    char const* icon;
    int defaultButton;
};

inline Outcome call(Box const& aBox) {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    int result =
        tovrik_messageBox(aBox.title, aBox.message, aBox.type, aBox.icon, aBox.defaultButton);
    std::string printed = capture.stop();
    return {result, tovriktest::dialogString(printed), printed};
}

// The box's result and its command, from a child whose standard output is a
// file: aInTerminal decides what the library takes it for.
inline std::string boxInChild(Box const& aBox, bool aInTerminal) {
    if (aInTerminal) isTerminalRunning();
    tovriktest::StdoutCapture capture;
    capture.start();
    tovrik_verbose = 1;
    int result =
        tovrik_messageBox(aBox.title, aBox.message, aBox.type, aBox.icon, aBox.defaultButton);
    return std::to_string(result) + "|" + tovriktest::dialogString(capture.stop());
}

struct Note {
    char const* title;
    char const* message;
    char const* icon;
};

// A notifier runs detached from the call, and its shell leaves it to be
// collected by whoever adopts orphans.  With this process as that adopter,
// the test can wait until every notifier it started has ended (and so has
// recorded what it got), however long that takes.  qemu-user has no such
// adopter (the request fails there): then the test waits until no process
// started with this test's fakes in its environment is left.
inline bool& adoptingDetached() {
    static bool adopting = false;
    return adopting;
}
inline void adoptDetached() {
    adoptingDetached() = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}
inline bool fakeProcessRuns() {
    char const* dir = std::getenv("FAKE_DIR");
    if (!dir) return false;
    std::string const mark = std::string("FAKE_DIR=") + dir;
    std::error_code ignored;
    for (auto const& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        std::string const name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos ||
            std::stol(name) == getpid())
            continue;
        std::string const environment = tovriktest::readFile(entry.path().string() + "/environ");
        std::size_t start = 0;
        for (std::size_t end; (end = environment.find('\0', start)) != std::string::npos;
             start = end + 1)
            if (environment.compare(start, end - start, mark) == 0) return true;
    }
    return false;
}
inline void waitForDetached() {
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    for (int i = 0; !adoptingDetached() && i < 2000 && fakeProcessRuns(); ++i)
        usleep(5000);
}

// The popup called with verbose lines on; returns after the notifier it
// started has ended.
inline Outcome notify(Note const& aNote) {
    adoptDetached();
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    int result = tovrik_notifyPopup(aNote.title, aNote.message, aNote.icon);
    std::string printed = capture.stop();
    waitForDetached();
    return {result, tovriktest::dialogString(printed), printed};
}

inline Outcome beep() {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    tovrik_beep();
    std::string printed = capture.stop();
    std::string command = tovriktest::dialogString(printed);
    // A caught signal's line follows the command.
    std::size_t caught = command.find("\ntovrikon caught signal");
    if (caught != std::string::npos) command.resize(caught);
    return {0, command, printed};
}

// ---------------------------------------------------------------------------
// Typed fakes: the input box's and the color chooser's programs.

// The input box routes as a test chooses them.
enum class InputRoute {
    kdialog,
    kdialogAttach,
    kdialogWithXprop, // grade 1: no attach option even with xprop
    zenity,
    zenityAttach,
    zenityOldWithXprop, // version class 3: no attach option
    zenityOverSsh,      // xprop present but SSH_TTY set
    zenity4Attach,      // zenity 4.1.90 with xprop
    matedialog,
    matedialogWithXprop,
    qarma,
    qarmaAttach,
    qarmaOverSsh,
    yad,
    gxmessage,
    gmessage,
    gdialog,
    xdialog,
    python3,
    python2,
    dialogWindow,
    whiptailWindow,
    terminalWindow,
};

inline char const* name(InputRoute aRoute) {
    switch (aRoute) {
    case InputRoute::kdialog:
        return "kdialog";
    case InputRoute::kdialogAttach:
        return "kdialogAttach";
    case InputRoute::kdialogWithXprop:
        return "kdialogWithXprop";
    case InputRoute::zenity:
        return "zenity";
    case InputRoute::zenityAttach:
        return "zenityAttach";
    case InputRoute::zenityOldWithXprop:
        return "zenityOldWithXprop";
    case InputRoute::zenityOverSsh:
        return "zenityOverSsh";
    case InputRoute::zenity4Attach:
        return "zenity4Attach";
    case InputRoute::matedialog:
        return "matedialog";
    case InputRoute::matedialogWithXprop:
        return "matedialogWithXprop";
    case InputRoute::qarma:
        return "qarma";
    case InputRoute::qarmaAttach:
        return "qarmaAttach";
    case InputRoute::qarmaOverSsh:
        return "qarmaOverSsh";
    case InputRoute::yad:
        return "yad";
    case InputRoute::gxmessage:
        return "gxmessage";
    case InputRoute::gmessage:
        return "gmessage";
    case InputRoute::gdialog:
        return "gdialog";
    case InputRoute::xdialog:
        return "xdialog";
    case InputRoute::python3:
        return "python3";
    case InputRoute::python2:
        return "python2";
    case InputRoute::dialogWindow:
        return "dialogWindow";
    case InputRoute::whiptailWindow:
        return "whiptailWindow";
    case InputRoute::terminalWindow:
        return "terminalWindow";
    }
    return "?";
}

// The body of a typed fake: logs the call, records the arguments, prints the
// typed text and a newline on aStream (1 or 2), and exits with aStatus.  Like
// the real tools, nothing is printed when there is nothing typed.
inline std::string answering(char const* aName, int aStream, int aStatus) {
    std::string redirect = aStream == 2 ? " >&2" : "";
    return std::string("echo ") + aName + " >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n" +
           "if [ -f \"$FAKE_DIR/typed\" ]; then { cat \"$FAKE_DIR/typed\"; printf '\\n'; }" +
           redirect + "; fi\nexit " + std::to_string(aStatus);
}

// A typed fake with a --version line before its answering body; the query
// is logged as "<name> --version".
inline std::string versioned(char const* aName, char const* aVersion, int aStream, int aStatus) {
    return std::string("if [ \"$1\" = --version ]; then echo '") + aName +
           " --version' >> \"$FAKE_DIR/calls\"; echo '" + aVersion + "'; exit 0; fi\n" +
           answering(aName, aStream, aStatus);
}

// A terminal emulator: runs the command after -e on a new pseudo-terminal
// (its controlling terminal, as in a real window) and types the keys of
// $FAKE_DIR/keys into it; the window's screen goes to $FAKE_DIR/screen.
inline void addFakeXterm(FakeTools& aTools) {
    aTools.add("xterm", "echo xterm >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n"
                        "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\nshift\n"
                        "exec /usr/bin/python3 -c 'import pty, sys; pty.spawn(sys.argv[1:])' "
                        "\"$@\" < \"$FAKE_DIR/keys\" > \"$FAKE_DIR/screen\" 2>&1");
}

// A fake tkinter for the real python3: askstring returns the typed text, or
// None when $FAKE_DIR/typed is missing, and records its keyword arguments.
inline void addFakeTkinter(FakeTools& aTools) {
    std::string package = aTools.dir() + "/py/tkinter";
    std::string mkdir = "mkdir -p '" + package + "'";
    if (std::system(mkdir.c_str()) != 0) return;
    tovriktest::writeFile(package + "/__init__.py", "class Tk:\n"
                                                    "    def withdraw(self):\n"
                                                    "        pass\n");
    tovriktest::writeFile(package + "/simpledialog.py",
                          "import os\n"
                          "def askstring(**kw):\n"
                          "    d = os.environ['FAKE_DIR']\n"
                          "    with open(d + '/calls', 'a') as f:\n"
                          "        f.write('askstring\\n')\n"
                          "    with open(d + '/askstring.args', 'w', encoding='utf-8') as f:\n"
                          "        for k in sorted(kw):\n"
                          "            f.write(k + '=' + kw[k] + '\\n')\n"
                          "    try:\n"
                          "        with open(d + '/typed', encoding='utf-8') as f:\n"
                          "            return f.read()\n"
                          "    except OSError:\n"
                          "        return None\n");
    setenv("PYTHONPATH", (aTools.dir() + "/py").c_str(), 1);
}

// Makes aRoute the first usable input box route: its fakes on the private
// PATH and the session it needs (a display, a desktop, curses allowed).
// Standard output must not be a terminal (the window rows need that).
inline void install(FakeTools& aTools, InputRoute aRoute) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    switch (aRoute) {
    case InputRoute::kdialog:
        aTools.add("kdialog", answering("kdialog", 1, 0));
        break;
    case InputRoute::kdialogAttach:
        aTools.add("kdialog",
                   "case \"$1\" in --attach|--passivepopup) echo usage; exit 1;; esac\n" +
                       answering("kdialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::kdialogWithXprop:
        // Prints nothing for the option tests: grade 1.
        aTools.add("kdialog", answering("kdialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::zenity:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        break;
    case InputRoute::zenityAttach:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::zenityOldWithXprop:
        aTools.add("zenity", versioned("zenity", "3.9.1", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::zenityOverSsh:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        aTools.add("xprop", "exit 0");
        setenv("SSH_TTY", "/dev/pts/9", 1);
        break;
    case InputRoute::zenity4Attach:
        aTools.add("zenity", versioned("zenity", "4.1.90", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::matedialog:
        aTools.add("matedialog", answering("matedialog", 1, 0));
        break;
    case InputRoute::matedialogWithXprop:
        aTools.add("matedialog", answering("matedialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::qarma:
        aTools.add("qarma", answering("qarma", 1, 0));
        break;
    case InputRoute::qarmaAttach:
        aTools.add("qarma", answering("qarma", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case InputRoute::qarmaOverSsh:
        aTools.add("qarma", answering("qarma", 1, 0));
        aTools.add("xprop", "exit 0");
        setenv("SSH_TTY", "/dev/pts/9", 1);
        break;
    case InputRoute::yad:
        aTools.add("yad", answering("yad", 1, 0));
        break;
    case InputRoute::gxmessage:
        // The Ok button is numbered 1: its exit status.
        aTools.add("gxmessage", answering("gxmessage", 1, 101));
        break;
    case InputRoute::gmessage:
        aTools.add("gmessage", answering("gmessage", 1, 101));
        break;
    case InputRoute::gdialog:
        aTools.add("gdialog", answering("gdialog", 2, 0));
        break;
    case InputRoute::xdialog:
        aTools.add("Xdialog", answering("Xdialog", 2, 0));
        break;
    case InputRoute::python3:
        aTools.link("python3", "/usr/bin/python3");
        addFakeTkinter(aTools);
        break;
    case InputRoute::python2:
        // Prints nothing for the Tkinter probe: the module is there.
        aTools.add("python2", answering("python2", 1, 0));
        break;
    case InputRoute::dialogWindow:
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        aTools.add("dialog", versioned("dialog", "Version: 1.3-20201126", 2, 0));
        break;
    case InputRoute::whiptailWindow:
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        aTools.add("whiptail", answering("whiptail", 2, 0));
        break;
    case InputRoute::terminalWindow:
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        break;
    }
}

// Sets the typed text that the typed fakes answer with (and, for the fake
// terminal window, the keys: the text and Enter).
inline void type(FakeTools& aTools, std::string const& aText) {
    tovriktest::writeFile(aTools.path("typed"), aText);
    tovriktest::writeFile(aTools.path("keys"), aText + "\n");
}

// The fakes' log: one line per run, the fake's name.
inline std::string calls(FakeTools const& aTools) {
    return tovriktest::readFile(aTools.path("calls"));
}

inline int lineCount(std::string const& aText) {
    int count = 0;
    for (char c : aText)
        count += c == '\n';
    return count;
}

// The command an input box call runs, from its verbose line.
inline std::string inputBoxCommand(char const* aTitle, char const* aMessage, char const* aDefault) {
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    tovrik_inputBox(aTitle, aMessage, aDefault);
    return tovriktest::dialogString(capture.stop());
}

// Makes the library's cached "standard output is a terminal" answer 1 without
// giving it a real terminal: a pseudo-terminal is on descriptor 1 for the
// first isTerminalRunning() only.  Commands that write to /dev/tty then fail,
// so use it for command texts only.
inline void pretendTerminalOnStdout() {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
    int saved = dup(1);
    dup2(slave, 1);
    ::isTerminalRunning();
    dup2(saved, 1);
    close(saved);
    close(slave);
    close(master);
}

// The color chooser's: askcolor returns (None, None) when $FAKE_DIR/typed is
// missing, else a tuple and the typed text, and records its keyword
// arguments.  Needs addFakeTkinter's package.
inline void addFakeColorchooser(FakeTools& aTools) {
    tovriktest::writeFile(aTools.dir() + "/py/tkinter/colorchooser.py",
                          "import os\n"
                          "def askcolor(**kw):\n"
                          "    d = os.environ['FAKE_DIR']\n"
                          "    with open(d + '/calls', 'a') as f:\n"
                          "        f.write('askcolor\\n')\n"
                          "    with open(d + '/askcolor.args', 'w') as f:\n"
                          "        for k in sorted(kw):\n"
                          "            f.write(k + '=' + kw[k] + '\\n')\n"
                          "    try:\n"
                          "        with open(d + '/typed') as f:\n"
                          "            return ((0, 0, 0), f.read())\n"
                          "    except OSError:\n"
                          "        return (None, None)\n");
}

// Makes aRoute the first usable color route: the input box's route, the
// python3 one with a fake colorchooser besides the fake simpledialog.  The
// fakes log their probes in $FAKE_DIR/calls too.
inline void installColorRoute(FakeTools& aTools, InputRoute aRoute) {
    install(aTools, aRoute);
    if (aRoute == InputRoute::python3) addFakeColorchooser(aTools);
    // Silent for the Tkinter probe even when an answer is scripted.
    if (aRoute == InputRoute::python2)
        aTools.add("python2", "case \"$*\" in *tkColorChooser*) ;; *) exit 0;; esac\n" +
                                  answering("python2", 1, 0));
}

// An osascript that reports aVersion as the macOS version and prints the
// typed text for any script.
inline void installOsascript(FakeTools& aTools, char const* aVersion = "14.1") {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    aTools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") + aVersion +
                                "; exit 0;; esac\n" + answering("osascript", 1, 0));
}

// An osascript that reports 14.1 as the macOS version and prints aOutput for
// any script, as it is: the AppleScript route prints the answer line itself,
// so it shows how any output is judged.
// The AppleScript route prints the answer line itself, so a fake osascript
// shows how any output is judged.
inline void installRawOsascript(FakeTools& aTools, std::string const& aOutput) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    tovriktest::writeFile(aTools.path("raw"), aOutput);
    aTools.add("osascript", "case \"$*\" in *'system version'*) echo 14.1; exit 0;; esac\n"
                            "echo osascript >> \"$FAKE_DIR/calls\"\ncat \"$FAKE_DIR/raw\"");
}

using Rgb = std::array<unsigned char, 3>;

// A color chooser call: the command it runs (verbose), its result and the
// bytes.
struct ColorOutcome {
    std::string command;
    std::string result;
    Rgb rgb;
};

inline ColorOutcome choose(char const* aTitle, char const* aDefaultHex, Rgb aDefault,
                           Rgb aResult = {7, 8, 9}) {
    ColorOutcome outcome;
    outcome.rgb = aResult;
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    char const* result =
        tovrik_colorChooser(aTitle, aDefaultHex, aDefault.data(), outcome.rgb.data());
    std::string printed = capture.stop();
    tovrik_verbose = 0;
    outcome.command = tovriktest::dialogString(printed);
    outcome.result = show(result);
    return outcome;
}

// ---------------------------------------------------------------------------
// Byte fakes: the file choosers.

enum class FileRoute {
    kdialog,
    kdialogAttach,
    zenity,
    zenityAttach,
    zenity4Attach, // zenity 4.1.90 with xprop
    matedialog,
    qarma,
    qarmaAttach,
    yad,
    python3,
    python2,
    xdialog,
    xdialogAndPython3,
    dialogWindow,
    inputBox, // no chooser: the fallback through the input box (gxmessage)
};

inline char const* name(FileRoute aRoute) {
    switch (aRoute) {
    case FileRoute::kdialog:
        return "kdialog";
    case FileRoute::kdialogAttach:
        return "kdialogAttach";
    case FileRoute::zenity:
        return "zenity";
    case FileRoute::zenityAttach:
        return "zenityAttach";
    case FileRoute::zenity4Attach:
        return "zenity4Attach";
    case FileRoute::matedialog:
        return "matedialog";
    case FileRoute::qarma:
        return "qarma";
    case FileRoute::qarmaAttach:
        return "qarmaAttach";
    case FileRoute::yad:
        return "yad";
    case FileRoute::python3:
        return "python3";
    case FileRoute::python2:
        return "python2";
    case FileRoute::xdialog:
        return "xdialog";
    case FileRoute::xdialogAndPython3:
        return "xdialogAndPython3";
    case FileRoute::dialogWindow:
        return "dialogWindow";
    case FileRoute::inputBox:
        return "inputBox";
    }
    return "?";
}

// The body of a byte fake that answers on aStream (1 or 2).  With
// $FAKE_DIR/die it prints only that many bytes of the answer and is killed;
// it exits with the number in $FAKE_DIR/status (0 without one).
inline std::string answeringBytes(char const* aName, int aStream = 1) {
    std::string redirect = aStream == 2 ? " >&2" : "";
    return std::string("echo ") + aName + " >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n" +
           "if [ -f \"$FAKE_DIR/die\" ]; then /usr/bin/head -c \"$(cat \"$FAKE_DIR/die\")\" "
           "\"$FAKE_DIR/answer\"" +
           redirect + "; kill -9 $$; fi\n" +
           "if [ -f \"$FAKE_DIR/answer\" ]; then cat \"$FAKE_DIR/answer\"" + redirect +
           "; fi\nexit $(cat \"$FAKE_DIR/status\" 2>/dev/null || echo 0)";
}

inline std::string versionedBytes(char const* aName, char const* aVersion, int aStream = 1) {
    return std::string("if [ \"$1\" = --version ]; then echo '") + aVersion + "'; exit 0; fi\n" +
           answeringBytes(aName, aStream);
}

// The file choosers of a fake tkinter for the real python3: each returns the
// answer's bytes as a file name (a tuple of its NUL-separated pieces for a
// multiple choice, "" when there is no answer) and records its keyword
// arguments.  $FAKE_DIR/die and $FAKE_DIR/status as for the byte fakes: the
// script prints that many bytes of the answer and is killed, or exits with
// that status after it printed.
inline void addFakeFiledialog(FakeTools& aTools) {
    addFakeTkinter(aTools); // the package and its Tk
    std::string const package = aTools.dir() + "/py/tkinter";
    tovriktest::writeFile(
        package + "/filedialog.py",
        "import atexit, os, sys\n"
        "def _answer(name, kw):\n"
        "    d = os.environ['FAKE_DIR']\n"
        "    with open(d + '/calls', 'a') as f:\n"
        "        f.write(name + '\\n')\n"
        "    with open(d + '/' + name + '.args', 'w') as f:\n"
        "        for k in sorted(kw):\n"
        "            f.write(k + '=' + repr(kw[k]) + '\\n')\n"
        "    try:\n"
        "        with open(d + '/answer', 'rb') as f:\n"
        "            text = f.read()\n"
        "    except OSError:\n"
        "        return ''\n"
        "    if os.path.exists(d + '/die'):\n"
        "        with open(d + '/die') as f:\n"
        "            os.write(1, text[:int(f.read())])\n"
        "        os.kill(os.getpid(), 9)\n"
        "    if os.path.exists(d + '/status'):\n"
        "        with open(d + '/status') as f:\n"
        "            status = int(f.read())\n"
        "        atexit.register(lambda: (sys.stdout.flush(), os._exit(status)))\n"
        "    if kw.get('multiple'):\n"
        "        return tuple(os.fsdecode(p) for p in text.split(b'\\0'))\n"
        "    return os.fsdecode(text)\n"
        "def asksaveasfilename(**kw):\n"
        "    return _answer('asksaveasfilename', kw)\n"
        "def askopenfilename(**kw):\n"
        "    return _answer('askopenfilename', kw)\n"
        "def askdirectory(**kw):\n"
        "    return _answer('askdirectory', kw)\n");
}

// Makes aRoute the first usable file dialog route.  Standard output must not
// be a terminal.
inline void install(FakeTools& aTools, FileRoute aRoute) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    setenv("HOME", "/home/tester", 1);
    switch (aRoute) {
    case FileRoute::kdialog:
        aTools.add("kdialog", answeringBytes("kdialog"));
        break;
    case FileRoute::kdialogAttach:
        aTools.add("kdialog",
                   "case \"$1\" in --attach|--passivepopup) echo usage; exit 1;; esac\n" +
                       answeringBytes("kdialog"));
        aTools.add("xprop", "exit 0");
        break;
    case FileRoute::zenity:
        aTools.add("zenity", versionedBytes("zenity", "3.44.0"));
        break;
    case FileRoute::zenityAttach:
        aTools.add("zenity", versionedBytes("zenity", "3.44.0"));
        aTools.add("xprop", "exit 0");
        break;
    case FileRoute::zenity4Attach:
        aTools.add("zenity", versionedBytes("zenity", "4.1.90"));
        aTools.add("xprop", "exit 0");
        break;
    case FileRoute::matedialog:
        aTools.add("matedialog", answeringBytes("matedialog"));
        aTools.add("xprop", "exit 0");
        break;
    case FileRoute::qarma:
        aTools.add("qarma", answeringBytes("qarma"));
        break;
    case FileRoute::qarmaAttach:
        aTools.add("qarma", answeringBytes("qarma"));
        aTools.add("xprop", "exit 0");
        break;
    case FileRoute::yad:
        aTools.add("yad", answeringBytes("yad"));
        break;
    case FileRoute::python3:
        aTools.link("python3", "/usr/bin/python3");
        addFakeFiledialog(aTools);
        break;
    case FileRoute::python2:
        // Prints nothing for the Tkinter probe: the module is there.
        aTools.add("python2", "case \"$*\" in *tkFileDialog*) ;; *) exit 0;; esac\n" +
                                  answeringBytes("python2"));
        break;
    case FileRoute::xdialog:
        aTools.add("Xdialog", answeringBytes("Xdialog", 2));
        break;
    case FileRoute::xdialogAndPython3:
        aTools.add("Xdialog", answeringBytes("Xdialog", 2));
        aTools.link("python3", "/usr/bin/python3");
        addFakeFiledialog(aTools);
        break;
    case FileRoute::dialogWindow:
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        tovriktest::writeFile(aTools.path("keys"), "");
        aTools.add("dialog", versionedBytes("dialog", "Version: 1.3-20201126", 2));
        break;
    case FileRoute::inputBox:
        // The Ok button is numbered 1: its exit status.
        aTools.add("gxmessage", "echo gxmessage >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n"
                                "if [ -f \"$FAKE_DIR/typed\" ]; then cat \"$FAKE_DIR/typed\"; "
                                "printf '\\n'; fi\nexit 101");
        break;
    }
}

inline void answer(FakeTools& aTools, std::string const& aText) {
    tovriktest::writeFile(aTools.path("answer"), aText);
}

// What the file dialogs' input box fallback answers.  Unlike type(), the
// window's keys stay as install() left them.
inline void typeForFallback(FakeTools& aTools, std::string const& aText) {
    tovriktest::writeFile(aTools.path("typed"), aText);
}

// The command a call runs, from its verbose line.
inline std::string commandOf(std::function<void()> const& aCall) {
    tovrik_verbose = 1;
    tovriktest::StdoutCapture capture;
    capture.start();
    aCall();
    std::string printed = capture.stop();
    tovrik_verbose = 0;
    return tovriktest::dialogString(printed);
}

// The three dialogs, the open one with one or many files.
enum class Kind { save, open, openMany, folder };

inline char const* kindName(Kind aKind) {
    switch (aKind) {
    case Kind::save:
        return "save";
    case Kind::open:
        return "open";
    case Kind::openMany:
        return "openMany";
    case Kind::folder:
        return "folder";
    }
    return "?";
}

// The folder dialog takes only the title and the path.
inline char const* callDialog(Kind aKind, char const* aTitle, char const* aDefaultPath = nullptr,
                              int aCount = 0, char const* const* aPatterns = nullptr,
                              char const* aDescription = nullptr) {
    switch (aKind) {
    case Kind::save:
        return tovrik_saveFileDialog(aTitle, aDefaultPath, aCount, aPatterns, aDescription);
    case Kind::open:
    case Kind::openMany:
        return tovrik_openFileDialog(aTitle, aDefaultPath, aCount, aPatterns, aDescription,
                                     aKind == Kind::openMany);
    case Kind::folder:
        return tovrik_selectFolderDialog(aTitle, aDefaultPath);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Recording tkinter modules: exact keyword arguments, each name and value
// ended by a NUL byte, in $FAKE_DIR/tk.kw.

// Writes py/tkinter/<aModule>.py (the package must exist): a record(kw)
// function that writes each value as Python's aForm ("str" or "repr") of
// it, then aBody, which defines the dialog functions and calls record(kw).
inline void addRecordingModule(FakeTools& aTools, std::string const& aModule,
                               std::string const& aForm, std::string const& aBody) {
    tovriktest::writeFile(aTools.dir() + "/py/tkinter/" + aModule + ".py",
                          "import os\n"
                          "def record(kw):\n"
                          "    with open(os.environ['FAKE_DIR'] + '/tk.kw', 'wb') as f:\n"
                          "        for k in sorted(kw):\n"
                          "            f.write(k.encode() + b'\\0' + " +
                              aForm + "(kw[k]).encode('utf-8', 'surrogateescape') + b'\\0')\n" +
                              aBody);
}

// What a recording stand-in (or a fake writing NUL-ended pieces) left in
// aFile of the fake folder.
inline std::vector<std::string> recorded(FakeTools const& aTools, std::string const& aFile) {
    return tovriktest::nulSeparated(tovriktest::readFile(aTools.path(aFile)));
}

} // namespace fakes
