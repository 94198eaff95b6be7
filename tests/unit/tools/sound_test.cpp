// The sound players of the beep: the terminal bell, and what a SIGINT during
// the pactl tone does.  Which player a machine gets is in
// dialogs/beep_order_test.cpp.
#include "fake_programs.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace fakes;

std::string const kPactl =
    "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl unload-module $thnum";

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
    soundMachine(tools, "pactl");
    struct sigaction mine = installCallerHandler();
    Outcome outcome = beep();
    EXPECT_EQ(outcome.command, kPactl);
    expectDisposition(mine);
    raise(SIGINT);
    EXPECT_EQ(gCallerSaw, 1);
}

TEST(BeepSignal, IgnoredStaysIgnored) {
    FakeTools tools;
    soundMachine(tools, "pactl");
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
    soundMachine(tools, "pactl");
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
    soundMachine(tools, "sox play");
    struct sigaction mine = installCallerHandler();
    beep();
    expectDisposition(mine);
}

} // namespace
