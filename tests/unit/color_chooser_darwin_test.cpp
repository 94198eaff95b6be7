// The macOS routes of the color chooser (uname reports Darwin here):
// AppleScript before and after 10.9, and Python 2 with its macOS additions.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;
using Backend = fakes::InputRoute;

// Compares the exact shell command the chooser builds on macOS, and what it makes of the scripted
// answer. The fakes are installed first, DISPLAY is then removed where the full command is
// checked, and choose() returns command, text and bytes together. The fakes do not run the scripts
// they are given, so the conversions inside a script are checked only as text.
struct AppleScriptCase {
    char const* label;
    char const* macosVersion;
    std::string expected;
};

void PrintTo(AppleScriptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Starts with the brace that closes the default color's list. "div 256" turns 16-bit components
// back into bytes, so 62720 gives 245, and the loop joins them with blanks. Error -128 is
// AppleScript's user cancel; catching it with an empty handler prints nothing.
std::string const kScript =
    "}' -e 'set mystring to ((item 1 of mycolor) div 256 as integer) as string' -e 'repeat with "
    "i from 2 to the count of mycolor' -e 'set mystring to mystring & \" \" & ((item i of "
    "mycolor) div 256 as integer) as string' -e 'end repeat' -e 'mystring' -e 'on error number "
    "-128' -e 'end try'";

// Each default byte is multiplied by 256, so 1, 2, 3 becomes 256,512,768. The 10.8 form opens a
// tell block and therefore needs the extra "end tell".
AppleScriptCase const kAppleScript[] = {
    {"afterMountainLion", "10.9",
     "osascript -e 'try' -e 'tell app (path to frontmost application as Unicode text) to set "
     "mycolor to choose color default color {256,512,768" +
         kScript},
    {"mountainLion", "10.8",
     "osascript -e 'tell application \"System Events\"' -e 'Activate' -e 'try' -e 'set mycolor "
     "to choose color default color {256,512,768" +
         kScript + " -e 'end tell'"},
};

class ColorChooserAppleScript : public ::testing::TestWithParam<AppleScriptCase> {};

// The default 1, 2, 3 in AppleScript's 16-bit components; no title is shown.
TEST_P(ColorChooserAppleScript, CommandAndAnswer) {
    FakeTools tools;
    installOsascript(tools, GetParam().macosVersion);
    unsetenv("DISPLAY");
    // What the real script would print after its division by 256, hence bytes and not 16-bit
    // values.
    type(tools, "245 202 32");
    ColorOutcome outcome = choose("Not shown", nullptr, {1, 2, 3});
    EXPECT_EQ(outcome.command, GetParam().expected);
    EXPECT_EQ(outcome.result, "#f5ca20");
    EXPECT_EQ(outcome.rgb, (Rgb{245, 202, 32}));
}

INSTANTIATE_TEST_SUITE_P(Versions, ColorChooserAppleScript, ::testing::ValuesIn(kAppleScript),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(ColorChooserAppleScriptCancel, PrintsNothing) {
    FakeTools tools;
    installOsascript(tools);
    ColorOutcome outcome = choose("T", "#0a0b0c", {1, 2, 3});
    // The hex default wins over 1, 2, 3: 0a is 10, and 10 * 256 is 2560.
    EXPECT_NE(outcome.command.find("default color {2560,2816,3072}"), std::string::npos)
        << outcome.command;
    EXPECT_EQ(outcome.result, "<NULL>");
    EXPECT_EQ(outcome.rgb, (Rgb{7, 8, 9}));
}

// Three layers of quoting: the shell turns \" into a plain quote inside the -c text, and Python's
// triple quotes hold osascript's single ones. The blank before the closing ''' keeps osascript's
// last quote from ending the string early.
std::string const kPython2 =
    " -S -c \"import Tkinter,tkColorChooser;root=Tkinter.Tk();root.withdraw();import "
    "os;os.system('''osascript -e 'tell app \\\"Finder\\\" to set frontmost of process "
    "\\\"Python\\\" to true' ''');res=tkColorChooser.askcolor(color='#010203',title='T');\nif "
    "res[1] is not None:\n\tprint res[1]\"";

// Outside a terminal the interpreter stays interactive (-i) and brings its
// window to the front; inside one only the latter.
TEST(ColorChooserPython2OnMac, OutsideTerminal) {
    FakeTools tools;
    installColorRoute(tools, Backend::python2);
    unsetenv("DISPLAY");
    type(tools, "#abcdef");
    ColorOutcome outcome = choose("T", nullptr, {1, 2, 3});
    EXPECT_EQ(outcome.command, "export PYTHONIOENCODING=utf-8;python2 -i" + kPython2);
    EXPECT_EQ(outcome.result, "#abcdef");
}

TEST(ColorChooserPython2OnMac, InsideTerminal) {
    FakeTools tools;
    installColorRoute(tools, Backend::python2);
    unsetenv("DISPLAY");
    type(tools, "#abcdef");
    tovriktest::Pty pty([] {
        isTerminalRunning();
        ColorOutcome outcome = choose("T", nullptr, {1, 2, 3});
        // The child hands back one string only, so answer and command travel joined by "|".
        return outcome.result + "|" + outcome.command;
    });
    EXPECT_EQ(pty.finish(), "#abcdef|export PYTHONIOENCODING=utf-8;python2" + kPython2);
}

} // namespace
