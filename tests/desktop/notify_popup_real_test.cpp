// tovrik_notifyPopup with the real notifiers: what the notification service
// on the private bus receives (summary, body and icon exactly as given), what
// appears on the private display, and how long each call keeps the caller
// waiting with nobody at the screen.
#include "session.h"
#include "tovrikon.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace tovrikrig;

namespace {

char const* const kTitle = "Rig notice é";
char const* const kTwoLineTitle = "Rig notice\nsecond title line";
char const* const kMessage = "Backup & <restore> done\nsecond < line ü";

struct Received {
    std::string app, icon, summary, body;
};

std::string hexDecode(std::string const& aHex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < aHex.size(); i += 2)
        text += static_cast<char>(std::stoi(aHex.substr(i, 2), nullptr, 16));
    return text;
}

// Listens on the bus for Notify calls, as the service receives them.
class NotifyWatch {
  public:
    explicit NotifyWatch(Desktop& aDesktop) : mLog(aDesktop.dir() + "/notify-watch.log") {
        mChild = Child({"/usr/bin/python3", TOVRIK_WATCH_SCRIPT}, aDesktop.env(), mLog);
        if (!waitUntil([&] { return tovriktest::readFile(mLog).rfind("ready\n", 0) == 0; }, 30))
            throw RigError("the bus watcher did not start: " + tovriktest::readFile(mLog));
    }

    // The calls seen so far, after waiting up to aSeconds for aCount of them.
    std::vector<Received> calls(std::size_t aCount, double aSeconds = 10) {
        std::vector<Received> list;
        waitUntil(
            [&] {
                list.clear();
                std::istringstream lines(tovriktest::readFile(mLog));
                std::string line;
                std::getline(lines, line); // ready
                while (std::getline(lines, line)) {
                    std::vector<std::string> fields;
                    std::istringstream parts(line);
                    for (std::string field; std::getline(parts, field, '\t');)
                        fields.push_back(hexDecode(field));
                    fields.resize(4);
                    list.push_back({fields[0], fields[1], fields[2], fields[3]});
                }
                return list.size() >= aCount;
            },
            aSeconds);
        return list;
    }

  private:
    std::string mLog;
    Child mChild;
};

// One call of the popup, timed; the time is reported with the test's results.
int timedNotify(std::string const& aRoute, char const* aTitle, char const* aMessage,
                char const* aIcon, double& aSeconds) {
    double start = now();
    int result = tovrik_notifyPopup(aTitle, aMessage, aIcon);
    aSeconds = now() - start;
    std::cout << "[ timing ] " << aRoute << ": the call returned after " << aSeconds << " s\n";
    ::testing::Test::RecordProperty("seconds", std::to_string(aSeconds));
    return result;
}

// Whether a process of this program runs below this process (the rig adopts
// what a detached notifier leaves; zombies do not count).
bool runningProgram(std::string const& aProgram) {
    for (pid_t pid : descendants()) {
        std::string const line = commandLine(pid);
        std::string const first = line.substr(0, line.find(' '));
        bool const byPath =
            first.size() > aProgram.size() && first.compare(first.size() - aProgram.size() - 1,
                                                            std::string::npos, "/" + aProgram) == 0;
        if (first == aProgram || byPath) return true;
    }
    return false;
}

