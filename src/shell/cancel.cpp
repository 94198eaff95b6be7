#include "shell/cancel.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// Never destroyed: a cancel from an exit handler, or from a thread that
// outlives the static destructors, still finds them.
std::mutex& guard() {
    static std::mutex* const lock = new std::mutex;
    return *lock;
}
std::condition_variable& ended() {
    static std::condition_variable* const condition = new std::condition_variable;
    return *condition;
}

int gDepth = 0;
bool gCancelled = false;
pid_t gGroup = -1;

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

void commandStarted(pid_t aGroup) {
    gGroup = aGroup;
    guard().unlock();
}

void commandEnded() {
    {
        std::lock_guard<std::mutex> lock(guard());
        gGroup = -1;
    }
    ended().notify_all();
}

bool cancelRunningCall() {
    std::unique_lock<std::mutex> lock(guard());
    if (gDepth == 0) return false;
    gCancelled = true;
    pid_t const group = gGroup;
    if (group <= 0) return true;
    // Terminal programs put the terminal back when they are asked to end.
    killpg(group, SIGTERM);
    auto const gone = [&] { return gGroup != group; };
    if (!ended().wait_for(lock, std::chrono::milliseconds(500), gone)) {
        killpg(group, SIGKILL);
        ended().wait_for(lock, std::chrono::seconds(2), gone);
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
