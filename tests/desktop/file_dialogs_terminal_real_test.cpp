// The save, open and folder dialogs in terminals: the curses dialog in the
// calling terminal (tmux) and in a new xterm window that the library opens,
// and, with no chooser at all, the console's input box.  Keys go in as a
// person types them; the call must return the path chosen, or NULL.
#include "fake_tools.h"
#include "in_terminal.h"
#include "session.h"
#include "terminal.h"
#include "tovrikon.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using namespace tovrikrig;

namespace {

using Result = std::optional<std::string>;

Result textOf(char const* aResult) {
    if (!aResult) return std::nullopt;
    return std::string(aResult);
}

// The driver in a tmux pane, in a folder of files, with only aTools on its
// PATH and no display.
class FileDialogInTerminal : public InTerminal {
  protected:
    void useIn(std::vector<std::string> const& aTools) {
        use(aTools);
        if (IsSkipped()) return;
        dir = session->desktop.dir() + "/files";
        fs::create_directories(dir + "/chosen");
        for (char const* file : {"a.txt", "b.txt"})
            tovriktest::writeFile(dir + "/" + file, "text\n");
    }

    // Relative answers are relative to the folder of the files.
    std::string driveIn(std::vector<std::string> const& aArgs,
                        std::function<void(Terminal&)> const& aUser) {
        return drive(aArgs, aUser, dir);
    }

