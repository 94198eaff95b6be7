#include "fake_tools.h"

#include "environment/environment.h"
#include "settings/settings.h"
#include "shell/command_text.h"
#include "tools/dialog_style.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tovriktest {

namespace {

// The ordinary utilities that the generated commands use besides the tools.
char const* const kSystemTools[] = {"sh",  "dash", "cat",   "rm",     "sleep", "head", "grep",
                                    "cut", "stty", "clear", "printf", "echo",  "true", "false",
                                    "env", "tr",   "touch", "mkdir",  "chmod", "kill", "ls",
                                    "tty", "od",   "wc",    "id",     "sed",   "test", "["};

// Looks in fixed directories instead of PATH, so the result stays the same after activate() has
// replaced PATH. An empty result means that none of them has an executable of that name, and the
// constructor then makes no link.
std::string which(char const* aTool) {
    for (char const* dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) {
        std::string candidate = std::string(dir) + "/" + aTool;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

} // namespace

FakeTools::FakeTools() {
    char pattern[] = "/tmp/tovriktest.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    mDir = pattern;
    fs::create_directory(mDir + "/bin");
    fs::create_directory(mDir + "/sys");
    for (char const* tool : kSystemTools) {
        std::string target = which(tool);
        if (!target.empty()) fs::create_symlink(target, mDir + "/sys/" + tool);
    }
}

// The error_code form keeps a failed removal from throwing out of the destructor. remove_all
// deletes the links themselves and leaves the system programs they point to.
FakeTools::~FakeTools() {
    std::error_code ignored;
    fs::remove_all(mDir, ignored);
}

// The script defines record() but does not call it: aBody has to run record "$@" for args(),
// argv() and ran() to see the call. Each record overwrites the last. Called with a and "b c", it
// writes two lines to .args and two NUL-ended strings to .argv, where an argument containing a
// newline stays whole. With no arguments printf still writes one empty entry.
void FakeTools::add(std::string const& aName, std::string const& aBody) {
    std::string file = bin() + "/" + aName;
    // A fake that replaces a link to a real program must not write through
    // the link into that program.
    std::error_code ignored;
    fs::remove(file, ignored);
    writeFile(file, "#!/bin/sh\n"
                    "record() { printf '%s\\n' \"$@\" > \"$FAKE_DIR/" +
                        aName + ".args\"; printf '%s\\0' \"$@\" > \"$FAKE_DIR/" + aName +
                        ".argv\"; }\n" + aBody + "\n");
    chmod(file.c_str(), 0755);
}

void FakeTools::link(std::string const& aName, std::string const& aTarget) {
    std::error_code ignored;
    fs::remove(bin() + "/" + aName, ignored);
    fs::create_symlink(aTarget, bin() + "/" + aName);
}

// PATH is replaced, not extended, so an installed program without a fake or a link is not found
// through it. FAKE_DIR is where record() writes. Call this after adding the fakes, because xterm
// is looked for at this moment.
void FakeTools::activate() {
    setenv("PATH", (bin() + ":" + mDir + "/sys").c_str(), 1);
    setenv("FAKE_DIR", mDir.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("SSH_TTY");
    unsetenv("XDG_SESSION_DESKTOP");
    // The scratch folders then go to the test's private /tmp.
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("TMPDIR");
    // A terminal window opens only on a display: a fake terminal program
    // stands for a desktop that has one.
    if (exists(bin() + "/xterm")) setenv("DISPLAY", ":99", 1);
}

std::string FakeTools::args(std::string const& aName) const {
    return readFile(mDir + "/" + aName + ".args");
}

std::vector<std::string> FakeTools::argv(std::string const& aName) const {
    return nulSeparated(readFile(mDir + "/" + aName + ".argv"));
}

// Each NUL ends an entry, so "a\0\0" gives "a" and an empty string, while text after the last NUL
// is dropped.
std::vector<std::string> nulSeparated(std::string const& aText) {
    std::vector<std::string> list;
    std::size_t start = 0;
    for (std::size_t end; (end = aText.find('\0', start)) != std::string::npos; start = end + 1)
        list.push_back(aText.substr(start, end - start));
    return list;
}

bool FakeTools::ran(std::string const& aName) const {
    return exists(mDir + "/" + aName + ".args");
}

std::string readFile(std::string const& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(std::string const& aPath, std::string const& aContent) {
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out << aContent;
}

// lstat looks at the link itself, so a link whose target is missing still counts as existing.
bool exists(std::string const& aPath) {
    struct stat info;
    return lstat(aPath.c_str(), &info) == 0;
}

void StdoutCapture::start() {
    char pattern[] = "/tmp/tovrikout.XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp");
    mFile = pattern;
    // Text buffered so far belongs to the old destination and must leave before the descriptor is
    // switched.
    std::fflush(stdout);
    std::fflush(stderr);
    mSaved = dup(mDescriptor);
    dup2(fd, mDescriptor);
    close(fd);
}

std::string StdoutCapture::stop() {
    // What the call left in the buffers has to reach the file before the descriptor goes back, or
    // it would be missing here and show up in the real output.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(mSaved, mDescriptor);
    close(mSaved);
    std::string text = readFile(mFile);
    unlink(mFile.c_str());
    return text;
}

std::string printedVerbosely(std::function<void()> const& aCall) {
    StdoutCapture capture;
    tovrik_verbose = 1;
    capture.start();
    aCall();
    std::string out = capture.stop();
    tovrik_verbose = 0;
    return out;
}

std::vector<std::string> searchedBy(std::function<void()> const& aCall) {
    return linesStartingWith(printedVerbosely(aCall), "detectPresence ");
}

// The question is asked while the captured descriptor leads to a regular file instead of a
// terminal. Both the answer and the captured text are dropped.
void pinNoTerminal() {
    StdoutCapture pin;
    pin.start();
    isTerminalRunning();
    pin.stop();
}

std::vector<std::string> linesStartingWith(std::string const& aText, std::string const& aPrefix) {
    std::vector<std::string> lines;
    std::istringstream in(aText);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(aPrefix, 0) == 0) lines.push_back(line.substr(aPrefix.size()));
    return lines;
}

// Gives the first match, which ends after the six characters: "cat /tmp/tovrik-Ab12Cd/out" yields
// "/tmp/tovrik-Ab12Cd". Without a match the result is empty.
std::string scratchFolderIn(std::string const& aCommand) {
    static std::regex const folder("(/[A-Za-z0-9._+-]+)*/tovrik-[A-Za-z0-9]{6}");
    std::smatch match;
    return std::regex_search(aCommand, match, folder) ? match.str() : std::string();
}

std::string namingScratch(std::string aCommand) {
    std::string const folder = scratchFolderIn(aCommand);
    if (folder.empty()) return aCommand;
    for (std::size_t at = 0; (at = aCommand.find(folder, at)) != std::string::npos;) {
        aCommand.replace(at, folder.size(), kScratch);
        // Stepping over the inserted text keeps it from being searched again.
        at += std::strlen(kScratch);
    }
    return aCommand;
}

std::vector<std::string> scratchFoldersUnder(std::string const& aBase) {
    std::vector<std::string> found;
    if (DIR* listing = opendir(aBase.c_str())) {
        while (dirent* entry = readdir(listing))
            if (std::strncmp(entry->d_name, "tovrik-", 7) == 0)
                found.push_back(aBase + "/" + entry->d_name);
        closedir(listing);
    }
    return found;
}

// Takes the last line that starts with the prefix, then everything up to the end of the capture,
// so a command of several lines stays whole. In "x\nlDialogString: ls\n" the newline is found at
// 1, the line starts at 2, and the result is "ls".
std::string rawDialogString(std::string const& aCaptured) {
    std::string const prefix = "lDialogString: ";
    std::size_t at = aCaptured.rfind("\n" + prefix);
    at = at == std::string::npos ? (aCaptured.rfind(prefix, 0) == 0 ? 0 : std::string::npos)
                                 : at + 1;
    if (at == std::string::npos) return {};
    std::string command = aCaptured.substr(at + prefix.size());
    if (!command.empty() && command.back() == '\n') command.pop_back();
    return command;
}

std::string unbounded(std::string aCommand) {
    for (auto const& [bounded, plain] :
         {std::pair<std::string, std::string>{kAnswerOpen, "szAnswer=$("}, {kAnswerClose, ")"}})
        for (std::size_t at = 0; (at = aCommand.find(bounded, at)) != std::string::npos;
             at += plain.size())
            aCommand.replace(at, bounded.size(), plain);
    return aCommand;
}

std::string dialogString(std::string const& aCaptured) {
    return unbounded(namingScratch(rawDialogString(aCaptured)));
}

// The body runs in a forked child with the new terminal as its standard streams. Variables it
// changes stay unchanged in the test; the returned string alone crosses the pipe.
Pty::Pty(std::function<std::string()> aBody) {
    int result[2];
    if (pipe(result) != 0) throw std::runtime_error("pipe");
    struct winsize size = {};
    size.ws_row = 40;
    size.ws_col = 120;
    pid_t pid = forkpty(&mMaster, nullptr, nullptr, &size);
    if (pid < 0) throw std::runtime_error("forkpty");
    if (pid == 0) {
        close(result[0]);
        std::string answer;
        try {
            answer = aBody();
        } catch (...) {
            answer = "<exception>";
        }
        // _exit() does not flush stdio, so the screen text is pushed out by hand.
        std::fflush(stdout);
        ssize_t ignored = write(result[1], answer.data(), answer.size());
        (void)ignored;
        close(result[1]);
        _exit(0);
    }
    // While the parent held this end open, finish() would never read the end of the pipe.
    close(result[1]);
    mResult = result[0];
    mPid = pid;
}

Pty::~Pty() {
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    if (mMaster >= 0) close(mMaster);
    if (mResult >= 0) close(mResult);
}

// Waits for at most the given time and reads one chunk at most. A failed read, as after the child
// hangs up, adds nothing.
void Pty::pump(double aSeconds) {
    struct pollfd watch = {mMaster, POLLIN, 0};
    if (poll(&watch, 1, static_cast<int>(aSeconds * 1000)) <= 0) return;
    char chunk[4096];
    ssize_t got = read(mMaster, chunk, sizeof chunk);
    if (got > 0) mScreen.append(chunk, static_cast<std::size_t>(got));
}

// Searches all the text gathered since the start, so words shown before the call match at once,
// even with a time of 0. A wait of 0.25 seconds on a silent child is polled in slices of about
// 0.1, 0.1 and 0.05.
bool Pty::expect(std::string const& aText, double aSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    while (mScreen.find(aText) == std::string::npos) {
        double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pump(left < 0.1 ? left : 0.1);
    }
    return true;
}

void Pty::send(std::string const& aKeys) {
    ssize_t ignored = write(mMaster, aKeys.data(), aKeys.size());
    (void)ignored;
}

void Pty::sendEof() {
    // VEOF at the start of a line ends the input in canonical mode; in
    // non-canonical mode the child sees a 0-byte read only once the terminal
    // is hung up, so the caller decides which it needs.
    send("\x04");
}

std::string Pty::finish(double aSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    std::string answer;
    for (;;) {
        // The terminal is drained while waiting, because a child blocked on a full terminal buffer
        // would not get as far as writing its answer.
        pump(0.05);
        struct pollfd watch = {mResult, POLLIN, 0};
        if (poll(&watch, 1, 50) > 0) {
            char chunk[4096];
            ssize_t got = read(mResult, chunk, sizeof chunk);
            if (got > 0) {
                answer.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            break; // end of the result pipe: the child is done
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
            // The process is already reaped, so the destructor must not signal a number that may
            // since belong to another one.
            mPid = -1;
            return "<timeout>";
        }
    }
    int status = 0;
    waitpid(mPid, &status, 0);
    mPid = -1;
    pump(0.05);
    if (!WIFEXITED(status)) return "<crashed>";
    return answer;
}

// The steps depend on their order: first a mount namespace of its own, then private propagation so
// that the new mount does not spread to the original one, then an empty tmpfs over aDir. It lasts
// for the rest of the process, and false comes back where the system refuses a step, as it does
// without the privilege to mount.
bool privateDirectory(std::string const& aDir) {
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tovriktest", aDir.c_str(), "tmpfs", 0, "mode=1777") == 0;
}

} // namespace tovriktest
