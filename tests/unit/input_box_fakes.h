// Fakes of the input box's outside programs, shared by its tests.
//
// Every fake records its arguments ($FAKE_DIR/<name>.args), appends its name
// to $FAKE_DIR/calls, and answers with the text in $FAKE_DIR/typed (nothing
// when that file is missing) where and how the real tool prints it.
#pragma once

#include "fake_tools.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "tools/dialog_style.h"
#include "tovrikon.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pty.h>
#include <string>
#include <unistd.h>

namespace ibtest {

using tovriktest::FakeTools;

// The backends as a test chooses them.
enum class Backend {
    kdialog,
    kdialogAttach,
    kdialogWithXprop, // grade 1: no attach option even with xprop
    zenity,
    zenityAttach,
    zenityOldWithXprop, // version class 3: no attach option
    zenityOverSsh,      // xprop present but SSH_TTY set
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

inline char const* name(Backend aBackend) {
    switch (aBackend) {
    case Backend::kdialog:
        return "kdialog";
    case Backend::kdialogAttach:
        return "kdialogAttach";
    case Backend::kdialogWithXprop:
        return "kdialogWithXprop";
    case Backend::zenity:
        return "zenity";
    case Backend::zenityAttach:
        return "zenityAttach";
    case Backend::zenityOldWithXprop:
        return "zenityOldWithXprop";
    case Backend::zenityOverSsh:
        return "zenityOverSsh";
    case Backend::matedialog:
        return "matedialog";
    case Backend::matedialogWithXprop:
        return "matedialogWithXprop";
    case Backend::qarma:
        return "qarma";
    case Backend::qarmaAttach:
        return "qarmaAttach";
    case Backend::qarmaOverSsh:
        return "qarmaOverSsh";
    case Backend::yad:
        return "yad";
    case Backend::gxmessage:
        return "gxmessage";
    case Backend::gmessage:
        return "gmessage";
    case Backend::gdialog:
        return "gdialog";
    case Backend::xdialog:
        return "xdialog";
    case Backend::python3:
        return "python3";
    case Backend::python2:
        return "python2";
    case Backend::dialogWindow:
        return "dialogWindow";
    case Backend::whiptailWindow:
        return "whiptailWindow";
    case Backend::terminalWindow:
        return "terminalWindow";
    }
    return "?";
}

// The body of a fake: logs the call, records the arguments, prints the typed
// text and a newline on aStream (1 or 2), and exits with aStatus.  Like the
// real tools, nothing is printed when there is nothing typed.
inline std::string answering(char const* aName, int aStream, int aStatus) {
    std::string redirect = aStream == 2 ? " >&2" : "";
    return std::string("echo ") + aName + " >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n" +
           "if [ -f \"$FAKE_DIR/typed\" ]; then { cat \"$FAKE_DIR/typed\"; printf '\\n'; }" +
           redirect + "; fi\nexit " + std::to_string(aStatus);
}

// A fake with a --version line before its answering body.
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

// Makes aBackend the first usable input box backend: its fakes on the private
// PATH and the session it needs (a display, a desktop, curses allowed).
// Standard output must not be a terminal (the window rows need that).
inline void install(FakeTools& aTools, Backend aBackend) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    switch (aBackend) {
    case Backend::kdialog:
        aTools.add("kdialog", answering("kdialog", 1, 0));
        break;
    case Backend::kdialogAttach:
        aTools.add("kdialog",
                   "case \"$1\" in --attach|--passivepopup) echo usage; exit 1;; esac\n" +
                       answering("kdialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::kdialogWithXprop:
        // Prints nothing for the option tests: grade 1.
        aTools.add("kdialog", answering("kdialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::zenity:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        break;
    case Backend::zenityAttach:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::zenityOldWithXprop:
        aTools.add("zenity", versioned("zenity", "3.9.1", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::zenityOverSsh:
        aTools.add("zenity", versioned("zenity", "3.44.0", 1, 0));
        aTools.add("xprop", "exit 0");
        setenv("SSH_TTY", "/dev/pts/9", 1);
        break;
    case Backend::matedialog:
        aTools.add("matedialog", answering("matedialog", 1, 0));
        break;
    case Backend::matedialogWithXprop:
        aTools.add("matedialog", answering("matedialog", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::qarma:
        aTools.add("qarma", answering("qarma", 1, 0));
        break;
    case Backend::qarmaAttach:
        aTools.add("qarma", answering("qarma", 1, 0));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::qarmaOverSsh:
        aTools.add("qarma", answering("qarma", 1, 0));
        aTools.add("xprop", "exit 0");
        setenv("SSH_TTY", "/dev/pts/9", 1);
        break;
    case Backend::yad:
        aTools.add("yad", answering("yad", 1, 0));
        break;
    case Backend::gxmessage:
        // The Ok button is numbered 1: its exit status.
        aTools.add("gxmessage", answering("gxmessage", 1, 101));
        break;
    case Backend::gmessage:
        aTools.add("gmessage", answering("gmessage", 1, 101));
        break;
    case Backend::gdialog:
        aTools.add("gdialog", answering("gdialog", 2, 0));
        break;
    case Backend::xdialog:
        aTools.add("Xdialog", answering("Xdialog", 2, 0));
        break;
    case Backend::python3:
        aTools.link("python3", "/usr/bin/python3");
        addFakeTkinter(aTools);
        break;
    case Backend::python2:
        // Prints nothing for the Tkinter probe: the module is there.
        aTools.add("python2", answering("python2", 1, 0));
        break;
    case Backend::dialogWindow:
        unsetenv("DISPLAY");
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        aTools.add("dialog", versioned("dialog", "Version: 1.3-20201126", 2, 0));
        break;
    case Backend::whiptailWindow:
        unsetenv("DISPLAY");
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        aTools.add("whiptail", answering("whiptail", 2, 0));
        break;
    case Backend::terminalWindow:
        unsetenv("DISPLAY");
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        break;
    }
}

// Sets the typed text that the fakes answer with (and, for the fake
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

} // namespace ibtest
