// What one process learns about a tool, later processes read from the cache
// file: each "process" here is a child forked before the library has probed
// anything, so its caches in memory start empty as in a new program.
#include "fake_tools.h"
#include "settings/settings.h"
#include "shell/presence.h"
#include "tools/applescript.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/zenity.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tovriktest::FakeTools;
using tovriktest::readFile;
using tovriktest::writeFile;

// What aProbe answers in a fresh child, and what it printed verbosely.
struct Child {
    int answer;
    std::string printed;
};

Child inChild(std::function<int()> const& aProbe) {
    std::string const out = "/tmp/probe-child.out";
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        tovrik_verbose = 1;
        tovriktest::StdoutCapture capture;
        capture.start();
        int answer = aProbe();
        writeFile(out, capture.stop());
        _exit(answer & 0x7f);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out)};
}

int zenityClass() {
    return static_cast<int>(zenityVersionClass());
}

int runs(FakeTools const& aTools, std::string const& aName) {
    std::string log = readFile(aTools.path(aName + ".calls"));
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

class ProbeCache : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        setenv("DISPLAY", ":0", 1);
        cacheHome = tools.dir() + "/cache";
        setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        // The version is read from a file, so that the tool's own file (and
        // with it its size and time) stays as it is when the answer changes.
        logged("zenity", "cat \"$FAKE_DIR/zenity.version\"");
        writeFile(tools.path("zenity.version"), "3.9.1\n");
    }
    void logged(std::string const& aName, std::string const& aBody) {
        tools.add(aName, "echo \"$*\" >> \"$FAKE_DIR/" + aName + ".calls\"\n" + aBody);
    }
    std::string cacheFile() const { return cacheHome + "/tovrikon/probes"; }
    // A first process keeps version 3.9.1 (class 3); zenity says 3.44.0
    // (class 5) from then on.
    void keepOldVersion() {
        writeFile(tools.path("zenity.version"), "3.9.1\n");
        int const before = runs(tools, "zenity");
        ASSERT_EQ(inChild(zenityClass).answer, 3);
        ASSERT_EQ(runs(tools, "zenity"), before + 1);
        writeFile(tools.path("zenity.version"), "3.44.0\n");
    }
    FakeTools tools;
    std::string cacheHome;
};

