// tovrik_cancel from another thread while a dialog is up: the call returns
// at once as cancelled, the dialog's programs are gone (also one that
// ignores the request to end), nothing of the command is left below this
// process, a terminal the dialog read is handed back as it was, and neither
// a cancel with nothing running nor an earlier cancel touches a later call.
#include "fake_programs.h"

#include "tovrikon.h"

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace fakes;

// A yad whose every dialog stays up until it is ended from outside; its
// process id goes to held.pid.  aHold is the shell text that holds it.
void heldYad(FakeTools& aTools, std::string const& aHold = "exec /bin/sleep 1000") {
    aTools.add("yad", "[ \"$1\" = --version ] && { echo 0.40.0; exit 0; }\n"
                      "echo $$ > \"$FAKE_DIR/held.pid\"\n" +
                          aHold);
    aTools.activate();
    setDisplay();
}

// The held program's process id, once it runs (0 when it never does).
pid_t heldPid(FakeTools const& aTools) {
    for (int i = 0; i < 2000; ++i) {
        std::string const text = tovriktest::readFile(aTools.path("held.pid"));
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        usleep(10000);
    }
    return 0;
}

char processState(pid_t aPid) {
    std::ifstream stat("/proc/" + std::to_string(aPid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t const end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() ? 0 : text[end + 2];
}

// Gone, or ended and only waiting to be collected by whoever adopted it; a
// signal that has been sent takes a moment to end a process.
bool ended(pid_t aPid) {
    for (int i = 0; i < 2000; ++i) {
        char const state = processState(aPid);
        if (state == 0 || state == 'Z') return true;
        usleep(10000);
    }
    return false;
}

// The processes whose parent is this one and that still run.
std::vector<pid_t> runningChildren() {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        pid_t const pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::size_t const end = text.rfind(')');
        if (end == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(text.c_str() + end + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid() && state != 'Z')
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// Runs aCall while another thread cancels it once the held program runs.
template <class Call> std::string cancelled(FakeTools& aTools, Call aCall, int* aCancelled) {
    std::thread canceller([&] {
        if (heldPid(aTools)) *aCancelled = tovrik_cancel();
    });
    std::string const result = aCall();
    canceller.join();
    return result;
}

std::string text(char const* aResult) {
    return show(aResult);
}

struct DialogCase {
    char const* label;
    std::string (*call)();
    char const* cancelAnswer;
};

void PrintTo(DialogCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class CancelRunningDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(CancelRunningDialog, ReturnsAsCancelledWithNothingLeft) {
    FakeTools tools;
    heldYad(tools);
    int result = -1;
    std::string const answer = cancelled(tools, GetParam().call, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answer, GetParam().cancelAnswer);
    pid_t const pid = heldPid(tools);
    EXPECT_TRUE(ended(pid)) << "state " << processState(pid);
    EXPECT_EQ(runningChildren(), std::vector<pid_t>());
    // Nothing is running now.
    EXPECT_EQ(tovrik_cancel(), 0);
}

unsigned char gRgb[3];

DialogCase const kDialogs[] = {
    {"messageBox",
     [] { return std::to_string(tovrik_messageBox("T", "M", "okcancel", "info", 1)); }, "0"},
    {"inputBox", [] { return text(tovrik_inputBox("T", "M", "D")); }, "<NULL>"},
    {"password", [] { return text(tovrik_inputBox("T", "M", nullptr)); }, "<NULL>"},
    {"save", [] { return text(tovrik_saveFileDialog("T", "/tmp/a.txt", 0, nullptr, nullptr)); },
     "<NULL>"},
    {"open", [] { return text(tovrik_openFileDialog("T", "/tmp/", 0, nullptr, nullptr, 1)); },
     "<NULL>"},
    {"folder", [] { return text(tovrik_selectFolderDialog("T", "/tmp")); }, "<NULL>"},
    {"color", [] { return text(tovrik_colorChooser("T", "#102030", nullptr, gRgb)); }, "<NULL>"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, CancelRunningDialog, testing::ValuesIn(kDialogs),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// A dialog program that ignores SIGTERM (and whose children inherit that) is
// killed after the grace time; the call still returns as cancelled.
TEST(CancelStubbornDialog, IsKilled) {
    FakeTools tools;
    heldYad(tools, "trap '' TERM\nwhile :; do /bin/sleep 0.05; done");
    int result = -1;
    std::string const answer = cancelled(
        tools, [] { return std::to_string(tovrik_messageBox("T", "M", "yesno", nullptr, 1)); },
        &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answer, "0");
    EXPECT_TRUE(ended(heldPid(tools)));
    EXPECT_EQ(runningChildren(), std::vector<pid_t>());
}

// A cancel counts for the call that runs when it comes: none, or the one it
// ended; the next call shows its dialog and answers.
TEST(CancelLaterCall, IsNotCancelled) {
    FakeTools tools;
    EXPECT_EQ(tovrik_cancel(), 0);
    heldYad(tools, "[ -f \"$FAKE_DIR/answer\" ] && exit 101\nexec /bin/sleep 1000");
    int result = -1;
    cancelled(
        tools, [] { return std::to_string(tovrik_messageBox("T", "M", "ok", nullptr, 1)); },
        &result);
    EXPECT_EQ(result, 1);
    tovriktest::writeFile(tools.path("answer"), "");
    EXPECT_EQ(tovrik_messageBox("T", "M", "ok", nullptr, 1), 1);
}

// A curses dialog in the calling terminal has the terminal (it can read it)
// and turns echo off; once cancelled, the terminal is the caller's again,
// with echo back on, and the scratch folder the menu had is gone.
TEST(CancelTerminalDialog, GivesTheTerminalBackAsItWas) {
    FakeTools tools;
    tools.add("dialog", "/bin/stty -echo </dev/tty\n"
                        "read -r key </dev/tty\n"
                        "ls -d /tmp/tovrik-* > \"$FAKE_DIR/held.scratch\" 2>/dev/null\n"
                        "echo $$ > \"$FAKE_DIR/held.pid\"\n"
                        "exec /bin/sleep 1000");
    tools.activate();
    setenv("TERM", "dumb", 1);
    tovrik_allowCursesDialogs = 1;
    tovriktest::Pty pty([&] {
        isTerminalRunning();
        int cancelledCall = -1;
        std::string const answer = cancelled(
            tools,
            [] { return std::to_string(tovrik_messageBox("T", "M", "yesnocancel", nullptr, 1)); },
            &cancelledCall);
        struct termios now;
        tcgetattr(0, &now);
        return answer + " cancel=" + std::to_string(cancelledCall) +
               " foreground=" + std::to_string(tcgetpgrp(0) == getpgrp()) +
               " echo=" + std::to_string((now.c_lflag & ECHO) != 0) + " held=" +
               std::to_string(!tovriktest::readFile(tools.path("held.scratch")).empty()) +
               " scratch=" + std::to_string(tovriktest::scratchFoldersUnder("/tmp").size());
    });
    // The dialog reads a key from the terminal before it holds.
    pty.send("k\n");
    EXPECT_EQ(pty.finish(), "0 cancel=1 foreground=1 echo=1 held=1 scratch=0") << pty.screen();
}

} // namespace
