// What callers of the input box rely on: the result buffer, the answer line,
// screening, the scratch files, text sizes, the number of commands a call
// runs, and the typed text coming back as typed.
#include "fake_programs.h"

#include "api/input_box.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Backend = fakes::InputRoute;
using fakes::calls;
using fakes::installRawOsascript;
using fakes::lineCount;
using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::StdoutCapture;
using tovriktest::writeFile;

char const* const kMarker = reinterpret_cast<char const*>(1);

std::string show(char const* aResult) {
    if (!aResult) return "<NULL>";
    if (aResult == kMarker) return "<marker>";
    return aResult;
}

TEST(InputBoxBuffer, AllNullReturnsTheUntouchedBufferAndRunsNothing) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    fakes::type(tools, "abc");
    char const* typed = tovrik_inputBox("T", "M", "");
    ASSERT_STREQ(typed, "abc");
    std::string before = calls(tools);

    char const* buffer = tovrik_inputBox(nullptr, nullptr, nullptr);
    EXPECT_EQ(buffer, typed - 1);
    EXPECT_STREQ(buffer, "1abc");
    EXPECT_EQ(calls(tools), before);
}

// The path the file dialogs and the color chooser take when no chooser
// program is usable: the caller's earlier answer survives their own question.
TEST(InputBoxBuffer, AskingForAnotherDialogPutsTheEarlierAnswerBack) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    fakes::type(tools, "first");
    char const* earlier = tovrik_inputBox("T", "M", "");
    ASSERT_STREQ(earlier, "first");

    fakes::type(tools, "a much longer second answer");
    std::string typed = "stale";
    EXPECT_TRUE(askThroughInputBox("Save", "Save file in /tmp", "", typed));
    EXPECT_EQ(typed, "a much longer second answer");
    EXPECT_EQ(tools.args("zenity"),
              "--entry\n--title=Save\n--text=Save file in /tmp\n--entry-text=\n");
    EXPECT_STREQ(earlier, "first");
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "1first");

    tools.add("zenity", fakes::versioned("zenity", "3.44.0", 1, 1)); // Cancel
    typed = "stale";
    EXPECT_FALSE(askThroughInputBox("Save", "M", "", typed));
    EXPECT_EQ(typed, "stale");
    EXPECT_STREQ(earlier, "first");
}

TEST(InputBoxBuffer, EveryOtherCallEmptiesItFirst) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    fakes::type(tools, "abc");
    ASSERT_STREQ(tovrik_inputBox("T", "M", "x"), "abc");
    EXPECT_EQ(tovrik_inputBox("tovrik_query", "M", "x"), kMarker);
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, nullptr), "");

    // NULL, NULL, "" is an ordinary call with an empty visible field.
    std::remove(tools.path("typed").c_str());
    EXPECT_STREQ(tovrik_inputBox(nullptr, nullptr, ""), "");
    EXPECT_EQ(tools.args("zenity"), "--entry\n--title=\n--text=\n--entry-text=\n");
}

struct AnswerCase {
    char const* label;
    std::string output;
    char const* expected; // NULL: no text
};

void PrintTo(AnswerCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class InputBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(InputBoxAnswer, IsJudgedByTheLastLine) {
    FakeTools tools;
    installRawOsascript(tools, GetParam().output);
    char const* result = tovrik_inputBox("T", "M", "D");
    ASSERT_NE(result, kMarker);
    EXPECT_EQ(show(result), show(GetParam().expected));
    if (result) {
        char const* buffer = tovrik_inputBox(nullptr, nullptr, nullptr);
        EXPECT_EQ(result, buffer + 1);
    }
}

AnswerCase const kAnswers[] = {
    {"accepted", "1abc\n", "abc"},
    {"acceptedEmpty", "1\n", ""},
    {"acceptedWithoutNewline", "1abc", "abc"},
    {"cancelled", "0\n", nullptr},
    {"cancelledWithText", "0abc\n", nullptr},
    {"noStatus", "abc\n", nullptr},
    {"nothing", "", nullptr},
    {"lastLineCancels", "1x\n0\n", nullptr},
    {"lastLineAccepts", "0\n1yes\n", "yes"},
};

INSTANTIATE_TEST_SUITE_P(Outputs, InputBoxAnswer, ::testing::ValuesIn(kAnswers),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

TEST(InputBoxAnswerSize, ALineOfTheFullBufferIsReturnedWhole) {
    FakeTools tools;
    std::string text(1021, 'a');
    installRawOsascript(tools, "1" + text + "\n");
    // 1 + 1021 + newline = 1023 bytes: one read, and the buffer is not overrun.
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), text);
}

