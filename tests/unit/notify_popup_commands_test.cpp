// The exact command of every notifier, for each variant of the texts that
// changes it, and what the call answers.
#include "fake_programs.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace fakes;

// The machine is a space-separated list of the tools and session traits that buildMachine sets up,
// and the note is braced as title, message, icon.
struct CommandCase {
    char const* label;
    char const* machine;
    Note note;
    std::string expected;
};

void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class NotifyPopupCommand : public testing::TestWithParam<CommandCase> {};

// The result must be 1 in every row, even where texts are null or were replaced by a warning: what
// counts is that a notifier was run.
TEST_P(NotifyPopupCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    buildMachine(tools, c.machine);
    Outcome outcome = notify(c.note);
    EXPECT_EQ(outcome.command, c.expected);
    EXPECT_EQ(outcome.result, 1);
}

// Stops inside the quote that opens the icon, so a case goes on with icon, title and message. The
// dollars are escaped because the program sits in double quotes, where the shell would otherwise
// expand the Perl variables.
std::string const kPerl =
    "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my \\$notificationsService = "
    "\\$sessionBus->get_service('org.freedesktop.Notifications');my \\$notificationsObject = "
    "\\$notificationsService->get_object('/org/freedesktop/"
    "Notifications','org.freedesktop.Notifications');my "
    "\\$notificationId;\\$notificationId = \\$notificationsObject->Notify(shift, 0, '";
// Also stops at the opening quote of the icon. The closing 5000 in the cases is the expiry time in
// milliseconds, the same five seconds that kdialog and yad are given.
std::string const kPython =
    "python3 -c \"import dbus;bus=dbus.SessionBus();notif=bus.get_object('org.freedesktop."
    "Notifications','/org/freedesktop/Notifications');notify=dbus.Interface(notif,'org."
    "freedesktop.Notifications');notify.Notify('',0,'";

// Each notifier treats the texts its own way. The remote route passes title and message as two
// arguments and no icon. kdialog escapes markup in the message but not in the title, while yad
// escapes both unless the text is valid markup already. zenity leaves the first line plain and
// escapes the rest. Perl gets real line breaks, Python escaped ones. For notify-send a line break
// becomes " | ", a tab two spaces, and a line break followed by a tab " |  ", so "a\n\tb" gives "a
// |  b". An empty or null icon drops its option.
std::vector<CommandCase> const kCases = {
    {"remoteTitleAndMessage",
     "notify-send dunstify ssh display",
     {"T", "M", "info"},
     "notify-send \"T\" \"M\""},
    {"remoteNoTitle", "notify-send dunstify ssh display", {"", "M", "info"}, "notify-send \"M\""},
    {"remoteNullTexts",
     "notify-send dunstify ssh display",
     {nullptr, nullptr, nullptr},
     "notify-send \"\""},

    {"kdialogIconNoTitle",
     "kdialog display",
     {nullptr, "M", "warning"},
     "kdialog --icon 'warning' --passivepopup \"M \" 5"},
    {"kdialogTitleNullMessage",
     "kdialog display",
     {"T", nullptr, ""},
     "kdialog --title \"T\" --passivepopup \" \" 5"},
    {"kdialogMarkup",
     "kdialog display",
     {"A & B", "x & <y>\n<b>z</b>", nullptr},
     "kdialog --title \"A & B\" --passivepopup \"x &amp; &lt;y&gt;\n&lt;b&gt;z&lt;/b&gt; \" 5"},
    {"kdialogTwoLines",
     "kdialog display",
     {"T", "a\nb", "info"},
     "kdialog --icon 'info' --title \"T\" --passivepopup \"a\nb \" 5"},

    {"yadNoIcon",
     "yad display",
     {"T", "M", nullptr},
     "yad --notification --timeout=5 --text=\"T\nM \""},
    {"yadIconMarkup",
     "yad display",
     {"Save & quit", "a <b>x</b> < c", "info"},
     "yad --notification --timeout=5 --image=\"info\" --text=\"Save &amp; quit\na "
     "&lt;b&gt;x&lt;/b&gt; "
     "&lt; c \""},
    {"yadValidMarkupKept",
     "yad display",
     {"", "a <b>x</b> &amp; y", "info"},
     "yad --notification --timeout=5 --image=\"info\" --text=\"a <b>x</b> &amp; y \""},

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

    {"zenityIcon",
     "zenity3.44.0 display",
     {"T", "M", "info"},
     "zenity --notification --window-icon 'info' --text \"T\nM \""},
    {"zenityMarkupNoIcon",
     "zenity3.18.0 display",
     {"A & B", "x < y", nullptr},
     "zenity --notification --text \"A & B\nx &lt; y \""},
    {"zenityNoTitle",
     "zenity3.44.0 display",
     {nullptr, "M", nullptr},
     "zenity --notification --text \"M \""},
    // Without a title the message's first line is the plain summary; with a
    // two-line title its second line opens the body.
    {"zenityNoTitleSummaryPlain",
     "zenity3.44.0 display",
     {nullptr, "Fish & chips <hot>\na < b", nullptr},
     "zenity --notification --text \"Fish & chips <hot>\na &lt; b \""},
    {"zenityTwoLineTitle",
     "zenity3.44.0 display",
     {"A\nB & C", "x < y", nullptr},
     "zenity --notification --text \"A\nB &amp; C\nx &lt; y \""},

    // Screening: the warning texts are shown, an unsafe icon is dropped.
    {"unsafeTitle",
     "notify-send display",
     {"it's", "M", "info"},
     "notify-send -i 'info' \"INVALID TITLE WITH QUOTES | M\""},
    {"unsafeMessage",
     "kdialog display",
     {"T", "$(reboot)", "info"},
     "kdialog --icon 'info' --title \"T\" --passivepopup \"INVALID MESSAGE WITH QUOTES \" 5"},
    {"unsafeIconKdialog",
     "kdialog display",
     {"T", "M", "x'y"},
     "kdialog --title \"T\" --passivepopup \"M \" 5"},
    {"unsafeIconYad",
     "yad display",
     {"T", "M", "`id`"},
     "yad --notification --timeout=5 --text=\"T\nM \""},
    {"unsafeIconPerl", "perl display", {"T", "M", "a\"b"}, kPerl + "', 'T', 'M', [], {}, -1);\" "},
    {"unsafeIconPython",
     "python3-dbus display",
     {"T", "M", "$HOME"},
     kPython + "','T','M','','',5000)\""},
    {"unsafeIconNotifySend", "notify-send display", {"T", "M", "'"}, "notify-send \"T | M\""},
    {"unsafeIconZenity",
     "zenity3.44.0 display",
     {"T", "M", "$(x)"},
     "zenity --notification --text \"T\nM \""},
};

