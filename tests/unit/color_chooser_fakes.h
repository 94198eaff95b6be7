// Fakes of the color chooser's outside programs, shared by its tests: the
// input box's fakes (each prints the text in $FAKE_DIR/typed, where the real
// tool prints its answer), a fake osascript and a fake tkinter colorchooser.
#pragma once

#include "input_box_fakes.h"

#include "tovrikon.h"

#include <array>
#include <string>

namespace cctest {

using ibtest::Backend;
using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

using Rgb = std::array<unsigned char, 3>;

char const* const kMarker = reinterpret_cast<char const*>(1);

inline std::string show(char const* aResult) {
    if (!aResult) return "<NULL>";
    if (aResult == kMarker) return "<marker>";
    return aResult;
}

// askcolor returns (None, None) when $FAKE_DIR/typed is missing, else a
// tuple and the typed text, and records its keyword arguments.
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

// Makes aBackend the first usable color route (the python3 route with a
// fake colorchooser besides the input box's fake simpledialog).  The fakes
// log their probes in $FAKE_DIR/calls too.
inline void installRoute(FakeTools& aTools, Backend aBackend) {
    ibtest::install(aTools, aBackend);
    if (aBackend == Backend::python3) addFakeColorchooser(aTools);
    // Silent for the Tkinter probe even when an answer is scripted.
    if (aBackend == Backend::python2)
        aTools.add("python2", "case \"$*\" in *tkColorChooser*) ;; *) exit 0;; esac\n" +
                                  ibtest::answering("python2", 1, 0));
}

// An osascript that reports aVersion as the macOS version and prints the
// typed text for any script.
inline void installOsascript(FakeTools& aTools, char const* aVersion = "14.1") {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    aTools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") + aVersion +
                                "; exit 0;; esac\n" + ibtest::answering("osascript", 1, 0));
}

inline void answer(FakeTools& aTools, std::string const& aText) {
    ibtest::type(aTools, aText);
}

// The command a call runs (verbose), the call's result and the bytes.
struct Outcome {
    std::string command;
    std::string result;
    Rgb rgb;
};

inline Outcome choose(char const* aTitle, char const* aDefaultHex, Rgb aDefault,
                      Rgb aResult = {7, 8, 9}) {
    Outcome outcome;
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

} // namespace cctest
