// The basic-input script in a new terminal window, in every dialog: the exact
// commands and how the answers are read.
#include "input_box_cases.h"
#include "message_box_cases.h"

#include "fake_programs.h"
#include "routes/route.h"
#include "shell/command_text.h"
#include "shell/runner.h"
#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// Pins the exact shell text that message and input boxes send to a new terminal window, then runs
// such boxes to check how typed keys become answers. The command tables feed parameterized suites
// from the included case headers. The later message box tests run a child on a pseudo-terminal,
// wait for the prompt and send keys, while the input box tests set up their keys before the call.
std::vector<CommandCase> const kMessageBoxCommands = {
    {"basicInputYesnoWithWarning",
     "window",
     {"T", nullptr, "yesno", nullptr, 0},
     kLauncher + "echo \"missing software! (we will try basic console input)\";echo \"" +
         tovrik_needs +
         "\";echo;echo;printf \"%s\\n\" \"T\";echo;echo -n \"y/N: \"; stty sane -echo;answer=$( "
         "while ! "
         "head -c 1 | grep -i -e \"[ny]\" -e \"^$\";do true ;done);answer=${answer:-n};if echo "
         "\"$answer\" | grep -iq "
         "\"^y\";then\n\techo 1\nelse\n\techo 0\nfi ><scratch>/tovrik.txt';cat "
         "<scratch>/tovrik.txt;rm "
         "<scratch>/tovrik.txt"},
    {"basicInputOkcancel",
     "window+forceConsole",
     {"T", "M", "okcancel", nullptr, 0},
     kLauncher + "printf \"%s\\n\" \"T\";echo;printf \"%s\\n\" \"M\"; echo -n \"[o]kay/[C]ancel: "
                 "\"; stty sane "
                 "-echo;answer=$( while ! head -c 1 | grep -i -e \"[oc]\" -e \"^$\";do true "
                 ";done);answer=${answer:-c};if echo "
                 "\"$answer\" | grep -iq \"^o\";then\n\techo 1\nelse\n\techo 0\nfi "
                 "><scratch>/tovrik.txt';cat <scratch>/tovrik.txt;rm <scratch>/tovrik.txt"},
    {"basicInputYesnocancel",
     "window+forceConsole",
     {"", "M", "yesnocancel", nullptr, 2},
     kLauncher +
         "printf \"%s\\n\" \"M\"; echo -n \"[y]es/[N]o/[c]ancel: \"; stty sane -echo;answer=$( "
         "while ! head -c 1 | grep -i -e \"[nyc]\" -e \"^$\";do true ;done);answer=${answer:-n};if "
         "echo \"$answer\" | grep "
         "-iq \"^y\";then\n\techo 1\nelif echo \"$answer\" | grep -iq "
         "\"^n\";then\n\techo 2\nelse\n\techo 0\nfi ><scratch>/tovrik.txt';cat "
         "<scratch>/tovrik.txt;rm <scratch>/tovrik.txt"},
    // Without a default of its numbering, Return is no answer.
    {"basicInputYesnocancelWithoutDefault",
     "window+forceConsole",
     {"", "M", "yesnocancel", nullptr, 9},
     kLauncher +
         "printf \"%s\\n\" \"M\"; echo -n \"[Y]es/[N]o/[C]ancel: \"; stty sane -echo;answer=$( "
         "while ! head -c 1 | grep -i \"[nyc]\";do true ;done);if echo \"$answer\" | grep "
         "-iq \"^y\";then\n\techo 1\nelif echo \"$answer\" | grep -iq "
         "\"^n\";then\n\techo 2\nelse\n\techo 0\nfi ><scratch>/tovrik.txt';cat "
         "<scratch>/tovrik.txt;rm <scratch>/tovrik.txt"},
    {"basicInputNullType",
     "window+forceConsole",
     {nullptr, nullptr, nullptr, nullptr, 0},
     kLauncher + "echo -n \"press enter to continue \"; stty sane -echo;answer=$( while ! head "
                 "-c 1;do true ;done);echo 1 ><scratch>/tovrik.txt';cat <scratch>/tovrik.txt;rm "
                 "<scratch>/tovrik.txt"},
};

