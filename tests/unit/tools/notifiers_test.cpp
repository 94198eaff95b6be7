// The notifiers (python D-Bus, perl D-Bus, notify-send, dunst), in every dialog:
// the exact commands and how the answers are read.
#include "message_box_cases.h"
#include "notify_popup_cases.h"
#include "probe_cases.h"
#include <csignal>

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

// A line break in the message is written in three ways. Python gets a backslash and an "n", which
// its own string literal turns back into a break; Perl gets the real character; notify-send's
// single line gets " | ". There a tab becomes two spaces, but a break followed by a tab gives " |
// ", so "a\n\tb" ends as "a |  b". A null title drops the joining " | ", while an empty message
// keeps it: "T | ".
std::vector<CommandCase> const kMessageBoxCommands = {
    {"pythonDbus",
     "python-dbus",
     {"T", "a\nb", "ok", "warning", 0},
     kDbus + "warning','T','a\\nb','','',5000)\""},
    {"pythonDbusNullIcon",
     "python-dbus",
     {"T", "M", "ok", nullptr, 0},
     kDbus + "','T','M','','',5000)\""},
    {"perlDbus",
     "perl",
     {"T", "a\nb", "ok", "info", 0},
     kPerl + "info', 'T', 'a\nb', [], {}, -1);\" "},
    {"perlDbusNullTexts",
     "perl",
     {nullptr, nullptr, "ok", nullptr, 0},
     kPerl + "', '', '', [], {}, -1);\" "},
    {"notifySend",
     "notify-send",
     {"T", "a\n\tb", "ok", "warning", 0},
     "notify-send -i 'warning' \"T | a |  b\""},
    {"notifySendNullTitle",
     "notify-send",
     {nullptr, "x\ny\tz", "ok", nullptr, 0},
     "notify-send \"x | y  z\""},
    {"notifySendNoMessage", "notify-send", {"T", "", "ok", "", 0}, "notify-send \"T | \""},
};

INSTANTIATE_TEST_SUITE_P(Notifiers, MessageBoxCommand, testing::ValuesIn(kMessageBoxCommands),
                         caseName);

} // namespace mbcases

// The notification popup.
namespace npcases {

// The machine is a list of words separated by spaces. In the "ssh" rows, where dunstify is present
// too, notify-send gets the title and the message as two arguments and no icon; elsewhere it gets
// one joined line. Null texts still send an empty argument. A refused icon does not stop the
// popup: notify-send loses its -i option, while Perl and Python pass an empty icon name.
std::vector<CommandCase> const kNotifyPopupCommands = {
    {"remoteTitleAndMessage",
     "notify-send dunstify ssh display",
     {"T", "M", "info"},
     "notify-send \"T\" \"M\""},
    {"remoteNoTitle", "notify-send dunstify ssh display", {"", "M", "info"}, "notify-send \"M\""},
    {"remoteNullTexts",
     "notify-send dunstify ssh display",
     {nullptr, nullptr, nullptr},
     "notify-send \"\""},
    {"perl", "perl display", {"T", "a\nb", "info"}, kPerl + "info', 'T', 'a\nb', [], {}, -1);\" "},
    {"perlNullTexts",
     "perl display",
     {nullptr, nullptr, nullptr},
     kPerl + "', '', '', [], {}, -1);\" "},
    {"pythonTwoLineTitleAndMessage",
     "python3-dbus display",
     {"T1\nT2", "a\nb\n", "warning"},
     kPython + "warning','T1\\nT2','a\\nb\\n','','',5000)\""},
    {"pythonNullTexts",
     "python3-dbus display",
     {nullptr, "", nullptr},
     kPython + "','','','','',5000)\""},
    {"notifySendIconTab",
     "notify-send display",
     {"T", "a\n\tb", "warning"},
     "notify-send -i 'warning' \"T | a |  b\""},
    {"notifySendNullTitle",
     "notify-send display",
     {nullptr, "x\ny\tz", nullptr},
     "notify-send \"x | y  z\""},
    {"notifySendNoMessage", "notify-send display", {"T", "", ""}, "notify-send \"T | \""},
    // Quotes are carried; an icon that is no icon name is dropped.
    {"quotedTitle",
     "notify-send display",
     {"it's \"x\"", "M", "info"},
     "notify-send -i 'info' \"it's \\\"x\\\" | M\""},
    // An icon that would pass for an option is no icon name either.
    {"dashedIconNotifySend", "notify-send display", {"T", "M", "--help"}, "notify-send \"T | M\""},
    {"unsafeIconPerl", "perl display", {"T", "M", "a\"b"}, kPerl + "', 'T', 'M', [], {}, -1);\" "},
    {"unsafeIconPython",
     "python3-dbus display",
     {"T", "M", "$HOME"},
     kPython + "','T','M','','',5000)\""},
    {"unsafeIconNotifySend", "notify-send display", {"T", "M", "'"}, "notify-send \"T | M\""},
};

INSTANTIATE_TEST_SUITE_P(Notifiers, NotifyPopupCommand, testing::ValuesIn(kNotifyPopupCommands),
                         caseName);

} // namespace npcases

