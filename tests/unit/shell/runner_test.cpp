/*
 * Checks how shell commands are started, read and waited for, and how tools are looked up, by
 * running real commands and small fake programs. The fixture's helper drives the low-level path:
 * open the command, drain its pipe, then close it to get the wait status. The remaining tests call
 * the line, whole-output, presence and version functions directly and compare results, buffers and
 * return values. Several tests first alter process-wide state such as the working directory, PATH,
 * signal settings or open descriptors, because the effect of that state on a command is what they
 * measure.
 */
#include "fake_tools.h"
#include "settings/settings.h"
#include "shell/presence.h"
#include "shell/runner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tovriktest::exists;
using tovriktest::FakeTools;
using tovriktest::linesStartingWith;
using tovriktest::StdoutCapture;

namespace {

namespace fs = std::filesystem;

class Runner : public ::testing::Test {
  protected:
    void SetUp() override { tools.activate(); }

    // An executable script at aPath (any directory, unlike FakeTools::add).
    void program(std::string const& aPath, std::string const& aBody = "exit 0") {
        // Parents come first, so a test can name a path several levels deep that does not exist
        // yet.
        fs::create_directories(fs::path(aPath).parent_path());
        tovriktest::writeFile(aPath, "#!/bin/sh\n" + aBody + "\n");
        chmod(aPath.c_str(), 0755);
    }

    // Everything aCommand prints, and its wait status.
    std::string runAll(std::string const& aCommand, int* aStatus = nullptr) {
        CommandPipe pipe;
        EXPECT_TRUE(openCommand(aCommand.c_str(), pipe)) << aCommand;
        // With no pipe there is nothing to read or wait for, and aStatus keeps the caller's
        // starting value.
        if (pipe.out < 0) return {};
        std::string out;
        char chunk[4096];
        ssize_t got;
        // Draining up to end of file before closing lets the command finish its writes; closing
        // earlier could turn its exit code into a death by SIGPIPE.
        while ((got = read(pipe.out, chunk, sizeof chunk)) > 0)
            out.append(chunk, static_cast<std::size_t>(got));
        int status = closeCommand(pipe);
        if (aStatus) *aStatus = status;
        return out;
    }

