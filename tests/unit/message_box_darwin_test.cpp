// The macOS routes (uname reports Darwin here): AppleScript through
// osascript, and Python 2 with its macOS additions.
#include "fake_programs.h"

#include "probe/session.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;

// The version is what the fake osascript gives as the macOS version, and it decides whether the
// script gets the tell wrapper of kTell. The box is braced in the order title, message, dialog
// type, icon, default button.
struct AppleCase {
    char const* label;
    char const* version;
    Box box;
    std::string expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// AppleCase; without it a failing case would be shown as raw bytes.
void PrintTo(AppleCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxAppleScript : public testing::TestWithParam<AppleCase> {};

TEST_P(MessageBoxAppleScript, IsExact) {
    AppleCase const& c = GetParam();
    FakeTools tools;
    osascriptTool(tools, c.version);
    tools.activate();
    EXPECT_EQ(call(c.box).command, c.expected);
}

// Ends just after the quote that opens the message, so each expected command goes on with the
// message text. It must be defined before kApple, whose strings are built from it during static
// initialisation, in order of definition.
std::string const kTry = " -e 'try' -e 'set {vButton} to {button returned} of ( display dialog \"";
// Closes the parenthesis and the shell quote that kTry opened, then turns the button into the
// printed digit. Pressing the cancel button raises error -128 and gives 0. In a yesno box "No" is
// the cancel button and so gives 0, while in yesnocancel it is an ordinary button and gives 2.
std::string const kEnd =
    ")' -e 'if vButton is \"Yes\" then' -e 'return 1' -e 'else if vButton is \"OK\" then' -e "
    "'return 1' -e 'else if vButton is \"No\" then' -e 'return 2' -e 'else' -e 'return 0' -e "
    "'end if' -e 'on error number -128' -e '0' -e 'end try'";
// Expected for 10.8 but not for 10.9 or 14.0; a command that starts with it must also finish with
// -e 'end tell'.
std::string const kTell = " -e 'tell application \"System Events\"' -e 'Activate'";

// Default button numbers are 0 for cancel or no, 1 for yes or ok and 2 for the No of yesnocancel;
// 4 there leaves the default clause out. A null, "question" or unknown icon becomes note. An
// okcancel box names no buttons, since display dialog offers Cancel and OK by itself.
AppleCase const kApple[] = {
    {"yesnoDefaultNo",
     "14.0",
     {"T", "M", "yesno", nullptr, 0},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\"} default button \"No\" "
         "cancel button \"No\"" +
         kEnd},
    {"yesnoDefaultYes",
     "10.9",
     {"T", "M", "yesno", "question", 1},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\"} default button \"Yes\" "
         "cancel button \"No\"" +
         kEnd},
    {"okcancelDefaultCancelBefore10_9",
     "10.8",
     {"T", "M", "okcancel", "error", 0},
     "osascript " + kTell + kTry +
         "M\" with title \"T\" with icon stop default button \"Cancel\" " + kEnd +
         " -e 'end tell'"},
    {"okcancelOwnButtons",
     "14.0",
     {"T", "M", "okcancel", "warning", 1},
     "osascript " + kTry + "M\" with title \"T\" with icon caution " + kEnd},
    {"yesnocancelDefaultYes",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 1},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"Yes\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelDefaultNo",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 2},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"No\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelDefaultCancel",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 0},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} default "
         "button \"Cancel\" cancel button \"Cancel\"" +
         kEnd},
    {"yesnocancelNoDefault",
     "14.0",
     {"T", "M", "yesnocancel", nullptr, 4},
     "osascript " + kTry +
         "M\" with title \"T\" with icon note buttons {\"No\", \"Yes\", \"Cancel\"} cancel "
         "button \"Cancel\"" +
         kEnd},
    {"singleButtonEmptyTexts",
     "14.0",
     {"", nullptr, nullptr, "bogus", 0},
     "osascript " + kTry + "\" with icon note buttons {\"OK\"} default button \"OK\" " + kEnd},
};

INSTANTIATE_TEST_SUITE_P(Commands, MessageBoxAppleScript, testing::ValuesIn(kApple),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The parameterised suite is registered under the Commands/ prefix, so this plain test can share
// its name without a clash of fixtures.
TEST(MessageBoxAppleScript, ReturnsWhatTheScriptReturns) {
    FakeTools tools;
    osascriptTool(tools, "14.0");
    tools.activate();
    Outcome query = call({"tovrik_query", nullptr, "ok", nullptr, 0});
    EXPECT_EQ(query.result, 1);
    EXPECT_STREQ(tovrik_response, "applescript");
    // Only the first pair spells its type, from which the list's element type is deduced. Printing
    // nothing has to count as 0, the same as a cancel.
    for (auto [printed, expected] : {std::pair{"2\n", 2}, {"1\n", 1}, {"0\n", 0}, {"", 0}}) {
        script(tools, "osascript", printed);
        EXPECT_EQ(call({"T", "M", "yesnocancel", nullptr, 1}).result, expected) << printed;
    }
}

// The line break of the message must arrive as a backslash and n, because a quoted Python string
// cannot span lines.
std::string const kPython2Front =
    " -S -c \"import Tkinter,tkMessageBox;root=Tkinter.Tk();root.withdraw();import "
    "os;os.system('''/usr/bin/osascript -e 'tell app \\\"Finder\\\" to set frontmost of process "
    "\\\"Python\\\" to true' ''');res=tkMessageBox.askyesno(default=tkMessageBox.NO,icon='info',"
    "title='T',message='a\\nb');\nif res is False :\n\tprint 0\nelse :\n\tprint 1\n\"";

// Outside a terminal the interpreter stays interactive (-i) and brings its
// window to the front; inside one only the latter.
TEST(MessageBoxPython2OnMac, OutsideTerminal) {
    FakeTools tools;
    pythonTool(tools, "python2", true, false);
    tools.activate();
    script(tools, "python2", "1\n");
    Outcome outcome = call({"T", "a\nb", "yesno", nullptr, 0});
    EXPECT_EQ(outcome.command, "export PYTHONIOENCODING=utf-8;python2 -i" + kPython2Front);
    EXPECT_EQ(outcome.result, 1);
}

TEST(MessageBoxPython2OnMac, InsideTerminal) {
    FakeTools tools;
    pythonTool(tools, "python2", true, false);
    tools.activate();
    script(tools, "python2", "0\n");
    tovriktest::Pty pty([] {
        isTerminalRunning();
        Outcome outcome = call({"T", "a\nb", "yesno", nullptr, 0});
        // The callback hands back one string, so the result and the command travel together, split
        // by a bar.
        return std::to_string(outcome.result) + "|" + outcome.command;
    });
    EXPECT_EQ(pty.finish(), "0|export PYTHONIOENCODING=utf-8;python2" + kPython2Front);
}

} // namespace
