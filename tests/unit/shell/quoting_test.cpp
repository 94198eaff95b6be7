// Caller texts written for the shell and for Python come out of the real
// dash, bash and python3 exactly as the caller wrote them.
#include "shell/markup.h"
#include "shell/presence.h"
#include "shell/quoting.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The texts that pass screening but that the shell, Python or a tool would
// change: expansions, backslashes, line ends, option-like words, printf's
// per cent, tabs and UTF-8.
std::string const kTexts[] = {
    "Pay $5?",
    "$$ $1 $* $! $? $# $- $0 $@",
    "$9$$$",
    "C:\\Users\\bob\\report.txt",
    "a\\tb",
    "\\x41",
    "\\n",
    "a\\\nb", // a backslash right before a newline
    "\\$5 and \\$ and \\$$",
    "cr\rin the middle",
    "line one\nline two\n",
    "--help",
    "- 5 degrees",
    "-n",
    "100%",
    "tab\there",
    "Gr\xc3\xbc\xc3\x9f"
    "e \xe6\x97\xa5\xe6\x9c\xac",
    "ends in $",
    "$ ",
};

std::string run(std::string const& aCommand) {
    std::string output;
    EXPECT_TRUE(readAllOutput(aCommand.c_str(), output, 1 << 16)) << aCommand;
    return output;
}

class Quoted : public ::testing::TestWithParam<std::string> {};

TEST_P(Quoted, PassesScreening) {
    EXPECT_EQ(unsafeForShell(GetParam().c_str()), 0);
}

TEST_P(Quoted, ArrivesThroughTheShellsAsWritten) {
    std::string quoted;
    appendQuoted(quoted, GetParam().c_str(), Quoting::shell);
    // Directly, and inside the single-quoted script that a terminal window
    // runs.
    std::string printf = "printf %s \"" + quoted + "\"";
    EXPECT_EQ(run(printf), GetParam());
    EXPECT_EQ(run("bash -c '" + printf + "'"), GetParam());
    EXPECT_EQ(run("sh -c '" + printf + "' sh a b c"), GetParam()) << "with arguments set";
}

TEST_P(Quoted, ArrivesThroughShellAndPythonAsWritten) {
    std::string literal;
    appendQuoted(literal, GetParam().c_str(), Quoting::python);
    std::string command = "/usr/bin/python3 -S -c \"import sys;sys.stdout.buffer.write('" +
                          literal + "'.encode('utf-8','surrogateescape'))\"";
    EXPECT_EQ(run(command), GetParam());
}

// zenity and yad read C escapes in --text: after the shell, each backslash
// must come doubled, which their own unescaping turns back into one.
TEST_P(Quoted, ReachesZenityTextWithBackslashesDoubled) {
    std::string text;
    appendUnescapedText(text, GetParam().c_str(), false);
    std::string expected;
    for (char c : GetParam()) {
        expected += c;
        if (c == '\\') expected += c;
    }
    EXPECT_EQ(run("printf %s \"" + text + "\""), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Quoted, ::testing::ValuesIn(kTexts));

TEST(Quoting, PlainTextsAreUnchanged) {
    for (char const* text : {"Save changes?", "a $ b", "C:\\Users", "50% off", "tab\tnewline\n"}) {
        std::string shell;
        appendQuoted(shell, text, Quoting::shell);
        EXPECT_EQ(shell, text);
    }
    std::string none;
    appendQuoted(none, nullptr, Quoting::python);
    EXPECT_EQ(none, "");
}

TEST(Quoting, PythonKeepsTheMessageNewlineForm) {
    // The message's newlines were always written as "\n" for Python.
    std::string python;
    appendQuoted(python, "a\nb\tc", Quoting::python);
    EXPECT_EQ(python, "a\\nb\tc");
}

TEST(Quoting, OptionLike) {
    EXPECT_TRUE(optionLike("-n"));
    EXPECT_TRUE(optionLike("--- Report ---"));
    EXPECT_FALSE(optionLike(" -n"));
    EXPECT_FALSE(optionLike(""));
    EXPECT_FALSE(optionLike(nullptr));
}

} // namespace
