// Child processes for the desktop rig: started with an explicit environment,
// each in a process group of its own, and never left running.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tovrikrig {

using Env = std::vector<std::string>; // "NAME=value" entries

// Env with aName set to aValue (replacing an earlier entry).
Env with(Env aEnv, std::string const& aName, std::string const& aValue);

struct RunResult {
    int status = -1; // exit status, or 128 + signal, or -1 when it did not end in time
    std::string out;
    std::string err;
};

// Runs aArgv (aArgv[0] a full path) to its end, at most aSeconds; a program
// still running then is killed with its whole process group.
RunResult run(std::vector<std::string> const& aArgv, Env const& aEnv, double aSeconds = 10);

// A program that runs in the background until stop() or destruction.
class Child {
  public:
    Child() = default;
    // aKeepFd, when not -1, is handed to the program as descriptor 3; its
    // output goes to aLog (appended), or nowhere when aLog is empty.
    Child(std::vector<std::string> const& aArgv, Env const& aEnv, std::string const& aLog = {},
          int aKeepFd = -1);
    Child(Child&& aOther) noexcept;
    Child& operator=(Child&& aOther) noexcept;
    ~Child();

    pid_t pid() const { return mPid; }
    bool running();
    // SIGTERM to the group, then SIGKILL after a short grace time.
    void stop();

  private:
    pid_t mPid = -1;
};

// Reads one line from aFd within aSeconds ("" when none came).
std::string readLine(int aFd, double aSeconds);

// Keeps daemonising grandchildren (tmux server, ...) below this process, so
// that killDescendants() finds them.
void becomeSubreaper();
// SIGKILL to every process below this one.  aReapOrphans also collects the
// adopted ones, which must not happen while a library call waits in pclose().
void killDescendants(bool aReapOrphans);

// The processes below this one that have not ended (zombies left out),
// level by level, and a process's command line with blanks between the
// arguments ("" once it is gone).
std::vector<pid_t> descendants();
std::string commandLine(pid_t aPid);

// Sleeps in small steps until aCondition holds or aSeconds pass.
template <class F> bool waitUntil(F aCondition, double aSeconds, double aStep = 0.05);

void sleepFor(double aSeconds);

// True when the terminal device (/dev/pts/N) is out of canonical mode: a
// curses program has set it up and reads keys one by one.  Keys sent before
// that may be flushed by the program's own terminal setup.
bool terminalRaw(std::string const& aTty);
// The terminal of the first child of aPid that has one on its standard input.
std::string childTerminal(int aPid);
double now();

template <class F> bool waitUntil(F aCondition, double aSeconds, double aStep) {
    double deadline = now() + aSeconds;
    for (;;) {
        if (aCondition()) return true;
        if (now() > deadline) return false;
        sleepFor(aStep);
    }
}

} // namespace tovrikrig
