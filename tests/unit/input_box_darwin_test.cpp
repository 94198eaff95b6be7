// The macOS routes of the input box (uname reports Darwin here): AppleScript
// before and after 10.9, and the Python 2 script with its macOS additions.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

// Compares the exact command the input box prints in verbose mode with the one expected on macOS,
// using fake osascript and python2 programs. The AppleScript cases vary the system version, the
// title and the default input, and the fake osascript reports that version when probed. A query
// and the Python 2 route are checked on their own.
char const* const kNull = nullptr;

// Starts the capture before the call because the command is printed while the box runs. The box's
// own answer is dropped; only what dialogString takes from the captured output is returned.
std::string runOnce(char const* aTitle, char const* aMessage, char const* aDefault) {
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    tovrik_inputBox(aTitle, aMessage, aDefault);
    return tovriktest::dialogString(capture.stop());
}

struct AppleScriptCase {
    char const* label;
    char const* macosVersion;
    char const* title;
    char const* defaultInput;
    std::string expected;
};

void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// End of each AppleScript command: an answer gets a leading 1, and error -128, which AppleScript
// raises on cancel, gives 0. An empty answer, "1", thus stays distinct from a cancel.
std::string const kAnswer = R"(with icon note' -e '"1" & text returned of result' -e 'on error )"
                            R"(number -128' -e '0' -e 'end try')";

// 10.9 and 10.8 sit on both sides of the change: only the 10.8 row wraps the dialog in a tell
// block for System Events, which needs the closing 'end tell' after the shared ending. A null
// default adds "hidden answer true", and an empty title leaves out "with title".
AppleScriptCase const kAppleScript[] = {
    {"password", "14.1", "T", kNull,
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "" hidden answer true )"
     R"(with title "T" )" +
         kAnswer},
    {"empty", "14.1", "T", "",
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "" with title "T" )" + kAnswer},
    {"text", "10.9", "", "D",
     R"(osascript  -e 'try' -e 'display dialog "M" default answer "D" )" + kAnswer},
    {"beforeMavericks", "10.8", "T", "D",
     R"(osascript  -e 'tell application "System Events"' -e 'Activate' -e 'try' -e 'display )"
     R"(dialog "M" default answer "D" with title "T" )" +
         kAnswer + " -e 'end tell'"},
};

class InputBoxAppleScript : public ::testing::TestWithParam<AppleScriptCase> {};

TEST_P(InputBoxAppleScript, CommandAndAnswer) {
    FakeTools tools;
    tools.activate();
    // The version probe is answered and exits before record, so it leaves no trace; any other call
    // is recorded and answers with 1 and a text holding two spaces.
    tools.add("osascript", std::string("case \"$*\" in *'system version'*) echo ") +
                               GetParam().macosVersion + "; exit 0;; esac\n" +
                               "record \"$@\"\nprintf '1%s\\n' 'typed  text'");
    EXPECT_EQ(runOnce(GetParam().title, "M", GetParam().defaultInput), GetParam().expected);
    // With three null arguments the raw answer is expected, its leading 1 still in place.
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "1typed  text");
}

INSTANTIATE_TEST_SUITE_P(Versions, InputBoxAppleScript, ::testing::ValuesIn(kAppleScript),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxAppleScript, QueryAnswersApplescript) {
    FakeTools tools;
    tools.activate();
    tools.add("osascript", "record \"$@\"");
    // A query answers with the pointer value 1, not with a string, so it must be compared as a
    // pointer and never read; the route's name is in tovrik_response.
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", nullptr), reinterpret_cast<char const*>(1));
    EXPECT_STREQ(tovrik_response, "applescript");
    // Only the version probe ran osascript, so that a later call runs just
    // its dialog; no dialog was shown.
    EXPECT_EQ(tools.args("osascript"), "-e\nset osver to system version of (system info)\n");
}

TEST(InputBoxPython2, BringsTheWindowForward) {
    FakeTools tools;
    tools.activate();
    // Prints nothing for the Tkinter probe: the module is there.
    tools.add("python2", "record \"$@\"");
    EXPECT_EQ(runOnce("T", "M", nullptr),
              "export PYTHONIOENCODING=utf-8;python2 -i -S -c \"import Tkinter,tkSimpleDialog;"
              "root=Tkinter.Tk();root.withdraw();import os;os.system('''/usr/bin/osascript -e "
              "'tell app \\\"Finder\\\" to set frontmost of process \\\"Python\\\" to true' "
              "''');res=tkSimpleDialog.askstring(title='T',prompt='M',show='*');\nif res is None "
              ":\n\tprint 0\nelse :\n\tprint '1'+res\n\"");
}

} // namespace