// Texts that once were screened out reach the tool as written: no shell
// reads them.
struct ScreeningCase {
    char const* title;
    char const* message;
    char const* defaultInput;
    char const* shownTitle;
    char const* shownMessage;
    char const* shownDefault;
};

void PrintTo(ScreeningCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.title << " | " << aCase.message << " | " << aCase.defaultInput;
}

class InputBoxScreening : public ::testing::TestWithParam<ScreeningCase> {};

TEST_P(InputBoxScreening, ShowsTheTextsAsWritten) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    auto const& c = GetParam();
    tovrik_inputBox(c.title, c.message, c.defaultInput);
    EXPECT_EQ(tools.args("zenity"), std::string("--entry\n--title=") + c.shownTitle + "\n--text=" +
                                        c.shownMessage + "\n--entry-text=" + c.shownDefault + "\n");
}

ScreeningCase const kScreening[] = {
    {"say \"hi\"", "a `b`", "$HOME", "say \"hi\"", "a `b`", "$HOME"},
    {"it's", "$(id)", "${x?}", "it's", "$(id)", "${x?}"},
    {"a\\", "$[1]", "x\\/f", "a\\", "$[1]", "x\\/f"},
    // zenity undoes C escapes in the prompt, which gets each backslash twice.
    {"a\\\\", "b\\\\\\", "$_", "a\\\\", "b\\\\\\\\\\\\", "$_"},
    {"C:\\dir\\file.txt", "costs 5$", "a$", "C:\\dir\\file.txt", "costs 5$", "a$"},
};

INSTANTIATE_TEST_SUITE_P(Texts, InputBoxScreening, ::testing::ValuesIn(kScreening));

TEST(InputBoxScreeningResult, AcceptedDefaultIsReturnedAsWritten) {
    FakeTools tools;
    tools.activate();
    setenv("DISPLAY", ":7", 1);
    // A zenity that accepts whatever its entry field starts with.
    tools.add("zenity",
              "[ \"$1\" = --version ] && { echo 3.44.0; exit 0; }\n"
              "for a; do case \"$a\" in --entry-text=*) printf '%s\\n' \"${a#--entry-text=}\";; "
              "esac; done");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "$USER")), "$USER");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "O'Brien \"Bob\" $x")), "O'Brien \"Bob\" $x");
    // A password box stays one: NULL passes the screening.
    tovrik_inputBox("T", "M", nullptr);
    EXPECT_EQ(show(tovrik_inputBox(nullptr, nullptr, nullptr)), "1");
}

TEST(InputBoxWarning, TerminalWindowShowsItOnceBeforeTheFirstInput) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    setenv("DISPLAY", ":7", 1); // for the message box's xmessage only
    tools.add("xmessage", fakes::answering("xmessage", 1, 0));
    fakes::type(tools, "abc");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "")), "abc");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "")), "abc");
    EXPECT_EQ(calls(tools), "xmessage\nxterm\nxterm\n");
    EXPECT_NE(tools.args("xmessage").find("tovrikon on UNIX needs:"), std::string::npos);
}

// The scratch files: a fresh private folder for each command that writes
// them, gone after it with everything in it.
class InputBoxScratch : public ::testing::TestWithParam<Backend> {};

