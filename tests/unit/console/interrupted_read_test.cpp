// Reads that a signal interrupts, and the end of input on the console.
//
// A profiler's timer or any other handler installed without SA_RESTART
// makes a blocked read fail with EINTR; the answer must survive that.  An
// interrupt that the caller's own handler survives ends a console box as
// cancelled, with the terminal as it was; and one end of input does not end
// every later console box of the process.
#include "fake_programs.h"

#include "routes/route.h"
#include "shell/command_text.h"
#include "shell/presence.h"
#include "shell/runner.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/time.h>
#include <termios.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::Pty;

volatile sig_atomic_t gTicks = 0;

void onTick(int) {
    gTicks = gTicks + 1;
}

// A timer signal every aMicroseconds (a millisecond unless given), its
// handler installed without SA_RESTART, as a sampling profiler does.
void startTimer(long aMicroseconds = 1000) {
    struct sigaction action = {};
    action.sa_handler = onTick;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    struct itimerval every = {{0, aMicroseconds}, {0, aMicroseconds}};
    setitimer(ITIMER_REAL, &every, nullptr);
}

void stopTimer() {
    struct itimerval never = {};
    setitimer(ITIMER_REAL, &never, nullptr);
}

std::string show(char const* aResult) {
    return aResult ? aResult : "<NULL>";
}

TEST(InterruptedRead, TheRunnerKeepsReading) {
    startTimer();
    char line[64];
    EXPECT_TRUE(readFirstLine("sleep 0.2; echo first; echo second", line, sizeof line));
    EXPECT_STREQ(line, "first\n");
    std::string answer;
    EXPECT_TRUE(readAllOutput("echo first; sleep 0.2; echo last", answer, 1024));
    EXPECT_EQ(answer, "first\nlast\n");
    EXPECT_TRUE(runDialogCommand("sleep 0.2; echo 1yes", answer));
    EXPECT_EQ(answer, "1yes");
    int const ticks = gTicks;
    stopTimer();
    EXPECT_GT(ticks, 50) << "the timer did not interrupt anything";
}

TEST(InterruptedRead, DialogsKeepTheirAnswer) {
    FakeTools tools;
    fakes::install(tools, fakes::InputRoute::zenity);
    tools.add("zenity", "sleep 0.2\n" + fakes::versioned("zenity", "3.44.0", 1, 0));
    fakes::type(tools, "typed");
    ASSERT_EQ(show(tovrik_inputBox("T", "M", "")), "typed"); // the probes, untimed
    startTimer();
    EXPECT_EQ(show(tovrik_inputBox("T", "M", nullptr)), "typed");
    EXPECT_EQ(tovrik_messageBox("T", "M", "yesno", "question", 1), 1);
    stopTimer();
}

// The console reads in a child on a pseudo-terminal; the timer runs there.
TEST(InterruptedRead, TheConsoleKeepsReading) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        gWarningShown = 1;
        tovrik_forceConsole = 1;
        startTimer();
        std::string typed = show(tovrik_inputBox("T", "M", nullptr));
        int key = tovrik_messageBox("T", "Sure?", "yesno", "question", 1);
        stopTimer();
        return typed + "|" + std::to_string(key);
    });
    ASSERT_TRUE(pty.expect("(esc+enter to cancel): "));
    usleep(200000);
    pty.send("secret\n");
    ASSERT_TRUE(pty.expect("Y/n: "));
    usleep(200000);
    pty.send("y");
    EXPECT_EQ(pty.finish(), "secret|1");
}

// A write to the terminal that a signal interrupts loses nothing: the long
// message fills the terminal's buffer, so the writes wait for the reader,
// and the timer fires all the while.
TEST(InterruptedWrite, TheConsoleLosesNoText) {
    FakeTools tools;
    tools.activate();
    std::string message;
    for (int i = 0; message.size() < 200000; ++i)
        message += "line" + std::to_string(i) + ";";
    Pty pty([&message] {
        gWarningShown = 1;
        tovrik_forceConsole = 1;
        startTimer(20);
        int key = tovrik_messageBox("T", message.c_str(), "yesno", "question", 1);
        stopTimer();
        return std::to_string(key);
    });
    ASSERT_TRUE(pty.expect("Y/n: ", 30));
    EXPECT_NE(pty.screen().find("T\r\n\r\n" + message + "\r\nY/n: "), std::string::npos)
        << "some text was lost";
    pty.send("y");
    EXPECT_EQ(pty.finish(), "1");
}

