// The notifiers (python D-Bus, perl D-Bus, notify-send, dunst), in every dialog:
// the exact commands and how the answers are read.
#include "message_box_cases.h"
#include "notify_popup_cases.h"
#include <csignal>

#include <gtest/gtest.h>

// The message box.
namespace mbcases {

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
    // Screening: the warning texts are shown, an unsafe icon is dropped.
    {"unsafeTitle",
     "notify-send display",
     {"it's", "M", "info"},
     "notify-send -i 'info' \"INVALID TITLE WITH QUOTES | M\""},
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
    std::signal(SIGCHLD, SIG_IGN);
    EXPECT_EQ(notify({"T", "M", nullptr}).result, 1);
    EXPECT_TRUE(tools.ran("notify-send"));
}

} // namespace npcases
