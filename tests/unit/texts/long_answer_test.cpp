// Answers longer than any fixed buffer: they come back whole, through every
// way an answer is read (the tools' output, the scratch files, the console),
// or, when they do not fit, not at all; never a piece of them.
#include "fake_programs.h"

#include "api/input_box.h"
#include "shell/command_text.h"
#include "shell/presence.h"
#include "shell/runner.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

// aLength bytes that show where a piece was cut: no two places look alike.
std::string patterned(std::size_t aLength) {
    std::string text;
    for (std::size_t i = 0; text.size() < aLength; ++i)
        text += std::to_string(i) + (i % 7 == 0 ? "é" : "-");
    text.resize(aLength);
    // Never end inside a two-byte character: the fakes' Python reads UTF-8.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0)
        text.back() = 'x';
    return text;
}

std::string show(char const* aResult) {
    return aResult ? aResult : "<NULL>";
}

class InputBoxLongAnswer : public ::testing::TestWithParam<std::tuple<Backend, std::size_t>> {};

TEST_P(InputBoxLongAnswer, ComesBackWhole) {
    auto const& [backend, length] = GetParam();
    FakeTools tools;
    fakes::install(tools, backend);
    std::string const text = patterned(length);
    fakes::type(tools, text);
    char const* result = tovrik_inputBox("T", "M", "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::strlen(result), text.size());
    EXPECT_EQ(result, text);
    // The storage holds the answer line until the next call.
    char const* buffer = tovrik_inputBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(buffer + 1, result);
    EXPECT_EQ(buffer, "1" + text);
}

INSTANTIATE_TEST_SUITE_P(
    Families, InputBoxLongAnswer,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::xdialog,
                                         Backend::python3),
                       // Around the old 1023-byte line, 64 KiB, and far beyond.
                       ::testing::Values(1022u, 1023u, 1500u, 65536u, 300000u)),
    [](auto const& aInfo) {
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               std::to_string(std::get<1>(aInfo.param));
    });

// The AppleScript route prints its answer line itself, so a fake osascript
// can print anything.
void rawOsascript(FakeTools& aTools, std::string const& aCommand) {
    aTools.activate();
    setenv("DISPLAY", ":7", 1);
    aTools.add("osascript",
               "case \"$*\" in *'system version'*) echo 14.1; exit 0;; esac\n" + aCommand);
}

TEST(InputBoxLongAnswerLimit, AnOutputTooLargeToHoldGivesNothing) {
    FakeTools tools;
    // More than a dialog may print: the answer is refused, not cut.
    rawOsascript(tools, "printf 1; head -c 2000000 /dev/zero | tr '\\0' a; echo");
    EXPECT_EQ(tovrik_inputBox("T", "M", "D"), nullptr);
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "");
    // Up to that limit, one line of any length is the answer.
    rawOsascript(tools, "printf 1; head -c 1000000 /dev/zero | tr '\\0' a; echo");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), std::string(1000000, 'a'));
    // A NUL byte would cut the answer short.
    rawOsascript(tools, "printf '1ab\\000cd\\n'");
    EXPECT_EQ(tovrik_inputBox("T", "M", "D"), nullptr);
    // A short answer after a long one: the storage keeps what it grew to.
    rawOsascript(tools, "echo 1short");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), "short");
}

// A tool that prints without end grows nothing without end: the shell
// keeps at most the bound of what it printed, the tool ends on its next
// write, and the answer is no answer.  Watched through the peak memory of
// the shell, in a child under a memory limit (which ends the shell of an
// unbounded command after a few hundred MB instead of tens of GB).
TEST(InputBoxEndlessTool, StaysBoundedUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a memory limit";
#endif
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    tools.link("yes", "/usr/bin/yes");
    tools.add("zenity", "[ \"$1\" = --version ] && { echo 3.44.0; exit 0; }\nexec yes");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit = {512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &limit);
        char const* typed = tovrik_inputBox("T", "M", "D");
        int const box = tovrik_messageBox("T", "M", "yesnocancel", nullptr, 1);
        struct rusage usage;
        getrusage(RUSAGE_CHILDREN, &usage);
        // ru_maxrss is in KiB: far below the limit.
        _exit(typed ? 1 : box != 0 ? 2 : usage.ru_maxrss > 64 * 1024 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a text, 2: a button, 3: the shell grew";
}

// Every command whose answer the shell keeps holds it in the bounded frame:
// the substitution opens with kAnswerOpen and ends with kAnswerClose (the
// other tests read the frame as plain "szAnswer=$(...)").
class BoundedAnswer : public ::testing::TestWithParam<Backend> {};

TEST_P(BoundedAnswer, FramesTheToolsOutput) {
    FakeTools tools;
    fakes::install(tools, GetParam());
    fakes::type(tools, "typed");
    std::string const command = tovriktest::rawDialogString(tovriktest::printedVerbosely(
        [] { EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), "typed"); }));
    EXPECT_EQ(command.rfind(kAnswerOpen, 0), 0u) << command;
    EXPECT_NE(command.find(std::string(kAnswerClose) + ";"), std::string::npos) << command;
}

