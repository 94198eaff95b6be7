/*
 * Starts, watches and ends the programs of the rig. run() collects a short program's output under
 * a deadline, while Child holds a long-running one until it is stopped. Both fork into
 * execChild(), which gives the program a process group of its own, so that a kill to the negative
 * pid also reaches helpers that stayed in the group. Searches through /proc find children and
 * deeper descendants whatever their group, for descendants() and killDescendants().
 */
#include "process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tovrikrig {

namespace {

// argv and envp are built before fork(): between fork() and exec() a child of
// a threaded process may only make async-signal-safe calls.
struct CStrings {
    // The pointers borrow the strings' memory, so the vector passed in must outlive this object
    // and stay unchanged.
    explicit CStrings(std::vector<std::string> const& aTexts) {
        for (auto const& text : aTexts)
            pointers.push_back(const_cast<char*>(text.c_str()));
        // execve() finds the end of both arrays by this null pointer.
        pointers.push_back(nullptr);
    }
    std::vector<char*> pointers;
};

// In the child: its own process group, stdin from /dev/null, the given
// descriptors on 1 and 2, aKeepFd as 3, nothing else open.
[[noreturn]] void execChild(CStrings& aArgv, CStrings& aEnv, int aOut, int aErr, int aKeepFd) {
    setpgid(0, 0);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    // dup2() leaves close-on-exec off on the copy, so output survives the exec although the pipes
    // and logs were opened with that flag.
    dup2(aOut >= 0 ? aOut : null, 1);
    dup2(aErr >= 0 ? aErr : null, 2);
    if (aKeepFd >= 0) {
        if (aKeepFd != 3) dup2(aKeepFd, 3);
        // When aKeepFd is already 3 no copy is made and its close-on-exec flag may still be set,
        // so it is cleared here.
        fcntl(3, F_SETFD, 0);
        close_range(4, ~0U, 0);
    } else {
        close_range(3, ~0U, 0);
    }
    // An ignored signal stays ignored across exec, so a parent that ignores SIGPIPE would pass
    // that on to the program.
    signal(SIGPIPE, SIG_DFL);
    execve(aArgv.pointers[0], aArgv.pointers.data(), aEnv.pointers.data());
    // Reached only when execve() failed; 127 is the shell's status for a command not found.
    // _exit() skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 137.
int statusOf(int aWait) {
    if (WIFEXITED(aWait)) return WEXITSTATUS(aWait);
    if (WIFSIGNALED(aWait)) return 128 + WTERMSIG(aWait);
    return -1;
}

// Does a single read, so call it when poll() has reported the descriptor. End of file or an error
// closes the stream; an interrupted read leaves it open for the next round.
void drain(int aFd, std::string& aInto, bool& aOpen) {
    char chunk[4096];
    ssize_t got = read(aFd, chunk, sizeof chunk);
    if (got > 0)
        aInto.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
        aOpen = false;
}

std::vector<pid_t> childrenOf(pid_t aParent, bool aRunningOnly = false) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = readdir(proc)) {
        // Entries that are not processes, such as "self", turn into 0 and are skipped.
        pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        // The process may have ended since its entry was read.
        if (!std::getline(stat, line)) continue;
        // The name in parentheses may hold blanks: the fields after it are fixed.
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == aParent && !(aRunningOnly && state == 'Z'))
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// Gone, or a zombie that only waits to be collected.
bool ended(pid_t aPid) {
    std::ifstream stat("/proc/" + std::to_string(aPid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    std::size_t close = line.rfind(')');
    char state = 0;
    return close == std::string::npos ||
           (std::sscanf(line.c_str() + close + 1, " %c", &state) == 1 &&
            (state == 'Z' || state == 'X'));
}

} // namespace

// The prefix includes the equals sign, so setting PATH leaves an entry like PATH_EXTRA alone.
// Earlier entries of the same name are dropped, and the caller's list stays unchanged because aEnv
// is a copy.
Env with(Env aEnv, std::string const& aName, std::string const& aValue) {
    std::string prefix = aName + "=";
    std::erase_if(aEnv, [&](std::string const& entry) { return entry.rfind(prefix, 0) == 0; });
    aEnv.push_back(prefix + aValue);
    return aEnv;
}

// A steady clock, so setting the system time does not move deadlines. The value is useful only for
// differences.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepFor(double aSeconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(aSeconds));
}

RunResult run(std::vector<std::string> const& aArgv, Env const& aEnv, double aSeconds) {
    RunResult result;
    int out[2], err[2];
    // Close-on-exec keeps a program started meanwhile by another thread from holding a write end,
    // which would delay the end of file.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    CStrings argv(aArgv), envp(aEnv);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) execChild(argv, envp, out[1], err[1], -1);
    // Parent and child both set the group, so it exists whichever runs first, before any kill to
    // -pid.
    setpgid(pid, pid);
    // The parent's write ends must go, or the reads below would never see the end of file.
    close(out[1]);
    close(err[1]);
    bool outOpen = true, errOpen = true;
    double deadline = now() + aSeconds;
    while (outOpen || errOpen) {
        double left = deadline - now();
        if (left <= 0) break;
        // Both pipes are watched together, since a program blocked on a full stderr would never
        // finish its stdout. poll() ignores a descriptor of -1, which drops a closed stream.
        pollfd watch[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        // The added millisecond keeps the loop from spinning: 0.0004 seconds left would otherwise
        // truncate to a timeout of 0. A timeout or a signal just goes round again, and the
        // deadline is checked there.
        if (poll(watch, 2, static_cast<int>(left * 1000) + 1) <= 0) continue;
        if (watch[0].revents) drain(out[0], result.out, outOpen);
        if (watch[1].revents) drain(err[0], result.err, errOpen);
    }
    close(out[0]);
    close(err[0]);
    int wait = 0;
    // The pipes may close before the program ends (or a grandchild may hold
    // them open): give it until the deadline, then kill the group.
    while (waitpid(pid, &wait, WNOHANG) == 0) {
        if (now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &wait, 0);
            // A timeout is reported as -1, with the output read so far kept in the result.
            result.status = -1;
            return result;
        }
        sleepFor(0.01);
    }
    result.status = statusOf(wait);
    return result;
}

Child::Child(std::vector<std::string> const& aArgv, Env const& aEnv, std::string const& aLog,
             int aKeepFd) {
    int log = -1;
    // Append mode lets programs that share a log add to it without overwriting each other. Without
    // a log, the output goes to /dev/null.
    if (!aLog.empty()) log = open(aLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    CStrings argv(aArgv), envp(aEnv);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) execChild(argv, envp, log, log, aKeepFd);
    setpgid(pid, pid);
    if (log >= 0) close(log);
    mPid = pid;
}

// The source gives up the pid, so its destructor does not stop the program that now belongs here.
Child::Child(Child&& aOther) noexcept : mPid(aOther.mPid) {
    aOther.mPid = -1;
}

Child& Child::operator=(Child&& aOther) noexcept {
    if (this != &aOther) {
        // The program held so far is ended before the new one is taken over.
        stop();
        mPid = aOther.mPid;
        aOther.mPid = -1;
    }
    return *this;
}

Child::~Child() {
    stop();
}

// Also collects the program once it has ended. Later calls then get an error from waitpid(), which
// counts as not running too.
bool Child::running() {
    if (mPid <= 0) return false;
    int wait = 0;
    return waitpid(mPid, &wait, WNOHANG) == 0;
}

// Asks the group to end with SIGTERM and allows two seconds before SIGKILL. The wait also finishes
// at once when running() has already collected the program. Clearing mPid at the end makes a
// second call harmless.
void Child::stop() {
    if (mPid <= 0) return;
    kill(-mPid, SIGTERM);
    int wait = 0;
    if (!waitUntil([&] { return waitpid(mPid, &wait, WNOHANG) != 0; }, 2, 0.01)) {
        kill(-mPid, SIGKILL);
        waitpid(mPid, &wait, 0);
    }
    // What the program left in its group (helpers it started) goes too.
    kill(-mPid, SIGKILL);
    mPid = -1;
}

// Reads byte by byte, so what follows the newline stays in the descriptor for the next reader. At
// the deadline, the end of file or an error it returns what has arrived, perhaps nothing.
std::string readLine(int aFd, double aSeconds) {
    std::string line;
    double deadline = now() + aSeconds;
    while (line.empty() || line.back() != '\n') {
        double left = deadline - now();
        if (left <= 0) break;
        pollfd watch = {aFd, POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        char c;
        ssize_t got = read(aFd, &c, 1);
        if (got <= 0) break;
        line += c;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// stty prints -icanon when line editing is off, as full-screen terminal programs set it. When stty
// fails, the answer is false.
bool terminalRaw(std::string const& aTty) {
    RunResult r = run({"/bin/stty", "-F", aTty, "-a"}, {"PATH=/usr/bin:/bin"}, 5);
    return r.status == 0 && r.out.find("-icanon") != std::string::npos;
}

std::string childTerminal(int aPid) {
    for (pid_t child : childrenOf(aPid)) {
        // readlink() adds no terminator; the zeroed array and the byte held back supply it.
        char target[256] = {};
        std::string link = "/proc/" + std::to_string(child) + "/fd/0";
        ssize_t got = readlink(link.c_str(), target, sizeof target - 1);
        // A program in a chroot shows its terminal as ROOT/dev/pts/N.
        std::string path = got > 0 ? target : "";
        std::size_t at = path.find("/dev/pts/");
        if (at != std::string::npos) return path.substr(at);
    }
    return {};
}

// Walks down level by level from this process, which is not in the list itself. Zombies are left
// out, and nothing is lost below them, as their children have already passed to another parent.
std::vector<pid_t> descendants() {
    std::vector<pid_t> all;
    std::vector<pid_t> level = childrenOf(getpid(), true);
    while (!level.empty()) {
        std::vector<pid_t> next;
        for (pid_t pid : level) {
            all.push_back(pid);
            for (pid_t child : childrenOf(pid, true))
                next.push_back(child);
        }
        level = next;
    }
    return all;
}

// The kernel ends each argument with a NUL. Trailing ones are cut first, so the others turn into
// single blanks between arguments. A process that is gone or a zombie gives an empty string.
std::string commandLine(pid_t aPid) {
    std::ifstream file("/proc/" + std::to_string(aPid) + "/cmdline", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    for (char& c : text)
        if (c == '\0') c = ' ';
    return text;
}

// Orphaned descendants then pass to this process instead of init, so searches that start from its
// children still find them.
void becomeSubreaper() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

// Unlike Child::stop(), this reaches processes that have moved to other groups, because it follows
// parent links.
void killDescendants(bool aReapOrphans) {
    // Walk down level by level; stop each level first so none forks anew.
    std::vector<pid_t> level = childrenOf(getpid());
    std::vector<pid_t> all;
    while (!level.empty()) {
        std::vector<pid_t> next;
        for (pid_t pid : level) {
            // SIGKILL also ends a stopped process, so no SIGCONT is needed later.
            kill(pid, SIGSTOP);
            all.push_back(pid);
            for (pid_t child : childrenOf(pid))
                next.push_back(child);
        }
        level = next;
    }
    for (pid_t pid : all)
        kill(pid, SIGKILL);
    // SIGKILL takes a moment: until then a process still counts as running.
    waitUntil(
        [&] { return std::all_of(all.begin(), all.end(), [](pid_t pid) { return ended(pid); }); },
        2, 0.01);
    // Collects those that are direct children; for deeper ones waitpid() just returns an error.
    for (pid_t pid : all)
        waitpid(pid, nullptr, WNOHANG);
    // Orphans that we adopted as subreaper.  Not while a library call may
    // still wait for its own child in pclose().
    if (aReapOrphans) waitUntil([] { return waitpid(-1, nullptr, WNOHANG) <= 0; }, 1, 0.01);
}

} // namespace tovrikrig
