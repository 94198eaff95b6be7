// The rig itself, checked against the real programs without the library: if
// these fail, the library tests of this folder say nothing.
#include "desktop.h"
#include "session.h"
#include "terminal.h"

#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tovrikrig;

namespace {

int descendantCount() {
    int count = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        int pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::string stat = tovriktest::readFile("/proc/" + std::string(entry->d_name) + "/stat");
        std::size_t close = stat.rfind(')');
        int parent = 0;
        char state = 0;
        if (close != std::string::npos &&
            std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid() && state != 'Z')
            ++count;
    }
    closedir(proc);
    return count;
}

} // namespace

TEST(Rig, AnswersARealZenityQuestionWithKeys) {
    Desktop desktop;
    Env env = desktop.env();
    struct Case {
        std::vector<std::string> keys;
        int status;
    } const cases[] = {{{"Return"}, 0}, {{"Escape"}, 1}};
    for (Case const& c : cases) {
        Child zenity({"/usr/bin/zenity", "--question", "--title=Rig question", "--text=Proceed?"},
                     env);
        std::string id = desktop.waitWindow("^Rig question$");
        desktop.activate(id);
        desktop.key(c.keys);
        int wait = 0;
        ASSERT_TRUE(
            waitUntil([&] { return waitpid(zenity.pid(), &wait, WNOHANG) == zenity.pid(); }, 10));
        EXPECT_TRUE(WIFEXITED(wait));
        EXPECT_EQ(WEXITSTATUS(wait), c.status) << c.keys[0];
    }
}

TEST(Rig, TypesUtf8IntoARealEntry) {
    Desktop desktop;
    std::string text = "héllo wörld  *";
    // xdotool types é and ö unreliably into GTK4's entries (zenity 4): GTK3's
    // yad stands in there.
    std::string const program = trixie() ? "/usr/bin/yad" : "/usr/bin/zenity";
    std::string result;
    std::thread user([&] {
        std::string id = desktop.waitWindow("^Rig entry$");
        desktop.activate(id);
        desktop.type(text);
        desktop.key({"Return"});
    });
    RunResult r = run({program, "--entry", "--title=Rig entry", "--text=Type"}, desktop.env(), 60);
    user.join();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, text + "\n");
}

TEST(Rig, ReadsWhatTheNotificationServiceReceived) {
    Desktop desktop({.notifications = true});
    ASSERT_EQ(
        run({"/usr/bin/notify-send", "Rig summary é", "line 1\nline 2"}, desktop.env()).status, 0);
    std::vector<Notification> got = desktop.notifications();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].appName, "notify-send");
    EXPECT_EQ(got[0].summary, "Rig summary é");
    EXPECT_EQ(got[0].body, "line 1\nline 2");
}

TEST(Rig, TerminalShowsWhatIsTyped) {
    Desktop desktop;
    Terminal terminal(desktop.dir(), {"/bin/cat"},
                      {"PATH=/usr/bin:/bin", "TERM=screen", "LC_ALL=C.UTF-8"});
    terminal.type("héllo wörld");
    terminal.keys({"Enter"});
    EXPECT_TRUE(terminal.waitFor("héllo wörld\nhéllo wörld")) << terminal.screen();
}

// Whether a server accepts connections on the socket file aPath.
bool serverListens(std::string const& aPath) {
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", aPath.c_str());
    bool const listens =
        connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return listens;
}

// A test running beside this one may take a freed display number at once,
// so only a socket file that no server answers on was left behind.  A server
// that has only just bound its socket may not listen yet: it is asked again.
bool leftBehind(std::string const& aSocket) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!std::filesystem::exists(aSocket) || serverListens(aSocket)) return false;
        usleep(100000);
    }
    return true;
}

TEST(Rig, StopsEverythingItStarted) {
    std::string display, dir;
    {
        Desktop desktop({.notifications = true});
        Terminal terminal(desktop.dir(), {"/bin/sleep", "600"},
                          {"PATH=/usr/bin:/bin", "TERM=screen"});
        // A program that leaves its own daemon behind, as a library command could.
        run({"/bin/sh", "-c", "setsid sleep 600 >/dev/null 2>&1 &"}, desktop.env());
        display = desktop.display();
        dir = desktop.dir();
        EXPECT_GE(descendantCount(), 5);
    }
    EXPECT_EQ(descendantCount(), 0);
    EXPECT_FALSE(leftBehind("/tmp/.X11-unix/X" + display.substr(1)));
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// The tools in /usr/bin are those of the generation under test: Debian 13's
// through the wrappers, or the machine's own.
TEST(Rig, RunsTheToolsOfItsGeneration) {
    Desktop desktop;
    struct Case {
        std::vector<std::string> argv;
        std::string debian12, debian13; // the start of the version line
    } const cases[] = {
        {{"/usr/bin/zenity", "--version"}, "3.44.", "4.1."},
        {{"/usr/bin/kdialog", "--version"}, "kdialog 22.", "kdialog 25."},
        {{"/usr/bin/python3", "--version"}, "Python 3.11.", "Python 3.13."},
        {{"/usr/bin/whiptail", "--version"},
         "whiptail (newt): 0.52.23",
         "whiptail (newt): 0.52.25"},
    };
    for (Case const& c : cases) {
        RunResult r = run(c.argv, desktop.env(), 20);
        std::string const expected = trixie() ? c.debian13 : c.debian12;
        EXPECT_EQ((r.out + r.err).find(expected), 0u) << c.argv[0] << ": " << r.out << r.err;
    }
}

// A tool inside the root still works in the caller's folder and sees the
// rig's files, under the same paths.
TEST(Rig, ToolsShareTheWorkingFolderAndFiles) {
    Desktop desktop;
    std::string const file = desktop.dir() + "/shared.txt";
    tovriktest::writeFile(file, "from the rig\n");
    RunResult r =
        run({"/usr/bin/python3", "-c",
             "import os,sys;print(os.getcwd());print(open(sys.argv[1]).read(),end='')", file},
            desktop.env());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::filesystem::current_path().string() + "\nfrom the rig\n");
}

// With the portal running, zenity 4 shows the portal's chooser in place of
// its own (which is why the library keeps zenity 4 off the portal): the
// window belongs to xdg-desktop-portal-gtk.
TEST(Rig, FileChooserPortalTakesZenity4sChooser) {
    if (!trixie()) GTEST_SKIP() << "Debian 12's zenity never uses a portal";
    Desktop desktop({.portal = true});
    ASSERT_TRUE(desktop.portalRunning());
    Child zenity({"/usr/bin/zenity", "--file-selection", "--save", "--title=Rig portal",
                  "--filename=" + desktop.dir() + "/new.txt"},
                 desktop.env());
    std::string id = desktop.waitWindow("^Rig portal");
    EXPECT_NE(commandLine(std::atoi(desktop.windowPid(id).c_str())).find("xdg-desktop-portal-gtk"),
              std::string::npos);
    desktop.activate(id);
    desktop.key({"Escape"});
}
