// A test that runs the rig's driver (one library call) in a tmux pane, where
// standard output is a terminal, and answers it there as a person would.
#pragma once

#include "fake_tools.h"
#include "session.h"
#include "terminal.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tovrikrig {

// Runs the driver in a tmux pane with only aTools on its PATH and no display,
// and lets aUser answer on the pane.  Returns what the driver wrote: "R" and
// the number, "T" and the text, or "N".
class InTerminal : public ::testing::Test {
  protected:
    void use(std::vector<std::string> const& aTools) {
        for (std::string const& tool : aTools)
            if (installed(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        session = std::make_unique<Session>(aTools, Desktop::Options{}, false);
    }

    // aFolder, when given, is the driver's working folder.
    std::string drive(std::vector<std::string> const& aArgs,
                      std::function<void(Terminal&)> const& aUser,
                      std::string const& aFolder = {}) {
        std::string file = session->desktop.dir() + "/answer" + std::to_string(++mCalls);
        std::vector<std::string> argv;
        if (!aFolder.empty()) argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", aFolder};
        argv.insert(argv.end(), {TOVRIK_RIG_DRIVER, file});
        argv.insert(argv.end(), aArgs.begin(), aArgs.end());
        Env env = {"PATH=" + session->pathValue(), "TERM=screen", "LC_ALL=C.UTF-8",
                   "HOME=" + session->desktop.dir()};
        Terminal terminal(session->desktop.dir(), argv, env);
        mLastScreen.clear();
        try {
            aUser(terminal);
        } catch (std::exception const& error) {
            ADD_FAILURE() << error.what() << "\nscreen:\n" << terminal.screen();
            return "<no answer>";
        }
        bool done = waitUntil([&] { return tovriktest::exists(file); }, 20, 0.05);
        if (!done) {
            ADD_FAILURE() << "no answer after the keys\nscreen:\n" << terminal.screen();
            return "<no answer>";
        }
        return tovriktest::readFile(file);
    }

    // Waits for aText on the screen, failing with the screen when it does not come.
    static void expectScreen(Terminal& aTerminal, std::string const& aText) {
        if (!aTerminal.waitFor(aText))
            throw RigError("no \"" + aText + "\" on the screen:\n" + aTerminal.screen());
    }

    // The same, and the program reads keys one by one.
    static void expectCurses(Terminal& aTerminal, std::string const& aText) {
        expectScreen(aTerminal, aText);
        if (!aTerminal.waitRaw()) throw RigError("the terminal stayed in canonical mode");
    }

    std::unique_ptr<Session> session;
    int mCalls = 0;
    std::string mLastScreen;
};

} // namespace tovrikrig
