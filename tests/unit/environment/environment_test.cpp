/*
 * Checks how the library chooses between graphic and console dialogs, which command opens a
 * terminal window, and when dialog and whiptail count as usable. A case puts fake programs on a
 * private PATH, sets the display and the settings, then asks the library and compares both the
 * answer and the programs it searched for. Many answers are kept for the rest of the process, so a
 * setting has to be in place before the first question that reads it. The expected search lists
 * likewise hold only when a case starts with nothing kept. Cases that need a terminal on standard
 * output run their questions inside a Pty.
 */
#include "environment/environment.h"
#include "fake_tools.h"
#include "settings/settings.h"
#include "tools/dialog_style.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tovriktest::FakeTools;
using tovriktest::linesStartingWith;
using tovriktest::Pty;
using tovriktest::StdoutCapture;

namespace {

using Lines = std::vector<std::string>;

// Stands between the program name and the shell, so the blanks at both ends matter: "xterm" + this
// + "bash -c " has to match the launcher text exactly.
char const kXtermForm[] = " -fa 'DejaVu Sans Mono' -fs 10 -title tovrikon -e ";

// The programs a call searched for, as "name result", in order.
Lines searched(std::function<void()> const& aCall) {
    // An empty list means the call searched for nothing, which is how the cases below show that an
    // answer was kept or needed no program.
    return tovriktest::searchedBy(aCall);
}

// A std::string must not be built from a null pointer, and "<NULL>" also keeps "no launcher" apart
// from an empty command in comparisons and failure messages.
std::string text(char const* aText) {
    return aText ? aText : "<NULL>";
}

// Standard output is no terminal here (it is pinned before anything asks),
// so a console is at hand only when a terminal window can be opened, which
// needs a display.
class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        // Cases about a missing or different display change this themselves before they ask.
        setenv("DISPLAY", ":0", 1);
        tovriktest::pinNoTerminal();
    }
    // A fake that counts its runs in $FAKE_DIR/<name>.calls.
    void counted(std::string const& aName, std::string const& aBody = "exit 0") {
        // The count is written before the body runs, so a body that exits is still counted. One
        // run leaves "run\n" in the file, two leave "run\nrun\n".
        tools.add(aName, "echo run >> \"$FAKE_DIR/" + aName + ".calls\"\n" + aBody);
    }
    std::string calls(std::string const& aName) {
        return tovriktest::readFile(tools.path(aName + ".calls"));
    }
    FakeTools tools;
};

// A DISPLAY that is set but empty still counts as a display, SSH_TTY alone does not, and the
// assume setting replaces a missing DISPLAY. The rows share one process and expect different
// answers, so graphicMode() must look at the environment on each call. Without the force setting
// it searches for no program.
TEST_F(Session, GraphicModeRules) {
    struct {
        char const* display; // nullptr: unset
        int assume;
        char const* sshTty;
        int graphic;
    } const cases[] = {
        {nullptr, 0, nullptr, 0}, {"", 0, nullptr, 1},           {":0", 0, nullptr, 1},
        {nullptr, 1, nullptr, 1}, {nullptr, 0, "/dev/pts/1", 0}, {":0", 0, "/dev/pts/1", 1},
    };
    for (auto const& c : cases) {
        // A nullptr row has to unset the variable, not skip it: the fourth row would otherwise
        // still see the ":0" of the third.
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.sshTty ? setenv("SSH_TTY", c.sshTty, 1) : unsetenv("SSH_TTY");
        tovrik_assumeGraphicDisplay = c.assume;
        // Neither answer is -1, so a call that never ran cannot pass for one.
        int graphic = -1;
        EXPECT_EQ(searched([&] { graphic = graphicMode(); }), Lines{});
        EXPECT_EQ(graphic, c.graphic) << "DISPLAY " << text(c.display) << " assume " << c.assume
                                      << " SSH_TTY " << text(c.sshTty);
    }
    EXPECT_EQ(runningOnDarwin(), 0);
}