TEST_F(ProbeCache, ALaterProcessTakesTheAnswerFromTheFile) {
    keepOldVersion();
    Child later = inChild(zenityClass);
    EXPECT_EQ(later.answer, 3);
    EXPECT_EQ(runs(tools, "zenity"), 1);
    EXPECT_NE(later.printed.find("probe cache: zenity --version\n"), std::string::npos)
        << later.printed;
    EXPECT_NE(later.printed.find("zenity type 3\n"), std::string::npos);

    struct stat folder, file;
    ASSERT_EQ(lstat((cacheHome + "/tovrikon").c_str(), &folder), 0);
    ASSERT_EQ(lstat(cacheFile().c_str(), &file), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_TRUE(S_ISREG(file.st_mode));
    EXPECT_EQ(file.st_mode & 07777, 0600u);
}

TEST_F(ProbeCache, WithoutXdgCacheHomeTheFileIsInHomeDotCache) {
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", tools.dir().c_str(), 1);
    keepOldVersion();
    EXPECT_EQ(inChild(zenityClass).answer, 3);
    EXPECT_EQ(runs(tools, "zenity"), 1);
    EXPECT_TRUE(tovriktest::exists(tools.dir() + "/.cache/tovrikon/probes"));
}

// A changed tool is another tool: its size or its time differs.
TEST_F(ProbeCache, AChangedToolIsAskedAgain) {
    keepOldVersion();
    std::string const zenity = tools.bin() + "/zenity";
    struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes(zenity.c_str(), times), 0);
    EXPECT_EQ(inChild(zenityClass).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
    // And its new answer is the one kept.
    writeFile(tools.path("zenity.version"), "3.10.2\n");
    EXPECT_EQ(inChild(zenityClass).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
}

TEST_F(ProbeCache, TheSettingAtZeroKeepsAndReadsNothing) {
    auto uncached = [] {
        tovrik_probeCache = 0;
        return zenityClass();
    };
    EXPECT_EQ(inChild(uncached).answer, 3);
    writeFile(tools.path("zenity.version"), "3.44.0\n");
    EXPECT_EQ(inChild(uncached).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
    EXPECT_FALSE(tovriktest::exists(cacheFile()));
    // A file kept with the setting on is not read with it off.
    keepOldVersion();
    EXPECT_EQ(inChild(uncached).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 4);
}

// A file that anyone but the user could have written, or that is not
// whole, is never believed: the tool is asked, and the file written anew
// (mode 0600, the user's) holds its answer.
struct Spoiled {
    char const* name;
    char const* shellCommand; // run on the file $F
};

class UntrustedCache : public ProbeCache, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(UntrustedCache, IsIgnoredAndWrittenAnew) {
    keepOldVersion();
    std::string const command =
        std::string("PATH=/usr/bin:/bin; F='") + cacheFile() + "'; " + GetParam().shellCommand;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(inChild(zenityClass).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
    struct stat file;
    ASSERT_EQ(lstat(cacheFile().c_str(), &file), 0);
    EXPECT_TRUE(S_ISREG(file.st_mode));
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(file.st_uid, geteuid());
    // The new file is believed.
    writeFile(tools.path("zenity.version"), "3.9.1\n");
    EXPECT_EQ(inChild(zenityClass).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Probe, UntrustedCache,
    ::testing::Values(
        Spoiled{"OpenToOthers", "chmod 0644 \"$F\""}, Spoiled{"AnotherUsers", "chown 65534 \"$F\""},
        Spoiled{"ALinkToAGoodCopy", "cp -p \"$F\" \"$F.copy\" && ln -sf \"$F.copy\" \"$F\""},
        Spoiled{"CutShort", "head -c -1 \"$F\" > \"$F.t\" && cat \"$F.t\" > \"$F\""},
        Spoiled{"AWrongHeader",
                "sed -i 's/^tovrikon probe cache 1$/tovrikon probe cache 9/' \"$F\""},
        Spoiled{"ALineWithoutItsTab", "printf 'garbage\\n' >> \"$F\""},
        Spoiled{"ABadEscape", "printf 'a\\\\q\\tb\\n' >> \"$F\""}, Spoiled{"Empty", ": > \"$F\""}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

// A folder in the name of the file cannot be replaced: the answer is then
// found by asking, every time, and nothing is believed.
TEST_F(ProbeCache, AFolderThatIsNotTheUsersIsNotUsed) {
    ASSERT_EQ(mkdir(cacheHome.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((cacheHome + "/tovrikon").c_str(), 0700), 0);
    ASSERT_EQ(chown((cacheHome + "/tovrikon").c_str(), 65534, 65534), 0);
    EXPECT_EQ(inChild(zenityClass).answer, 3);
    writeFile(tools.path("zenity.version"), "3.44.0\n");
    EXPECT_EQ(inChild(zenityClass).answer, 5);
    EXPECT_EQ(runs(tools, "zenity"), 2);
    EXPECT_FALSE(tovriktest::exists(cacheFile()));
}

// Answers that depend on the session are not carried into another one.
TEST_F(ProbeCache, TheDbusTestIsKeptForItsOwnBusAndOnlyWhenItWorked) {
    logged("perl", "case \"$1\" in -MNet::DBus) cat \"$FAKE_DIR/perl.answer\" 2>/dev/null;; esac");
    auto perl = [] { return static_cast<int>(perlGrade()); };
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus-a", 1);
    writeFile(tools.path("perl.answer"), "Can't locate Net/DBus.pm\n");
    EXPECT_EQ(inChild(perl).answer, 1);
    writeFile(tools.path("perl.answer"), "");
    EXPECT_EQ(inChild(perl).answer, 2); // a failure was not kept
    EXPECT_EQ(runs(tools, "perl"), 2);
    EXPECT_EQ(inChild(perl).answer, 2); // a success was
    EXPECT_EQ(runs(tools, "perl"), 2);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus-b", 1);
    writeFile(tools.path("perl.answer"), "no service\n");
    EXPECT_EQ(inChild(perl).answer, 1);
    EXPECT_EQ(runs(tools, "perl"), 3);
}

// The system's version, which osascript's file changes with.
TEST_F(ProbeCache, TheMacosVersionIsKept) {
    logged("osascript", "cat \"$FAKE_DIR/osver\"");
    writeFile(tools.path("osver"), "10.8\n");
    EXPECT_EQ(inChild(macosAfter10_8).answer, 0);
    writeFile(tools.path("osver"), "14.2\n");
    Child later = inChild(macosAfter10_8);
    EXPECT_EQ(later.answer, 0);
    EXPECT_NE(later.printed.find("Osx10 = 0, 1008 = 10.8"), std::string::npos) << later.printed;
    EXPECT_EQ(runs(tools, "osascript"), 1);
}

// kdialog's answers about its options are kept only when it gave them with
// a display; without one Qt speaks about the display, not the options.
TEST_F(ProbeCache, KdialogsOptionsAreKeptOnlyAsItsOwnAnswer) {
    unsetenv("DISPLAY");
    tovriktest::pinNoTerminal();
    logged("kdialog", "cat \"$FAKE_DIR/kdialog.answer\"");
    writeFile(tools.path("kdialog.answer"), "qt.qpa.xcb: could not connect to display\n");
    unlink((tools.bin() + "/zenity").c_str());
    auto grade = [] {
        tovrik_assumeGraphicDisplay = 1;
        return static_cast<int>(kdialogGrade());
    };
    EXPECT_EQ(inChild(grade).answer, 2);
    setenv("DISPLAY", ":0", 1);
    writeFile(tools.path("kdialog.answer"), "kdialog: Unknown option 'attach'.\n");
    EXPECT_EQ(inChild(grade).answer, 1);
    writeFile(tools.path("kdialog.answer"), "kdialog: Missing value after '--attach'.\n");
    EXPECT_EQ(inChild(grade).answer, 1);
    EXPECT_EQ(runs(tools, "kdialog"), 3); // both options without a display, one with
}

} // namespace
