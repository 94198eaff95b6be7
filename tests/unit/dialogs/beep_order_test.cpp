// Which sound program the beep takes on which machine, the presence tests
// it asks on the way, and the one command of a later beep.
#include "fake_programs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace fakes;

std::string const kPactl =
    "thnum=$(pactl load-module module-sine frequency=440);sleep .3;pactl unload-module $thnum";
std::string const kBell = "printf '\\a' > /dev/tty";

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
    soundMachine(tools, c.programs);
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
     "( speaker-test -t sine -f 440 >/dev/null )& pid=$!;sleep .5; kill -9 $pid",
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

// A player that cannot play gives way to the next one, and in the end to the
// bell, without a word on the error stream: pactl without a sound server,
// speaker-test without a device.
struct FallbackCase {
    char const* label;
    char const* programs;
    std::vector<std::string> commands; // each one tried, in order
};

void PrintTo(FallbackCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class BeepFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(BeepFallback, GivesWaySilently) {
    FallbackCase const& c = GetParam();
    FakeTools tools;
    soundMachine(tools, c.programs);
    tovriktest::StdoutCapture errors(2);
    errors.start();
    Outcome outcome = beep();
    EXPECT_EQ(errors.stop(), "");
    EXPECT_EQ(tovriktest::linesStartingWith(outcome.printed, "lDialogString: "), c.commands);
}

std::string const kSpeakerTest =
    "( speaker-test -t sine -f 440 >/dev/null )& pid=$!;sleep .5; kill -9 $pid";

std::vector<FallbackCase> const kFallbacks = {
    {"pactlWithoutServerToSox",
     "pactl-noserver sox play",
     {kPactl, "play -q -n synth .3 sine 440"}},
    {"pactlWithoutServerToBell", "pactl-noserver", {kPactl, kBell}},
    {"speakerTestWithoutDeviceToBeep",
     "speaker-test-nodevice beep",
     {kSpeakerTest, "beep -f 440 -l 300"}},
    {"everyPlayerFails",
     "pactl-noserver play-fails sox beep-fails",
     {kPactl, "play -q -n synth .3 sine 440", "beep -f 440 -l 300", kBell}},
};

INSTANTIATE_TEST_SUITE_P(Machines, BeepFallback, testing::ValuesIn(kFallbacks),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// A cancel while a player that will fail holds the beep (speaker-test's
// half second) leaves it the last: no other player, no bell.
TEST(BeepCancelled, TriesNoFurtherPlayer) {
    FakeTools tools;
    soundMachine(tools, "speaker-test-nodevice beep");
    int cancelled = -1;
    std::thread canceller([&] {
        for (int i = 0; i < 1000 && fakes::runs(tools, "speaker-test") == 0; ++i)
            usleep(5000);
        cancelled = tovrik_cancel();
    });
    Outcome outcome = beep();
    canceller.join();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(tovriktest::linesStartingWith(outcome.printed, "lDialogString: "),
              std::vector<std::string>{kSpeakerTest});
    EXPECT_EQ(fakes::runs(tools, "beep"), 0);
}

// Started without a controlling terminal (setsid), speaker-test still plays:
// its output does not need the terminal.
TEST(BeepWithoutTerminal, SpeakerTestPlays) {
    FakeTools tools;
    soundMachine(tools, "speaker-test beep");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setsid();
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        tovrik_beep();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(tools.args("speaker-test"), "-t\nsine\n-f\n440\n");
    EXPECT_FALSE(tools.ran("beep"));
}

} // namespace
