// The beep on macOS (uname reports Darwin here): afplay with the system sound,
// and osascript's beep.
#include "fake_programs.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using namespace fakes;

// Checks which command beep() picks when osascript is faked together with various sound programs.
// One test supplies the system sound through a private mount, the table covers machines without
// that file, and the last test checks that SIGINT keeps its disposition. Programs are added to
// FakeTools and activated before beep() runs, and its command and printed lines are then compared.
std::string const kAfplay = "afplay /System/Library/Sounds/Ping.aiff";
std::string const kSystemBeep = "osascript -e 'tell application \"System Events\" to beep'";

// The system sound exists only in a private tmpfs on /System that no other
// process sees; the empty folder it needs is removed again.
class PrivateSystemSounds {
  public:
    // The folder has to exist before it can be mounted over, so mkdir comes first; it succeeds
    // only if /System was absent, which mCreated remembers for the destructor. If the mount fails,
    // the early return keeps the sound file from being written to the real disk.
    PrivateSystemSounds() {
        mCreated = mkdir("/System", 0755) == 0;
        if (!tovriktest::privateDirectory("/System")) return;
        mMounted = true;
        std::filesystem::create_directories("/System/Library/Sounds");
        tovriktest::writeFile("/System/Library/Sounds/Ping.aiff", "FORM");
    }
    // Unmounting comes first because rmdir fails on a mount point. A /System that was there before
    // the test is left in place.
    ~PrivateSystemSounds() {
        if (mMounted) umount2("/System", MNT_DETACH);
        if (mCreated) rmdir("/System");
    }
    bool ready() const { return mMounted; }

  private:
    bool mCreated = false, mMounted = false;
};

TEST(BeepDarwin, AfplayWithTheSystemSound) {
    PrivateSystemSounds sounds;
    // Mounting may not be permitted where the tests run, so the test is skipped rather than
    // failed.
    if (!sounds.ready()) GTEST_SKIP() << "no private mount here";
    FakeTools tools;
    osascriptTool(tools, "14.0");
    addTool(tools, "afplay");
    addTool(tools, "pactl");
    tools.activate();
    Outcome first = beep();
    EXPECT_EQ(first.command, kAfplay);
    // The search line ends in 2 when both the program and its sound exist; the table below expects
    // 1 for the program without the sound.
    EXPECT_EQ(tovriktest::linesStartingWith(first.printed, "afplay "),
              std::vector<std::string>{"2"});
    EXPECT_EQ(tovriktest::readFile(tools.path("afplay.log")), "/System/Library/Sounds/Ping.aiff\n");
    Outcome second = beep();
    // The exact match shows that a second beep prints no search line: the first result is kept.
    EXPECT_EQ(second.printed, "lDialogString: " + kAfplay + "\n");
}

struct DarwinBeepCase {
    char const* label;
    char const* programs;
    bool ssh;
    std::string command;
    // What follows "afplay " in the printed search lines; empty means that no such line may
    // appear.
    std::vector<std::string> afplayLine;
};

void PrintTo(DarwinBeepCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class BeepDarwinRoute : public testing::TestWithParam<DarwinBeepCase> {};

TEST_P(BeepDarwinRoute, Command) {
    DarwinBeepCase const& c = GetParam();
    // A real sound file on the host would turn the expected 1 into another answer, so the test
    // stops here.
    ASSERT_FALSE(tovriktest::exists("/System/Library/Sounds/Ping.aiff"));
    FakeTools tools;
    osascriptTool(tools, "14.0");
    // Splits on blanks: "afplay sox play" adds three fakes and "" adds none.
    std::istringstream words(c.programs);
    for (std::string word; words >> word;)
        addTool(tools, word);
    tools.activate();
    if (c.ssh) setenv("SSH_TTY", "/dev/pts/3", 1);
    Outcome outcome = beep();
    EXPECT_EQ(outcome.command, c.command);
    EXPECT_EQ(tovriktest::linesStartingWith(outcome.printed, "afplay "), c.afplayLine);
}

DarwinBeepCase const kDarwinBeeps[] = {
    {"afplayWithoutTheSound", "afplay", false, kSystemBeep, {"1"}},
    {"noAfplay", "", false, kSystemBeep, {}},
    // Over SSH the Mac's speaker is not where the user is.
    {"overSsh", "afplay sox play", true, "play -q -n synth .3 sine 440", {}},
};

INSTANTIATE_TEST_SUITE_P(Machines, BeepDarwinRoute, testing::ValuesIn(kDarwinBeeps),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The macOS routes install no handler, so a present pactl changes nothing.
TEST(BeepDarwin, CallersSigintUntouched) {
    FakeTools tools;
    osascriptTool(tools, "14.0");
    addTool(tools, "pactl");
    tools.activate();
    // Set before the beep, so that a handler installed and not put back would show up in the
    // sigaction query below.
    signal(SIGINT, SIG_IGN);
    EXPECT_EQ(beep().command, kSystemBeep);
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    EXPECT_FALSE(tools.ran("pactl"));
}

} // namespace
