// A terminal for the curses programs and the console: a detached tmux
// session on a private socket, read with capture-pane and typed into with
// send-keys.  The server is killed by the destructor.
#pragma once

#include "process.h"

#include <string>
#include <vector>

namespace tovrikrig {

class Terminal {
  public:
    // Runs aArgv (a full path first) in a 100x30 pane; the pane's program
    // gets exactly aEnv (TERM included).
    Terminal(std::string const& aDir, std::vector<std::string> const& aArgv, Env const& aEnv);
    ~Terminal();
    Terminal(Terminal const&) = delete;
    Terminal& operator=(Terminal const&) = delete;

    // The visible screen, lines joined with newlines.
    std::string screen();
    // Waits until the screen shows aText; false after aSeconds or when the
    // pane has ended.
    bool waitFor(std::string const& aText, double aSeconds = 15);
    // tmux key names (Enter, Tab, Escape, Down, ...).
    void keys(std::vector<std::string> const& aKeys);
    // Types aText literally.
    void type(std::string const& aText);
    bool ended();
    // Waits until the program in the pane has switched its terminal out of
    // canonical mode (curses programs), so that no key gets flushed.
    bool waitRaw(double aSeconds = 10);

  private:
    RunResult tmux(std::vector<std::string> aArgs);
    std::string mSocket;
    Env mEnv;
    int mServerPid = -1;
};

} // namespace tovrikrig