// The first visible window of the X class aClass (kdialog's popup has no
// name to search for), waiting up to 10 seconds.
std::string classWindow(Desktop& aDesktop, std::string const& aClass) {
    std::string id;
    waitUntil(
        [&] {
            RunResult r = run({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", aClass},
                              aDesktop.env(), 5);
            id = r.out.substr(0, r.out.find('\n'));
            return !id.empty() || aDesktop.callDone();
        },
        10, 0.1);
    if (id.empty()) throw RigError("no window of class " + aClass + " appeared");
    return id;
}

struct BusRoute {
    std::string name, query;
    std::vector<std::string> programs;
    bool remote; // SSH_TTY set
    char const* title;
    Received expected;
};

void PrintTo(BusRoute const& aRoute, std::ostream* aOut) {
    *aOut << aRoute.name;
}

class NotifyPopupBusReal : public ::testing::TestWithParam<BusRoute> {};

TEST_P(NotifyPopupBusReal, ServiceReceivesTheTexts) {
    BusRoute const& route = GetParam();
    for (std::string const& program : route.programs)
        if (installed(program).empty())
            GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
    Session session(route.programs, {.notifications = true});
    if (route.remote) setenv("SSH_TTY", "/dev/pts/7", 1);
    NotifyWatch watch(session.desktop);

    ASSERT_EQ(tovrik_notifyPopup("tovrik_query", kMessage, "dialog-warning"), 1);
    ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), route.query.c_str());
    double seconds = 0;
    EXPECT_EQ(timedNotify(route.name, route.title, kMessage, "dialog-warning", seconds), 1);
    EXPECT_LT(seconds, 5);

    std::vector<Received> got = watch.calls(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].app, route.expected.app);
    EXPECT_EQ(got[0].icon, route.expected.icon);
    EXPECT_EQ(got[0].summary, route.expected.summary);
    EXPECT_EQ(got[0].body, route.expected.body);
    // dunst took it in.
    std::vector<Notification> shown = session.desktop.notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, route.expected.summary);
}

INSTANTIATE_TEST_SUITE_P(Routes, NotifyPopupBusReal,
                         ::testing::Values(
                             // Title and message become the one summary line.
                             BusRoute{"notifySend",
                                      "notifysend",
                                      {"notify-send"},
                                      false,
                                      kTitle,
                                      {"notify-send", "dialog-warning",
                                       "Rig notice é | Backup & <restore> done | second < line ü",
                                       ""}},
                             BusRoute{"pythonDbus",
                                      "python-dbus",
                                      {"python3"},
                                      false,
                                      kTwoLineTitle,
                                      {"", "dialog-warning", kTwoLineTitle, kMessage}},
                             BusRoute{"perlNetDbus",
                                      "perl-dbus",
                                      {"perl"},
                                      false,
                                      kTwoLineTitle,
                                      {"", "dialog-warning", kTwoLineTitle, kMessage}},
                             // In a remote login: notify-send with summary and body, no icon,
                             // once dunst is known to be the daemon.
                             BusRoute{"remoteDunstify",
                                      "dunst",
                                      {"notify-send", "dunstify"},
                                      true,
                                      kTitle,
                                      {"notify-send", "", kTitle, kMessage}},
                             BusRoute{"remoteDunstProcess",
                                      "dunst",
                                      {"notify-send", "dunst", "ps"},
                                      true,
                                      kTitle,
                                      {"notify-send", "", kTitle, kMessage}}),
                         [](auto const& aInfo) { return aInfo.param.name; });

// The notifiers that draw: on the display, through the notification service
// where they use one.
class NotifyPopupScreenReal : public ::testing::Test {
  protected:
    void need(std::vector<std::string> const& aPrograms) {
        for (std::string const& program : aPrograms)
            if (installed(program).empty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
    }
    // The picture of dunst's window, once it shows.
    void shootDunst(Desktop& aDesktop, std::string const& aName) {
        std::string id = aDesktop.waitWindow("^Dunst$", 10);
        sleepFor(0.5);
        aDesktop.screenshot(aName, id, false);
    }
};

// Without a notification service the kdialog before KDE Frameworks 6 shows a
// popup window of its own for its 5 seconds; the call does not wait for
// them: the popup comes up after the call has returned, and goes by itself,
// its kdialog with it.  Debian 13's kdialog would wait for a service without
// end and show nothing, so the texts come in kdialog's "ok" box instead,
// which the user answers.
TEST_F(NotifyPopupScreenReal, KdialogWithoutAService) {
    // dbus-send tells the library that no service runs.
    need({"kdialog", "dbus-send"});
    Session session({"kdialog", "dbus-send"});
    ASSERT_EQ(tovrik_notifyPopup("tovrik_query", "", nullptr), 1);
    ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), "kdialog");
    if (trixie()) {
        std::string title;
        int result = playUser(
            session.desktop,
            [&] {
                std::string id = session.desktop.waitWindow("^Rig notice");
                session.desktop.activate(id);
                session.desktop.waitDrawn(id);
                title = session.desktop.title(id);
                session.desktop.screenshot(testName(), id, false);
                session.desktop.key({"Return"});
            },
            [&] { return tovrik_notifyPopup(kTitle, kMessage, "dialog-information"); });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(title, kTitle);
        EXPECT_FALSE(runningProgram("kdialog"));
        return;
    }
    double seconds = 0;
    EXPECT_EQ(timedNotify("kdialog popup window", kTitle, kMessage, "dialog-information", seconds),
              1);
    std::string id = classWindow(session.desktop, "kdialog");
    sleepFor(0.5);
    session.desktop.screenshot(testName(), id, false);
    EXPECT_TRUE(session.desktop.windowGone(id, 30));
    EXPECT_TRUE(waitUntil([] { return !runningProgram("kdialog"); }, 30));
}

