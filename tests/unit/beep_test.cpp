// The beep on Linux: which sound program it takes, which presence tests it
// asks on the way, and what a SIGINT during the pactl tone does.
#include "fake_programs.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace fakes;

std::string const kPactl =
    "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl unload-module $thnum";
std::string const kBell = "printf '\\a' > /dev/tty";

// pactl answers load-module with a module number, and sends SIGINT to the
// process named in $FAKE_DIR/interrupt (the test) while the tone plays.
void pactlTool(FakeTools& aTools) {
    addTool(aTools, "pactl",
            "if [ \"$1\" = load-module ]; then\n"
            "  [ -f \"$FAKE_DIR/interrupt\" ] && kill -INT $(cat \"$FAKE_DIR/interrupt\")\n"
            "  echo 17\n"
            "fi");
}

void machine(FakeTools& aTools, std::string const& aPrograms) {
    std::istringstream words(aPrograms);
    for (std::string word; words >> word;)
        if (word == "pactl")
            pactlTool(aTools);
        else
            addTool(aTools, word);
    aTools.activate();
}

struct RouteCase {
    char const* label;
    char const* programs;
    std::string command;
    std::vector<std::string> searched;
    char const* runs; // the fake that plays, or ""
    char const* log;  // its logged arguments
};

void PrintTo(RouteCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class BeepRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(BeepRoute, TakesTheFirstSoundProgram) {
    RouteCase const& c = GetParam();
    FakeTools tools;
    machine(tools, c.programs);
    setDisplay(); // a display does not make osascript appear
    std::vector<std::string> searched = tovriktest::searchedBy([] {
        tovriktest::StdoutCapture capture;
        tovrik_beep();
    });
    EXPECT_EQ(searched, c.searched);
    // A second beep tests nothing and runs its one command.
    Outcome second = beep();
    EXPECT_EQ(second.command, c.command);
    EXPECT_EQ(second.printed, "lDialogString: " + c.command + "\n");
    if (*c.runs) {
        EXPECT_EQ(tovriktest::readFile(tools.path(std::string(c.runs) + ".log")), c.log);
    }
}

std::vector<RouteCase> const kRoutes = {
    {"pactl",
     "pactl speaker-test beep.exe sox play beep",
     kPactl,
     {"osascript 0", "pactl 1"},
     "pactl",
     "load-module module-sine frequency=440\nunload-module 17\n"
     "load-module module-sine frequency=440\nunload-module 17\n"},
    {"speakerTest",
     "speaker-test beep.exe sox play beep",
     "( speaker-test -t sine -f 440 > /dev/tty )& pid=$!;sleep .5; kill -9 $pid",
     {"osascript 0", "pactl 0", "speaker-test 1"},
     "",
     ""},
    {"beepExe",
     "beep.exe sox play beep",
     "beep.exe 440 300",
     {"osascript 0", "pactl 0", "speaker-test 0", "beep.exe 1"},
     "beep.exe",
     "440 300\n440 300\n"},
    // sox is tested, its player play is run.
    {"sox",
     "sox play beep",
     "play -q -n synth .3 sine 440",
     {"osascript 0", "pactl 0", "speaker-test 0", "beep.exe 0", "sox 1"},
     "play",
     "-q -n synth .3 sine 440\n-q -n synth .3 sine 440\n"},
    {"playWithoutSox",
     "play beep",
     "beep -f 440 -l 300",
     {"osascript 0", "pactl 0", "speaker-test 0", "beep.exe 0", "sox 0", "beep 1"},
     "beep",
     "-f 440 -l 300\n-f 440 -l 300\n"},
    {"bell",
     "",
     kBell,
     {"osascript 0", "pactl 0", "speaker-test 0", "beep.exe 0", "sox 0", "beep 0"},
     "",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Machines, BeepRoute, testing::ValuesIn(kRoutes),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The bell character itself reaches the terminal, not the letter a.
TEST(BeepBell, RingsTheTerminal) {
    FakeTools tools;
    tools.activate();
    tovriktest::Pty pty([] {
        tovrik_beep();
        return std::string("done");
    });
    EXPECT_EQ(pty.finish(), "done");
    EXPECT_NE(pty.screen().find('\a'), std::string::npos) << pty.screen();
    EXPECT_EQ(pty.screen().find('a'), std::string::npos) << pty.screen();
}

volatile std::sig_atomic_t gCallerSaw = 0;
void callerHandler(int, siginfo_t*, void*) {
    gCallerSaw = gCallerSaw + 1;
}

struct sigaction installCallerHandler() {
    struct sigaction mine = {};
    mine.sa_sigaction = callerHandler;
    sigemptyset(&mine.sa_mask);
    sigaddset(&mine.sa_mask, SIGUSR1);
    mine.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGINT, &mine, nullptr);
    return mine;
}

void expectDisposition(struct sigaction const& aExpected) {
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(reinterpret_cast<void*>(now.sa_sigaction),
              reinterpret_cast<void*>(aExpected.sa_sigaction));
    EXPECT_EQ(now.sa_flags & (SA_SIGINFO | SA_RESTART | SA_RESETHAND | SA_NODEFER),
              aExpected.sa_flags & (SA_SIGINFO | SA_RESTART | SA_RESETHAND | SA_NODEFER));
    EXPECT_EQ(sigismember(&now.sa_mask, SIGUSR1), sigismember(&aExpected.sa_mask, SIGUSR1));
}

TEST(BeepSignal, CallersHandlerIsBackAfterTheTone) {
    FakeTools tools;
    machine(tools, "pactl");
    struct sigaction mine = installCallerHandler();
    Outcome outcome = beep();
    EXPECT_EQ(outcome.command, kPactl);
    expectDisposition(mine);
    raise(SIGINT);
    EXPECT_EQ(gCallerSaw, 1);
}

TEST(BeepSignal, IgnoredStaysIgnored) {
    FakeTools tools;
    machine(tools, "pactl");
    signal(SIGINT, SIG_IGN);
    beep();
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

// A SIGINT during the tone ends neither the process nor reaches the caller:
// afterwards the tone is unloaded and the signal reported.
TEST(BeepSignal, InterruptUnloadsTheTone) {
    FakeTools tools;
    machine(tools, "pactl");
    tovriktest::writeFile(tools.path("interrupt"), std::to_string(getpid()));
    struct sigaction mine = installCallerHandler();
    Outcome outcome = beep();
    EXPECT_EQ(outcome.command, kPactl);
    EXPECT_EQ(gCallerSaw, 0);
    EXPECT_EQ(tovriktest::readFile(tools.path("pactl.log")),
              "load-module module-sine frequency=440\nunload-module 17\n"
              "unload-module module-sine\n");
    EXPECT_NE(outcome.printed.find(kPactl + "\ntovrikon caught signal 2\n"), std::string::npos)
        << outcome.printed;
    expectDisposition(mine);
    // The next beep without an interrupt reports none.
    std::remove(tools.path("interrupt").c_str());
    Outcome next = beep();
    EXPECT_EQ(next.printed, "lDialogString: " + kPactl + "\n");
}

// Without the pactl route nothing touches SIGINT.
TEST(BeepSignal, OtherRoutesLeaveItAlone) {
    FakeTools tools;
    machine(tools, "sox play");
    struct sigaction mine = installCallerHandler();
    beep();
    expectDisposition(mine);
}

} // namespace
