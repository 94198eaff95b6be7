// The input box on the console, typed on a pseudo-terminal.
#include "fake_programs.h"

#include <cstring>
#include <gtest/gtest.h>
#include <termios.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::Pty;

char const kPrompt[] = "(esc+enter to cancel): ";

std::string show(char const* aResult) {
    return aResult ? aResult : "<NULL>";
}

bool echoOn() {
    struct termios settings;
    return tcgetattr(0, &settings) == 0 && (settings.c_lflag & ECHO);
}

int count(std::string const& aText, std::string const& aPart) {
    int found = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos;
         at = aText.find(aPart, at + 1))
        ++found;
    return found;
}

// One console input box in a child on a new terminal; the answer and whether
// echo was on afterwards come back as "answer|echo".
std::string consoleCall(char const* aTitle, char const* aMessage, char const* aDefault) {
    std::string answer = show(tovrik_inputBox(aTitle, aMessage, aDefault));
    return answer + (echoOn() ? "|echo" : "|noecho");
}

TEST(InputBoxConsole, VisibleEntryShowsTitleMessageAndTyping) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        gWarningShown = 1;
        return consoleCall("The title", "The message", "");
    });
    ASSERT_TRUE(pty.expect(kPrompt));
    pty.send("abc  def\n");
    EXPECT_EQ(pty.finish(), "abc  def|echo");
    std::string const& screen = pty.screen();
    EXPECT_LT(screen.find("The title"), screen.find("The message"));
    EXPECT_LT(screen.find("The message"), screen.find(kPrompt));
    EXPECT_NE(screen.find("abc  def"), std::string::npos);
}

TEST(InputBoxConsole, PasswordIsNotEchoedAndEchoComesBack) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        gWarningShown = 1;
        return consoleCall("T", "M", nullptr);
    });
    ASSERT_TRUE(pty.expect(kPrompt));
    // Typing hidden as soon as the prompt shows.
    struct termios settings;
    ASSERT_EQ(tcgetattr(pty.master(), &settings), 0);
    EXPECT_FALSE(settings.c_lflag & ECHO);
    pty.send("s3cret\n");
    EXPECT_EQ(pty.finish(), "s3cret|echo");
    EXPECT_EQ(pty.screen().find("s3cret"), std::string::npos) << pty.screen();
    // The unechoed Enter is made up for: two line ends after the prompt.
    std::string const& screen = pty.screen();
    EXPECT_EQ(screen.substr(screen.find(kPrompt) + std::strlen(kPrompt)), "\r\n\r\n");
}

struct KeysCase {
    char const* label;
    char const* keys;
    char const* expected;
};

void PrintTo(KeysCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class InputBoxConsoleKeys : public ::testing::TestWithParam<KeysCase> {};

// Each in a password box and a visible one: the terminal is left as found.
TEST_P(InputBoxConsoleKeys, GiveTheAnswer) {
    for (char const* defaultInput : {static_cast<char const*>(nullptr), "x"}) {
        FakeTools tools;
        tools.activate();
        Pty pty([defaultInput] {
            gWarningShown = 1;
            return consoleCall("T", "M", defaultInput);
        });
        ASSERT_TRUE(pty.expect(kPrompt));
        pty.send(GetParam().keys);
        EXPECT_EQ(pty.finish(), std::string(GetParam().expected) + "|echo")
            << (defaultInput ? "visible" : "password");
    }
}

KeysCase const kKeys[] = {
    {"plain", "hello\n", "hello"},
    {"loneNewlineSkipped", "\nxyz\n", "xyz"},
    {"twoLoneNewlinesGiveEmpty", "\n\n", ""},
    {"escapeAlone", "\x1b\n", "<NULL>"},
    {"escapeInside",
     "ab\x1b"
     "cd\n",
     "<NULL>"},
    {"endOfInput", "\x04", "<NULL>"},
    {"endAfterLoneNewline", "\n\x04", "<NULL>"},
    {"utf8AndBlanks", " h\xc3\xa9llo\tw\xc3\xb6rld \n", " h\xc3\xa9llo\tw\xc3\xb6rld "},
};

INSTANTIATE_TEST_SUITE_P(Keys, InputBoxConsoleKeys, ::testing::ValuesIn(kKeys),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxConsole, WarningComesOnceBeforeTheFirstInput) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        std::string first = show(tovrik_inputBox("T", "M", ""));
        std::string second = show(tovrik_inputBox("T", "M", ""));
        return first + "," + second;
    });
    ASSERT_TRUE(pty.expect("tovrikon on UNIX needs:"));
    ASSERT_TRUE(pty.expect("press enter to continue"));
    pty.send("\n");
    ASSERT_TRUE(pty.expect(kPrompt));
    pty.send("one\n");
    // Echo, the newline after the answer, then the second box.
    ASSERT_TRUE(pty.expect(std::string("one\r\n\r\n\r\nT\r\n\r\nM\r\n") + kPrompt));
    pty.send("two\n");
    EXPECT_EQ(pty.finish(), "one,two");
    EXPECT_EQ(count(pty.screen(), "tovrikon on UNIX needs:"), 1);
}

TEST(InputBoxConsole, ForcedConsoleShowsNoWarning) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        tovrik_forceConsole = 1;
        std::string answer = show(tovrik_inputBox("T", "M", ""));
        return answer + (gWarningShown ? "|shown" : "|none");
    });
    ASSERT_TRUE(pty.expect(kPrompt));
    pty.send("abc\n");
    EXPECT_EQ(pty.finish(), "abc|none");
    EXPECT_EQ(count(pty.screen(), "tovrikon on UNIX needs:"), 0);
}

// Standard input a pipe under a terminal: no settings to read, none applied,
// the line is still read.
TEST(InputBoxConsole, PasswordFromAPipe) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        gWarningShown = 1;
        int fds[2];
        if (pipe(fds) != 0) return std::string("<pipe>");
        if (write(fds[1], "pw d\n", 5) != 5) return std::string("<write>");
        close(fds[1]);
        dup2(fds[0], 0);
        close(fds[0]);
        return show(tovrik_inputBox("T", "M", nullptr));
    });
    EXPECT_EQ(pty.finish(), "pw d");
}

// Neither terminal nor launcher: the first call shows the warning and reads
// nothing; later calls read standard input whatever it is.
TEST(InputBoxConsole, NoTerminalWarnsFirstThenReads) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1); // the message box shows the warning here
    tools.add("xmessage", fakes::answering("xmessage", 1, 0));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "abc\n", 4), 4);
    close(fds[1]);
    dup2(fds[0], 0);
    close(fds[0]);
    tovriktest::StdoutCapture capture;
    capture.start();
    char const* first = tovrik_inputBox("T", "M", nullptr);
    std::string firstShown = show(first);
    char const* second = tovrik_inputBox("T", "M", nullptr);
    std::string printed = capture.stop();
    EXPECT_EQ(firstShown, "<NULL>");
    EXPECT_EQ(show(second), "abc");
    EXPECT_EQ(tools.args("xmessage").find("tovrikon on UNIX needs:") != std::string::npos, true);
    EXPECT_EQ(count(printed, kPrompt), 1) << printed;
}

} // namespace