// The last number of each box is its default, and it shapes the script. For yesnocancel, 2 gives
// the prompt [y]es/[N]o/[c]ancel, lets grep accept an empty line and turns that into n, so Return
// writes 2. With 9, both the "^$" pattern and the substitution are gone and all three letters are
// capitals, so the loop keeps reading until n, y or c. A null type has no grep at all: one byte of
// any kind ends the loop and 1 is written.
INSTANTIATE_TEST_SUITE_P(TerminalWindow, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The input box: a password box (NULL default), an empty and a non-empty default.
namespace ibcases {

// A null default makes the box a password box, which adds -s to read so that typing is not echoed.
// Other defaults read visibly, and the text "D" does not appear in the command. An empty or null
// title drops both its printf and the blank line after it, whereas a null message still prints an
// empty line. The script writes 1 before the answer, so an empty answer still leaves a line in the
// file.
CommandCase const kInputBoxCommands[] = {
    {"terminalWindowPassword", Backend::terminalWindow, "T", "M", kNull,
     kXterm +
         R"(printf "%s\n" "T";echo;printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" ><scratch>/tovrik.txt';cat <scratch>/tovrik.txt)"},
    {"terminalWindowEmptyTitle", Backend::terminalWindow, "", "M", "",
     kXterm + R"(printf "%s\n" "M";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" ><scratch>/tovrik.txt';cat <scratch>/tovrik.txt)"},
    {"terminalWindowText", Backend::terminalWindow, nullptr, nullptr, "D",
     kXterm + R"(printf "%s\n" "";IFS= read -r -p "(esc+enter to cancel): " ANSWER ;)" +
         R"(printf "1%s\n" "$ANSWER" ><scratch>/tovrik.txt';cat <scratch>/tovrik.txt)"},
};

INSTANTIATE_TEST_SUITE_P(TerminalWindow, InputBoxCommand, testing::ValuesIn(kInputBoxCommands),
                         caseName);

} // namespace ibcases

namespace ibcases {

// Compared with the terminalWindowPassword row, the printf of the title and the echo after it are
// gone, while the message and the silent read stay.
TEST(InputBoxCommandVariants, ForcedConsoleWindowShowsNoTitleAndNoWarning) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    tovrik_forceConsole = 1;
    EXPECT_EQ(runOnce({"", Backend::terminalWindow, "T", "M", kNull, ""}),
              kXterm +
                  R"(printf "%s\n" "M";IFS= read -r -s -p "(esc+enter to cancel): " ANSWER ;)" +
                  R"(printf "1%s\n" "$ANSWER" ><scratch>/tovrik.txt';cat <scratch>/tovrik.txt)");
    EXPECT_EQ(gWarningShown, 0);
}

} // namespace ibcases

namespace {

using namespace fakes;
using tovriktest::Pty;
using Backend = fakes::InputRoute;

// The basic-input script in a terminal window: one key at a time, without
// echo, until an accepted letter.
struct WindowCase {
    char const* label;
    // Title, message, dialog type, icon and default answer, in that order.
    Box box;
    // Must match the capitals that the default produces, since the test waits for this text before
    // it types.
    char const* prompt;
    // May start with keys the script has to reject, such as the x in "xY\n".
    char const* keys;
    // 1 for yes, okay or any key, 0 for cancel and for the no of yesno, 2 for the no of
    // yesnocancel.
    int expected;
};

void PrintTo(WindowCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxBasicInput : public testing::TestWithParam<WindowCase> {};

// For the keys "xY\n" with a yesno box, head passes on x, grep rejects it and the loop reads
// again; Y matches because grep ignores case, so the script writes 1.
TEST_P(MessageBoxBasicInput, ReadsTheKey) {
    WindowCase const& c = GetParam();
    FakeTools tools;
    xtermTool(tools);
    tools.activate();
    Pty pty([&] { return boxInChild(c.box, false); });
    // Keys are sent only once the script has printed its prompt; if it does not appear, the test
    // ends here with the screen as its message.
    ASSERT_TRUE(pty.expect(c.prompt)) << pty.screen();
    pty.send(c.keys);
    std::string answer = pty.finish();
    // The child's text carries more after a bar, so only the part before the first bar is compared
    // with the number.
    EXPECT_EQ(answer.substr(0, answer.find('|')), std::to_string(c.expected)) << pty.screen();
    // Console input is not forced in this test, so the warning has to be on the screen.
    EXPECT_NE(pty.screen().find("missing software! (we will try basic console input)"),
              std::string::npos);
    // The terminal turns each newline into \r\n, so the title's line end and the blank line after
    // it show as two pairs. A row with an empty title prints neither.
    if (!isEmpty(c.box.title)) {
        EXPECT_NE(pty.screen().find(std::string(c.box.title) + "\r\n\r\n"), std::string::npos);
    }
    // Checked after the child has finished, when its scratch folder must be gone from /tmp.
    EXPECT_TRUE(tovriktest::scratchFoldersUnder("/tmp").empty());
}

// Return alone answers the default, which the prompt shows as a capital.
WindowCase const kWindows[] = {
    {"yesnoAfterOtherKey", {"Title", nullptr, "yesno", nullptr, 0}, "y/N: ", "xY\n", 1},
    {"yesnoNo", {"Title", "M", "yesno", nullptr, 1}, "Y/n: ", "n\n", 0},
    {"yesnoReturnForNo", {"Title", "M", "yesno", nullptr, 0}, "y/N: ", "\n", 0},
    {"yesnoReturnForYes", {"Title", "M", "yesno", nullptr, 1}, "Y/n: ", "\n", 1},
    {"okcancelOkay", {"", "M", "okcancel", nullptr, 0}, "[o]kay/[C]ancel: ", "o\n", 1},
    {"okcancelCancel", {"T", "M", "okcancel", nullptr, 1}, "[O]kay/[c]ancel: ", "C\n", 0},
    {"okcancelReturnForCancel", {"T", "M", "okcancel", nullptr, 0}, "[o]kay/[C]ancel: ", "\n", 0},
    {"yesnocancelNo", {"T", "M", "yesnocancel", nullptr, 1}, "[Y]es/[n]o/[c]ancel: ", "zn\n", 2},
    {"yesnocancelCancel", {"T", "M", "yesnocancel", nullptr, 1}, "[Y]es/[n]o/[c]ancel: ", "c\n", 0},
    {"yesnocancelReturnForYes",
     {"T", "M", "yesnocancel", nullptr, 1},
     "[Y]es/[n]o/[c]ancel: ",
     "\n",
     1},
    {"yesnocancelReturnForNo",
     {"T", "M", "yesnocancel", nullptr, 2},
     "[y]es/[N]o/[c]ancel: ",
     "\n",
     2},
    {"yesnocancelReturnForCancel",
     {"T", "M", "yesnocancel", nullptr, 0},
     "[y]es/[n]o/[C]ancel: ",
     "\n",
     0},
    {"yesnocancelWithoutDefaultWaitsForALetter",
     {"T", "M", "yesnocancel", nullptr, 3},
     "[Y]es/[N]o/[C]ancel: ",
     "\ny\n",
     1},
    {"anyKeyContinues", {"T", "M", nullptr, nullptr, 1}, "press enter to continue ", "q\n", 1},
};

// In the row without a default, 3 lies outside the numbering 0 to 2, so the first newline of
// "\ny\n" is rejected and the y then gives 1.
INSTANTIATE_TEST_SUITE_P(Window, MessageBoxBasicInput, testing::ValuesIn(kWindows),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The Escape key in the terminal window cancels wherever it was typed.
class InputBoxWindowEscape : public ::testing::TestWithParam<std::string> {};

// Cancelling must give a null pointer, which a caller can tell from an empty answer. The keys are
// stored before the box opens, as the call returns only when the box is done.
TEST_P(InputBoxWindowEscape, Cancels) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    fakes::type(tools, GetParam());
    EXPECT_EQ(tovrik_inputBox("T", "M", ""), nullptr);
}

// The third value is split into two literals because a, b and c are hex digits and would otherwise
// be read as part of the \x1b escape. The last one puts Escape in the middle of the text, right
// after a two-byte UTF-8 character.
INSTANTIATE_TEST_SUITE_P(Keys, InputBoxWindowEscape,
                         ::testing::Values("\x1b", "abc\x1b",
                                           "\x1b"
                                           "abc",
                                           "h\xc3\xa9\x1bllo"));

// Here the null comes from a window that delivers no output, not from an Escape found in the
// answer.
TEST(InputBoxWindow, ClosedWithoutAnswerGivesNull) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    // No keys at all: the window's shell cannot even start.
    EXPECT_EQ(tovrik_inputBox("T", "M", ""), nullptr);
}

} // namespace
