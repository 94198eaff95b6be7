#include "terminal.h"

#include "desktop.h"

#include <csignal>

namespace tovrikrig {

Terminal::Terminal(std::string const& aDir, std::vector<std::string> const& aArgv, Env const& aEnv)
    : mSocket(aDir + "/tmux.sock") {
    // The server takes its global environment from the client that starts
    // it, and the pane gets that environment: start it with the pane's.
    mEnv = aEnv;
    std::vector<std::string> args = {"-f", "/dev/null", "new-session", "-d",
                                     "-x", "100",       "-y",          "30"};
    args.insert(args.end(), aArgv.begin(), aArgv.end());
    RunResult r = tmux(args);
    if (r.status != 0) throw RigError("tmux new-session failed: " + r.err);
    RunResult pid = tmux({"display-message", "-p", "#{pid}"});
    if (pid.status == 0) mServerPid = std::atoi(pid.out.c_str());
}

Terminal::~Terminal() {
    tmux({"kill-server"});
    if (mServerPid > 0) kill(mServerPid, SIGKILL);
}

RunResult Terminal::tmux(std::vector<std::string> aArgs) {
    aArgs.insert(aArgs.begin(), {"/usr/bin/tmux", "-S", mSocket});
    return run(aArgs, mEnv, 10);
}

std::string Terminal::screen() {
    return tmux({"capture-pane", "-p", "-t", "0"}).out;
}

bool Terminal::ended() {
    return tmux({"has-session"}).status != 0;
}

bool Terminal::waitFor(std::string const& aText, double aSeconds) {
    bool gone = false;
    bool seen = waitUntil(
        [&] {
            if (screen().find(aText) != std::string::npos) return true;
            gone = ended();
            return gone;
        },
        aSeconds, 0.1);
    return seen && !gone;
}

bool Terminal::waitRaw(double aSeconds) {
    std::string tty = tmux({"display-message", "-p", "-t", "0", "#{pane_tty}"}).out;
    while (!tty.empty() && tty.back() == '\n')
        tty.pop_back();
    return !tty.empty() && waitUntil([&] { return terminalRaw(tty); }, aSeconds, 0.05);
}

void Terminal::keys(std::vector<std::string> const& aKeys) {
    for (std::string const& key : aKeys) {
        if (tmux({"send-keys", "-t", "0", key}).status != 0)
            throw RigError("tmux send-keys failed");
        // Curses programs read a key sequence at a time; Escape in particular
        // must not merge with the next key.
        sleepFor(0.15);
    }
}

void Terminal::type(std::string const& aText) {
    if (tmux({"send-keys", "-t", "0", "-l", "--", aText}).status != 0)
        throw RigError("tmux send-keys failed");
    sleepFor(0.15);
}

} // namespace tovrikrig
