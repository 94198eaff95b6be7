#include "fake_tools.h"
#include "shell/presence.h"
#include "shell/quoting.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using tovriktest::exists;

namespace {

struct SubstituteCase {
    char const* source;
    char const* pattern;
    char const* replacement;
    char const* expected;
};

TEST(AppendSubstituted, Table) {
    static SubstituteCase const cases[] = {
        {"one\ntwo\n", "\n", "\\n", "one\\ntwo\\n"},
        {nullptr, "\n", "\\n", ""},
        {"", "x", "y", ""},
        {"aaa", "aa", "b", "ba"},
        {"abc", "x", "y", "abc"},
        {"x", "x", "xx", "xx"},
        {"xax", "x", "xx", "xxaxx"},
        {"a.b.c", ".", "", "abc"},
        {"*.txt *.md", "*.", "", "txt md"},
    };
    for (auto const& c : cases) {
        std::string appended = "cmd ";
        appendSubstituted(appended, c.source, c.pattern, c.replacement);
        EXPECT_EQ(appended, std::string("cmd ") + c.expected) << (c.source ? c.source : "NULL");
    }
}

TEST(LastLine, Table) {
    struct {
        char const* output;
        char const* line;
    } const cases[] = {
        {"", ""},         {"\n", ""},          {"a", "a"},    {"a\n", "a"},
        {"a\nb", "b"},    {"a\nb\n", "b"},     {"a\n\n", ""}, {"\n\nlast\n", "last"},
        {"a\nb\n\n", ""}, {"one\ntwo", "two"}, {"\nx", "x"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(lastLine(c.output), c.line) << c.output;
}

struct PathCase {
    char const* path;
    char const* directory;
    char const* last;
};

TEST(PathParts, Table) {
    static PathCase const cases[] = {
        {nullptr, "", ""},
        {"", "", ""},
        {"/home/u/f.txt", "/home/u", "f.txt"},
        {"f.txt", "", "f.txt"},
        {"/f.txt", "", "f.txt"},
        {"/", "", ""},
        {"/home/u/", "/home/u", ""},
        {"C:\\dir\\f.txt", "C:\\dir", "f.txt"},
        {"/a\\b/c\\d", "/a\\b", "c\\d"},
        {"a/b\\c", "a", "b\\c"},
        {"x\\/f.txt", "x\\", "f.txt"},
    };
    for (auto const& c : cases) {
        char buffer[64];
        std::memset(buffer, 'Z', sizeof buffer);
        directoryPart(buffer, c.path);
        EXPECT_STREQ(buffer, c.directory) << (c.path ? c.path : "NULL");
        std::memset(buffer, 'Z', sizeof buffer);
        lastPathComponent(buffer, c.path);
        EXPECT_STREQ(buffer, c.last) << (c.path ? c.path : "NULL");
    }
}

// Two caller texts in one command, each between double quotes, as the
// dialogs build them: pasted raw, a title that ends in a backslash escapes
// its closing quote, and the message after it becomes shell (or Python)
// code.  Written in their quoting form, the same texts run nothing.
class TrailingBackslash : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tovrikcanary.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
        mCanary = mDir + "/CANARY";
    }
    void TearDown() override {
        std::remove(mCanary.c_str());
        rmdir(mDir.c_str());
    }

    // Runs aCommand through /bin/sh; true when it created the canary.
    bool injects(std::string const& aCommand) {
        std::remove(mCanary.c_str());
        CommandPipe pipe;
        EXPECT_TRUE(openCommand(("exec 2>/dev/null\n" + aCommand).c_str(), pipe));
        char chunk[256];
        while (read(pipe.out, chunk, sizeof chunk) > 0) {
        }
        closeCommand(pipe);
        return exists(mCanary);
    }

    std::string mDir;
    std::string mCanary;
};

struct CanaryCase {
    char const* title;
    bool shellInjects; // when pasted raw
    bool pythonInjects;
};

TEST_F(TrailingBackslash, TitlesThatInjectPastedRawInjectNothingQuoted) {
    // A message that is harmless text inside quotes and a command outside:
    // a newline ends the broken command line, ":" keeps the ";" legal.
    std::string const shellMessage = "\n:;touch " + mCanary + "\n";
    // Python code needs no quotes: the canary command spelled with chr().
    std::string spelled;
    for (char c : "touch " + mCanary)
        spelled += (spelled.empty() ? "" : "+") + std::string("chr(") + std::to_string(c) + ")";
    std::string const pythonMessage =
        "+str(__import__(chr(111)+chr(115)).system(" + spelled + ")))#";
    bool const havePython = access("/usr/bin/python3", X_OK) == 0;

    static CanaryCase const cases[] = {
        {"a\\", true, true},
        // The shell makes each pair of backslashes one: three leave one
        // that escapes the shell's quote, two leave one that escapes the
        // quote that closes the Python string.
        {"a\\\\\\", true, false},
        {"a\\\\", false, true},
        {"a\\b", false, false},
        {"C:\\dir\\file.txt", false, false},
        {"plain", false, false},
    };
    auto quoted = [](std::string const& aText, Quoting aQuoting) {
        std::string out;
        appendQuoted(out, aText.c_str(), aQuoting);
        return out;
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.title);
        auto shell = [&](std::string const& aTitle, std::string const& aMessage) {
            return "printf '%s\\n' \"" + aTitle + "\" \"" + aMessage + "\"";
        };
        EXPECT_EQ(injects(shell(c.title, shellMessage)), c.shellInjects);
        EXPECT_FALSE(
            injects(shell(quoted(c.title, Quoting::shell), quoted(shellMessage, Quoting::shell))));
        if (havePython) {
            auto python = [&](std::string const& aTitle, std::string const& aMessage) {
                return "/usr/bin/python3 -c \"print('" + aTitle + "','" + aMessage + "')\"";
            };
            EXPECT_EQ(injects(python(c.title, pythonMessage)), c.pythonInjects);
            EXPECT_FALSE(injects(
                python(quoted(c.title, Quoting::python), quoted(pythonMessage, Quoting::python))));
        }
    }
    if (!havePython) GTEST_SKIP() << "no /usr/bin/python3: only the shell rows ran";
}

} // namespace
