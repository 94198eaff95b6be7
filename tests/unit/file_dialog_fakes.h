// Fakes of the file choosers, shared by the tests of the save, open and
// folder dialogs.
//
// Every fake appends its name to $FAKE_DIR/calls, records its arguments
// ($FAKE_DIR/<name>.args) and prints the bytes of $FAKE_DIR/answer exactly
// as they are (nothing when that file is missing) on the stream where the
// real tool prints its answer.
#pragma once

#include "fake_tools.h"
#include "input_box_fakes.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "tools/dialog_style.h"
#include "tovrikon.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fdtest {

using tovriktest::FakeTools;

// The input box's: a terminal emulator on a pseudo-terminal (typing the
// keys of $FAKE_DIR/keys), and a terminal on standard output for the first
// isTerminalRunning() only.
using ibtest::addFakeXterm;
using ibtest::pretendTerminalOnStdout;

enum class Backend {
    kdialog,
    kdialogAttach,
    zenity,
    zenityAttach,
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

inline char const* name(Backend aBackend) {
    switch (aBackend) {
    case Backend::kdialog:
        return "kdialog";
    case Backend::kdialogAttach:
        return "kdialogAttach";
    case Backend::zenity:
        return "zenity";
    case Backend::zenityAttach:
        return "zenityAttach";
    case Backend::matedialog:
        return "matedialog";
    case Backend::qarma:
        return "qarma";
    case Backend::qarmaAttach:
        return "qarmaAttach";
    case Backend::yad:
        return "yad";
    case Backend::python3:
        return "python3";
    case Backend::python2:
        return "python2";
    case Backend::xdialog:
        return "xdialog";
    case Backend::xdialogAndPython3:
        return "xdialogAndPython3";
    case Backend::dialogWindow:
        return "dialogWindow";
    case Backend::inputBox:
        return "inputBox";
    }
    return "?";
}

// The body of a fake that answers on aStream (1 or 2).
inline std::string answering(char const* aName, int aStream = 1) {
    std::string redirect = aStream == 2 ? " >&2" : "";
    return std::string("echo ") + aName + " >> \"$FAKE_DIR/calls\"\nrecord \"$@\"\n" +
           "if [ -f \"$FAKE_DIR/answer\" ]; then cat \"$FAKE_DIR/answer\"" + redirect +
           "; fi\nexit 0";
}

inline std::string versioned(char const* aName, char const* aVersion, int aStream = 1) {
    return std::string("if [ \"$1\" = --version ]; then echo '") + aVersion + "'; exit 0; fi\n" +
           answering(aName, aStream);
}

// A fake tkinter for the real python3: each chooser returns the answer text
// (a tuple of its "|"-separated pieces for a multiple choice, "" when there
// is no answer) and records its keyword arguments.
inline void addFakeTkinter(FakeTools& aTools) {
    ibtest::addFakeTkinter(aTools); // the package and its Tk
    std::string const package = aTools.dir() + "/py/tkinter";
    tovriktest::writeFile(package + "/filedialog.py",
                          "import os\n"
                          "def _answer(name, kw):\n"
                          "    d = os.environ['FAKE_DIR']\n"
                          "    with open(d + '/calls', 'a') as f:\n"
                          "        f.write(name + '\\n')\n"
                          "    with open(d + '/' + name + '.args', 'w') as f:\n"
                          "        for k in sorted(kw):\n"
                          "            f.write(k + '=' + repr(kw[k]) + '\\n')\n"
                          "    try:\n"
                          "        with open(d + '/answer') as f:\n"
                          "            text = f.read()\n"
                          "    except OSError:\n"
                          "        return ''\n"
                          "    if kw.get('multiple'):\n"
                          "        return tuple(text.split('|'))\n"
                          "    return text\n"
                          "def asksaveasfilename(**kw):\n"
                          "    return _answer('asksaveasfilename', kw)\n"
                          "def askopenfilename(**kw):\n"
                          "    return _answer('askopenfilename', kw)\n"
                          "def askdirectory(**kw):\n"
                          "    return _answer('askdirectory', kw)\n");
}

// Makes aBackend the first usable file dialog backend.  Standard output
// must not be a terminal.
inline void install(FakeTools& aTools, Backend aBackend) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    setenv("HOME", "/home/tester", 1);
    switch (aBackend) {
    case Backend::kdialog:
        aTools.add("kdialog", answering("kdialog"));
        break;
    case Backend::kdialogAttach:
        aTools.add("kdialog",
                   "case \"$1\" in --attach|--passivepopup) echo usage; exit 1;; esac\n" +
                       answering("kdialog"));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::zenity:
        aTools.add("zenity", versioned("zenity", "3.44.0"));
        break;
    case Backend::zenityAttach:
        aTools.add("zenity", versioned("zenity", "3.44.0"));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::matedialog:
        aTools.add("matedialog", answering("matedialog"));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::qarma:
        aTools.add("qarma", answering("qarma"));
        break;
    case Backend::qarmaAttach:
        aTools.add("qarma", answering("qarma"));
        aTools.add("xprop", "exit 0");
        break;
    case Backend::yad:
        aTools.add("yad", answering("yad"));
        break;
    case Backend::python3:
        aTools.link("python3", "/usr/bin/python3");
        addFakeTkinter(aTools);
        break;
    case Backend::python2:
        // Prints nothing for the Tkinter probe: the module is there.
        aTools.add("python2",
                   "case \"$*\" in *tkFileDialog*) ;; *) exit 0;; esac\n" + answering("python2"));
        break;
    case Backend::xdialog:
        aTools.add("Xdialog", answering("Xdialog", 2));
        break;
    case Backend::xdialogAndPython3:
        aTools.add("Xdialog", answering("Xdialog", 2));
        aTools.link("python3", "/usr/bin/python3");
        addFakeTkinter(aTools);
        break;
    case Backend::dialogWindow:
        unsetenv("DISPLAY");
        tovrik_allowCursesDialogs = 1;
        aTools.link("bash", "/bin/bash");
        addFakeXterm(aTools);
        tovriktest::writeFile(aTools.path("keys"), "");
        aTools.add("dialog", versioned("dialog", "Version: 1.3-20201126", 2));
        break;
    case Backend::inputBox:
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

// What the fallback's input box answers.
inline void type(FakeTools& aTools, std::string const& aText) {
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

inline char const* const kMarker = reinterpret_cast<char const*>(1);

inline std::string show(char const* aResult) {
    if (!aResult) return "<NULL>";
    if (aResult == kMarker) return "<marker>";
    return aResult;
}

} // namespace fdtest