    std::string dir;
};

// The curses dialog in the calling terminal.  Its text field starts with the
// proposed path and is the answer as shown (the space bar fills the field
// from the list, so the typed names have no blanks).
class CursesFileDialog : public FileDialogInTerminal {
  protected:
    void SetUp() override { useIn({"dialog"}); }
};

TEST_F(CursesFileDialog, SaveOpenAndFolderAnsweredInTheTerminal) {
    struct {
        std::vector<std::string> args;
        std::string shown, typed, answer;
    } const cases[] = {
        {{"curses", "save", "TRig curses save", "T" + dir + "/"},
         dir + "/",
         "new.txt",
         "T" + dir + "/new.txt"},
        // A relative proposal stays relative: "./" is put before it.
        {{"curses", "save", "TRig curses save", "Tdraft.txt"}, "./draft.txt", "", "T./draft.txt"},
        {{"curses", "open", "TRig curses open", "T" + dir + "/", "0"},
         dir + "/",
         "b.txt",
         "T" + dir + "/b.txt"},
        // One file only, even when several may be chosen.
        {{"curses", "open", "TRig curses open", "T" + dir + "/", "1"},
         dir + "/",
         "a.txt",
         "T" + dir + "/a.txt"},
        // The folder comes back as the field shows it, with its slash.
        {{"curses", "folder", "TRig curses folder", "T" + dir + "/chosen"},
         dir + "/chosen/",
         "",
         "T" + dir + "/chosen/"},
    };
    for (auto const& c : cases) {
        std::string got = driveIn(c.args, [&](Terminal& aTerminal) {
            expectCurses(aTerminal, c.shown);
            aTerminal.type(c.typed);
            aTerminal.keys({"Enter"});
        });
        EXPECT_EQ(got, c.answer) << c.args[1] << " " << c.args[3];
    }
}

TEST_F(CursesFileDialog, OpenOfAMissingFileAndCancelGiveNull) {
    EXPECT_EQ(driveIn({"curses", "open", "TRig curses open", "T" + dir + "/", "1"},
                      [&](Terminal& aTerminal) {
                          expectCurses(aTerminal, dir + "/");
                          aTerminal.type("missing.txt");
                          aTerminal.keys({"Enter"});
                      }),
              "N");
    for (char const* dialog : {"save", "folder"})
        EXPECT_EQ(driveIn({"curses", dialog, "TRig curses cancel", "T" + dir + "/"},
                          [&](Terminal& aTerminal) {
                              expectCurses(aTerminal, dir + "/");
                              aTerminal.keys({"Escape"});
                          }),
                  "N")
            << dialog;
}

// No display and no chooser: the path is typed into the console's input box.
class ConsoleFileDialog : public FileDialogInTerminal {
  protected:
    void SetUp() override { useIn({}); }
};

TEST_F(ConsoleFileDialog, PathTypedIntoTheInputBox) {
    struct {
        std::vector<std::string> args;
        std::string prompt, typed, answer;
    } const cases[] = {
        {{"save", "TRig console save", "N"},
         "Save file in " + dir,
         dir + "/new file.txt",
         "T" + dir + "/new file.txt"},
        {{"open", "TRig console open", "N", "1"}, "Open file from " + dir, "b.txt", "Tb.txt"},
        {{"folder", "TRig console folder", "N"},
         "Select folder from " + dir,
         dir + "/chosen",
         "T" + dir + "/chosen"},
        // What the checks refuse: a folder that does not exist, a missing
        // file, a file where a folder is asked for.
        {{"save", "TRig console save", "N"}, "Save file in " + dir, dir + "/nowhere/x.txt", "N"},
        {{"open", "TRig console open", "N", "0"}, "Open file from " + dir, "missing.txt", "N"},
        {{"folder", "TRig console folder", "N"}, "Select folder from " + dir, dir + "/a.txt", "N"},
    };
    for (auto const& c : cases) {
        std::string got = driveIn(c.args, [&](Terminal& aTerminal) {
            // The first console box of a process names the missing programs.
            expectScreen(aTerminal, "press enter to continue");
            aTerminal.keys({"Enter"});
            expectScreen(aTerminal, c.prompt);
            expectScreen(aTerminal, "(esc+enter to cancel):");
            aTerminal.type(c.typed);
            aTerminal.keys({"Enter"});
        });
        EXPECT_EQ(got, c.answer) << c.args[0] << " " << c.typed;
    }
}

// ---------------------------------------------------- new xterm window

// The library runs in this process with standard output in a file (no
// terminal) and opens an xterm window titled "tovrikon" for the dialog.
class CursesFileDialogInXterm : public ::testing::Test {
  protected:
    void SetUp() override {
        for (char const* tool : {"dialog", "xterm", "bash"})
            if (installed(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(std::vector<std::string>{"dialog", "xterm", "bash"});
        tovrik_setGlobalInt("tovrik_allowCursesDialogs", 1);
        tovrik_setGlobalInt("tovrik_silent", 1);
        dir = desktop().dir() + "/files";
        fs::create_directories(dir + "/chosen");
        tovriktest::writeFile(dir + "/a.txt", "text\n");
    }
    Desktop& desktop() { return session->desktop; }

    // Types aTyped into the dialog's field and presses aKey.
    template <class Call>
    Result inWindow(std::string const& aShot, std::string const& aTyped, Call aCall,
                    std::string const& aKey = "Return") {
        char const* got = playUser(
            desktop(),
            [&] {
                std::string id = desktop().waitWindow("^tovrikon$");
                std::string pid = desktop().windowPid(id);
                desktop().activate(id);
                desktop().waitDrawn(id);
                std::string tty = childTerminal(std::atoi(pid.c_str()));
                if (tty.empty() || !waitUntil([&] { return terminalRaw(tty); }, 10, 0.05))
                    throw RigError("the curses program in the xterm did not set up its terminal");
                if (!aTyped.empty()) desktop().type(aTyped);
                desktop().screenshot(testName() + "." + aShot, id);
                desktop().key({aKey});
                if (!desktop().windowGone(id, 10, pid))
                    throw RigError("the xterm window stayed open");
            },
            [&] {
                tovriktest::StdoutCapture capture;
                capture.start();
                char const* result = aCall();
                std::string printed = capture.stop();
                if (std::getenv("TOVRIK_RIG_VERBOSE")) std::fprintf(stderr, "%s", printed.c_str());
                return result;
            });
        return textOf(got);
    }

    std::unique_ptr<Session> session;
    std::string dir;
};

TEST_F(CursesFileDialogInXterm, SaveThenOpenThenFolder) {
    std::string start = dir + "/";
    EXPECT_EQ(inWindow("save", "new.txt",
                       [&] {
                           return tovrik_saveFileDialog("Rig xterm save", start.c_str(), 0, nullptr,
                                                        nullptr);
                       }),
              dir + "/new.txt");
    EXPECT_EQ(inWindow("open", "a.txt",
                       [&] {
                           return tovrik_openFileDialog("Rig xterm open", start.c_str(), 0, nullptr,
                                                        nullptr, 1);
                       }),
              dir + "/a.txt");
    EXPECT_EQ(
        inWindow("folder", "chosen",
                 [&] { return tovrik_selectFolderDialog("Rig xterm folder", start.c_str()); }),
        dir + "/chosen");
}

// With no proposal the new window's dialog starts in HOME; Escape cancels.
TEST_F(CursesFileDialogInXterm, StartsInHomeAndEscapeCancels) {
    std::string home = desktop().dir();
    EXPECT_EQ(inWindow("home", "home.txt",
                       [&] {
                           return tovrik_saveFileDialog("Rig xterm home", nullptr, 0, nullptr,
                                                        nullptr);
                       }),
              home + "/home.txt");
    EXPECT_EQ(inWindow("homefolder", "",
                       [&] { return tovrik_selectFolderDialog("Rig xterm home", nullptr); }),
              home + "/");
    EXPECT_EQ(inWindow(
                  "cancel", "",
                  [&] {
                      return tovrik_openFileDialog("Rig xterm cancel", (dir + "/").c_str(), 0,
                                                   nullptr, nullptr, 0);
                  },
                  "Escape"),
              std::nullopt);
}

} // namespace
