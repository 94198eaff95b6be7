/*
 * Checks the functions that decide which dialog and notification tools can be used, with fake
 * programs standing in for the real ones and environment variables such as DISPLAY and SSH_TTY
 * playing the session. Two things are told apart throughout: what a probe finds out once and
 * keeps, such as a tool's presence or version, and the gate for display, login and forced console,
 * which is mostly read afresh on each call. The verbose output shows which searches took place,
 * and the fakes' logs show how often and with what arguments they ran. Because first findings are
 * kept, a fake has to be in place before its first probe, and tests that loop over several
 * findings of one probe ask for each inside a Pty.
 */
#include "environment/environment.h"
#include "fake_tools.h"
#include "settings/settings.h"
#include "tools/applescript.h"
#include "tools/attach.h"
#include "tools/dialog_style.h"
#include "tools/kdialog.h"
#include "tools/notifiers.h"
#include "tools/tkinter.h"
#include "tools/xmessage.h"
#include "tools/yad.h"
#include "tools/zenity.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tovriktest::FakeTools;
using tovriktest::linesStartingWith;
using tovriktest::Pty;
using tovriktest::readFile;
using tovriktest::StdoutCapture;
using tovriktest::writeFile;

namespace {

using Lines = std::vector<std::string>;

// What a call printed with the verbose lines on.
std::string verbose(std::function<void()> const& aCall) {
    return tovriktest::printedVerbosely(aCall);
}

// Gives one entry for each search made during the call, the tool's name followed by 1 or 0. An
// empty list therefore means that the answer came from memory or that no search was needed.
Lines searched(std::function<void()> const& aCall) {
    return tovriktest::searchedBy(aCall);
}

// Standard output is pinned as no terminal, and no terminal window can be
// opened unless a test installs one.
class Probes : public ::testing::Test {
  protected:
    // Fakes may still be added after activation, as the tests here do, provided that they come
    // before the first probe that looks for them.
    void SetUp() override {
        tools.activate();
        tovriktest::pinNoTerminal();
    }
    // A fake that logs each run (its arguments on one line) to
    // $FAKE_DIR/<name>.calls, records its arguments, and then runs aBody.
    void logged(std::string const& aName, std::string const& aBody = "exit 0") {
        // The two logs serve different checks. The .calls file grows by a line per run and so
        // counts the runs, but it joins the arguments with spaces; record puts each argument on
        // its own line, which shows how they were split.
        tools.add(aName,
                  "echo \"$*\" >> \"$FAKE_DIR/" + aName + ".calls\"\nrecord \"$@\"\n" + aBody);
    }
    // A fake that has not run has no log, and that reads as an empty string, so comparing with ""
    // asserts that the tool was not started.
    std::string calls(std::string const& aName) const {
        return readFile(tools.path(aName + ".calls"));
    }
    // The fake's answer, read from a file the test writes.
    std::string answer(std::string const& aFile) const {
        // $FAKE_DIR is escaped so that it is expanded when the fake runs. If the file is missing
        // the fake prints nothing, as its error message is thrown away.
        return "cat \"$FAKE_DIR/" + aFile + "\" 2>/dev/null";
    }
    // Writes into the directory the fakes know as $FAKE_DIR, for the answers they print as well as
    // for the marker files they test.
    void script(std::string const& aFile, std::string const& aText) {
        writeFile(tools.path(aFile), aText);
    }
    FakeTools tools;
};

struct PlainCase {
    char const* tool;
    int (*probe)();
};

// Tools whose probe needs nothing beyond presence and the display gate. The name is both the
// program searched for and the one in the verbose line. The table also supplies the other tools in
// MissingToolIsNeverUsable.
PlainCase const kPlainProbes[] = {
    {"gxmessage", gxmessageUsable},    {"gmessage", gmessageUsable},
    {"notify-send", notifySendUsable}, {"Xdialog", xdialogUsable},
    {"gdialog", gdialogUsable},        {"qarma", qarmaUsable},
    {"matedialog", matedialogUsable},  {"xprop", xpropUsable},
    {"zenity", zenityUsable},          {"yad", yadUsable},
};

class PlainProbe : public Probes, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainProbe, PresenceIsKeptAndTheGateReadEveryTime) {
    tools.add(GetParam().tool, "exit 0");
    std::vector<int> answers;
    Lines lines = searched([&] {
        answers.push_back(GetParam().probe());
        setenv("DISPLAY", ":0", 1);
        answers.push_back(GetParam().probe());
        unsetenv("DISPLAY");
        answers.push_back(GetParam().probe());
        tovrik_assumeGraphicDisplay = 1;
        answers.push_back(GetParam().probe());
    });
    // In order: no display, DISPLAY set, DISPLAY unset again, and a display assumed by setting
    // although DISPLAY is still unset.
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 0, 1}));
    // Four calls but a single search, so the changing answers come from the gate and not from
    // looking for the tool again.
    EXPECT_EQ(lines, Lines{std::string(GetParam().tool) + " 1"});
}