// The label becomes part of the test's name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, NotifyPopupCommand, testing::ValuesIn(kCases),
                         [](auto const& aInfo) { return std::string(aInfo.param.label); });

// Long texts: the command and notify-send's one-line message grow to fit,
// far past the 1024 bytes a fixed buffer would hold.
TEST(NotifyPopupLongText, NotifySendLineGrows) {
    FakeTools tools;
    buildMachine(tools, "notify-send display");
    std::string message, line;
    // Four characters turn into six on each round, so the message of 3200 characters becomes a
    // line of 4800. Room measured by the input's length alone would not hold it.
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
    // Line breaks and nothing else are the worst case for the escaping: 3000 characters double to
    // 6000.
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
    // The fake prints nothing and exits with status 1, which must not be mistaken for a notifier
    // that could not be started.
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
    // With SIGCHLD ignored the kernel discards the child's status and waiting for it fails with
    // ECHILD, so an error from the wait cannot be read as a failed start.
    std::signal(SIGCHLD, SIG_IGN);
    EXPECT_EQ(notify({"T", "M", nullptr}).result, 1);
    EXPECT_TRUE(tools.ran("notify-send"));
}

TEST(NotifyPopupResult, NotifierGoneSinceTheProbeIsNoSuccess) {
    FakeTools tools;
    buildMachine(tools, "yad display");
    // The query makes the route be chosen and kept while yad still exists. Without this call the
    // search would come after the removal and would not find yad.
    tovrik_notifyPopup("tovrik_query", nullptr, nullptr);
    // An assertion that stops the test, since removing yad proves nothing if another route was
    // chosen.
    ASSERT_STREQ(tovrik_response, "yad");
    std::remove(tools.path("bin/yad").c_str());
    Outcome outcome = notify({"T", "M", nullptr});
    // The command is still built for yad from the kept choice; the missing program shows in the
    // result alone.
    EXPECT_EQ(outcome.command, "yad --notification --timeout=5 --text=\"T\nM \"");
    EXPECT_EQ(outcome.result, 0);
}

} // namespace
