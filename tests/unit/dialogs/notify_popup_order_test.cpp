// Which notifier the popup takes on which machine, query mode down the whole
// order, the remote-login gate with its two dunst tests, the message-box
// fallback, and how little a later call runs.
#include "fake_programs.h"

#include <gtest/gtest.h>

namespace {

using namespace fakes;

struct OrderCase {
    char const* label;
    char const* machine;
    char const* name;
    int result;
};

void PrintTo(OrderCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

char const* const kNotifiers[] = {"notify-send", "kdialog", "yad",      "perl",
                                  "python3",     "zenity",  "dunstify", "xmessage"};

class NotifyPopupQuery : public testing::TestWithParam<OrderCase> {};

TEST_P(NotifyPopupQuery, NamesTheFirstUsableNotifier) {
    OrderCase const& c = GetParam();
    FakeTools tools;
    buildMachine(tools, c.machine);
    Outcome outcome = notify({"tovrik_query", "M", "info"});
    EXPECT_STREQ(tovrik_response, c.name);
    EXPECT_EQ(outcome.result, c.result);
    // Nothing is shown: no command, and no program ran but the probes' tests.
    EXPECT_EQ(outcome.command, "");
    for (char const* tool : kNotifiers)
        EXPECT_FALSE(tools.ran(tool)) << tool;
}

std::vector<OrderCase> const kQueries = {
    {"kdialogFirst", "kdialog yad perl python3-dbus notify-send zenity3.44.0 kde display",
     "kdialog", 1},
    {"kdialogOutsideKdeBesideZenity", "kdialog yad zenity3.44.0 display", "yad", 1},
    // A kdialog that does not know --passivepopup cannot show one.
    {"oldKdialogSkipped", "kdialog-old yad display", "yad", 1},
    {"yad", "yad perl python3-dbus notify-send zenity3.44.0 display", "yad", 1},
    {"perl", "perl python3-dbus notify-send zenity3.44.0 display", "perl-dbus", 1},
    {"perlWithoutNetDbus", "perl-nodbus python3-dbus notify-send display", "python-dbus", 1},
    {"pythonDbus", "python3-dbus notify-send zenity3.44.0 display", "python-dbus", 1},
    {"notifySend", "notify-send zenity3.44.0 display", "notifysend", 1},
    {"zenityClass5", "zenity3.18.0 display", "zenity", 1},
    // Below class 5 zenity is only the message box's.
    {"zenityClass4ToMessageBox", "zenity3.10.2 xmessage display", "zenity", 1},
    {"noDisplayNoNotifier", "yad notify-send perl python3-dbus", "basicinput", 0},
    // Where a notification service runs, the routes to it come before yad's
    // tray icon, which shows nothing on a desktop without a tray.
    {"serviceKdialogFirst", "kdialog yad notify-send service kde display", "kdialog", 1},
    {"servicePerlBeforeYad", "yad perl python3-dbus notify-send zenity3.44.0 service display",
     "perl-dbus", 1},
    {"serviceNotifySendBeforeYad", "yad notify-send service display", "notifysend", 1},
    {"serviceZenityBeforeYad", "yad zenity3.44.0 service display", "zenity", 1},
    {"serviceOnlyYad", "yad service display", "yad", 1},
    {"noServiceYadFirst", "yad notify-send noservice display", "yad", 1},
    // The kdialog of KDE Frameworks 6 only reaches a service: without one it
    // would wait without end and show nothing.
    {"kdialog6ThroughTheService", "kdialog6 yad notify-send service kde display", "kdialog", 1},
    {"kdialog6WithoutServiceGivesWay", "kdialog6 yad notify-send noservice kde display", "yad", 1},
    {"kdialog6NoBusKnownGivesWay", "kdialog6 notify-send kde display", "notifysend", 1},
    // A bus that nothing here can ask is taken to have its service.
    {"kdialog6BusUnasked", "kdialog6 yad notify-send bus kde display", "kdialog", 1},
    // No bus is asked where none is known (that would start one).
    {"serviceButNoBusKnown", "yad notify-send service-nobus display", "yad", 1},
    {"serviceWithoutDisplay", "notify-send service xmessage", "basicinput", 0},
    {"messageBoxFallback", "xmessage display", "xmessage", 1},

    // Remote logins trust only dunst on a display.
    {"remoteDunstify", "dunstify notify-send yad ssh display", "dunst", 1},
    {"remoteOtherDaemonButDunstRuns", "dunstify-other dunst ps-dunst ssh display", "dunst", 1},
    {"remoteDunstNotRunning", "dunst yad ssh display", "yad", 1},
    {"remoteWithoutDunst", "notify-send yad ssh display", "yad", 1},
    {"remoteDunstWithoutDisplay", "dunstify dunst ps-dunst ssh", "basicinput", 0},
};

INSTANTIATE_TEST_SUITE_P(Machines, NotifyPopupQuery, testing::ValuesIn(kQueries),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The service is asked once per process, and only where a session bus is
// known.
TEST(NotifyPopupService, AskedOnceWhereABusIsKnown) {
    for (char const* machine :
         {"yad notify-send service display", "yad notify-send service-nobus display"}) {
        pid_t child = fork();
        if (child == 0) {
            FakeTools tools;
            buildMachine(tools, machine);
            notify({"tovrik_query", "M", nullptr});
            notify({"T", "M", nullptr});
            bool const bus = std::string(machine).find("nobus") == std::string::npos;
            _exit(runs(tools, "dbus-send") == (bus ? 1 : 0) && tools.ran("notify-send") == bus &&
                          tools.ran("yad") == !bus
                      ? 0
                      : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << machine;
    }
}

// The gate's verbose lines: the dunstify flag only when dunstify exists, the
// dunst flag whenever it is tested.
struct GateCase {
    char const* label;
    char const* machine;
    std::vector<std::string> flags;
    bool ps; // whether the process list was read
    bool passed;
};

void PrintTo(GateCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class NotifyPopupGate : public testing::TestWithParam<GateCase> {};

TEST_P(NotifyPopupGate, PrintsItsFlags) {
    GateCase const& c = GetParam();
    FakeTools tools;
    buildMachine(tools, c.machine);
    Outcome outcome = notify({"T", "M", "info"});
    std::vector<std::string> flags = tovriktest::linesStartingWith(outcome.printed, "lDunst");
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(tools.ran("ps"), c.ps);
    if (c.passed) {
        EXPECT_EQ(outcome.command, "notify-send \"T\" \"M\"");
        EXPECT_EQ(outcome.result, 1);
    } else {
        // The message box shows it instead, through yad, and answers.
        EXPECT_EQ(outcome.command, "szAnswer=$(yad --button=Ok:101 --title=\"T\" --text=\"M\" "
                                   "--image=dialog-information 2>/dev/null );case $? in 101) echo "
                                   "1;; 102) echo 2;; *) echo 0;; esac");
        EXPECT_EQ(outcome.result, 0); // the fake yad exits 0: closed, not Ok
    }
}

std::vector<GateCase> const kGates = {
    {"dunstify", "dunstify notify-send yad ssh display", {"ifyPresent 1"}, false, true},
    {"dunstifyOtherDaemon",
     "dunstify-other dunst ps-dunst notify-send yad ssh display",
     {"ifyPresent 0", "Present 1"},
     true,
     true},
    {"dunstNotRunning", "dunst notify-send yad ssh display", {"Present 0"}, true, false},
    {"noDunstAtAll", "notify-send yad ssh display", {"Present 0"}, false, false},
};

INSTANTIATE_TEST_SUITE_P(RemoteLogin, NotifyPopupGate, testing::ValuesIn(kGates),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// The flags are kept, the display is asked on every call.
TEST(NotifyPopupGate, DisplayIsAskedEachCallDunstOnce) {
    FakeTools tools;
    buildMachine(tools, "dunstify-other dunst ps-dunst notify-send yad ssh");
    Outcome first = notify({"tovrik_query", "M", "info"});
    EXPECT_STREQ(tovrik_response, "basicinput");
    setDisplay();
    Outcome second = notify({"T", "M", "info"});
    EXPECT_EQ(second.command, "notify-send \"T\" \"M\"");
    EXPECT_EQ(runs(tools, "dunstify"), 1);
    EXPECT_EQ(runs(tools, "ps"), 1);
    EXPECT_EQ(tovriktest::linesStartingWith(second.printed, "lDunst").size(), 0u);
}

// What a notifier complains of, after the call has returned, is not the
// caller's to read while the library is silent (its default); with the
// setting off it is.
TEST(NotifyPopupSilence, NotifierErrorsFollowTheSetting) {
    FakeTools tools;
    buildMachine(tools, "notify-send display");
    addTool(tools, "notify-send", "echo 'notifier warning' >&2");
    for (int silent : {1, 0}) {
        tovrik_silent = silent;
        tovriktest::StdoutCapture errors(2);
        errors.start();
        Outcome outcome = notify({"T", "M", nullptr});
        std::string const printed = errors.stop();
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(printed.find("notifier warning") != std::string::npos, silent == 0)
            << "silent " << silent << ": " << printed;
    }
}

// The fallback gets the caller's texts as an "ok" box and its answer is the
// call's.
TEST(NotifyPopupFallback, MessageBoxAnswers) {
    FakeTools tools;
    buildMachine(tools, "zenity3.10.2 display");
    Outcome outcome = notify({"T", "it's", "warning"});
    EXPECT_EQ(outcome.command,
              "szAnswer=$(zenity --warning --title=\"T\" --no-wrap --text=\"it's\" "
              "--icon-name=dialog-warning 2>/dev/null );if [ $? = 0 ];then echo 1;else "
              "echo 0;fi");
    EXPECT_EQ(outcome.result, 1);
}

// After the first call a notification runs its one command: no probe runs
// again, only the notifier does.
struct SecondCase {
    char const* label;
    char const* machine;
    char const* notifier;
    bool query; // the first call is a query
};

void PrintTo(SecondCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class NotifyPopupSecondCall : public testing::TestWithParam<SecondCase> {};

TEST_P(NotifyPopupSecondCall, RunsOneCommand) {
    SecondCase const& c = GetParam();
    FakeTools tools;
    buildMachine(tools, c.machine);
    notify({c.query ? "tovrik_query" : "T", "M", "info"});
    std::vector<int> before;
    for (char const* tool : kNotifiers)
        before.push_back(runs(tools, tool));
    Outcome second = notify({"T", "M", "info"});
    // The command line is all it prints: a probe would print its own lines.
    EXPECT_EQ(second.printed, "lDialogString: " + second.command + "\n");
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(runs(tools, kNotifiers[i]),
                  before[i] + (std::string(kNotifiers[i]) == c.notifier ? 1 : 0))
            << kNotifiers[i];
}

std::vector<SecondCase> const kSeconds = {
    {"remote", "dunstify-other dunst ps-dunst notify-send ssh display", "notify-send", false},
    {"remoteAfterQuery", "dunstify notify-send ssh display", "notify-send", true},
    {"kdialogAfterQuery", "kdialog display", "kdialog", true},
    {"pythonDbus", "perl-nodbus python3-dbus display", "python3", false},
    {"zenityLast", "perl-nodbus zenity3.44.0 display", "zenity", false},
    {"zenityAfterQuery", "perl-nodbus zenity3.44.0 display", "zenity", true},
};

INSTANTIATE_TEST_SUITE_P(Machines, NotifyPopupSecondCall, testing::ValuesIn(kSeconds),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

} // namespace
