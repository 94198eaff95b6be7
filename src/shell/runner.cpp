#include "shell/runner.h"

#include "settings/settings.h"
#include "shell/cancel.h"
#include "shell/scratch.h"
#include "shell/text.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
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

// Closes every inherited descriptor from aFrom on in the child.  glibc 2.34
// does it in one step; older C libraries lack the call (it is looked up, so
// that the library still loads there), and the descriptors open without
// close-on-exec are closed one by one.
void closeInherited(posix_spawn_file_actions_t& aActions, int aFrom) {
    using CloseFrom = int (*)(posix_spawn_file_actions_t*, int);
    static CloseFrom const closeFrom = reinterpret_cast<CloseFrom>(
        dlsym(RTLD_DEFAULT, "posix_spawn_file_actions_addclosefrom_np"));
    if (closeFrom) {
        closeFrom(&aActions, aFrom);
        return;
    }
    auto closeIfInherited = [&aActions, aFrom](int aFd) {
        int const flags = fcntl(aFd, F_GETFD);
        if (aFd >= aFrom && flags >= 0 && !(flags & FD_CLOEXEC))
            posix_spawn_file_actions_addclose(&aActions, aFd);
    };
    if (DIR* listing = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(listing))
            if (entry->d_name[0] != '.') closeIfInherited(std::atoi(entry->d_name));
        closedir(listing);
        return;
    }
    // Without /proc: every number up to the limit, within reason.
    long const limit = sysconf(_SC_OPEN_MAX);
    for (int fd = aFrom; fd < (limit > 0 && limit < 65536 ? limit : 65536); ++fd)
        closeIfInherited(fd);
}

} // namespace