INSTANTIATE_TEST_SUITE_P(Backends, BoundedAnswer,
                         ::testing::Values(Backend::zenity, Backend::yad, Backend::kdialog,
                                           Backend::gxmessage),
                         [](auto const& aInfo) { return std::string(fakes::name(aInfo.param)); });

// The file dialogs and the color chooser ask through the input box while
// their caller may still hold an earlier input box answer.
TEST(InputBoxLongAnswerFallback, TheEarlierAnswerSurvivesALongerOne) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    for (std::size_t earlierLength : {5u, 5000u}) {
        std::string const earlierText = patterned(earlierLength);
        fakes::type(tools, earlierText);
        char const* earlier = tovrik_inputBox("T", "M", "");
        ASSERT_EQ(show(earlier), earlierText);

        std::string const longer = patterned(200000);
        fakes::type(tools, longer);
        std::string typed;
        EXPECT_TRUE(askThroughInputBox("Save", "M", "", typed));
        EXPECT_EQ(typed, longer);
        EXPECT_EQ(show(earlier), earlierText);
        EXPECT_EQ(tovrik_inputBox(nullptr, nullptr, nullptr), earlier - 1);

        tools.add("zenity", fakes::versioned("zenity", "3.44.0", 1, 1)); // Cancel
        EXPECT_FALSE(askThroughInputBox("Save", "M", "", typed));
        EXPECT_EQ(typed, longer);
        EXPECT_EQ(show(earlier), earlierText);
        tools.add("zenity", fakes::versioned("zenity", "3.44.0", 1, 0));
    }
}

// The console reads the line whole, from a file as from a terminal.
TEST(InputBoxLongAnswerConsole, ALongLineOnStandardInput) {
    FakeTools tools;
    tools.activate();
    gWarningShown = 1;
    tovrik_forceConsole = 1;
    std::string const text = patterned(70000);
    writeFile(tools.path("input"), text + "\nnext\n");
    int input = open(tools.path("input").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    ASSERT_EQ(dup2(input, 0), 0);
    close(input);
    tovriktest::StdoutCapture capture;
    capture.start();
    char const* first = tovrik_inputBox("T", "M", "");
    std::string const firstText = show(first);
    std::string const second = show(tovrik_inputBox("T", "M", ""));
    capture.stop();
    EXPECT_EQ(firstText, text);
    EXPECT_EQ(second, "next");
}

TEST(InputBoxLongAnswerConsole, ALongLineTypedOnATerminal) {
    FakeTools tools;
    tools.activate();
    // A terminal's line editing holds at most 4095 bytes of a line.
    std::string const text = patterned(3000);
    tovriktest::Pty pty([] {
        gWarningShown = 1;
        tovrik_forceConsole = 1;
        return show(tovrik_inputBox("T", "M", nullptr));
    });
    ASSERT_TRUE(pty.expect("(esc+enter to cancel): "));
    pty.send(text + "\n");
    EXPECT_EQ(pty.finish(), text);
}

// A long line before the answer's last line is no answer of its own: where
// a piece of it was taken for a line, its end could read as a Yes.
TEST(MessageBoxLongAnswer, OnlyTheWholeLastLineCounts) {
    struct {
        std::string printed;
        int expected;
    } const cases[] = {
        {std::string(1023, 'x') + "1\n", 0},
        {std::string(5000, 'x') + "2\n", 0},
        {std::string(5000, 'x') + "\n1\n", 1},
        {std::string(300000, 'x') + "\n2\n", 2},
    };
    FakeTools tools;
    fakes::pythonTool(tools, "python3", true, false);
    tools.activate();
    fakes::setDisplay();
    for (auto const& c : cases) {
        fakes::script(tools, "python3", c.printed);
        EXPECT_EQ(fakes::call({"T", "M", "yesnocancel", nullptr, 1}).result, c.expected)
            << c.printed.size();
    }
}

TEST(RunnerLongLine, TheLastLineIsWholeOrNothing) {
    std::string answer;
    EXPECT_TRUE(runDialogCommand("printf 'first\\n0123456789abcdef\\n'", answer));
    EXPECT_EQ(answer, "0123456789abcdef");
    EXPECT_TRUE(runDialogCommand("printf '0123456789abcdef\\nend'", answer));
    EXPECT_EQ(answer, "end");
    EXPECT_TRUE(runDialogCommand("printf 'x\\n'; printf '%070000d\\n' 7", answer));
    EXPECT_EQ(answer, std::string(69999, '0') + "7");
}

} // namespace
