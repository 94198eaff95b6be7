// A console box changes the settings of the user's terminal (no echo for a
// password, single keys for a message box).  A signal that ends the process
// in the middle of the read must still leave the terminal as it was.
#include "fake_tools.h"
#include "tovrikon.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::Pty;

struct Case {
    char const* label;
    char const* prompt;
    std::function<void()> call;
};

std::ostream& operator<<(std::ostream& aOut, Case const& aCase) {
    return aOut << aCase.label;
}

class ConsoleSignal : public ::testing::TestWithParam<Case> {};

// The terminal's settings as the child found them, as it changed them, and
// after it was interrupted.
TEST_P(ConsoleSignal, InterruptLeavesTheTerminalAsItWas) {
    FakeTools tools;
    tools.activate();
    tovrik_setGlobalInt("tovrik_forceConsole", 1); // no warning before the box
    Pty pty([] {
        GetParam().call();
        return std::string("returned");
    });
    struct termios before;
    ASSERT_EQ(tcgetattr(pty.master(), &before), 0);
    ASSERT_TRUE(pty.expect(GetParam().prompt)) << pty.screen();
    // The prompt comes just before the settings change.
    struct termios during = before;
    for (int wait = 0; wait < 500 && during.c_lflag == before.c_lflag; ++wait) {
        usleep(10000);
        ASSERT_EQ(tcgetattr(pty.master(), &during), 0);
    }
    ASSERT_NE(during.c_lflag, before.c_lflag)
        << "the box changed nothing, so the test shows nothing";

    pty.send("\x03"); // Ctrl-C: SIGINT to the terminal's foreground process
    EXPECT_EQ(pty.finish(), "<crashed>");
    struct termios after;
    ASSERT_EQ(tcgetattr(pty.master(), &after), 0);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), before.c_lflag & (ECHO | ICANON));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ConsoleSignal,
    ::testing::Values(Case{"password", "(esc+enter to cancel): ",
                           [] { tovrik_inputBox("T", "Password:", nullptr); }},
                      Case{"messageBox",
                           "Y/n: ", [] { tovrik_messageBox("T", "Sure?", "yesno", "info", 1); }}),
    [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
