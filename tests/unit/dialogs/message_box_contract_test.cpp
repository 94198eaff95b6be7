// What callers of the message box rely on, whatever program shows it: the
// answer-line rules, screening, the size limit, the scratch files and how
// many commands a call runs.
#include "fake_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fakes;
using tovriktest::readFile;
using tovriktest::writeFile;

// The last line a command prints decides, whatever the backend; a fake
// python3 prints it here.
struct LineCase {
    char const* label;
    char const* printed;
    char const* dialogType;
    int expected;
};

void PrintTo(LineCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxAnswerLine : public testing::TestWithParam<LineCase> {};

TEST_P(MessageBoxAnswerLine, GivesResult) {
    LineCase const& c = GetParam();
    FakeTools tools;
    pythonTool(tools, "python3", true, false);
    tools.activate();
    setDisplay();
    script(tools, "python3", c.printed);
    EXPECT_EQ(call({"T", "M", c.dialogType, nullptr, 1}).result, c.expected);
}

LineCase const kLines[] = {
    {"one", "1\n", "yesno", 1},
    {"oneWithoutNewline", "1", "ok", 1},
    {"two", "2\n", "yesnocancel", 2},
    {"zero", "0\n", "okcancel", 0},
    {"oneAndTwo", "12\n", "yesnocancel", 0},
    {"exitStatus252", "252\n", "yesno", 0},
    {"word", "Yes\n", "yesno", 0},
    {"nothing", "", "ok", 0},
    {"lastLineCounts", "noise\n1\n", "ok", 1},
    {"earlierLineIgnored", "1\nnoise\n", "ok", 0},
    {"emptyLastLine", "1\n\n", "ok", 0},
    // The menu tags count only from the dialog-style programs, which print
    // them; a route that prints its digit itself keeps the digit rule.
    {"menuTagFromATkinterScript", "1Yes\n", "yesnocancel", 0},
    {"menuNoTagFromATkinterScript", "1No\n", "yesnocancel", 0},
    {"menuWordOutsideMenu", "1Yes\n", "yesno", 0},
    {"menuNoOutsideMenu", "1No\n", "ok", 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, MessageBoxAnswerLine, testing::ValuesIn(kLines),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// Screening, seen from the tool: kdialog gets every text as its argument,
// as written; only an icon that is no icon name is dropped.
struct ScreenCase {
    char const* label;
    char const* title;
    char const* message;
    char const* icon;
    char const* shownTitle;
    char const* shownMessage;
    char const* kind;
};

void PrintTo(ScreenCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxScreening : public testing::TestWithParam<ScreenCase> {};

TEST_P(MessageBoxScreening, ShowsTheTextsAsWritten) {
    ScreenCase const& c = GetParam();
    FakeTools tools;
    kdialogTool(tools, false);
    tools.activate();
    setDisplay();
    script(tools, "kdialog", "", 0);
    EXPECT_EQ(call({c.title, c.message, "ok", c.icon, 1}).result, 1);
    EXPECT_EQ(tools.args("kdialog"),
              std::string(c.kind) + "\n" + c.shownMessage + "\n--title\n" + c.shownTitle + "\n");
    // One box: besides the probe's "--attach" test, kdialog ran once.
    std::string log = readFile(tools.path("kdialog.log"));
    EXPECT_EQ(log, "--attach\n" + std::string(c.kind) + " " + c.shownMessage + " --title " +
                       c.shownTitle + "\n");
}

ScreenCase const kScreens[] = {
    {"doubleQuoteInTitle", "say \"hi\"", "M", nullptr, "say \"hi\"", "M", "--msgbox"},
    {"backquoteInMessage", "T", "`id`", "error", "T", "`id`", "--error"},
    {"quoteAndExpansion", "it's", "$(id)", "warning", "it's", "$(id)", "--sorry"},
    {"variableInMessage", "T", "$HOME", nullptr, "T", "$HOME", "--msgbox"},
    {"trailingBackslash", "a\\", "M", nullptr, "a\\", "M", "--msgbox"},
    {"twoTrailingBackslashes", "T", "a\\\\", nullptr, "T", "a\\\\", "--msgbox"},
    {"backslashBeforeSlash", "x\\/f", "M", nullptr, "x\\/f", "M", "--msgbox"},
    {"braceExpansion", "T", "${x?}", nullptr, "T", "${x?}", "--msgbox"},
    {"arithmeticExpansion", "$[1]", "M", nullptr, "$[1]", "M", "--msgbox"},
    {"unsafeIconDropped", "T", "M", "error$(id)", "T", "M", "--msgbox"},
    {"backslashedIconDropped", "T", "M", "error\\", "T", "M", "--msgbox"},
    {"singleBackslashesAreSafe", "C:\\dir\\file.txt", "a\\b", "error", "C:\\dir\\file.txt", "a\\b",
     "--error"},
    {"harmlessDollars", "$ 5 or 5$", "cost: 5$", nullptr, "$ 5 or 5$", "cost: 5$", "--msgbox"},
};

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxScreening, testing::ValuesIn(kScreens),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// Texts that fit one "sh -c" argument are shown in full; larger ones end the
// call with 0 and nothing run.
TEST(MessageBoxSize, HundredKilobytesAreShownInFull) {
    FakeTools tools;
    kdialogTool(tools, false);
    tools.activate();
    setDisplay();
    std::string title(50 * 1024, 't');
    std::string message(50 * 1024, 'm');
    EXPECT_EQ(call({title.c_str(), message.c_str(), "ok", nullptr, 1}).result, 1);
    EXPECT_EQ(tools.args("kdialog"), "--msgbox\n" + message + "\n--title\n" + title + "\n");
}

TEST(MessageBoxSize, TooLargeForTheShellRunsNothing) {
    FakeTools tools;
    kdialogTool(tools, false);
    tools.activate();
    setDisplay();
    std::string message(200 * 1024, 'm');
    EXPECT_EQ(call({"T", message.c_str(), "yesno", nullptr, 1}).result, 0);
    EXPECT_FALSE(tools.ran("kdialog"));
}

TEST(MessageBoxSize, GrowthByNewlineEscapesIsCounted) {
    FakeTools tools;
    addTool(tools, "notify-send");
    tools.activate();
    setDisplay();
    // 60 000 newlines become 180 000 bytes of " | ".
    std::string message(60000, '\n');
    Outcome outcome = call({"T", message.c_str(), "ok", nullptr, 1});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_GT(outcome.command.size(), 180000u);
    EXPECT_FALSE(tools.ran("notify-send"));
}

// A file that another user planted at a scratch file's name is never written
// through: the command that would use it does not run.
TEST(MessageBoxScratch, PlantedLinkStopsTheCommand) {
    FakeTools tools;
    addTool(tools, "gdialog");
    tools.activate();
    setDisplay();
    std::string target = tools.path("victim");
    writeFile(target, "precious");
    std::remove("/tmp/tovrik.txt");
    ASSERT_EQ(symlink(target.c_str(), "/tmp/tovrik.txt"), 0);
    int result = call({"T", "M", "yesnocancel", nullptr, 1}).result;
    struct stat info;
    bool stillLink = lstat("/tmp/tovrik.txt", &info) == 0 && S_ISLNK(info.st_mode);
    std::remove("/tmp/tovrik.txt");
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(tools.ran("gdialog"));
    EXPECT_TRUE(stillLink);
    EXPECT_EQ(readFile(target), "precious");
}

TEST(MessageBoxScratch, MenuAnswerFileIsOursAndPrivate) {
    FakeTools tools;
    addTool(tools, "gdialog", "echo No >&2");
    tools.activate();
    setDisplay();
    writeFile("/tmp/tovrik.txt", "stale answer of an earlier box");
    chmod("/tmp/tovrik.txt", 0644);
    EXPECT_EQ(call({"T", "M", "yesnocancel", nullptr, 1}).result, 2);
    struct stat info;
    ASSERT_EQ(lstat("/tmp/tovrik.txt", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(readFile("/tmp/tovrik.txt"), "No\n");
}

// After the first call, a box runs its one command and a query none, on
// every kind of backend; the first call may be a query.
struct RunsCase {
    char const* label;
    char const* tool;
    bool queryFirst;
};

void PrintTo(RunsCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class MessageBoxRuns : public testing::TestWithParam<RunsCase> {};

// The dialog programs' runs; xprop runs inside the attach option of a
// command, as part of it.
int allRuns(FakeTools const& aTools) {
    int total = 0;
    for (char const* tool : {"zenity", "matedialog", "kdialog", "yad", "python3", "gdialog"})
        total += runs(aTools, tool);
    return total;
}

TEST_P(MessageBoxRuns, OneCommandAfterTheFirstCall) {
    RunsCase const& c = GetParam();
    FakeTools tools;
    std::string const tool = c.tool;
    addTool(tools, "xprop");
    if (tool == "kdialog")
        kdialogTool(tools, true);
    else if (tool == "python3")
        pythonTool(tools, "python3", true, false);
    else
        addTool(tools, tool);
    tools.activate();
    setDisplay();
    call({c.queryFirst ? "tovrik_query" : "first", "M", "yesno", "info", 1});

    int before = allRuns(tools);
    Outcome box = call({"T", "M", "yesnocancel", "warning", 0});
    EXPECT_EQ(allRuns(tools) - before, 1);
    // Only the command line: no probe printed anything.
    EXPECT_EQ(box.printed.rfind("lDialogString: ", 0), 0u) << box.printed;
    EXPECT_EQ(tovriktest::linesStartingWith(box.printed, "detectPresence").size(), 0u);

    before = allRuns(tools);
    Outcome query = call({"tovrik_query", "M", "ok", nullptr, 0});
    EXPECT_EQ(allRuns(tools), before);
    EXPECT_EQ(query.printed, "");
}

INSTANTIATE_TEST_SUITE_P(Backends, MessageBoxRuns,
                         testing::Values(RunsCase{"zenity", "zenity", false},
                                         RunsCase{"zenityAfterQuery", "zenity", true},
                                         RunsCase{"matedialogAfterQuery", "matedialog", true},
                                         RunsCase{"kdialogAfterQuery", "kdialog", true},
                                         RunsCase{"yad", "yad", false},
                                         RunsCase{"gdialogAfterQuery", "gdialog", true},
                                         RunsCase{"tkinter3AfterQuery", "python3", true}),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
