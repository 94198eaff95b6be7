// The notification-only message box: no terminal and no terminal window, a
// plain "ok" box, and the text goes to the real dunst service on the private
// bus through python3-dbus, Perl Net::DBus or notify-send.
#include "fake_tools.h"
#include "session.h"
#include "tovrikon.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tovrikrig;

namespace {

char const* const kTitle = "Rig notice é";
char const* const kMessage = "Backup finished: 3 files\nsecond line ü";

struct Notifier {
    std::string name, query;
    std::vector<std::string> programs;
    std::string appName, summary, body;
};

void PrintTo(Notifier const& aNotifier, std::ostream* aOut) {
    *aOut << aNotifier.name;
}

class NotificationReal : public ::testing::TestWithParam<Notifier> {};

TEST_P(NotificationReal, OkBoxReachesTheNotificationService) {
    Notifier const& notifier = GetParam();
    for (std::string const& program : notifier.programs)
        if (installed(program).empty())
            GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
    Session session(notifier.programs, {.notifications = true});
    // python3-tk is installed here, and tkinter would come first: a tkinter
    // that fails to import stands for a machine without python3-tk.
    std::string hidden = session.desktop.dir() + "/no-tkinter";
    std::filesystem::create_directories(hidden + "/tkinter");
    tovriktest::writeFile(hidden + "/tkinter/__init__.py",
                          "raise ImportError('hidden by the test')\n");
    setenv("PYTHONPATH", hidden.c_str(), 1);

    tovriktest::StdoutCapture capture; // standard output is no terminal
    capture.start();
    tovrik_messageBox("tovrik_query", kMessage, "ok", "info", 1);
    std::string chosen = tovrik_getGlobalChar("tovrik_response");
    int result = tovrik_messageBox(kTitle, kMessage, "ok", "info", 1);
    capture.stop();

    ASSERT_EQ(chosen, notifier.query);
    EXPECT_EQ(result, 0); // nobody was asked
    std::vector<Notification> got = session.desktop.notifications();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].appName, notifier.appName);
    EXPECT_EQ(got[0].summary, notifier.summary);
    EXPECT_EQ(got[0].body, notifier.body);
}

INSTANTIATE_TEST_SUITE_P(
    Notifiers, NotificationReal,
    ::testing::Values(Notifier{"python3dbus", "python-dbus", {"python3"}, "", kTitle, kMessage},
                      Notifier{"perlNetDbus", "perl-dbus", {"perl"}, "", kTitle, kMessage},
                      // Title and message become one summary line.
                      Notifier{"notifysend",
                               "notifysend",
                               {"notify-send"},
                               "notify-send",
                               "Rig notice é | Backup finished: 3 files | second line ü",
                               ""}),
    [](auto const& aInfo) { return aInfo.param.name; });

} // namespace