TEST_F(NotifyPopupScreenReal, KdialogThroughTheService) {
    need({"kdialog"});
    Session session({"kdialog"}, {.notifications = true});
    NotifyWatch watch(session.desktop);
    double seconds = 0;
    EXPECT_EQ(
        timedNotify("kdialog to the service", kTitle, kMessage, "dialog-information", seconds), 1);
    EXPECT_LT(seconds, 5);
    std::vector<Received> got = watch.calls(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].app, "kdialog");
    EXPECT_EQ(got[0].summary, kTitle);
    // The body is markup to the service; the command's text ends in a blank.
    EXPECT_EQ(got[0].body, "Backup &amp; &lt;restore&gt; done\nsecond &lt; line ü ");
    shootDunst(session.desktop, testName());
}

// zenity's first line is the summary; the body is markup to the service, so
// "&" and "<" arrive as entities and are shown as written.
TEST_F(NotifyPopupScreenReal, ZenityThroughTheService) {
    need({"zenity"});
    Session session({"zenity"}, {.notifications = true});
    ASSERT_EQ(tovrik_notifyPopup("tovrik_query", "", nullptr), 1);
    ASSERT_STREQ(tovrik_getGlobalChar("tovrik_response"), "zenity");
    NotifyWatch watch(session.desktop);
    double seconds = 0;
    EXPECT_EQ(timedNotify("zenity", kTitle, kMessage, "dialog-information", seconds), 1);
    EXPECT_LT(seconds, 5);
    std::vector<Received> got = watch.calls(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].summary, kTitle);
    EXPECT_EQ(got[0].body, "Backup &amp; &lt;restore&gt; done\nsecond &lt; line ü ");
    shootDunst(session.desktop, testName());
}