TEST_P(InputBoxScratch, GoneAfterEveryCommand) {
    FakeTools tools;
    fakes::install(tools, GetParam());
    gWarningShown = 1;
    fakes::type(tools, "secret");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(show(tovrik_inputBox("T", "M", nullptr)), "secret");
        EXPECT_EQ(tovriktest::scratchFoldersUnder("/tmp"), std::vector<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, InputBoxScratch,
                         ::testing::Values(Backend::zenity, Backend::xdialog, Backend::dialogWindow,
                                           Backend::terminalWindow),
                         [](auto const& aInfo) { return std::string(fakes::name(aInfo.param)); });

// What another user leaves at the old fixed names, or links there, is
// neither used nor touched.
TEST(InputBoxScratchSafety, FilesPlantedInTmpChangeNothing) {
    FakeTools tools;
    fakes::install(tools, Backend::terminalWindow);
    gWarningShown = 1;
    fakes::type(tools, "secret");
    writeFile("/tmp/tovrik.txt", "1planted answer\n");
    ASSERT_EQ(chown("/tmp/tovrik.txt", 65534, 65534), 0) << "the tests run as root";
    std::string target = tools.path("victim");
    writeFile(target, "keep me");
    ASSERT_EQ(symlink(target.c_str(), "/tmp/tovrik0.txt"), 0);

    EXPECT_EQ(show(tovrik_inputBox("T", "M", nullptr)), "secret");
    EXPECT_EQ(readFile("/tmp/tovrik.txt"), "1planted answer\n");
    EXPECT_EQ(readFile(target), "keep me");
}

TEST(InputBoxScratchSafety, TheTypedPasswordSitsInAPrivateFileOfAPrivateFolder) {
    FakeTools tools;
    fakes::install(tools, Backend::xdialog);
    // This Xdialog reports the modes of the file its answer goes to and of
    // that file's folder.
    tools.add("Xdialog", "f=$(readlink /proc/$$/fd/2); stat -c %a \"$f\" \"${f%/*}\" > "
                         "\"$FAKE_DIR/mode\"; printf secret >&2");
    tools.link("stat", "/usr/bin/stat");
    tools.link("readlink", "/usr/bin/readlink");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", nullptr)), "secret");
    EXPECT_EQ(readFile(tools.path("mode")), "600\n700\n");
}

// Two programs answering at the same moment, each with its own password:
// each gets its own, and no file that holds one is ever readable by another
// user.
TEST(InputBoxScratchSafety, TwoProcessesAtOnceKeepTheirOwnAnswers) {
    FakeTools tools;
    fakes::install(tools, Backend::xdialog);
    // Each Xdialog waits until both have started and both have answered, so
    // that the two commands overlap from start to end.
    tools.add("Xdialog",
              "touch \"$FAKE_DIR/started.$PASSWORD\"\n"
              "while [ $(ls \"$FAKE_DIR\" | grep -c '^started') -lt 2 ]; do sleep .01; done\n"
              "printf %s \"$PASSWORD\" >&2\n"
              "touch \"$FAKE_DIR/answered.$PASSWORD\"\n"
              "while [ $(ls \"$FAKE_DIR\" | grep -c '^answered') -lt 2 ]; do sleep .01; "
              "done");
    for (char const* tool : {"touch", "ls", "grep", "sleep"})
        tools.link(tool, std::string("/usr/bin/") + tool);

    pid_t children[2];
    char const* const passwords[2] = {"alpha", "bravo"};
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            setenv("PASSWORD", passwords[i], 1);
            char const* typed = tovrik_inputBox("T", "M", nullptr);
            _exit(typed && !std::strcmp(typed, passwords[i]) ? 0 : 1);
        }
    }
    // Watches every file under /tmp while the two run: none that holds a
    // password may be open to others, nor any scratch folder.
    std::vector<std::string> exposed;
    int finished = 0, status[2] = {-1, -1};
    while (finished < 2) {
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator("/tmp", ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            struct stat info;
            if (lstat(it->path().c_str(), &info) != 0) continue;
            if (S_ISREG(info.st_mode) && (info.st_mode & 077)) {
                std::string const content = readFile(it->path());
                if (content.find("alpha") != std::string::npos ||
                    content.find("bravo") != std::string::npos)
                    exposed.push_back(it->path());
            }
            if (S_ISDIR(info.st_mode) && it->path().filename().string().rfind("tovrik-", 0) == 0 &&
                (info.st_mode & 07777) != 0700)
                exposed.push_back(it->path());
        }
        for (int i = 0; i < 2; ++i)
            if (status[i] < 0 && waitpid(children[i], &status[i], WNOHANG) == children[i])
                ++finished;
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WIFEXITED(status[i]));
        EXPECT_EQ(WEXITSTATUS(status[i]), 0) << passwords[i] << " did not come back";
    }
    EXPECT_EQ(exposed, std::vector<std::string>());
    EXPECT_EQ(tovriktest::scratchFoldersUnder("/tmp"), std::vector<std::string>());
}