// A window can be opened here (display, xterm and bash), so forcing the console wins over both the
// display and the assume setting.
TEST_F(Session, ForceConsoleWithATerminalWindow) {
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    setenv("DISPLAY", ":0", 1);
    tovrik_forceConsole = 1;
    tovrik_assumeGraphicDisplay = 1;
    EXPECT_EQ(graphicMode(), 0);
}

// Forcing the console only works when there is one. Without bash, and with curses dialogs not
// allowed, the launcher search ends at "bash 0" without looking for xterm, and graphic mode stays
// on.
TEST_F(Session, ForceConsoleWithoutAnyConsoleKeepsTheDisplay) {
    tools.add("xterm", "exit 0"); // no bash: no window for a script
    setenv("DISPLAY", ":0", 1);
    tovrik_forceConsole = 1;
    int graphic = -1;
    EXPECT_EQ(searched([&] { graphic = graphicMode(); }), Lines{"bash 0"});
    EXPECT_EQ(graphic, 1);
}

// Standard output is already a terminal, so the console is at hand and no launcher is needed, even
// though xterm and bash are there to be found. "00" is the answer of two calls in a row.
TEST(SessionInTerminal, ForceConsoleNeedsNoLauncherSearch) {
    FakeTools tools;
    tools.activate();
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    Pty pty([] {
        setenv("DISPLAY", ":0", 1);
        tovrik_forceConsole = 1;
        tovrik_verbose = 1;
        return std::to_string(graphicMode()) + std::to_string(graphicMode());
    });
    EXPECT_EQ(pty.finish(), "00");
    // This line proves that verbose output reached the screen; without it, the missing
    // "detectPresence" below would prove nothing.
    EXPECT_NE(pty.screen().find("isTerminalRunning 1"), std::string::npos) << pty.screen();
    EXPECT_EQ(pty.screen().find("detectPresence"), std::string::npos) << pty.screen();
}

TEST(SessionInTerminal, TerminalTestRunsOnce) {
    Pty pty([] {
        tovrik_verbose = 1;
        return std::to_string(isTerminalRunning()) + std::to_string(isTerminalRunning());
    });
    EXPECT_EQ(pty.finish(), "11");
    std::string const& screen = pty.screen();
    std::size_t first = screen.find("isTerminalRunning 1");
    ASSERT_NE(first, std::string::npos) << screen;
    // Searches for the name without its digit, so a second test is caught whatever it answered.
    EXPECT_EQ(screen.find("isTerminalRunning", first + 1), std::string::npos) << screen;

    // The same question in the test's own process, where standard output is captured, gives 0: the
    // answer kept inside the Pty does not carry over. The capture has to start before the first
    // call, since that call fixes the answer.
    StdoutCapture capture;
    tovrik_verbose = 1;
    capture.start();
    int first0 = isTerminalRunning(), second0 = isTerminalRunning();
    std::string out = capture.stop();
    EXPECT_EQ(first0 + second0, 0);
    EXPECT_EQ(linesStartingWith(out, "isTerminalRunning "), Lines{"0"});
}

// Without a display no window can open: there is no launcher, none is
// searched for, and one is found once a display is there.
TEST_F(Session, NoLauncherWithoutADisplay) {
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    unsetenv("DISPLAY");
    std::vector<std::string> lines = tovriktest::searchedBy([] {
        EXPECT_EQ(terminalLauncher(), nullptr);
        EXPECT_FALSE(consoleAtHand());
    });
    EXPECT_EQ(lines, Lines{});
    // Unlike the refusal for a missing bash, the one for a missing display is not kept, so the
    // same process now finds xterm.
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(text(terminalLauncher()), std::string("xterm") + kXtermForm + "bash -c ");
}

TEST_F(Session, XtermWithBash) {
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    // Also usable, but it comes after xterm in the search order.
    tools.add("konsole", "exit 0");
    EXPECT_EQ(text(terminalLauncher()), std::string("xterm") + kXtermForm + "bash -c ");
}

