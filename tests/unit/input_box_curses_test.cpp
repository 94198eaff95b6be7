// The real curses dialog and whiptail in the calling terminal, typed on a
// pseudo-terminal.  Skipped where the program is not installed.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::Pty;

// Runs the installed curses programs on a pseudo-terminal and checks what tovrik_inputBox makes of
// the keys typed into them. Each case waits for the prompt to show, sends its keys, then compares
// the string handed back by the callable with the expected one. Cases that name hidden text also
// check that it never appeared on the screen.
char const kPrompt[] = "Your name please";

struct CursesCase {
    char const* label;
    char const* program;
    // Null asks for a password box, as in both password rows; "" or a text asks for plain input.
    char const* defaultInput;
    char const* keys;
    char const* expected;
    char const* hidden; // typed text that must not reach the screen
};

void PrintTo(CursesCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class InputBoxCurses : public ::testing::TestWithParam<CursesCase> {};

TEST_P(InputBoxCurses, TypedInTheTerminal) {
    auto const& c = GetParam();
    std::string real = std::string("/usr/bin/") + c.program;
    if (access(real.c_str(), X_OK) != 0) GTEST_SKIP() << real << " is not installed";
    FakeTools tools;
    tools.activate();
    tools.link(c.program, real);
    setenv("TERM", "xterm", 1);
    char const* defaultInput = c.defaultInput;
    Pty pty([defaultInput] {
        tovrik_allowCursesDialogs = 1;
        gWarningShown = 1;
        char const* result = tovrik_inputBox("Curses", kPrompt, defaultInput);
        // std::string cannot be built from null, so a cancelled box travels back as the text
        // "<NULL>".
        return std::string(result ? result : "<NULL>");
    });
    ASSERT_TRUE(pty.expect(kPrompt)) << pty.screen();
    pty.send(c.keys);
    EXPECT_EQ(pty.finish(), c.expected);
    // find would report an empty text at position 0, so rows with nothing to hide must skip this
    // check.
    if (*c.hidden) {
        EXPECT_EQ(pty.screen().find(c.hidden), std::string::npos);
    }
}

CursesCase const kCases[] = {
    {"dialogAppendsToTheDefault", "dialog", "abc", "  d*\r", "abc  d*", ""},
    {"dialogPassword", "dialog", nullptr, "pw\\1 x\r", "pw\\1 x", "pw\\1"},
    {"dialogEscapeCancels", "dialog", "abc", "\x1b\x1b", "<NULL>", ""},
    {"whiptailText", "whiptail", "", " a  b\\n\r", " a  b\\n", ""},
    {"whiptailPassword", "whiptail", nullptr, "se cret\r", "se cret", "se cret"},
};

INSTANTIATE_TEST_SUITE_P(Programs, InputBoxCurses, ::testing::ValuesIn(kCases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