// A nearly full /tmp: the tool's answer that did not fit its scratch file is
// no answer at all, neither the piece that did fit nor an empty text in
// place of what was typed.
TEST(InputBoxScratchSafety, AFullFileSystemGivesNoPieceOfTheAnswer) {
    FakeTools tools;
    fakes::install(tools, Backend::gdialog);
    // A /tmp of two pages over this process's own, the fakes bound back in.
    int const fakesDir = open(tools.dir().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fakesDir, 0);
    if (mount("tovriktest", "/tmp", "tmpfs", 0, "size=8k,mode=1777") != 0)
        GTEST_SKIP() << "mounting a tmpfs is not permitted here (needs root in a mount namespace)";
    ASSERT_EQ(mkdir(tools.dir().c_str(), 0700), 0);
    std::string const source = "/proc/self/fd/" + std::to_string(fakesDir);
    ASSERT_EQ(mount(source.c_str(), tools.dir().c_str(), nullptr, MS_BIND, nullptr), 0);
    close(fakesDir);
    auto freePages = [] {
        struct statvfs room;
        return statvfs("/tmp", &room) == 0 ? room.f_bavail : 999;
    };

    writeFile("/tmp/filler", std::string(4096, 'f'));
    ASSERT_EQ(freePages(), 1u);
    fakes::type(tools, std::string(6000, 'x'));
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), "<NULL>") << "one free page: a piece";

    writeFile("/tmp/filler", std::string(8192, 'f'));
    ASSERT_EQ(freePages(), 0u);
    fakes::type(tools, "No");
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), "<NULL>") << "no free page: an empty text";

    std::remove("/tmp/filler");
    fakes::type(tools, std::string(3000, 'x'));
    EXPECT_EQ(show(tovrik_inputBox("T", "M", "D")), std::string(3000, 'x')) << "room enough";
    umount2(tools.dir().c_str(), MNT_DETACH);
}

// About 100 KB of texts still fit one shell argument; more than that is
// refused before anything runs.
TEST(InputBoxSize, LargeTextsGiveTheFullDialog) {
    FakeTools tools;
    fakes::install(tools, Backend::zenity);
    std::string title(30000, 't'), message(40000, 'm'), entry(30000, 'd');
    fakes::type(tools, "ok");
    EXPECT_EQ(show(tovrik_inputBox(title.c_str(), message.c_str(), entry.c_str())), "ok");
    EXPECT_EQ(tools.args("zenity"), "--entry\n--title=" + title + "\n--text=" + message +
                                        "\n--entry-text=" + entry + "\n");
}

TEST(InputBoxSize, TooLargeForTheShellEndsCleanly) {
    FakeTools tools;
    fakes::install(tools, Backend::xdialog);
    std::string message(140000, 'm');
    EXPECT_EQ(tovrik_inputBox("T", message.c_str(), "D"), nullptr);
    EXPECT_FALSE(tools.ran("Xdialog"));
    EXPECT_EQ(tovriktest::scratchFoldersUnder("/tmp"), std::vector<std::string>());
}

// After the first call of a process, every input box runs one command: the
// dialog itself, no probe.
struct PerformanceCase {
    Backend backend;
    int fakesPerDialog; // a window and the program in it both log
};

void PrintTo(PerformanceCase const& aCase, std::ostream* aOut) {
    *aOut << fakes::name(aCase.backend);
}

class InputBoxPerformance : public ::testing::TestWithParam<PerformanceCase> {};

// Two more password boxes, each of which may run the dialog and nothing else.
void expectOnlyTheDialogRuns(FakeTools& aTools, int aFakesPerDialog) {
    for (int round = 0; round < 2; ++round) {
        std::string before = calls(aTools);
        tovrik_verbose = 1;
        StdoutCapture capture;
        capture.start();
        char const* result = tovrik_inputBox("T", "M", nullptr);
        std::string printed = capture.stop();
        tovrik_verbose = 0;
        EXPECT_EQ(show(result), "abc");
        // Only the command's own line: no probe printed anything.
        EXPECT_EQ(printed.rfind("lDialogString: ", 0), 0u) << printed;
        EXPECT_EQ(printed.find("lDialogString: ", 1), std::string::npos) << printed;
        EXPECT_EQ(lineCount(calls(aTools)) - lineCount(before), aFakesPerDialog) << calls(aTools);
    }
}

TEST_P(InputBoxPerformance, LaterCallsRunOnlyTheDialog) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    setenv("DISPLAY", ":7", 1); // the warning of the window rows goes to xmessage
    tools.add("xmessage", fakes::answering("xmessage", 1, 0));
    fakes::type(tools, "abc");
    ASSERT_EQ(show(tovrik_inputBox("T", "M", nullptr)), "abc");
    expectOnlyTheDialogRuns(tools, GetParam().fakesPerDialog);
}

// A query as the first call asks what the chosen backend's command needs.
class InputBoxAfterQuery : public InputBoxPerformance {};