// The shell is looked for first, then the twelve terminal programs in order of preference. Moving
// one changes which terminal opens on a machine that has several.
TEST_F(Session, CandidatesAreSearchedInOrder) {
    tools.add("bash", "exit 0");
    // Starts as a non-null text, so the nullptr expected below can only come from the call.
    char const* result = "unset";
    Lines const lines = searched([&] { result = terminalLauncher(); });
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(lines, (Lines{"bash 1", "xterm 0", "terminator 0", "lxterminal 0", "konsole 0",
                            "kterm 0", "tilix 0", "xfce4-terminal 0", "mate-terminal 0", "Eterm 0",
                            "evilvte 0", "pterm 0", "gnome-terminal 0"}));
}

// Both tilix and lxterminal are there, and lxterminal wins by its earlier place, although its fake
// was added last. Nothing after it is searched for.
TEST_F(Session, FirstCandidateFoundEndsTheSearch) {
    tools.add("bash", "exit 0");
    tools.add("tilix", "exit 0");
    tools.add("lxterminal", "exit 0");
    char const* result = nullptr;
    Lines const lines = searched([&] { result = terminalLauncher(); });
    EXPECT_EQ(text(result), "lxterminal -e bash -c ");
    EXPECT_EQ(lines, (Lines{"bash 1", "xterm 0", "terminator 0", "lxterminal 1"}));
}

struct CandidateCase {
    char const* program;
    char const* launcher;
};

