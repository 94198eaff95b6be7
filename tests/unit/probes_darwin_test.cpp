// Runs with a uname() that reports Darwin.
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

#include <cstdlib>
#include <gtest/gtest.h>

using tovriktest::FakeTools;
using tovriktest::StdoutCapture;

namespace {

class DarwinProbes : public ::testing::Test {
  protected:
    void SetUp() override {
        tools.activate();
        tovriktest::pinNoTerminal();
        ASSERT_EQ(runningOnDarwin(), 1);
    }
    FakeTools tools;
};

TEST_F(DarwinProbes, OsascriptInALocalSession) {
    tools.add("osascript", "exit 0");
    EXPECT_EQ(osascriptUsable(), 1); // no DISPLAY needed
    EXPECT_EQ(gWarningShown, 0);
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 0); // only the first run looks at the login
}

TEST_F(DarwinProbes, OsascriptInARemoteLogin) {
    tools.add("osascript", "exit 0");
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(osascriptUsable(), 0);
    EXPECT_EQ(gWarningShown, 1);
    setenv("DISPLAY", ":0", 1); // an X server does not bring AppleScript to the remote user
    EXPECT_EQ(osascriptUsable(), 0);
}

TEST_F(DarwinProbes, GraphicToolsInLocalAndRemoteSessions) {
    tools.add("yad", "exit 0");
    tools.add("python3", "exit 0");
    EXPECT_EQ(yadUsable(), 1);
    EXPECT_EQ(tkinter3Usable(), 1);
    setenv("SSH_TTY", "/dev/ttys001", 1);
    EXPECT_EQ(yadUsable(), 0);
    EXPECT_EQ(tkinter3Usable(), 0);
    // A forwarded X display serves the X tools, but Python on macOS stays
    // off in a remote login.
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(yadUsable(), 1);
    EXPECT_EQ(tkinter3Usable(), 0);
}

} // namespace
