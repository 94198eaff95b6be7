// The message box on the console, typed at in a pseudo-terminal or read from
// a pipe.
#include "fake_programs.h"

#include "environment/environment.h"
#include "routes/route.h"
#include "shell/command_text.h"
#include "shell/runner.h"
#include "tools/dialog_style.h"

#include <cstring>
#include <gtest/gtest.h>
#include <termios.h>

namespace {

using namespace fakes;
using tovriktest::Pty;

// The console, typed at in a terminal.
struct ConsoleCase {
    // Ends up as the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    char const* label;
    Box box;
    // Both waited for and counted, so it has to match the screen to the letter, including which
    // letter is the capital one.
    char const* prompt;
    char const* keys;
    // The meaning of a number depends on the box type: the key n gives 2 in a yes/no/cancel box
    // but 0 in a yes/no box, where 0 is also the answer for No.
    int expected;
    // One more than the number of refused keys. With "\ry" and the default 7, Return is refused
    // and y accepted, so the prompt is written twice.
    int prompts; // how often the prompt appears
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case;
// without it the report would show the raw bytes of the struct.
void PrintTo(ConsoleCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

// Counts matches that do not overlap, since the search goes on behind the last match. aPart must
// not be empty: the position would then never advance and the loop never end.
int count(std::string const& aText, std::string const& aPart) {
    int n = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos;
         at = aText.find(aPart, at + aPart.size()))
        ++n;
    return n;
}

// Compares the local and input flags and the two read limits, VMIN and VTIME. Output flags,
// control flags and speeds are not looked at, so a change there goes unnoticed.
bool sameSettings(termios const& aOne, termios const& aOther) {
    return aOne.c_lflag == aOther.c_lflag && aOne.c_iflag == aOther.c_iflag &&
           aOne.c_cc[VMIN] == aOther.c_cc[VMIN] && aOne.c_cc[VTIME] == aOther.c_cc[VTIME];
}

// The result, then whether the terminal settings were restored.
std::string consoleInChild(Box const& aBox) {
    termios before{}, after{};
    tcgetattr(0, &before);
    int result =
        tovrik_messageBox(aBox.title, aBox.message, aBox.type, aBox.icon, aBox.defaultButton);
    tcgetattr(0, &after);
    // The text is what Pty::finish() hands to the test, for example "2 restored" for a No in a
    // yes/no/cancel box.
    return std::to_string(result) + (sameSettings(before, after) ? " restored" : " changed");
}

class MessageBoxConsole : public testing::TestWithParam<ConsoleCase> {};

// Each case sends its keys in one go and expects the box to pass over the refused ones, asking
// again each time, until one counts as an answer.
TEST_P(MessageBoxConsole, AsksUntilAnAcceptedKey) {
    ConsoleCase const& c = GetParam();
    FakeTools tools;
    // Has to come before the Pty, whose child inherits the environment as it stands at that
    // moment.
    tools.activate();
    Pty pty([&] { return consoleInChild(c.box); });
    // An assertion, because without a prompt the box is not waiting for keys and the checks below
    // would say nothing about them.
    ASSERT_TRUE(pty.expect(c.prompt)) << pty.screen();
    // No Enter: each key is read on its own.
    pty.send(c.keys);
    EXPECT_EQ(pty.finish(), std::to_string(c.expected) + " restored");
    EXPECT_EQ(count(pty.screen(), c.prompt), c.prompts) << pty.screen();
    // The message comes back with each prompt, while the title below is written just once. The
    // terminal turns "\n" into "\r\n", and the line ends on both sides make sure the text stands
    // on a line of its own.
    if (!isEmpty(c.box.message)) {
        EXPECT_EQ(count(pty.screen(), std::string("\r\n") + c.box.message + "\r\n"), c.prompts);
    }
    if (!isEmpty(c.box.title)) {
        EXPECT_EQ(count(pty.screen(), std::string("\r\n") + c.box.title + "\r\n"), 1);
    }
}

// The prompt writes the default's letter as a capital; Return alone answers
// it, and is no answer where there is none (a yes/no/cancel box without 0, 1
// or 2).
ConsoleCase const kConsole[] = {
    {"yesnocancelAfterOtherKey",
     {"Title", "Message", "yesnocancel", nullptr, 1},
     "[Y]es/[n]o/[c]ancel: ",
     "xN",
     2,
     2},
    {"yesnocancelYes",
     {"Title", "Message", "yesnocancel", nullptr, 2},
     "[y]es/[N]o/[c]ancel: ",
     "y",
     1,
     1},
    {"yesnocancelCancel",
     {"Title", "Message", "yesnocancel", nullptr, 1},
     "[Y]es/[n]o/[c]ancel: ",
     "C",
     0,
     1},
    {"yesnocancelReturnForYes",
     {"Title", "Message", "yesnocancel", nullptr, 1},
     "[Y]es/[n]o/[c]ancel: ",
     "\r",
     1,
     1},
    {"yesnocancelReturnForNo",
     {"Title", "Message", "yesnocancel", nullptr, 2},
     "[y]es/[N]o/[c]ancel: ",
     "\r",
     2,
     1},
    {"yesnocancelReturnForCancel",
     {"Title", "Message", "yesnocancel", nullptr, 0},
     "[y]es/[n]o/[C]ancel: ",
     "\r",
     0,
     1},
    {"yesnocancelWithoutDefaultAsksAgainAfterReturn",
     {"Title", "Message", "yesnocancel", nullptr, 7},
     "[Y]es/[N]o/[C]ancel: ",
     "\ry",
     1,
     2},
    {"okcancelUpperCase",
     {"Title", "Message", "okcancel", nullptr, 0},
     "[o]kay/[C]ancel: ",
     "O",
     1,
     1},
    {"okcancelCancel",
     {"Title", "Message", "okcancel", nullptr, 1},
     "[O]kay/[c]ancel: ",
     "qc",
     0,
     2},
    {"okcancelReturnForOkay",
     {"Title", "Message", "okcancel", nullptr, 1},
     "[O]kay/[c]ancel: ",
     "\r",
     1,
     1},
    {"okcancelReturnForCancel",
     {"Title", "Message", "okcancel", nullptr, 0},
     "[o]kay/[C]ancel: ",
     "\r",
     0,
     1},
    {"yesnoYes", {"Title", "Message", "yesno", nullptr, 0}, "y/N: ", "Y", 1, 1},
    {"yesnoNo", {"Title", nullptr, "yesno", nullptr, 1}, "Y/n: ", "?n", 0, 2},
    {"yesnoReturnForYes", {"Title", "Message", "yesno", nullptr, 1}, "Y/n: ", "\r", 1, 1},
    {"yesnoReturnForNo", {"Title", "Message", "yesno", nullptr, 0}, "y/N: ", "\r", 0, 1},
    {"anyKey", {"Title", "Message", nullptr, nullptr, 1}, "press enter to continue ", "x", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxConsole, testing::ValuesIn(kConsole),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The warning comes before the first console box of a process, and never
// again; with tovrik_forceConsole, or after osascript was looked for over
// SSH, never at all.
struct WarningCase {
    char const* label;
    bool forceConsole;
    bool ssh;
    // Counted over both boxes of the child, so 1 means that the second box stayed silent.
    int warnings;
};

void PrintTo(WarningCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxConsoleWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(MessageBoxConsoleWarning, AtMostOnce) {
    WarningCase const& c = GetParam();
    FakeTools tools;
    tools.activate();
    if (c.ssh) setenv("SSH_TTY", "/dev/pts/7", 1);
    // Assigned in each case, also when false, so that no value from an earlier case in the same
    // process carries over.
    tovrik_forceConsole = c.forceConsole;
    Pty pty([&] {
        // Both boxes run in one child because the warning is counted per process. The first result
        // is stored before the second call, as the operands of + may be evaluated in either order.
        std::string first = consoleInChild({"One", nullptr, "ok", nullptr, 1});
        return first + "," + consoleInChild({"Two", nullptr, "ok", nullptr, 1});
    });
    ASSERT_TRUE(pty.expect("press enter to continue "));
    pty.send("a");
    // The title tells the second box from the first one, whose prompt is the same text.
    ASSERT_TRUE(pty.expect("Two"));
    pty.send("b");
    EXPECT_EQ(pty.finish(), "1 restored,1 restored");
    EXPECT_EQ(count(pty.screen(), "missing software! (we will try basic console input)"),
              c.warnings);
    if (c.warnings) {
        EXPECT_NE(pty.screen().find("tovrikon on UNIX needs:"), std::string::npos);
        EXPECT_LT(pty.screen().find("missing software!"), pty.screen().find("One"));
    }
}

INSTANTIATE_TEST_SUITE_P(Process, MessageBoxConsoleWarning,
                         testing::Values(WarningCase{"firstBoxOnly", false, false, 1},
                                         WarningCase{"forcedConsole", true, false, 0},
                                         WarningCase{"afterOsascriptOverSsh", false, true, 0}),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(MessageBoxConsole, BareBoxPrintsOnlyThePrompt) {
    FakeTools tools;
    tools.activate();
    // Set before the child is started, which inherits it and so takes the warning as already
    // given; the whole screen can then be compared.
    gWarningShown = 1;
    // A null title and an empty message are treated alike: neither leaves a blank line above the
    // prompt.
    Pty pty([&] { return consoleInChild({nullptr, "", nullptr, nullptr, 0}); });
    ASSERT_TRUE(pty.expect("continue "));
    pty.send("k");
    EXPECT_EQ(pty.finish(), "1 restored");
    // The key's echo, then puts("\n"): two line ends.
    EXPECT_EQ(pty.screen(), "press enter to continue k\r\n\r\n");
}

// Standard input that is no terminal: nothing to set or restore, the keys
// are read all the same, and the end of the input ends the loop with 0.
struct PipedCase {
    char const* label;
    char const* type;
    int defaultButton;
    char const* input;
    // At the end of the input the result is 0 whatever the default: "x" in a yes/no box with
    // default 1 gives 0, not 1.
    int expected;
    int prompts;
};

void PrintTo(PipedCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxPipedConsole : public testing::TestWithParam<PipedCase> {};

TEST_P(MessageBoxPipedConsole, ReadsWithoutTerminal) {
    PipedCase const& c = GetParam();
    FakeTools tools;
    tools.activate();
    gWarningShown = 1;
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    // The few bytes fit into the pipe's buffer, so the write finishes although nobody reads yet.
    ASSERT_EQ(write(keys[1], c.input, std::strlen(c.input)),
              static_cast<ssize_t>(std::strlen(c.input)));
    // As long as a write end is open, a read from the emptied pipe blocks instead of reporting the
    // end of the input, and the endOfInput and emptyInput cases would hang.
    close(keys[1]);
    dup2(keys[0], 0);
    close(keys[0]);
    // The box runs in this process and not in a Pty child, so its output is caught here, with
    // plain "\n" line ends.
    tovriktest::StdoutCapture capture;
    capture.start();
    int result = tovrik_messageBox("T", "M", c.type, nullptr, c.defaultButton);
    std::string printed = capture.stop();
    EXPECT_EQ(result, c.expected);
    // Holds just for the defaults used in the table: 1 for yes/no, and 5, which is no button and
    // so makes all three letters capitals. A row with another default needs another prompt here.
    std::string prompt = isText(c.type, "yesno") ? "Y/n: " : "[Y]es/[N]o/[C]ancel: ";
    EXPECT_EQ(count(printed, prompt), c.prompts) << printed;
}

// In "\nqN" with default 5, the newline has no default to stand for and q is no answer, so N is
// read at the third prompt and gives 2.
INSTANTIATE_TEST_SUITE_P(Input, MessageBoxPipedConsole,
                         testing::Values(PipedCase{"keyAfterOthers", "yesno", 1, "xzy", 1, 3},
                                         PipedCase{"endOfInput", "yesno", 1, "x", 0, 2},
                                         PipedCase{"emptyInput", "yesnocancel", 5, "", 0, 1},
                                         PipedCase{"noAfterOthers", "yesnocancel", 5, "\nqN", 2, 3},
                                         PipedCase{"newlineForTheDefault", "yesno", 1, "\n", 1, 1}),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