    FakeTools tools;
};

// The count includes "." and ".." and the descriptor opendir itself holds, so it means something
// only when compared with another count taken the same way.
int openDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

TEST_F(Runner, PresenceIsReportedOnEveryCall) {
    tools.add("widget", "exit 0");
    tovrik_verbose = 1;
    StdoutCapture capture;
    capture.start();
    int present = detectPresence("widget");
    int absent = detectPresence("nosuchtool");
    int again = detectPresence("widget");
    std::string out = capture.stop();
    // Checked after the capture has ended, because gtest prints its failures to stdout too.
    EXPECT_EQ(present, 1);
    EXPECT_EQ(absent, 0);
    EXPECT_EQ(again, 1);
    // The third entry is the point: a repeated lookup of widget prints its line again.
    EXPECT_EQ(linesStartingWith(out, "detectPresence "),
              (std::vector<std::string>{"widget 1", "nosuchtool 0", "widget 1"}));
}

// What the shell answers is only ever the path of the PATH entry that holds
// the program; relative entries let the test choose how that answer begins.
TEST_F(Runner, ShellAnswerBeginningWithNo) {
    // Relative PATH entries are resolved against the working directory, so it has to be the one
    // the programs are created in.
    ASSERT_EQ(chdir(tools.dir().c_str()), 0);
    struct {
        char const* entry;
        int present;
    } const cases[] = {
        {"no ", 0}, // "no /widget": the shell's way of saying it has none
        {"no", 1},  // "no/widget" is a path
        {"nope", 1},
    };
    for (auto const& c : cases) {
        program(tools.path(c.entry) + "/widget");
        setenv("PATH", (std::string(c.entry) + ":" + tools.dir() + "/sys").c_str(), 1);
        EXPECT_EQ(detectPresence("widget"), c.present) << "PATH entry '" << c.entry << "'";
        fs::remove_all(tools.path(c.entry));
    }
    ASSERT_EQ(chdir("/"), 0);
}

// Both scripts exist and are executable; the colon in the directory name is the only difference
// that can turn 1 into 0.
TEST_F(Runner, AnswerWithAColonIsAbsent) {
    program(tools.path("plain") + "/widget");
    program(tools.path("a:b") + "/widget");
    EXPECT_EQ(detectPresence((tools.path("plain") + "/widget").c_str()), 1);
    EXPECT_EQ(detectPresence((tools.path("a:b") + "/widget").c_str()), 0);
}

// A link is followed before the name is compared: zenity ends at impl/qarma, which no longer
// contains "zenity", while python3 ends at impl/python3.11, which still contains "python3".
TEST_F(Runner, ResolvedPathMustStillHoldTheName) {
    struct {
        char const* name;
        char const* target; // under impl/
        int present;
    } const cases[] = {
        {"zenity", "qarma", 0},
        {"python3", "python3.11", 1},
        {"dialog", "dialog", 1},
    };
    for (auto const& c : cases) {
        program(tools.path("impl/") + c.target);
        tools.link(c.name, tools.path("impl/") + c.target);
        EXPECT_EQ(detectPresence(c.name), c.present) << c.name << " -> " << c.target;
    }
}

// For a full path the whole path must survive resolving. The linked case ends at elsewhere/dialog,
// which still contains "dialog" but not the path that was asked for, so it counts as absent.
TEST_F(Runner, FullPathIsPresentOnlyWhereItReallyLies) {
    std::string const real = tools.path("opt/local/bin/dialog");
    program(real);
    program(tools.path("elsewhere/dialog"));
    fs::create_directories(tools.path("opt/linked/bin"));
    fs::create_symlink(tools.path("elsewhere/dialog"), tools.path("opt/linked/bin/dialog"));
    EXPECT_EQ(detectPresence(real.c_str()), 1);
    EXPECT_EQ(detectPresence(tools.path("opt/linked/bin/dialog").c_str()), 0);
    EXPECT_EQ(detectPresence(tools.path("opt/missing/bin/dialog").c_str()), 0);
}

// The version is the first output line from its first digit onward, newline included if there was
// one. "Version\n1.2\n" gives nothing because its digits are on the second line.
TEST_F(Runner, ToolVersionText) {
    struct {
        char const* tool;
        char const* prints;
        char const* version;
    } const cases[] = {
        {"gnome-terminal", "echo 'GNOME Terminal 3.44.0'", "3.44.0\n"},
        {"nodigits", "echo 'no version here'", ""},
        {"silent", "exit 0", ""},
        {"twolines", "printf 'Version\\n1.2\\n'", ""},
        {"unterminated", "printf 'v7.1-beta'", "7.1-beta"},
    };
    for (auto const& c : cases) {
        tools.add(c.tool, std::string("record \"$@\"\n") + c.prints);
        EXPECT_STREQ(toolVersionText(c.tool), c.version) << c.tool;
        EXPECT_EQ(tools.args(c.tool), "--version\n") << c.tool;
    }
}

TEST_F(Runner, ReadsTheFirstLine) {
    char line[64];
    EXPECT_TRUE(readFirstLine("printf 'one\\ntwo\\nlast\\n'", line, sizeof line));
    EXPECT_STREQ(line, "one\n");
    EXPECT_FALSE(readFirstLine("true", line, sizeof line));
    EXPECT_STREQ(line, "");
}

TEST_F(Runner, ReadsTheWholeOutputUpToItsLimit) {
    std::string out = "stale";
    // 3 MiB in one line: far more than any pipe or stdio buffer holds.
    EXPECT_TRUE(
        readAllOutput("head -c 3145728 /dev/zero | tr '\\0' x; printf '\\nend\\n'", out, 4u << 20));
    // The 5 extra bytes are "\nend\n"; the total stays below the 4 MiB limit.
    EXPECT_EQ(out.size(), 3145728u + 5u);
    EXPECT_EQ(out.find_first_not_of('x'), 3145728u);
    EXPECT_EQ(out.substr(3145728), "\nend\n");

    // The limit is inclusive: 5 bytes fit a limit of 5.
    EXPECT_TRUE(readAllOutput("printf 12345", out, 5));
    EXPECT_EQ(out, "12345");
    // One byte over: nothing partial, and the writer is not waited for
    // forever (it ends on its next write).
    EXPECT_FALSE(readAllOutput("printf 123456", out, 5));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(readAllOutput("while :; do echo y; done", out, 1u << 20));
    EXPECT_EQ(out, "");
    // No output is still a success; only the return value tells it from an overflow, since both
    // leave the string empty.
    EXPECT_TRUE(readAllOutput("true", out, 5));
    EXPECT_EQ(out, "");
}

TEST_F(Runner, ReturnsTheWaitStatus) {
    struct {
        char const* command;
        int exitCode;
    } const cases[] = {{"exit 0", 0}, {"echo out; exit 3", 3}, {"false", 1}, {"nosuchtool", 127}};
    for (auto const& c : cases) {
        int status = -1;
        runAll(c.command, &status);
        ASSERT_TRUE(WIFEXITED(status)) << c.command;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.command;
    }
    int status = 0;
    // $$ is the shell's own process id, so the signal ends the very process whose status is
    // collected.
    runAll("kill -TERM $$", &status);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(Runner, CallerDescriptorsStayWithTheCaller) {
    // Descriptors a JVM (or anyone) opened without close-on-exec.
    int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    // A number well above the others catches a cleanup that covers only the lowest descriptors.
    ASSERT_EQ(dup2(leaked, 47), 47);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    std::ostringstream probe;
    for (int fd : {leaked, 47, pipeFds[0], pipeFds[1]})
        probe << "[ -e /proc/self/fd/" << fd << " ] && echo shell:" << fd << "; ";
    // Listing everything also reveals descriptors the probe above does not name.
    probe << "ls /proc/self/fd";
    std::string out = runAll(probe.str());
    EXPECT_EQ(out.find("shell:"), std::string::npos) << out;
    std::istringstream listed(out);
    std::vector<int> fds;
    for (std::string line; std::getline(listed, line);)
        fds.push_back(std::atoi(line.c_str()));
    // 0, 1, 2 and the directory that ls itself reads.
    EXPECT_EQ(fds, (std::vector<int>{0, 1, 2, 3})) << out;
}

TEST_F(Runner, EveryRunIsClosedAndWaitedFor) {
    tools.add("gnome-terminal", "echo 'GNOME Terminal 3.44.0'; echo more");
    int before = openDescriptors();
    char line[8];
    for (int i = 0; i < 20; ++i) {
        readFirstLine("while :; do echo y; done 2>/dev/null", line,
                      sizeof line); // read stops early
        std::string all;
        readAllOutput("printf 'a\\nb\\n'", all, 1024);
        detectPresence("gnome-terminal");
        detectPresence("nosuchtool");
        toolVersionText("gnome-terminal");
    }
    EXPECT_EQ(openDescriptors(), before);
    errno = 0;
    // With no children left, waitpid fails with ECHILD; an unreaped child would give its pid, and
    // one still running would give 0.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left unwaited";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(Runner, ChildStartsWithDefaultSignals) {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGCHLD);
    // Blocked and ignored signals both survive exec, so a child has them reset only if that is
    // done on purpose before the command starts.
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &blocked, nullptr), 0);
    signal(SIGPIPE, SIG_IGN);