// Deriving from Session gives each parameter its own fakes and display, so the one program added
// is the only terminal to be found.
class Candidate : public Session, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(Candidate, AloneGivesItsOwnForm) {
    tools.add("bash", "exit 0");
    // The version line matters for gnome-terminal, which is refused when too new; 3.6.2 is one of
    // the accepted versions.
    tools.add(GetParam().program, "echo 'Terminal 3.6.2'");
    EXPECT_EQ(text(terminalLauncher()), GetParam().launcher);
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, Candidate,
    ::testing::Values(CandidateCase{"terminator", "terminator -x bash -c "},
                      CandidateCase{"lxterminal", "lxterminal -e bash -c "},
                      CandidateCase{"konsole", "konsole -e bash -c "},
                      CandidateCase{"kterm", "kterm -e bash -c "},
                      CandidateCase{"tilix", "tilix -e bash -c "},
                      CandidateCase{"xfce4-terminal", "xfce4-terminal -x bash -c "},
                      CandidateCase{"mate-terminal", "mate-terminal -x bash -c "},
                      CandidateCase{"Eterm", "Eterm -e bash -c "},
                      CandidateCase{"evilvte", "evilvte -e bash -c "},
                      CandidateCase{"pterm", "pterm -e bash -c "},
                      CandidateCase{"gnome-terminal",
                                    "gnome-terminal --disable-factory -x bash -c "}),
    [](auto const& aInfo) {
        std::string name = aInfo.param.program;
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "xfce4-terminal" becomes "xfce4_terminal".
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

struct VersionCase {
    char const* name;
    char const* line;
    bool accepted;
};

class GnomeTerminal : public Session, public ::testing::WithParamInterface<VersionCase> {};

// Later versions cannot stay in the foreground, so the window would be gone
// before the answer is written.
TEST_P(GnomeTerminal, OnlyOldVersionsAreAccepted) {
    tools.add("bash", "exit 0");
    // The version line goes between single quotes in the shell script, so a case's line must not
    // contain one.
    counted("gnome-terminal", std::string("record \"$@\"\necho '") + GetParam().line + "'");
    char const* launcher = terminalLauncher();
    EXPECT_EQ(text(launcher),
              GetParam().accepted ? "gnome-terminal --disable-factory -x bash -c " : "<NULL>");
    // The arguments and the single run show that choosing a launcher asks for the version and
    // opens no window.
    EXPECT_EQ(tools.args("gnome-terminal"), "--version\n");
    EXPECT_EQ(calls("gnome-terminal"), "run\n");
    // Kept: the second call runs nothing.
    EXPECT_EQ(searched([&] { EXPECT_EQ(terminalLauncher(), launcher); }), Lines{});
    EXPECT_EQ(calls("gnome-terminal"), "run\n");
}

// The parts are compared as numbers: as text, "3.44.0" would sort before "3.6.2" and be accepted.
// 3.7.0 is the first refused step after 3.6.2. A version of zeros, one with only two parts ("3.6")
// and a line without a number are refused too.
INSTANTIATE_TEST_SUITE_P(Launcher, GnomeTerminal,
                         ::testing::Values(VersionCase{"v3_44_0", "GNOME Terminal 3.44.0", false},
                                           VersionCase{"v3_6_2", "GNOME Terminal 3.6.2", true},
                                           VersionCase{"v3_7_0", "GNOME Terminal 3.7.0", false},
                                           VersionCase{"v2_32_1", "GNOME Terminal 2.32.1", true},
                                           VersionCase{"v0_0_0", "GNOME Terminal 0.0.0", false},
                                           VersionCase{"v3_6", "GNOME Terminal 3.6", false},
                                           VersionCase{"none", "GNOME Terminal", false}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

// With curses dialogs not allowed, the installed dialog and whiptail are not even searched for,
// and without bash no terminal program is either.
TEST_F(Session, WithoutBashOrCursesNoTerminalIsSearched) {
    tools.add("xterm", "exit 0");
    tools.add("dialog", "exit 0");
    tools.add("whiptail", "exit 0");
    char const* result = "unset";
    EXPECT_EQ(searched([&] { result = terminalLauncher(); }), Lines{"bash 0"});
    EXPECT_EQ(result, nullptr);
    // Allowing curses afterwards changes nothing: the refusal is kept.
    tovrik_allowCursesDialogs = 1;
    EXPECT_EQ(searched([&] { result = terminalLauncher(); }), Lines{});
    EXPECT_EQ(result, nullptr);
}

// When bash is missing, sh will do for the window as long as a curses program can draw the dialog.
// Finding dialog settles that, so whiptail is not searched for.
TEST_F(Session, WithoutBashTheWindowRunsShForDialog) {
    tools.add("xterm", "exit 0");
    tools.add("dialog", "exit 0");
    tovrik_allowCursesDialogs = 1;
    char const* result = nullptr;
    EXPECT_EQ(searched([&] { result = terminalLauncher(); }),
              (Lines{"bash 0", "dialog 1", "xterm 1"}));
    EXPECT_EQ(text(result), std::string("xterm") + kXtermForm + "sh -c ");
}

// The launcher search already looked for whiptail, and whiptailUsable() reuses that result and the
// launcher: two calls, but one entry for each program.
TEST_F(Session, WithoutBashTheWindowRunsShForWhiptail) {
    tools.add("xterm", "exit 0");
    tools.add("whiptail", "exit 0");
    tovrik_allowCursesDialogs = 1;
    char const* result = nullptr;
    int usable = -1;
    EXPECT_EQ(searched([&] {
                  result = terminalLauncher();
                  usable = whiptailUsable();
              }),
              (Lines{"bash 0", "dialog 0", "whiptail 1", "xterm 1"}));
    EXPECT_EQ(text(result), std::string("xterm") + kXtermForm + "sh -c ");
    EXPECT_EQ(usable, 1);
}

// With neither bash nor a curses program, nothing could run in a window, so xterm is not searched
// for.
TEST_F(Session, WithoutBashAndWithoutCursesProgramsNoWindow) {
    tools.add("xterm", "exit 0");
    tovrik_allowCursesDialogs = 1;
    char const* result = "unset";
    EXPECT_EQ(searched([&] { result = terminalLauncher(); }),
              (Lines{"bash 0", "dialog 0", "whiptail 0"}));
    EXPECT_EQ(result, nullptr);
}

// With the setting off, the first call decides on an empty command without searching, and that
// decision outlives a later change of the setting. cursesDialogCommand() says "no" with "",
// cursesDialogUsable() with nullptr.
TEST_F(Session, CursesDialogDecisionIsTakenOnce) {
    tools.add("dialog", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    char const* command = nullptr;
    EXPECT_EQ(searched([&] { command = cursesDialogCommand(); }), Lines{});
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command, "");
    tovrik_allowCursesDialogs = 1;
    // Compares the pointers, not the texts: the second call has to return the very same kept
    // string.
    EXPECT_EQ(searched([&] { EXPECT_EQ(cursesDialogCommand(), command); }), Lines{});
    EXPECT_STREQ(command, "");
    EXPECT_EQ(cursesDialogUsable(), nullptr);
}

TEST_F(Session, CursesDialogWithAConsole) {
    tools.add("dialog", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    tovrik_allowCursesDialogs = 1;
    // The usable test fills the shared cache itself.
    char const* usable = nullptr;
    // The program is looked for before the console, so dialog comes ahead of the launcher's bash
    // and xterm.
    EXPECT_EQ(searched([&] { usable = cursesDialogUsable(); }),
              (Lines{"dialog 1", "bash 1", "xterm 1"}));
    EXPECT_STREQ(usable, "dialog");
    EXPECT_EQ(searched([&] { EXPECT_EQ(cursesDialogCommand(), usable); }), Lines{});
    tovrik_allowCursesDialogs = 0; // read once: the decision stands
    EXPECT_EQ(cursesDialogUsable(), usable);
}

// Shows the difference between the two questions: the command only needs the program to be found,
// while usable also needs a console to run it in.
TEST_F(Session, CursesDialogWithoutAConsole) {
    tools.add("dialog", "exit 0"); // no terminal program: no window
    tovrik_allowCursesDialogs = 1;
    EXPECT_STREQ(cursesDialogCommand(), "dialog");
    EXPECT_EQ(cursesDialogUsable(), nullptr);
}

TEST_F(Session, CursesDialogMissing) {
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    tovrik_allowCursesDialogs = 1;
    EXPECT_STREQ(cursesDialogCommand(), "");
    EXPECT_EQ(cursesDialogUsable(), nullptr);
}

// Neither bash nor a terminal program is installed: the calling terminal is itself the console.
TEST(SessionInTerminal, CursesProgramsInTheCallingTerminal) {
    FakeTools tools;
    tools.activate();
    tools.add("dialog", "exit 0");
    tools.add("whiptail", "exit 0");
    Pty pty([] {
        tovrik_allowCursesDialogs = 1;
        return text(cursesDialogUsable()) + " " + std::to_string(whiptailUsable());
    });
    EXPECT_EQ(pty.finish(), "dialog 1");
}

// Unlike the dialog decision, this setting is read on each call and can be switched back and
// forth. The searches are still kept: four calls give one entry for each program.
TEST_F(Session, WhiptailReadsTheSettingEveryTime) {
    tools.add("whiptail", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    Lines lines = searched([&] {
        EXPECT_EQ(whiptailUsable(), 0);
        tovrik_allowCursesDialogs = 1;
        EXPECT_EQ(whiptailUsable(), 1);
        tovrik_allowCursesDialogs = 0;
        EXPECT_EQ(whiptailUsable(), 0);
        tovrik_allowCursesDialogs = 1;
        EXPECT_EQ(whiptailUsable(), 1);
    });
    EXPECT_EQ(lines, (Lines{"whiptail 1", "bash 1", "xterm 1"}));
}

// The program is found but has no console to run in; the next case is the reverse, a console
// without the program.
TEST_F(Session, WhiptailNeedsAConsole) {
    tools.add("whiptail", "exit 0"); // and no terminal program
    tovrik_allowCursesDialogs = 1;
    EXPECT_EQ(whiptailUsable(), 0);
}

TEST_F(Session, WhiptailMissing) {
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    tovrik_allowCursesDialogs = 1;
    EXPECT_EQ(whiptailUsable(), 0);
}

} // namespace
