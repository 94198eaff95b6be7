#include "shell/runner.h"

#include "settings/settings.h"
#include "shell/scratch.h"
#include "shell/text.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A pipe whose ends are both above 2 and close-on-exec, so that the dup2
// onto descriptor 1 in the child can never be a no-op that leaves
// close-on-exec set.
bool highPipe(int aFds[2]) {
    int raw[2];
    if (pipe2(raw, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        aFds[i] = raw[i] > 2 ? raw[i] : fcntl(raw[i], F_DUPFD_CLOEXEC, 3);
        if (aFds[i] != raw[i]) close(raw[i]);
    }
    if (aFds[0] >= 0 && aFds[1] >= 0) return true;
    for (int i = 0; i < 2; ++i)
        if (aFds[i] >= 0) close(aFds[i]);
    return false;
}

} // namespace

bool openCommand(char const* aCommand, CommandPipe& aPipe) {
    if (!aCommand || std::strlen(aCommand) >= kMaxCommandBytes) return false;
    int fds[2];
    if (!highPipe(fds)) return false;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // What the caller printed must reach the screen before the command does.
    std::fflush(stdout);
    char shell[] = "sh";
    char dashC[] = "-c";
    char* argv[] = {shell, dashC, const_cast<char*>(aCommand), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    aPipe.out = fds[0];
    aPipe.pid = pid;
    return true;
}

int closeCommand(CommandPipe& aPipe) {
    if (aPipe.out >= 0) close(aPipe.out);
    aPipe.out = -1;
    if (aPipe.pid < 0) return -1;
    int status = 0;
    pid_t done;
    while ((done = waitpid(aPipe.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    aPipe.pid = -1;
    return done < 0 ? -1 : status;
}

bool readFirstLine(char const* aCommand, char* aLine, int aSize, int* aWaitStatus) {
    aLine[0] = '\0';
    if (aWaitStatus) *aWaitStatus = kNotStarted;
    CommandPipe pipe;
    if (!openCommand(aCommand, pipe)) return false;
    // Plain reads: a stream that a signal interrupts keeps an error state
    // and may drop what it had read.
    int const fd = pipe.out;
    std::size_t const room = aSize > 1 ? static_cast<std::size_t>(aSize) - 1 : 0;
    std::size_t length = 0;
    while (length < room && !std::memchr(aLine, '\n', length)) {
        ssize_t got = read(fd, aLine + length, room - length);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (char* newline = static_cast<char*>(std::memchr(aLine, '\n', length)))
        length = static_cast<std::size_t>(newline - aLine) + 1;
    aLine[length] = '\0';
    int const status = closeCommand(pipe);
    if (aWaitStatus) *aWaitStatus = status;
    return length > 0;
}

bool readAllOutput(char const* aCommand, std::string& aOutput, std::size_t aLimit, int* aStatus) {
    aOutput.clear();
    if (aStatus) *aStatus = -1;
    CommandPipe pipe;
    if (!openCommand(aCommand, pipe)) return false;
    int const fd = pipe.out;
    char chunk[65536];
    bool fits = true;
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (aOutput.size() + static_cast<std::size_t>(got) > aLimit) {
            fits = false;
            break;
        }
        aOutput.append(chunk, static_cast<std::size_t>(got));
    }
    int const status = closeCommand(pipe);
    if (aStatus) *aStatus = status;
    if (!fits) aOutput.clear();
    return fits;
}

int runToItsEnd(char const* aCommand) {
    CommandPipe pipe;
    if (!openCommand(aCommand, pipe)) return kNotStarted;
    return closeCommand(pipe);
}

namespace {

bool readyToRun(std::string const& aCommand, ScratchUse aScratch) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    if (aCommand.size() >= kMaxCommandBytes) return false;
    if (aScratch != ScratchUse::none && !prepareScratchFile(gScratchFile)) return false;
    return aScratch != ScratchUse::answerAndCopy || prepareScratchFile(gScratchFile0);
}

} // namespace

bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch, int* aStatus) {
    aOutput.clear();
    if (aStatus) *aStatus = -1;
    return readyToRun(aCommand, aScratch) &&
           readAllOutput(aCommand.c_str(), aOutput, aLimit, aStatus);
}

bool runDialogCommand(std::string const& aCommand, std::string& aAnswer, ScratchUse aScratch) {
    std::string output;
    bool const ran = runDialogCommandWhole(aCommand, output, kMaxOutputBytes, aScratch);
    aAnswer = ran ? lastLine(output) : std::string();
    return ran;
}

int runDialogCommandToItsEnd(std::string const& aCommand) {
    if (!readyToRun(aCommand, ScratchUse::none)) return kNotStarted;
    return runToItsEnd(aCommand.c_str());
}
