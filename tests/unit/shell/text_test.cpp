#include "fake_tools.h"
#include "shell/presence.h"
#include "shell/runner.h"
#include "shell/text.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using tovriktest::exists;

namespace {

struct ScreenCase {
    char const* text;
    int unsafe;
};

TEST(UnsafeForShell, Table) {
    static ScreenCase const cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Save changes?\nYes or no", 0},
        // Quotes of every kind end or open a quoted text.
        {"it's", 1},
        {"say \"hi\"", 1},
        {"run `id`", 1},
        // A "$" is harmless unless it starts an expansion.
        {"costs $5", 0},
        {"$1 and $9", 0},
        {"a $ b", 0},
        {"ends in $", 0},
        {"$$", 0},
        {"$é", 0},
        {"$HOME", 1},
        {"a$x", 1},
        {"$_", 1},
        {"$(id)", 1},
        {"$$(id)", 1},
        {"$$HOME", 1},
        {"${x}", 1},
        {"${x?}", 1},
        {"${PS1@P}", 1},
        {"$[1+1]", 1},
        // One backslash inside a text escapes nothing that matters.
        {"C:\\dir\\file.txt", 0},
        {"a\\b", 0},
        {"\\n", 0},
        {"a\\$1", 0},
        // A backslash that can reach a closing quote, directly or after the
        // shell or a path split has eaten part of the text.
        {"\\", 1},
        {"a\\", 1},
        {"a\\\\", 1},
        {"a\\\\\\", 1},
        {"a\\\\\\\\", 1},
        {"a\\\\b", 1},
        {"\\\\server\\share", 1},
        {"x\\/f.txt", 1},
        {"/tmp/x\\/y", 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(unsafeForShell(c.text), c.unsafe) << (c.text ? c.text : "NULL");
}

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
// dialogs build them: a title that ends in a backslash escapes its closing
// quote, and the message after it becomes shell (or Python) code.  The
// commands run here unscreened, to show that each refused title really
// injects; a title the screen lets through must inject nothing.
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
    int unsafe;
    bool shellInjects;
    bool pythonInjects;
};

TEST_F(TrailingBackslash, RefusedTitlesAreExactlyTheOnesThatInject) {
    // A message that is harmless text inside quotes and a command outside:
    // a newline ends the broken command line, ":" keeps the ";" legal.
    std::string const shellMessage = "\n:;touch " + mCanary + "\n";
    // Python code needs no quotes: the canary command spelled with chr().
    std::string spelled;
    for (char c : "touch " + mCanary)
        spelled += (spelled.empty() ? "" : "+") + std::string("chr(") + std::to_string(c) + ")";
    std::string const pythonMessage =
        "+str(__import__(chr(111)+chr(115)).system(" + spelled + ")))#";
    ASSERT_EQ(unsafeForShell(shellMessage.c_str()), 0);
    ASSERT_EQ(unsafeForShell(pythonMessage.c_str()), 0);
    bool const havePython = access("/usr/bin/python3", X_OK) == 0;

    static CanaryCase const cases[] = {
        {"a\\", 1, true, true},
        // The shell makes each pair of backslashes one: three leave one
        // that escapes the shell's quote, two leave one that escapes the
        // quote that closes the Python string.
        {"a\\\\\\", 1, true, false},
        {"a\\\\", 1, false, true},
        {"a\\b", 0, false, false},
        {"C:\\dir\\file.txt", 0, false, false},
        {"plain", 0, false, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(unsafeForShell(c.title), c.unsafe);
        std::string shell =
            std::string("printf '%s\\n' \"") + c.title + "\" \"" + shellMessage + "\"";
        EXPECT_EQ(injects(shell), c.shellInjects);
        if (havePython) {
            std::string python = std::string("/usr/bin/python3 -c \"print('") + c.title + "','" +
                                 pythonMessage + "')\"";
            EXPECT_EQ(injects(python), c.pythonInjects);
        }
    }
    if (!havePython) GTEST_SKIP() << "no /usr/bin/python3: only the shell rows ran";
}

} // namespace