namespace npcases {

// Long texts: the command and notify-send's one-line message grow to fit,
// far past the 1024 bytes a fixed buffer would hold.
TEST(NotifyPopupLongText, NotifySendLineGrows) {
    FakeTools tools;
    buildMachine(tools, "notify-send display");
    std::string message, line;
    for (int i = 0; i < 800; ++i) {
        message += "ab\n\t";
        line += "ab |  ";
    }
    std::string title(3000, 't');
    Outcome outcome = notify({title.c_str(), message.c_str(), "info"});
    EXPECT_EQ(outcome.command, "notify-send -i 'info' \"" + title + " | " + line + "\"");
    EXPECT_EQ(outcome.result, 1);
    // The fake received it all as its one summary argument.
    EXPECT_EQ(tools.args("notify-send"), "-i\ninfo\n" + title + " | " + line + "\n");
}

TEST(NotifyPopupLongText, PythonEscapesGrow) {
    FakeTools tools;
    buildMachine(tools, "python3-dbus display");
    // Each line break becomes two characters, so 3000 bytes turn into 6000. A buffer sized by the
    // message's own length would be too short.
    std::string message(3000, '\n');
    std::string escaped;
    for (int i = 0; i < 3000; ++i)
        escaped += "\\n";
    Outcome outcome = notify({"T", message.c_str(), nullptr});
    EXPECT_EQ(outcome.command, kPython + "','T','" + escaped + "','','',5000)\"");
}

// The result says whether the notifier ran, not whether anyone saw it.
TEST(NotifyPopupResult, NotifierThatFailsStillCountsAsRun) {
    FakeTools tools;
    buildMachine(tools, "notify-send display");
    // The fake exits with 1, yet the result must stay 1: a status from a notifier that was started
    // is not taken as a failure to notify.
    script(tools, "notify-send", "", 1);
    EXPECT_EQ(notify({"T", "M", nullptr}).result, 1);
    EXPECT_TRUE(tools.ran("notify-send"));
}

// A caller that ignores SIGCHLD gets no wait status at all; the notifier ran
// all the same.
TEST(NotifyPopupResult, RunWithoutAWaitStatusStillCountsAsRun) {
    FakeTools tools;
    buildMachine(tools, "notify-send display");
    script(tools, "notify-send", "", 0);
    // With SIGCHLD ignored the system keeps no status for ended children, so waiting for the shell
    // reports an error instead of an exit code. The notifier is scripted to succeed, so nothing
    // but the lost status could change the result.
    std::signal(SIGCHLD, SIG_IGN);
    EXPECT_EQ(notify({"T", "M", nullptr}).result, 1);
    EXPECT_TRUE(tools.ran("notify-send"));
}

} // namespace npcases

