// Runs with a uname() that reports Darwin.
#include "environment/environment.h"
#include "fake_tools.h"
#include "settings/settings.h"
#include "tools/dialog_style.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using tovriktest::FakeTools;
using tovriktest::linesStartingWith;
using tovriktest::StdoutCapture;

namespace {

using Lines = std::vector<std::string>;

// Gives one entry per program looked for while aCall runs, in order, with 1 for found and 0 for
// not found, as in "bash 1".
Lines searched(std::function<void()> const& aCall) {
    return tovriktest::searchedBy(aCall);
}

std::string text(char const* aText) {
    return aText ? aText : "<NULL>";
}

// The macOS routes look for programs at fixed places under /opt, which this
// process gets empty and to itself.
class DarwinSession : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        tovriktest::pinNoTerminal();
        // False where no private directory can be had. Tests that depend on what lies under /opt
        // must then skip, or they would see or change the machine's own programs.
        mPrivateOpt = tovriktest::privateDirectory("/opt");
    }
    // For programs looked up by absolute path; tools.add serves those found by name. The mode must
    // include execute permission for the file to count as a program.
    void install(std::string const& aPath) {
        std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
        tovriktest::writeFile(aPath, "#!/bin/sh\nexit 0\n");
        chmod(aPath.c_str(), 0755);
    }
    FakeTools tools;
    bool mPrivateOpt = false;
};

// A local session counts as graphic without DISPLAY. SSH_TTY takes that away, and either DISPLAY
// or the assume setting brings it back.
TEST_F(DarwinSession, LocalSessionIsGraphic) {
    ASSERT_EQ(runningOnDarwin(), 1);
    struct {
        char const* display;
        char const* sshTty;
        int assume;
        int graphic;
    } const cases[] = {
        {nullptr, nullptr, 0, 1},
        {nullptr, "/dev/ttys001", 0, 0},
        {":0", "/dev/ttys001", 0, 1},
        {nullptr, "/dev/ttys001", 1, 1},
    };
    for (auto const& c : cases) {
        // Unsetting matters as much as setting: the last row would otherwise inherit ":0" from the
        // row before and pass without the assume setting doing anything.
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.sshTty ? setenv("SSH_TTY", c.sshTty, 1) : unsetenv("SSH_TTY");
        tovrik_assumeGraphicDisplay = c.assume;
        EXPECT_EQ(graphicMode(), c.graphic)
            << "DISPLAY " << text(c.display) << " SSH_TTY " << text(c.sshTty);
    }
}

TEST_F(DarwinSession, OnlyTheX11XtermIsTried) {
    if (!mPrivateOpt) GTEST_SKIP() << "no private /opt possible";
    tools.add("bash", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("konsole", "exit 0");
    // Starts as a non-null value, so the null check below proves that the call returned null.
    char const* result = "unset";
    // xterm and konsole are on the path, yet neither is asked for. The list needs its own
    // parentheses because the macro would split it at the comma.
    EXPECT_EQ(searched([&] { result = terminalLauncher(); }),
              (Lines{"bash 1", "/opt/X11/bin/xterm 0"}));
    EXPECT_EQ(result, nullptr);
}

TEST_F(DarwinSession, X11XtermWithBash) {
    if (!mPrivateOpt) GTEST_SKIP() << "no private /opt possible";
    install("/opt/X11/bin/xterm");
    tools.add("bash", "exit 0");
    EXPECT_EQ(text(terminalLauncher()),
              "/opt/X11/bin/xterm -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e bash -c ");
}

TEST_F(DarwinSession, CursesDialogFromMacPortsFirst) {
    if (!mPrivateOpt) GTEST_SKIP() << "no private /opt possible";
    install("/opt/local/bin/dialog");
    tools.add("dialog", "exit 0");
    tovrik_allowCursesDialogs = 1;
    char const* command = nullptr;
    // A single entry shows that the first hit ends the search: the dialog on the path is not even
    // looked for.
    EXPECT_EQ(searched([&] { command = cursesDialogCommand(); }), Lines{"/opt/local/bin/dialog 1"});
    EXPECT_STREQ(command, "/opt/local/bin/dialog");
}

TEST_F(DarwinSession, CursesDialogOnThePathOtherwise) {
    if (!mPrivateOpt) GTEST_SKIP() << "no private /opt possible";
    tools.add("dialog", "exit 0");
    tovrik_allowCursesDialogs = 1;
    char const* command = nullptr;
    // The private /opt is empty here, so the fixed place is tried first, fails with 0, and the
    // path is searched next.
    EXPECT_EQ(searched([&] { command = cursesDialogCommand(); }),
              (Lines{"/opt/local/bin/dialog 0", "dialog 1"}));
    EXPECT_STREQ(command, "dialog");
}

} // namespace