    std::string out = runAll("grep -E '^Sig(Blk|Ign):' /proc/self/status");
    // All bits set at the start make the checks fail if grep's output lacks a line.
    unsigned long long sigBlk = ~0ull, sigIgn = ~0ull;
    for (auto const& v : linesStartingWith(out, "SigBlk:"))
        sigBlk = std::strtoull(v.c_str(), nullptr, 16);
    for (auto const& v : linesStartingWith(out, "SigIgn:"))
        sigIgn = std::strtoull(v.c_str(), nullptr, 16);
    EXPECT_EQ(sigBlk, 0u) << out;
    // Signal n is bit n-1 of the mask: SIGPIPE is 13 on Linux, so bit 12, 0x1000.
    EXPECT_EQ(sigIgn & (1ull << (SIGPIPE - 1)), 0u) << out;

    // The caller keeps its own settings.
    sigset_t now;
    sigprocmask(SIG_BLOCK, nullptr, &now);
    EXPECT_TRUE(sigismember(&now, SIGTERM));
}

TEST_F(Runner, WriterEndsWhenTheReaderStops) {
    // With SIGPIPE inherited as ignored, the shell loop below would go on
    // writing into the closed pipe for ever.
    signal(SIGPIPE, SIG_IGN);
    // If the call hangs, SIGALRM ends the test process after 20 seconds; the alarm is cancelled
    // once the call has returned.
    alarm(20);
    char line[8];
    EXPECT_TRUE(readFirstLine("while :; do echo y; done 2>/dev/null", line, sizeof line));
    EXPECT_STREQ(line, "y\n");
    alarm(0);
}

// With 0 and 1 free, a new pipe can receive exactly the numbers the child needs for its own stdin
// and stdout.
TEST_F(Runner, WorksWhenTheCallerClosedItsStandardDescriptors) {
    int savedIn = dup(0), savedOut = dup(1);
    close(0);
    close(1);
    char line[16] = "";
    // The result is kept and checked only after stdout is back, so that a failure can be printed.
    bool got = readFirstLine("echo hi", line, sizeof line);
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    close(savedIn);
    close(savedOut);
    EXPECT_TRUE(got);
    EXPECT_STREQ(line, "hi\n");
}

TEST_F(Runner, CommandTooLongForTheShellIsNotRun) {
    std::string const canary = tools.path("CANARY");
    // The padding is an argument to the no-op ":", giving an exact length, while the touch leaves
    // a file behind if the command runs at all.
    auto command = [&](std::size_t aLength) {
        std::string text = "touch " + canary + "; : ";
        text.resize(aLength, 'x');
        return text;
    };
    std::string const tooLong = command(kMaxCommandBytes);
    CommandPipe pipe;
    EXPECT_FALSE(openCommand(tooLong.c_str(), pipe));
    EXPECT_EQ(pipe.out, -1);
    // The old content shows that a failed call clears the buffer instead of leaving it as it was.
    char line[16] = "kept";
    EXPECT_FALSE(readFirstLine(tooLong.c_str(), line, sizeof line));
    EXPECT_STREQ(line, "");
    std::string all = "stale";
    EXPECT_FALSE(readAllOutput(tooLong.c_str(), all, 1024));
    EXPECT_EQ(all, "");
    // The name alone already reaches the limit, so a command containing it is too long.
    std::string const hugeName(kMaxCommandBytes, 'z');
    // Nothing ran, so nothing was learned: the search is not yet answered.
    EXPECT_EQ(detectPresence(hugeName.c_str()), -1);
    EXPECT_STREQ(toolVersionText(hugeName.c_str()), "");
    EXPECT_FALSE(exists(canary));

    // One byte less is the longest argument the system takes.
    EXPECT_TRUE(readAllOutput(command(kMaxCommandBytes - 1).c_str(), all, 1024));
    EXPECT_TRUE(exists(canary));
}

} // namespace
