// The notification popup's per-program table, written once: each tools/
// file instantiates it with its own program's rows.
#pragma once

#include "fake_programs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace npcases {

using namespace fakes;

// Runs one notification through notify() on a machine faked by buildMachine, then requires the
// exact command text and a result of 1. Files that include the header supply the rows, use
// caseName to name them, and can begin their expected text with kPerl or kPython. A row's label
// serves both as its test name and as its printed form in failure messages.
struct CommandCase {
    char const* label;
    char const* machine;
    Note note;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase.
inline void PrintTo(CommandCase const& aCase, std::ostream* aOut) {
    *aOut << aCase.label;
}

class NotifyPopupCommand : public testing::TestWithParam<CommandCase> {};
// A file with no rows for it leaves it out.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NotifyPopupCommand);

TEST_P(NotifyPopupCommand, IsExact) {
    CommandCase const& c = GetParam();
    FakeTools tools;
    buildMachine(tools, c.machine);
    Outcome outcome = notify(c.note);
    EXPECT_EQ(outcome.command, c.expected);
    EXPECT_EQ(outcome.result, 1);
}

// Ends just after an opening single quote, so a row must go on with the quoted argument and close
// it.
inline std::string const kPerl =
    "perl -e \"use Net::DBus;my \\$sessionBus = Net::DBus->session;my \\$notificationsService = "
    "\\$sessionBus->get_service('org.freedesktop.Notifications');my \\$notificationsObject = "
    "\\$notificationsService->get_object('/org/freedesktop/"
    "Notifications','org.freedesktop.Notifications');my "
    "\\$notificationId;\\$notificationId = \\$notificationsObject->Notify(shift, 0, '";
inline std::string const kPython =
    "python3 -c \"import dbus;bus=dbus.SessionBus();notif=bus.get_object('org.freedesktop."
    "Notifications','/org/freedesktop/Notifications');notify=dbus.Interface(notif,'org."
    "freedesktop.Notifications');notify.Notify('',0,'";

// GoogleTest accepts just letters, digits and underscores here, and two rows in one instantiation
// cannot share a label.
inline std::string caseName(testing::TestParamInfo<CommandCase> const& aInfo) {
    return aInfo.param.label;
}

} // namespace npcases