TEST_P(PlainProbe, MissingToolIsNeverUsable) {
    // Installs the whole table except the tool under test, so a probe that looked for a
    // neighbour's name would answer 1 and fail.
    for (auto const& other : kPlainProbes)
        if (other.probe != GetParam().probe) tools.add(other.tool, "exit 0");
    setenv("DISPLAY", ":0", 1);
    std::vector<int> answers;
    Lines lines = searched([&] {
        answers.push_back(GetParam().probe());
        answers.push_back(GetParam().probe());
    });
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    // Absence is kept just like presence: the second call does not search again.
    EXPECT_EQ(lines, Lines{std::string(GetParam().tool) + " 0"});
}

INSTANTIATE_TEST_SUITE_P(Probe, PlainProbe, ::testing::ValuesIn(kPlainProbes),
                         [](auto const& aInfo) {
                             // googletest does not accept a hyphen in a test name, so
                             // "notify-send" becomes "notify_send".
                             std::string name = aInfo.param.tool;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(Probes, ForcedConsoleWithATerminalWindowHidesGraphicTools) {
    tools.add("zenity", "echo 3.44.0");
    tools.add("yad", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    setenv("DISPLAY", ":0", 1);
    // Standard output is no terminal here, so the fake xterm and bash are what give the forced
    // console a window to open.
    tovrik_forceConsole = 1;
    EXPECT_EQ(zenityUsable(), 0);
    EXPECT_EQ(yadUsable(), 0);
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0);
    // Clearing the setting brings the tools back, which shows that the refusal was not stored with
    // their presence.
    tovrik_forceConsole = 0;
    EXPECT_EQ(zenityUsable(), 1);
    EXPECT_EQ(yadUsable(), 1);
}

// The counterpart without xterm: inside the Pty, standard output is itself a terminal, so the
// forced console has a place to go. The expected "10" is the answer before and after the setting.
TEST(ProbesInTerminal, ForcedConsoleHidesGraphicTools) {
    FakeTools tools;
    tools.activate();
    tools.add("zenity", "exit 0");
    Pty pty([] {
        setenv("DISPLAY", ":0", 1);
        std::string answers = std::to_string(zenityUsable());
        tovrik_forceConsole = 1;
        return answers + std::to_string(zenityUsable());
    });
    EXPECT_EQ(pty.finish(), "10");
}

TEST_F(Probes, ShellementaryIsNeverUsed) {
    tools.add("shellementary", "exit 0");
    setenv("DISPLAY", ":0", 1);
    tovrik_assumeGraphicDisplay = 1;
    int first = -1, second = -1;
    // The empty list matters as much as the zeros: the tool is turned down without even a search,
    // though it is installed and a display is there.
    EXPECT_EQ(searched([&] {
                  first = shellementaryUsable();
                  second = shellementaryUsable();
              }),
              Lines{});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST_F(Probes, OsascriptInARemoteLogin) {
    tools.add("osascript", "exit 0");
    setenv("DISPLAY", ":0", 1);
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    // Asking about osascript in a remote login also marks the warning as shown, a side effect that
    // callers have to reckon with.
    EXPECT_EQ(gWarningShown, 1);
    unsetenv("SSH_TTY"); // the presence is kept, the login is read again
    EXPECT_EQ(searched([&] { EXPECT_EQ(osascriptUsable(), 1); }), Lines{});
}

// The flag is set even though there is no osascript to find, so the login must be looked at
// whether or not the tool is present.
TEST_F(Probes, OsascriptMissingInARemoteLoginStillSilencesTheWarning) {
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 1);
}

TEST_F(Probes, OsascriptLocally) {
    tools.add("osascript", "exit 0");
    tools.add("xterm", "exit 0");
    tools.add("bash", "exit 0");
    EXPECT_EQ(osascriptUsable(), 0); // Linux without a display
    EXPECT_EQ(gWarningShown, 0);
    tovrik_assumeGraphicDisplay = 1;
    EXPECT_EQ(osascriptUsable(), 1);
    tovrik_forceConsole = 1;
    EXPECT_EQ(osascriptUsable(), 0);
    // Presence alone passes through no gate, so it stays 1 while the forced console makes
    // osascript unusable.
    EXPECT_EQ(osascriptPresent(), 1);
}

struct ZenityCase {
    char const* name;
    char const* version;
    int grade;
};

class ZenityVersion : public Probes, public ::testing::WithParamInterface<ZenityCase> {};

TEST_P(ZenityVersion, GivesTheClass) {
    logged("zenity", std::string("echo ") + GetParam().version);
    setenv("DISPLAY", ":0", 1);
    int grade = -1;
    std::string out = verbose([&] { grade = static_cast<int>(zenityVersionClass()); });
    EXPECT_EQ(grade, GetParam().grade);
    // The helper strips the prefix it searches for, so what remains of the line is just the class.
    EXPECT_EQ(linesStartingWith(out, "zenity type "), Lines{std::to_string(GetParam().grade)});
    EXPECT_EQ(calls("zenity"), "--version\n");
    // Kept, and passed through the gate afresh.
    EXPECT_EQ(
        searched([&] { EXPECT_EQ(static_cast<int>(zenityVersionClass()), GetParam().grade); }),
        Lines{});
    // Without a display the answer falls to 0, yet the log below still holds a single --version
    // run: the gate hides the kept class and does not ask zenity again.
    unsetenv("DISPLAY");
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0);
    EXPECT_EQ(calls("zenity"), "--version\n");
}

// The minor number is compared as a number: 3.9.1 gets class 3, 3.10.2 gets 4 and 3.18.0 gets 5,
// whereas comparing text would put 9 above 18. The class does not simply rise with the version, as
// 4.0.1 falls back to 3 like 3.9.1. A bare "3" still counts as version 3, and 2.30.0 is too old
// for any class.
INSTANTIATE_TEST_SUITE_P(
    Probe, ZenityVersion,
    ::testing::Values(ZenityCase{"v3_44_0", "3.44.0", 5}, ZenityCase{"v3_18_0", "3.18.0", 5},
                      ZenityCase{"v3_10_2", "3.10.2", 4}, ZenityCase{"v3_9_1", "3.9.1", 3},
                      ZenityCase{"v4_0_1", "4.0.1", 3}, ZenityCase{"v2_32_0", "2.32.0", 2},
                      ZenityCase{"v2_30_0", "2.30.0", 0}, ZenityCase{"v3", "3", 3}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

// Here, unlike in the plain probes, a missing display at the first call is final: zenity is not
// run, and the 0 stays when DISPLAY appears later. The display must therefore be set up before the
// class is first asked for.
TEST_F(Probes, ZenityClassIsFoundOnlyWithADisplay) {
    logged("zenity", "echo 3.44.0");
    std::string out = verbose([] { EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0); });
    EXPECT_EQ(linesStartingWith(out, "zenity type "), Lines{});
    EXPECT_EQ(calls("zenity"), "");
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(static_cast<int>(zenityVersionClass()), 0); // decided at the first call
}

TEST_F(Probes, ZenityPresenceIsSearchedOnce) {
    tools.add("zenity", "echo 3.44.0");
    setenv("DISPLAY", ":0", 1);
    // Needed because zenity is installed: on other desktops kdialog would then not be searched
    // for, and the second expected line would be missing.
    setenv("XDG_SESSION_DESKTOP", "KDE", 1);
    Lines lines = searched([] {
        zenityUsable();
        static_cast<int>(zenityVersionClass());
        static_cast<int>(kdialogGrade());
    });
    EXPECT_EQ(lines, (Lines{"zenity 1", "kdialog 0"}));
}

struct DesktopCase {
    char const* name;
    bool zenity;
    char const* desktop; // nullptr: unset
    int grade;
};

class KdialogDesktop : public Probes, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(KdialogDesktop, IsConsideredOnlyWhereItBelongs) {
    if (GetParam().zenity) tools.add("zenity", "exit 0");
    // Answers every option with harmless text, so kdialog reaches grade 2 wherever it is
    // considered and a 0 can come from the desktop rule alone.
    logged("kdialog", "echo usage");
    if (GetParam().desktop) setenv("XDG_SESSION_DESKTOP", GetParam().desktop, 1);
    setenv("DISPLAY", ":0", 1);
    int grade = -1;
    Lines lines = searched([&] { grade = static_cast<int>(kdialogGrade()); });
    EXPECT_EQ(grade, GetParam().grade);
    bool considered = GetParam().grade != 0;
    // zenity is looked for first in either case, because its presence decides whether the desktop
    // matters.
    Lines expected = {GetParam().zenity ? "zenity 1" : "zenity 0"};
    if (considered) expected.push_back("kdialog 1");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(calls("kdialog"), considered ? "--attach\n--passivepopup\n" : "");
    // The desktop is read once.
    setenv("XDG_SESSION_DESKTOP", considered ? "GNOME" : "KDE", 1);
    EXPECT_EQ(static_cast<int>(kdialogGrade()), GetParam().grade);
    EXPECT_EQ(calls("kdialog"), considered ? "--attach\n--passivepopup\n" : "");
}

// With zenity installed kdialog is taken on "KDE" and "lxqt" but not on "GNOME" or an unset
// desktop, and the match is case-sensitive, so "kde" gives 0. Without zenity the desktop is not
// held against it.
INSTANTIATE_TEST_SUITE_P(Probe, KdialogDesktop,
                         ::testing::Values(DesktopCase{"zenityKDE", true, "KDE", 2},
                                           DesktopCase{"zenityLxqt", true, "lxqt", 2},
                                           DesktopCase{"zenityGnome", true, "GNOME", 0},
                                           DesktopCase{"zenityLowerKde", true, "kde", 0},
                                           DesktopCase{"zenityNoDesktop", true, nullptr, 0},
                                           DesktopCase{"aloneGnome", false, "GNOME", 2},
                                           DesktopCase{"aloneNoDesktop", false, nullptr, 2}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

struct OptionCase {
    char const* name;
    char const* attach; // what "--attach" prints ("" for nothing)
    char const* popup;
    int grade;
    bool popupTested;
};

class KdialogOptions : public Probes, public ::testing::WithParamInterface<OptionCase> {};

// The options are tried one after the other. Output that begins with "Unknown" or no output at all
// means the option is missing; if that happens for --attach, the grade stays 1 and --passivepopup
// is not tried.
TEST_P(KdialogOptions, GradeTwoNeedsBothOptions) {
    logged("kdialog", "case \"$1\" in\n"
                      "--attach) " +
                          answer("attach") +
                          ";;\n"
                          "--passivepopup) " +
                          answer("popup") +
                          ";;\n"
                          "esac");
    script("attach", GetParam().attach);
    script("popup", GetParam().popup);
    setenv("DISPLAY", ":0", 1);
    int grade = -1;
    std::string out = verbose([&] { grade = static_cast<int>(kdialogGrade()); });
    EXPECT_EQ(grade, GetParam().grade);
    EXPECT_EQ(calls("kdialog"),
              GetParam().popupTested ? "--attach\n--passivepopup\n" : "--attach\n");
    Lines expected;
    // Expected as "-attach 2" because the search below strips the prefix "kdialog" from the line
    // "kdialog-attach 2". The second line appears only if the popup passed too.
    if (GetParam().popupTested) expected.push_back("-attach 2");
    if (GetParam().grade == 2) expected.push_back("-popup 2");
    EXPECT_EQ(linesStartingWith(out, "kdialog"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Probe, KdialogOptions,
    ::testing::Values(OptionCase{"both", "kdialog: usage\n", "kdialog: usage\n", 2, true},
                      OptionCase{"attachUnknown", "Unknown option 'attach'\n", "usage\n", 1, false},
                      OptionCase{"attachSilent", "", "usage\n", 1, false},
                      OptionCase{"popupUnknown", "usage\n", "Unknown option 'passivepopup'\n", 1,
                                 true},
                      OptionCase{"popupSilent", "usage\n", "", 1, true}),
    [](auto const& aInfo) { return std::string(aInfo.param.name); });

// Grade 1 still says that kdialog can be used. The empty log shows that in a remote login it is
// settled without starting the program.
TEST_F(Probes, KdialogOptionsAreNotTestedInARemoteLogin) {
    logged("kdialog", "echo usage");
    setenv("DISPLAY", ":0", 1);
    setenv("SSH_TTY", "/dev/pts/3", 1);
    EXPECT_EQ(static_cast<int>(kdialogGrade()), 1);
    EXPECT_EQ(calls("kdialog"), "");
}

// One process per answer: the first run is kept.
TEST(ProbesInChild, PerlDbus) {
    // Silence means that the notification service was reached. The last body writes to standard
    // error, so the probe must read that stream as well or it would take the failure for success.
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
        Pty pty([] {
            std::string first = std::to_string(static_cast<int>(perlGrade()));
            setenv("DISPLAY", ":0", 1);
            return first + std::to_string(static_cast<int>(perlGrade()));
        });
        // The leading 0 is the answer without a display. Unlike the zenity class it does not
        // settle the matter, as the next call in the same process gives the real grade.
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
        static_cast<int>(perlGrade());
    });
    EXPECT_EQ(grade, 1);
    // Two calls, one verbose line and one run of perl: the line belongs to the test of the module
    // and not to each question.
    EXPECT_EQ(linesStartingWith(out, "perl-dbus "), Lines{"1"});
    EXPECT_EQ(calls("perl"), "-MNet::DBus -e "
                             "Net::DBus->session->get_service('org.freedesktop.Notifications')\n");
}

// With no perl there is nothing to test, so the verbose line is left out altogether instead of
// reporting 0.
TEST_F(Probes, PerlMissing) {
    setenv("DISPLAY", ":0", 1);
    std::string out = verbose([] { EXPECT_EQ(static_cast<int>(perlGrade()), 0); });
    EXPECT_EQ(linesStartingWith(out, "perl-dbus"), Lines{});
}

// Python fakes: they print "0" (the scripts' failure answer) for a module
// marked missing by a file <name>.no-<module>.
enum class Py { absent, withoutModule, withModule };

struct PythonCase {
    char const* name;
    Py python2;
    Py python3;
    int result;
    char const* pythonName;
};

class PythonDbus : public Probes, public ::testing::WithParamInterface<PythonCase> {
  protected:
    // The fake looks for the import in its joined arguments and prints 0 if the marker file
    // exists. The space in the shell pattern is escaped because a bare one would end the pattern.
    // An absent interpreter is not installed at all, which differs from one that lacks the module.
    void python(char const* aName, Py aState, char const* aModule) {
        if (aState == Py::absent) return;
        logged(aName, std::string("case \"$*\" in *import\\ ") + aModule + "*) [ -e \"$FAKE_DIR/" +
                          aName + ".no-" + aModule + "\" ] && echo 0;; esac");
        if (aState == Py::withoutModule) script(std::string(aName) + ".no-" + aModule, "");
    }
};

// A failure anywhere, from the import to reaching the service, prints 0, and success prints
// nothing. The call form print(0) is valid in Python 2 and 3, so both interpreters are given the
// same script.
std::string const kDbusScript =
    "try:\n\timport dbus;bus=dbus.SessionBus();"
    "notif=bus.get_object('org.freedesktop.Notifications','/org/freedesktop/Notifications');"
    "notify=dbus.Interface(notif,'org.freedesktop.Notifications');\nexcept:\n\tprint(0);";

TEST_P(PythonDbus, UsesTheFirstInterpreterWithTheModule) {
    auto const& p = GetParam();
    python("python2", p.python2, "dbus");
    python("python3", p.python3, "dbus");
    int first = -1;
    // The lines are captured from this first call, made without a display, so the interpreters are
    // searched and tested even while the answer is 0.
    std::string out = verbose([&] { first = pythonDbusUsable(); });
    EXPECT_EQ(first, 0); // no display yet
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(pythonDbusUsable(), p.result);
    EXPECT_STREQ(gPythonName, p.pythonName);

    bool python2Works = p.python2 == Py::withModule;
    Lines expected = {"lPython2Present " + std::to_string(p.python2 != Py::absent),
                      "gPython2Name python2"};
    // Once python2 has the module python3 is not even searched for, so its two lines must be
    // absent.
    if (!python2Works) {
        expected.push_back("lPython3Present " + std::to_string(p.python3 != Py::absent));
        expected.push_back("gPython3Name python3");
    }
    expected.push_back("lPythonDbusPresent " + std::to_string(p.result));
    expected.push_back(std::string("gPythonName ") + p.pythonName);
    Lines lines;
    for (std::string const prefix : {"lPython", "gPython"})
        for (auto const& line : linesStartingWith(out, prefix))
            lines.push_back(prefix + line);
    // Collecting by prefix loses the order in which the lines were printed, so both lists are
    // sorted and just their contents are compared.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);

    if (p.python2 != Py::absent) {
        EXPECT_EQ(calls("python2"), "-c " + kDbusScript + "\n");
    }
    if (p.python3 != Py::absent) {
        // An installed python3 must have an empty log when python2 already did the job.
        EXPECT_EQ(calls("python3"), python2Works ? "" : "-c " + kDbusScript + "\n");
    }
    std::string const before = calls("python2") + calls("python3");
    EXPECT_EQ(searched([] { pythonDbusUsable(); }), Lines{});
    EXPECT_EQ(calls("python2") + calls("python3"), before);
}

// gPythonName is the last interpreter tried and not proof of success: "neitherWorks" leaves
// "python3" and "python2Fails" leaves "python2", both with result 0. It is empty when no
// interpreter was found.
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

TEST(ProbesInChild, Tkinter3) {
    for (Py state : {Py::absent, Py::withoutModule, Py::withModule}) {
        FakeTools own;
        own.activate();
        if (state != Py::absent)
            own.add("python3", "record \"$@\"\n" +
                                   std::string(state == Py::withoutModule ? "echo 0" : "exit 0"));
        // Both a missing interpreter and a missing module have to come out as 0.
        int const expected = state == Py::withModule;
        Pty pty([] {
            tovrik_verbose = 1;
            std::string first = std::to_string(tkinter3Usable());
            setenv("DISPLAY", ":0", 1);
            return first + std::to_string(tkinter3Usable());
        });
        EXPECT_EQ(pty.finish(), "0" + std::to_string(expected));
        // The line ends in \r\n because the terminal driver puts a carriage return before each
        // newline written to it.
        EXPECT_NE(pty.screen().find("lTkinter3Present " + std::to_string(expected) + "\r\n"),
                  std::string::npos)
            << pty.screen();
        if (state != Py::absent) {
            // tkinter is in the standard library, so it can be imported with -S, which skips the
            // site setup; the D-Bus test is run without that option.
            EXPECT_EQ(own.args("python3"),
                      "-S\n-c\ntry:\n\timport tkinter;\nexcept:\n\tprint(0);\n");
        }
    }
}

TEST(ProbesInChild, Tkinter2) {
    for (Py state : {Py::absent, Py::withoutModule, Py::withModule}) {
        FakeTools own;
        own.activate();
        if (state != Py::absent)
            own.add("python2", "record \"$@\"\n" +
                                   std::string(state == Py::withoutModule ? "echo 0" : "exit 0"));
        int const expected = state == Py::withModule;
        Pty pty([] {
            setenv("DISPLAY", ":0", 1);
            tovrik_verbose = 1;
            return std::to_string(tkinter2Usable());
        });
        EXPECT_EQ(pty.finish(), std::to_string(expected));
        // This line also reports the state of the display gate, hence DISPLAY is set before the
        // one call.
        EXPECT_NE(pty.screen().find("lTkinter2Present " + std::to_string(expected) +
                                    " graphicMode 1 \r\n"),
                  std::string::npos)
            << pty.screen();
        if (state != Py::absent) {
            // Python 2 spells the module with a capital T, and the script uses the print
            // statement, so it is not interchangeable with the Tkinter3 one.
            EXPECT_EQ(own.args("python2"),
                      "-S\n-c\ntry:\n\timport Tkinter;\nexcept:\n\tprint 0;\n");
        }
    }
}

TEST_F(Probes, InterpreterPresenceIsShared) {
    tools.add("python3", "exit 0");
    tools.add("python2", "exit 0");
    setenv("DISPLAY", ":0", 1);
    Lines lines = searched([] {
        EXPECT_EQ(tkinter3Usable(), 1);
        EXPECT_EQ(tkinter2Usable(), 1);
        EXPECT_EQ(pythonDbusUsable(), 1);
        EXPECT_EQ(tkinter3Usable(), 1);
    });
    // python3 comes first because tkinter3Usable is asked first. The D-Bus probe reuses the
    // python2 found for Tkinter, so three kinds of probe cost two searches.
    EXPECT_EQ(lines, (Lines{"python3 1", "python2 1"}));
    EXPECT_STREQ(gPython2Name, "python2");
    EXPECT_STREQ(gPython3Name, "python3");
    EXPECT_STREQ(gPythonName, "python2");
}

struct MacosCase {
    char const* name;
    char const* prints;
    int result;
    char const* verboseLine;
};

class MacosVersion : public Probes, public ::testing::WithParamInterface<MacosCase> {};

TEST_P(MacosVersion, After10_8) {
    // The text is the format of a shell printf, which turns the backslash and n into a real line
    // break; the empty case prints nothing at all.
    logged("osascript", std::string("printf '") + GetParam().prints + "'");
    int result = -1;
    std::string out = verbose([&] { result = macosAfter10_8(); });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(linesStartingWith(out, "Osx10 = "), Lines{GetParam().verboseLine});
    EXPECT_EQ(tools.args("osascript"), "-e\nset osver to system version of (system info)\n");
    EXPECT_EQ(macosAfter10_8(), GetParam().result);
    // Still one run after two calls, so the version is kept.
    EXPECT_EQ(calls("osascript"), "-e set osver to system version of (system info)\n");
}

INSTANTIATE_TEST_SUITE_P(Probe, MacosVersion,
                         ::testing::Values(MacosCase{"v10_8", "10.8\\n", 0, "0, 1008 = 10.8"},
                                           MacosCase{"v10_9", "10.9\\n", 1, "1, 1009 = 10.9"},
                                           MacosCase{"v11_0", "11.0\\n", 1, "1, 1100 = 11.0"},
                                           MacosCase{"v14_2_1", "14.2.1\\n", 1, "1, 1402 = 14.2.1"},
                                           MacosCase{"v10", "10\\n", 0, "0, 0 = 10"},
                                           MacosCase{"nothing", "", 0, "0, 0 = "}),
                         [](auto const& aInfo) { return std::string(aInfo.param.name); });

} // namespace