TEST_P(InputBoxAfterQuery, CallsRunOnlyTheDialog) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    fakes::type(tools, "abc");
    tovrik_inputBox("tovrik_query", "M", nullptr);
    expectOnlyTheDialogRuns(tools, GetParam().fakesPerDialog);
}

PerformanceCase const kPerformance[] = {
    {Backend::kdialogAttach, 1},  {Backend::zenityAttach, 1}, {Backend::python3, 1},
    {Backend::xdialog, 1},        {Backend::dialogWindow, 2}, {Backend::whiptailWindow, 2},
    {Backend::terminalWindow, 1},
};

std::string backendName(::testing::TestParamInfo<PerformanceCase> const& aInfo) {
    return fakes::name(aInfo.param.backend);
}

INSTANTIATE_TEST_SUITE_P(Backends, InputBoxPerformance, ::testing::ValuesIn(kPerformance),
                         backendName);

// The terminal window is left out: its first real input also shows the
// missing-software warning, which a query does not.
PerformanceCase const kAfterQuery[] = {
    {Backend::kdialogAttach, 1}, {Backend::zenityAttach, 1}, {Backend::python3, 1},
    {Backend::xdialog, 1},       {Backend::dialogWindow, 2}, {Backend::whiptailWindow, 2},
};

INSTANTIATE_TEST_SUITE_P(Backends, InputBoxAfterQuery, ::testing::ValuesIn(kAfterQuery),
                         backendName);

// A visible entry as the first call still asks what a later password box
// needs (the curses dialog's version, for one).
class InputBoxAfterVisibleEntry : public InputBoxPerformance {};

TEST_P(InputBoxAfterVisibleEntry, PasswordBoxesRunOnlyTheDialog) {
    FakeTools tools;
    fakes::install(tools, GetParam().backend);
    setenv("DISPLAY", ":7", 1); // the warning of the window rows goes to xmessage
    tools.add("xmessage", fakes::answering("xmessage", 1, 0));
    fakes::type(tools, "abc");
    ASSERT_EQ(show(tovrik_inputBox("T", "M", "")), "abc");
    expectOnlyTheDialogRuns(tools, GetParam().fakesPerDialog);
}

INSTANTIATE_TEST_SUITE_P(Backends, InputBoxAfterVisibleEntry, ::testing::ValuesIn(kPerformance),
                         backendName);

} // namespace

// What the user typed comes back byte for byte, through every backend
// family: fakes print it as the real tool does (on standard output or
// standard error, through a terminal window typed on a pseudo-terminal, or
// returned by tkinter to the real python3).
namespace typed {

using Backend = fakes::InputRoute;
using tovriktest::FakeTools;

std::string longText() {
    std::string text;
    char const* const pieces[] = {"word ", "a  b\t", "back\\slash ", "*?[x] ", "$HOME ", "%s%d "};
    for (int i = 0; text.size() < 1000; ++i)
        text += pieces[i % 6];
    text.resize(1000);
    return text;
}

std::string const kTyped[] = {
    "a  b", " lead", "trail ", "tab\tx", "*",           "a\\nb",    "back\\slash",
    "x\\c", "$HOME", "-n",     "%s%d",   "héllo wörld", longText(),
};

class InputBoxTyped : public ::testing::TestWithParam<std::tuple<Backend, std::string>> {};

TEST_P(InputBoxTyped, ComesBackAsTyped) {
    auto const& [backend, text] = GetParam();
    FakeTools tools;
    fakes::install(tools, backend);
    gWarningShown = 1;
    fakes::type(tools, text);
    char const* result = tovrik_inputBox("T", "M", nullptr);
    ASSERT_NE(result, nullptr) << tovriktest::readFile(tools.path("screen"));
    EXPECT_EQ(std::string(result), text);
}

INSTANTIATE_TEST_SUITE_P(
    Families, InputBoxTyped,
    ::testing::Combine(::testing::Values(Backend::kdialog, Backend::zenity, Backend::yad,
                                         Backend::gxmessage, Backend::xdialog, Backend::python3,
                                         Backend::dialogWindow, Backend::whiptailWindow,
                                         Backend::terminalWindow),
                       ::testing::ValuesIn(kTyped)),
    [](auto const& aInfo) {
        return std::string(fakes::name(std::get<0>(aInfo.param))) + "_" +
               std::to_string(aInfo.index % std::size(kTyped));
    });

} // namespace typed