namespace {

// How a command is started.
enum class Start {
    plain,    // beside the caller: probes, sounds
    dialog,   // a process group of its own, watched (see kWatched)
    detached, // a session of its own, not waited for (see kDetached)
};

// A dialog command runs below a shell that leads its process group and
// keeps a watcher beside it: the watcher reads the life line (descriptor 3)
// and so wakes only when the calling process is gone, however it ended
// (SIGKILL too); then it ends the whole group, harder after a grace time.
// After a normal end the shell ends the watcher and waits for it, so that
// nothing of the command outlives it.  The command gets neither the line
// nor the watcher's output.
char const kWatched[] =
    "{ read x <&3; trap '' TERM; kill -TERM 0; sleep 2; kill -KILL 0; } >/dev/null 2>&1 & w=$!;"
    "exec 3<&-; /bin/sh -c \"$1\"; s=$?; kill $w 2>/dev/null; wait $w 2>/dev/null; exit $s";

// A detached command is put in the background by a shell that ends at once,
// so that init, not the caller, collects it; one that never ends by itself
// is ended after a minute where timeout(1) exists.  Its program (the first
// word, $2) must exist: the caller learns that much.
char const kDetached[] =
    "command -v \"$2\" >/dev/null 2>&1 || exit 127;"
    "if command -v timeout >/dev/null 2>&1; then timeout 60 /bin/sh -c \"$1\" & "
    "else /bin/sh -c \"$1\" & fi";

bool startShell(char const* aCommand, CommandPipe& aPipe, Start aStart, bool aQuietErrors = false,
                char const* aProgram = "") {
    if (!aCommand || std::strlen(aCommand) >= kMaxCommandBytes) return false;
    int fds[2] = {-1, -1};
    int const line = aStart == Start::dialog ? lifeLine() : -1;
    if (aStart == Start::dialog && line < 0) return false;
    if (aStart != Start::detached && !highPipe(fds)) return false;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (aStart == Start::detached) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        flags |= POSIX_SPAWN_SETSID;
    } else {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    }
    if (aQuietErrors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (aStart == Start::dialog) {
        posix_spawn_file_actions_adddup2(&actions, line, 3);
        closeInherited(actions, 4);
        posix_spawnattr_setpgroup(&attr, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    } else {
        closeInherited(actions, 3);
    }
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A C library older than 2.26 knows no session flag and refuses the
    // whole set, which would leave the signals as the caller has them; the
    // detached shell then stays in the caller's session (it still ends at
    // once).
    if (posix_spawnattr_setflags(&attr, flags) != 0 && (flags & POSIX_SPAWN_SETSID)) {
        flags = static_cast<short>(flags & ~POSIX_SPAWN_SETSID);
        posix_spawnattr_setflags(&attr, flags);
    }

    // What the caller printed must reach the screen before the command does.
    std::fflush(stdout);
    char shell[] = "sh";
    char dashC[] = "-c";
    char* plainArgv[] = {shell, dashC, const_cast<char*>(aCommand), nullptr};
    char* wrapped[] = {shell,
                       dashC,
                       const_cast<char*>(aStart == Start::dialog ? kWatched : kDetached),
                       shell,
                       const_cast<char*>(aCommand),
                       const_cast<char*>(aProgram),
                       nullptr};
    pid_t pid = -1;
    char* const* const argv = aStart == Start::plain ? plainArgv : wrapped;
    int const rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (fds[1] >= 0) close(fds[1]);
    if (rc != 0) {
        if (fds[0] >= 0) close(fds[0]);
        return false;
    }
    aPipe.out = fds[0];
    aPipe.pid = pid;
    return true;
}

} // namespace

bool openCommand(char const* aCommand, CommandPipe& aPipe, bool aQuietErrors) {
    return startShell(aCommand, aPipe, Start::plain, aQuietErrors);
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
    // What a probed program says on its error stream (a version manager's
    // shim, a locale warning) is no answer, and not the user's to read.
    if (!openCommand(aCommand, pipe, tovrik_silent != 0)) return false;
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

namespace {

// Reads everything the command prints, at most aLimit bytes; false when
// there was more (the pipe is then left at once).
bool readAllFrom(int aFd, std::string& aOutput, std::size_t aLimit) {
    char chunk[65536];
    for (;;) {
        ssize_t got = read(aFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        if (aOutput.size() + static_cast<std::size_t>(got) > aLimit) return false;
        aOutput.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

bool readAllOutput(char const* aCommand, std::string& aOutput, std::size_t aLimit, int* aStatus) {
    aOutput.clear();
    if (aStatus) *aStatus = -1;
    CommandPipe pipe;
    if (!openCommand(aCommand, pipe)) return false;
    bool const fits = readAllFrom(pipe.out, aOutput, aLimit);
    int const status = closeCommand(pipe);
    if (aStatus) *aStatus = status;
    if (!fits) aOutput.clear();
    return fits;
}

int runToItsEnd(char const* aCommand, bool aQuietErrors) {
    CommandPipe pipe;
    if (!openCommand(aCommand, pipe, aQuietErrors)) return kNotStarted;
    return closeCommand(pipe);
}

namespace {

// The calling terminal, while a dialog command runs in it.  A command
// started while the caller's group has the terminal's foreground stays in
// that group, as it always ran: a curses program or a read in the command (or
// in what it starts) keeps the terminal as it found it, and the terminal's
// Ctrl-C reaches it and the caller alike.  Its settings are kept, to be put
// back after a cancel.
int gTerminal = -1;
bool gTerminalKept = false;
struct termios gTerminalSettings;

bool callerHasTerminal() {
    gTerminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (gTerminal < 0) return false;
    if (tcgetpgrp(gTerminal) != getpgrp()) {
        close(gTerminal);
        gTerminal = -1;
        return false;
    }
    gTerminalKept = tcgetattr(gTerminal, &gTerminalSettings) == 0;
    return true;
}

void leaveTerminal(bool aCancelled) {
    if (gTerminal < 0) return;
    // A program ended from outside may have left it without echo.
    if (aCancelled && gTerminalKept) tcsetattr(gTerminal, TCSANOW, &gTerminalSettings);
    close(gTerminal);
    gTerminal = -1;
}

// After a cancel: once the group's leader has ended, whatever of the group
// is still there gets a moment to end and is then killed, before the
// leader is collected (until then its group id cannot go to anyone else).
void sweepGroup(pid_t aGroup) {
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(aGroup), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    for (int i = 0; i < 30 && killpg(aGroup, 0) == 0; ++i)
        usleep(10000);
    killpg(aGroup, SIGKILL);
}

// Runs a dialog command in its group and reads what it prints.  False when
// it did not start or the call was cancelled (what it printed then is no
// answer); aOutput is then empty.  aStatus (when given) receives the wait
// status: the shell's own, whose exit status is its command's (a command
// ended by a signal exits with 128 and the signal's number).
bool readDialogOutput(char const* aCommand, std::string& aOutput, std::size_t aLimit,
                      int* aStatus) {
    aOutput.clear();
    if (!commandMayStart()) return false;
    CommandPipe pipe;
    bool const inTerminal = callerHasTerminal();
    if (!startShell(aCommand, pipe, inTerminal ? Start::plain : Start::dialog)) {
        leaveTerminal(false);
        commandStarted(-1, false);
        return false;
    }
    commandStarted(pipe.pid, !inTerminal);
    bool const fits = readAllFrom(pipe.out, aOutput, aLimit);
    close(pipe.out);
    pipe.out = -1;
    bool const cancelled = callCancelled();
    if (cancelled && !inTerminal) sweepGroup(pipe.pid);
    int const status = closeCommand(pipe);
    if (aStatus) *aStatus = status;
    leaveTerminal(cancelled);
    commandEnded();
    if (!fits || cancelled) aOutput.clear();
    return fits && !cancelled;
}

bool readyToRun(std::string const& aCommand, ScratchUse aScratch) {
    if (tovrik_verbose) std::printf("lDialogString: %s\n", aCommand.c_str());
    if (aCommand.size() >= kMaxCommandBytes) return false;
    if (aScratch == ScratchUse::none) return true;
    // The command names its folder: without one, it must not run at all.
    if (!scratchFolderReady() || !prepareScratchFile(scratchFile())) return false;
    return aScratch != ScratchUse::answerAndCopy || prepareScratchFile(scratchFile0());
}

} // namespace

bool runDialogCommandWhole(std::string const& aCommand, std::string& aOutput, std::size_t aLimit,
                           ScratchUse aScratch, int* aStatus) {
    aOutput.clear();
    if (aStatus) *aStatus = -1;
    bool ran = readyToRun(aCommand, aScratch) &&
               readDialogOutput(aCommand.c_str(), aOutput, aLimit, aStatus);
    // An answer read back from a file system that filled up may be a piece
    // of what the user gave, or nothing in place of it.
    if (ran && aScratch != ScratchUse::none && !scratchRoomLeft()) {
        ran = false;
        aOutput.clear();
    }
    // The folder belonged to this command alone; a command ended from
    // outside never reached its own removal of what it wrote there.
    removeScratchFolder();
    return ran;
}

bool runDialogCommand(std::string const& aCommand, std::string& aAnswer, ScratchUse aScratch) {
    std::string output;
    bool const ran = runDialogCommandWhole(aCommand, output, kMaxOutputBytes, aScratch);
    aAnswer = ran ? lastLine(output) : std::string();
    return ran;
}

int runDialogCommandToItsEnd(std::string const& aCommand, bool aQuietErrors) {
    // A cancelled beep tries no further player, nor the bell.
    if (callCancelled()) return kNotStarted;
    if (!readyToRun(aCommand, ScratchUse::none)) return kNotStarted;
    return runToItsEnd(aCommand.c_str(), aQuietErrors);
}

bool runDetached(std::string const& aCommand) {
    if (!readyToRun(aCommand, ScratchUse::none)) return false;
    CommandPipe pipe;
    std::string const program = aCommand.substr(0, aCommand.find(' '));
    // It may complain long after the call has returned, where a silent
    // library has nothing to say.
    if (!startShell(aCommand.c_str(), pipe, Start::detached, tovrik_silent != 0, program.c_str()))
        return false;
    int const status = closeCommand(pipe);
    // A caller that ignores SIGCHLD gets no status.
    return status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 127;
}