// With a notification service on the bus, notify-send reaches it before
// yad would put up a tray icon; without one yad comes first, as before.
TEST_F(NotifyPopupScreenReal, ServiceBeforeYadsTrayIcon) {
    need({"yad", "notify-send", "dbus-send"});
    for (bool service : {true, false}) {
        pid_t child = fork();
        if (child == 0) {
            int code = 1;
            {
                // Its desktop is stopped before the child ends.
                Session session({"yad", "notify-send", "dbus-send"}, {.notifications = service});
                tovrik_notifyPopup("tovrik_query", nullptr, nullptr);
                code = std::string(tovrik_getGlobalChar("tovrik_response")) ==
                               (service ? "notifysend" : "yad")
                           ? 0
                           : 1;
            }
            _exit(code);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "service " << service;
    }
}

// Without a service zenity gives up at once.
TEST_F(NotifyPopupScreenReal, ZenityWithoutTheService) {
    need({"zenity"});
    Session session({"zenity"});
    double seconds = 0;
    EXPECT_EQ(timedNotify("zenity without a service", kTitle, kMessage, nullptr, seconds), 1);
    EXPECT_LT(seconds, 5);
}

// yad's notification is a tray icon whose tooltip holds the texts (markup
// to yad); its timeout ends it after 5 seconds, clicked or not.  The call
// does not wait for it: the icon is still there after the call returned.
TEST_F(NotifyPopupScreenReal, YadTrayIcon) {
    need({"yad", "trayer"});
    Session session({"yad"});
    Child tray({"/usr/bin/trayer", "--edge", "bottom", "--align", "left", "--widthtype", "pixel",
                "--width", "120", "--heighttype", "pixel", "--height", "32", "--transparent",
                "false", "--tint", "0xdddddd", "--SetDockType", "false"},
               session.desktop.env(), session.desktop.dir() + "/trayer.log");
    ASSERT_TRUE(waitUntil([&] { return !session.desktop.x11Windows("^panel$").empty(); }, 10))
        << tovriktest::readFile(session.desktop.dir() + "/trayer.log");
    double seconds = 0;
    StderrCapture errors;
    errors.start();
    int result = timedNotify("yad tray icon", kTitle, kMessage, "dialog-information", seconds);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(runningProgram("yad")) << "the icon stays after the call";
    sleepFor(1.5); // the icon docks
    run({"/usr/bin/xdotool", "mousemove", "16", "752"}, session.desktop.env());
    sleepFor(1.5); // the tooltip opens
    std::string shot = session.desktop.screenshot(testName() + ".screen");
    run({"/usr/bin/convert", shot, "-crop", "360x120+0+648", "+repage",
         shotsDir() + "/" + testName() + ".png"},
        session.desktop.env(), 20);
    EXPECT_TRUE(waitUntil([] { return !runningProgram("yad"); }, 30)) << "yad's timeout ends it";
    std::string stderrText = errors.stop();
    // The texts parsed as markup (yad warns about text that does not).
    EXPECT_EQ(stderrText.find("markup"), std::string::npos) << stderrText;
}

// Caller texts with quotes, backquotes, "$" signs, backslashes and a leading
// "-" reach the service as written.
char const* const kShellTitle = "-n Pay $5? C:\\tmp O'Brien \"Bob\" $x";
char const* const kShellMessage = "C:\\Users\\bob\\report.txt $$ $1 \\x41 Don't close yet: "
                                  "\"notes.txt\" has $HOME and `date` changes";

class NotifyPopupCallerTextsReal : public ::testing::TestWithParam<BusRoute> {};

TEST_P(NotifyPopupCallerTextsReal, ServiceReceivesTheTextsAsWritten) {
    BusRoute const& route = GetParam();
    for (std::string const& program : route.programs)
        if (installed(program).empty())
            GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
    Session session(route.programs, {.notifications = true});
    if (route.remote) setenv("SSH_TTY", "/dev/pts/7", 1);
    NotifyWatch watch(session.desktop);
    EXPECT_EQ(tovrik_notifyPopup(route.title, kShellMessage, "dialog-warning"), 1);
    std::vector<Received> got = watch.calls(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].summary, route.expected.summary);
    EXPECT_EQ(got[0].body, route.expected.body);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, NotifyPopupCallerTextsReal,
    ::testing::Values(BusRoute{"notifySend",
                               "notifysend",
                               {"notify-send"},
                               false,
                               kShellTitle,
                               {"", "", std::string(kShellTitle) + " | " + kShellMessage, ""}},
                      BusRoute{"pythonDbus",
                               "python-dbus",
                               {"python3"},
                               false,
                               kShellTitle,
                               {"", "", kShellTitle, kShellMessage}},
                      BusRoute{"perlNetDbus",
                               "perl-dbus",
                               {"perl"},
                               false,
                               kShellTitle,
                               {"", "", kShellTitle, kShellMessage}},
                      BusRoute{"remoteDunstify",
                               "dunst",
                               {"notify-send", "dunstify"},
                               true,
                               kShellTitle,
                               {"", "", kShellTitle, kShellMessage}},
                      BusRoute{"remoteMessageOnly",
                               "dunst",
                               {"notify-send", "dunstify"},
                               true,
                               "",
                               {"", "", kShellMessage, ""}},
                      // Both end the body with a blank of their command.
                      BusRoute{"kdialog",
                               "kdialog",
                               {"kdialog"},
                               false,
                               kShellTitle,
                               {"", "", kShellTitle, std::string(kShellMessage) + " "}},
                      BusRoute{"zenity",
                               "zenity",
                               {"zenity"},
                               false,
                               kShellTitle,
                               {"", "", kShellTitle, std::string(kShellMessage) + " "}}),
    [](auto const& aInfo) { return aInfo.param.name; });

} // namespace