bool echoOn() {
    struct termios settings;
    return tcgetattr(0, &settings) == 0 && (settings.c_lflag & ECHO);
}

// End of input at one console prompt is an answer to that prompt only.
TEST(ConsoleEndOfInput, TheNextBoxAsksAgain) {
    FakeTools tools;
    tools.activate();
    Pty pty([] {
        gWarningShown = 1;
        tovrik_forceConsole = 1;
        std::string first = show(tovrik_inputBox("T", "First", ""));
        std::string second = show(tovrik_inputBox("T", "Second", ""));
        std::printf("BOX ");
        int key = tovrik_messageBox("T", "Third", "yesno", "question", 1);
        return first + "|" + second + "|" + std::to_string(key);
    });
    ASSERT_TRUE(pty.expect("First"));
    ASSERT_TRUE(pty.expect("(esc+enter to cancel): "));
    pty.sendEof();
    ASSERT_TRUE(pty.expect("Second")) << pty.screen();
    ASSERT_TRUE(pty.expect("(esc+enter to cancel): "));
    pty.send("abc\n");
    ASSERT_TRUE(pty.expect("Y/n: ")) << pty.screen();
    usleep(100000);
    pty.send("y");
    EXPECT_EQ(pty.finish(), "<NULL>|abc|1");
}

// The caller's own SIGINT handler, which returns.
volatile sig_atomic_t gInterrupts = 0;

void onInterrupt(int) {
    gInterrupts = gInterrupts + 1;
}

struct InterruptCase {
    char const* label;
    int flags; // of the caller's handler
    bool password;
};

void PrintTo(InterruptCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class ConsoleInterruptSurvived : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(ConsoleInterruptSurvived, EndsTheBoxAsCancelled) {
    InterruptCase const c = GetParam();
    FakeTools tools;
    tools.activate();
    Pty pty([c] {
        gWarningShown = 1;
        tovrik_forceConsole = 1;
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        action.sa_flags = c.flags;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
        std::string result = c.password
                                 ? show(tovrik_inputBox("T", "Password:", nullptr))
                                 : std::to_string(tovrik_messageBox("T", "Sure?", "yesno", "", 1));
        bool const echo = echoOn();
        std::printf("BOX ENDED\n");
        std::fflush(stdout);
        // The caller's handler is in place again, and still the caller's.
        struct sigaction now;
        sigaction(SIGINT, nullptr, &now);
        return result + (echo ? "|echo" : "|noecho") + "|" + std::to_string(gInterrupts) +
               (now.sa_handler == onInterrupt ? "|own" : "|other");
    });
    ASSERT_TRUE(pty.expect(c.password ? "(esc+enter to cancel): " : "Y/n: "));
    usleep(200000);
    pty.send(c.password ? "sec" : "x");
    usleep(100000);
    pty.send("\x03");
    // The box ends by itself: it does not wait for more typing, which would
    // be shown on the screen as the echo is back.
    EXPECT_TRUE(pty.expect("BOX ENDED", 5)) << pty.screen();
    pty.send("ret\n");
    EXPECT_EQ(pty.finish(), std::string(c.password ? "<NULL>" : "0") + "|echo|1|own");
    if (c.password) {
        EXPECT_EQ(pty.screen().find("sec"), std::string::npos) << pty.screen();
    }
}

InterruptCase const kInterrupts[] = {
    {"passwordPlainHandler", 0, true},
    {"passwordRestartingHandler", SA_RESTART, true},
    {"messageBoxPlainHandler", 0, false},
    {"messageBoxRestartingHandler", SA_RESTART, false},
};

INSTANTIATE_TEST_SUITE_P(Handlers, ConsoleInterruptSurvived, ::testing::ValuesIn(kInterrupts),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
