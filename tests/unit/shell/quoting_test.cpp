// Caller texts written in each quoting form, and in each nesting of forms
// the commands use, come out of the real dash, bash, python3 and perl exactly
// as the caller wrote them.
#include "shell/markup.h"
#include "shell/presence.h"
#include "shell/quoting.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Quotes, expansions, backslashes, line ends, option-like words, printf's
// per cent, tabs, UTF-8 and every ASCII character.
std::string allAscii() {
    std::string text;
    for (int c = 1; c < 128; ++c)
        text += static_cast<char>(c);
    return text;
}

std::string const kTexts[] = {
    "Don't close yet: \"notes.txt\" has $HOME and `date` changes",
    "O'Brien \"Bob\" $x",
    "Bob's notes.txt",
    "$(touch CANARY) ${x:-1} ${x} $[1] $((1+2)) $_ $x$y",
    "`touch CANARY`",
    "';touch CANARY;'",
    "\";touch CANARY;\"",
    "'\\''",
    "Pay $5?",
    "$$ $1 $* $! $? $# $- $0 $@",
    "$9$$$",
    "C:\\Users\\bob\\report.txt",
    "a\\tb",
    "\\x41",
    "\\n",
    "a\\\nb", // a backslash right before a newline
    "\\$5 and \\$ and \\$$ and \\\" and \\` and \\'",
    "end\\",
    "end\\\\",
    "cr\rin the middle\r\n",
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
    "@{[system('touch CANARY')]} '.system('touch CANARY').'",
    "')+__import__('os').system('touch CANARY')#",
    "\" & (do shell script \"touch CANARY\") & \"",
    allAscii(),
};

std::string run(std::string const& aCommand) {
    std::string output;
    EXPECT_TRUE(readAllOutput(aCommand.c_str(), output, 1 << 16)) << aCommand;
    return output;
}

class Quoted : public ::testing::TestWithParam<std::string> {};

std::string written(std::string const& aText, void (*aForm)(std::string&, char const*)) {
    std::string out;
    aForm(out, aText.c_str());
    return out;
}

TEST_P(Quoted, DoubleQuotesAndSingleQuotesThroughDashAndBash) {
    std::string const dq = "printf %s \"" + written(GetParam(), appendDoubleQuoted) + "\"";
    std::string const sq = "printf %s '" + written(GetParam(), appendSingleQuoted) + "'";
    for (std::string const& command : {dq, sq}) {
        EXPECT_EQ(run(command), GetParam()) << command;
        EXPECT_EQ(run("exec /bin/bash -c '" + written(command, appendSingleQuoted) + "'"),
                  GetParam())
            << "bash: " << command;
    }
    // With positional parameters set, "$1" and "$@" would now mean something.
    EXPECT_EQ(run("sh -c '" + written(dq, appendSingleQuoted) + "' sh a b c"), GetParam());
}

// The terminal window: a double-quoted word inside the single-quoted script
// that bash runs, the outer command read by dash.
TEST_P(Quoted, WindowScriptThroughDashThenBash) {
    std::string command = "exec /bin/bash -c 'printf %s \"";
    appendQuoted(command, GetParam().c_str(), Quoting::windowScript);
    command += "\"'";
    EXPECT_EQ(run(command), GetParam()) << command;
}

std::string pythonPrint(std::string const& aLiteral) {
    return "/usr/bin/python3 -S -c \"import sys;sys.stdout.buffer.write('" + aLiteral +
           "'.encode('utf-8','surrogateescape'))\"";
}

TEST_P(Quoted, PythonLiteralInDoubleQuotesThroughTheShellsAndPython) {
    std::string literal;
    appendQuoted(literal, GetParam().c_str(), Quoting::python);
    std::string const command = pythonPrint(literal);
    EXPECT_EQ(run(command), GetParam()) << command;
    EXPECT_EQ(run("exec /bin/bash -c '" + written(command, appendSingleQuoted) + "'"), GetParam());
}

// The deepest nesting: a Python literal inside a double-quoted shell word
// inside a single-quoted terminal-window script.
TEST_P(Quoted, PythonLiteralInAWindowScript) {
    std::string const python =
        pythonPrint(written(written(GetParam(), appendPythonLiteral), appendDoubleQuoted));
    std::string const command = "exec /bin/bash -c '" + written(python, appendSingleQuoted) + "'";
    EXPECT_EQ(run(command), GetParam()) << command;
}

TEST_P(Quoted, PerlLiteralInDoubleQuotesThroughTheShellsAndPerl) {
    std::string command = "/usr/bin/perl -e \"binmode STDOUT;print '";
    appendQuoted(command, GetParam().c_str(), Quoting::perl);
    command += "'\"";
    EXPECT_EQ(run(command), GetParam()) << command;
    EXPECT_EQ(run("exec /bin/bash -c '" + written(command, appendSingleQuoted) + "'"), GetParam());
}

// AppleScript's own reading of a string (a backslash takes the next
// character as it is) after the shell has undone the single quotes of the
// "-e" line.
TEST_P(Quoted, AppleScriptStringThroughTheShell) {
    std::string command = "printf %s '\"";
    appendQuoted(command, GetParam().c_str(), Quoting::appleScript);
    command += "\"'";
    std::string const line = run(command);
    ASSERT_GE(line.size(), 2u);
    ASSERT_EQ(line.front(), '"');
    std::string text;
    std::size_t i = 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') ++i;
        text += line[i];
    }
    EXPECT_EQ(i, line.size() - 1) << "the string ends before the text: " << line;
    EXPECT_EQ(text, GetParam());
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
        for (Quoting form : {Quoting::singleQuoted, Quoting::shell, Quoting::windowScript,
                             Quoting::python, Quoting::perl, Quoting::appleScript}) {
            if (form == Quoting::python &&
                std::string(text).find_first_of("\n\\") != std::string::npos)
                continue;
            if (form == Quoting::appleScript && std::string(text).find('\\') != std::string::npos)
                continue;
            std::string out;
            appendQuoted(out, text, form);
            EXPECT_EQ(out, text) << static_cast<int>(form);
        }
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