// The probes.
namespace probecases {

// Takes just the row at index 2 of the shared table.
INSTANTIATE_TEST_SUITE_P(Notifiers, PlainProbe, ::testing::Values(kPlainProbes[2]), plainName);

// One process per answer: the first run is kept.
TEST(ProbesInChild, PerlDbus) {
    // Silence is the good answer: a perl that prints nothing gets grade 2, and one that prints
    // something gets grade 1, whether on standard output or on the error stream.
    struct {
        char const* body;
        int grade;
    } const cases[] = {
        {"exit 0", 2},
        {"echo \"Can't locate Net/DBus.pm in @INC\"", 1},
        {"echo org.freedesktop.DBus.Error.ServiceUnknown >&2", 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.body);
        FakeTools tools;
        tools.activate();
        tools.add("perl", std::string("record \"$@\"\n") + c.body);
        // The grade is kept for the life of a process, so each case asks in a child of its own.
        // The child asks twice, before and after DISPLAY is set, and returns both digits.
        Pty pty([] {
            std::string first = std::to_string(static_cast<int>(perlGrade()));
            setenv("DISPLAY", ":0", 1);
            return first + std::to_string(static_cast<int>(perlGrade()));
        });
        // The first digit is 0 for want of a display, and that 0 must not be the grade that is
        // kept: "exit 0" gives "02", the two failing bodies "01".
        EXPECT_EQ(pty.finish(), "0" + std::to_string(c.grade));
        EXPECT_EQ(tools.args("perl"),
                  "-MNet::DBus\n-e\n"
                  "Net::DBus->session->get_service('org.freedesktop.Notifications')\n");
    }
}

TEST_F(Probes, PerlDbusVerboseLine) {
    logged("perl", "echo error");
    setenv("DISPLAY", ":0", 1);
    int grade = -1;
    std::string out = verbose([&] {
        grade = static_cast<int>(perlGrade());
        // The second call is there to print nothing and run nothing; the single verbose line and
        // the single logged run below depend on it.
        static_cast<int>(perlGrade());
    });
    EXPECT_EQ(grade, 1);
    EXPECT_EQ(linesStartingWith(out, "perl-dbus "), Lines{"1"});
    EXPECT_EQ(calls("perl"), "-MNet::DBus -e "
                             "Net::DBus->session->get_service('org.freedesktop.Notifications')\n");
}

TEST_F(Probes, PerlMissing) {
    setenv("DISPLAY", ":0", 1);
    std::string out = verbose([] { EXPECT_EQ(static_cast<int>(perlGrade()), 0); });
    // Without perl there is nothing to test, so not even a "perl-dbus 0" line is printed.
    EXPECT_EQ(linesStartingWith(out, "perl-dbus"), Lines{});
}

// result is what pythonDbusUsable must return once there is a display, and pythonName is what
// gPythonName must then hold.
struct PythonCase {
    char const* name;
    Py python2;
    Py python3;
    int result;
    char const* pythonName;
};

class PythonDbus : public Probes, public ::testing::WithParamInterface<PythonCase> {
  protected:
    // Installs an interpreter in the wanted state. The fake prints 0 when it is asked to import
    // the module and a file such as "python2.no-dbus" exists, which is how the probe's script
    // reports a failure; otherwise it prints nothing.
    void python(char const* aName, Py aState, char const* aModule) {
        if (aState == Py::absent) return;
        logged(aName, std::string("case \"$*\" in *import\\ ") + aModule + "*) [ -e \"$FAKE_DIR/" +
                          aName + ".no-" + aModule + "\" ] && echo 0;; esac");
        // The fake only tests that this file exists, so it can be empty.
        if (aState == Py::withoutModule) script(std::string(aName) + ".no-" + aModule, "");
    }
};

// Prints 0 on an exception and nothing on success. It also fetches the notification object, so a
// python that has the module but finds no such service fails as well.
std::string const kDbusScript =
    "try:\n\timport dbus;bus=dbus.SessionBus();"
    "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/Notifications');"
    "notify=dbus.Interface(notif,'org.freedesktop.Notifications');\nexcept:\n\tprint(0);";

TEST_P(PythonDbus, UsesTheFirstInterpreterWithTheModule) {
    auto const& p = GetParam();
    python("python2", p.python2, "dbus");
    python("python3", p.python3, "dbus");
    int first = -1;
    // The interpreters are searched and tested in this first call, although it returns 0 for lack
    // of a display. The lines caught here therefore already show the final lPythonDbusPresent, and
    // the call after DISPLAY is set returns the result found now.
    std::string out = verbose([&] { first = pythonDbusUsable(); });
    EXPECT_EQ(first, 0); // no display yet
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(pythonDbusUsable(), p.result);
    EXPECT_STREQ(gPythonName, p.pythonName);

    bool python2Works = p.python2 == Py::withModule;
    Lines expected = {"lPython2Present " + std::to_string(p.python2 != Py::absent),
                      "gPython2Name python2"};
    // python3 is looked at only when python2 is absent or lacks the module, so its two lines are
    // missing when python2 works.
    if (!python2Works) {
        expected.push_back("lPython3Present " + std::to_string(p.python3 != Py::absent));
        expected.push_back("gPython3Name python3");
    }
    expected.push_back("lPythonDbusPresent " + std::to_string(p.result));
    expected.push_back(std::string("gPythonName ") + p.pythonName);
    Lines lines;
    // The prefix is put back on because linesStartingWith cuts it off. Collecting by prefix loses
    // the order in which the lines were printed, so both lists are sorted before they are
    // compared.
    for (std::string const prefix : {"lPython", "gPython"})
        for (auto const& line : linesStartingWith(out, prefix))
            lines.push_back(prefix + line);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);

    if (p.python2 != Py::absent) {
        EXPECT_EQ(calls("python2"), "-c " + kDbusScript + "\n");
    }
    if (p.python3 != Py::absent) {
        // A python3 that is present must stay unused when python2 has already passed.
        EXPECT_EQ(calls("python3"), python2Works ? "" : "-c " + kDbusScript + "\n");
    }
    // A third call must be answered from what is kept: no program is searched for and neither log
    // grows.
    std::string const before = calls("python2") + calls("python3");
    EXPECT_EQ(searched([] { pythonDbusUsable(); }), Lines{});
    EXPECT_EQ(calls("python2") + calls("python3"), before);
}

// When nothing works, the name left behind is the last interpreter found: "python3" if both lack
// the module, "python2" if python3 is absent, and "" if there is none. The name alone thus does
// not show that D-Bus can be used.
INSTANTIATE_TEST_SUITE_P(
    Probe, PythonDbus,
    ::testing::Values(PythonCase{"python2Works", Py::withModule, Py::withModule, 1, "python2"},
                      PythonCase{"python3Works", Py::withoutModule, Py::withModule, 1, "python3"},
                      PythonCase{"onlyPython3", Py::absent, Py::withModule, 1, "python3"},
                      PythonCase{"onlyPython2", Py::withModule, Py::absent, 1, "python2"},
                      PythonCase{"neitherWorks", Py::withoutModule, Py::withoutModule, 0,
                                 "python3"},
                      PythonCase{"python2Fails", Py::withoutModule, Py::absent, 0, "python2"},
                      PythonCase{"noPython", Py::absent, Py::absent, 0, ""}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

} // namespace probecases
