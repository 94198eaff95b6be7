#include "shell/cancel.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Never destroyed: a cancel from an exit handler, or from a thread that
// outlives the static destructors, still finds them.
std::mutex& guard() {
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

int gDepth = 0;
bool gCancelled = false;
pid_t gGroup = -1;
bool gOwnGroup = true;

// Sends aSignal to aRoot and every process below it, found through /proc.
void signalTree(pid_t aRoot, int aSignal) {
    std::vector<std::pair<pid_t, pid_t>> parents; // (process, parent)
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            pid_t const pid = std::atoi(entry->d_name);
            if (pid <= 0) continue;
            char path[64];
            std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
            FILE* stat = std::fopen(path, "r");
            if (!stat) continue;
            char text[512];
            std::size_t const got = std::fread(text, 1, sizeof text - 1, stat);
            std::fclose(stat);
            text[got] = '\0';
            char const* end = std::strrchr(text, ')');
            int parent = 0;
            char state = 0;
            if (end && std::sscanf(end + 1, " %c %d", &state, &parent) == 2)
                parents.emplace_back(pid, parent);
        }
        closedir(proc);
    }
    std::vector<pid_t> tree = {aRoot};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto const& [pid, parent] : parents)
            if (parent == tree[i]) tree.push_back(pid);
    for (pid_t pid : tree)
        kill(pid, aSignal);
}

void signalCommand(pid_t aCommand, int aSignal) {
    if (gOwnGroup)
        killpg(aCommand, aSignal);
    else
        signalTree(aCommand, aSignal);
}

// Waits at most aMilliseconds for the call to see aGroup's end.  Polled, not
// a condition variable: the C++ runtime's timed wait needs a newer C
// library than the shared libraries are built to load on.
bool waitUntilGone(std::unique_lock<std::mutex>& aLock, pid_t aGroup, int aMilliseconds) {
    for (int waited = 0; gGroup == aGroup; waited += 5) {
        if (waited >= aMilliseconds) return false;
        aLock.unlock();
        usleep(5000);
        aLock.lock();
    }
    return true;
}

// A program that ends while a dialog is up takes the dialog with it.
void cancelAtExit() {
    cancelRunningCall();
}

} // namespace

CallScope::CallScope() {
    static bool const registered = std::atexit(cancelAtExit) == 0;
    (void)registered;
    std::lock_guard<std::mutex> lock(guard());
    if (gDepth++ == 0) gCancelled = false;
}

CallScope::~CallScope() {
    std::lock_guard<std::mutex> lock(guard());
    --gDepth;
}

bool callCancelled() {
    std::lock_guard<std::mutex> lock(guard());
    return gCancelled;
}

bool commandMayStart() {
    guard().lock();
    if (!gCancelled) return true;
    guard().unlock();
    return false;
}

void commandStarted(pid_t aCommand, bool aOwnGroup) {
    gGroup = aCommand;
    gOwnGroup = aOwnGroup;
    guard().unlock();
}

void commandEnded() {
    std::lock_guard<std::mutex> lock(guard());
    gGroup = -1;
}

bool cancelRunningCall() {
    std::unique_lock<std::mutex> lock(guard());
    if (gDepth == 0) return false;
    gCancelled = true;
    pid_t const group = gGroup;
    if (group <= 0) return true;
    // Terminal programs put the terminal back when they are asked to end.
    signalCommand(group, SIGTERM);
    if (!waitUntilGone(lock, group, 500)) {
        signalCommand(group, SIGKILL);
        waitUntilGone(lock, group, 2000);
    }
    return true;
}

int lifeLine() {
    static int const readEnd = [] {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return -1;
        // The write end stays open, unused, for the life of the process.  The
        // read end goes to descriptor 3 of a command, so it must not be 3
        // itself (a dup2 onto itself would keep close-on-exec).
        if (fds[0] > 3) return fds[0];
        int const high = fcntl(fds[0], F_DUPFD_CLOEXEC, 4);
        close(fds[0]);
        return high;
    }();
    return readEnd;
}
