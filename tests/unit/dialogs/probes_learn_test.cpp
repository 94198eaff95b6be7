// The probes learn what a tool is from its answers, not from a moment in
// which nothing could be asked: a first call without a display, or without
// a free descriptor, does not decide the calls after it; and a locale that
// is not installed does not make a tool look broken.
#include "fake_programs.h"
#include "tools/notifiers.h"
#include "tools/zenity.h"

#include <clocale>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fakes::addTool;
using tovriktest::FakeTools;

std::string query() {
    tovrik_messageBox("tovrik_query", "", "ok", "info", 1);
    return tovrik_response;
}

// Runs aCall with all but one descriptor taken (those above 2 are closed,
// so that the limit leaves exactly one free), and puts the limit back.
void withOneFreeDescriptor(std::function<void()> const& aCall) {
    struct rlimit normal;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &normal), 0);
    for (int fd = 3; fd < 64; ++fd)
        close(fd);
    struct rlimit tight = normal;
    tight.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    aCall();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &normal), 0);
}

class ProbesLearn : public ::testing::Test {
  protected:
    void SetUp() override {
        // Whatever the console would read is at its end at once.
        int null = open("/dev/null", O_RDONLY);
        ASSERT_GE(null, 0);
        dup2(null, 0);
        close(null);
        tovriktest::pinNoTerminal();
    }
    FakeTools tools;
};

// On a desktop that is no KDE, zenity is the choice, and its version class
// decides its options: both are found once the display is there.
TEST_F(ProbesLearn, ADisplaySetAfterTheFirstQueryIsUsed) {
    fakes::buildMachine(tools, "zenity3.44.0 kdialog");
    EXPECT_NE(query(), "zenity");
    EXPECT_NE(query(), "kdialog");
    fakes::setDisplay();
    EXPECT_EQ(query(), "zenity");
    EXPECT_EQ(zenityVersionClass(), ZenityClass::v3_18);
    fakes::Outcome box = fakes::call({"T", "M", "ok", "info", 1});
    EXPECT_EQ(box.command.rfind("szAnswer=$(zenity", 0), 0u) << box.command;
    EXPECT_NE(box.command.find("--icon-name=dialog-information"), std::string::npos) << box.command;
    EXPECT_EQ(fakes::runs(tools, "kdialog"), 0);
}

// With all but one descriptor taken nothing can be started: the first call
// finds no tool, and the next one, with descriptors again, finds zenity.
TEST_F(ProbesLearn, AFirstCallWithoutDescriptorsDoesNotDecideTheNext) {
    tools.link("bash", "/bin/bash");
    fakes::buildMachine(tools, "zenity3.44.0 xterm display");
    std::string first;
    ASSERT_NO_FATAL_FAILURE(withOneFreeDescriptor([&] { first = query(); }));
    EXPECT_NE(first, "zenity");
    EXPECT_EQ(query(), "zenity");
    EXPECT_EQ(zenityVersionClass(), ZenityClass::v3_18);
    // The terminal window was not given up either.
    EXPECT_NE(terminalLauncher(), nullptr);
}

// The same for the question whether a notification service runs: a first
// popup without descriptors does not make the bus look empty for good.
TEST_F(ProbesLearn, AServiceQuestionThatCouldNotBePutIsPutAgain) {
    fakes::buildMachine(tools, "service display");
    bool first = true;
    ASSERT_NO_FATAL_FAILURE(withOneFreeDescriptor([&] { first = notificationServiceRuns(); }));
    EXPECT_FALSE(first);
    EXPECT_TRUE(notificationServiceRuns());
    EXPECT_FALSE(notificationServiceUnasked());
}

// perl warns on its error stream when LANG names a locale that is not
// installed; the D-Bus test reads that stream, so it must not hear it.  The
// real perl, with a Net::DBus of our own that reaches the service.
TEST_F(ProbesLearn, AMissingLocaleIsNotTakenForAFailingDbusTest) {
    char const* const locale = "de_DE.UTF-8";
    if (std::setlocale(LC_ALL, locale)) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << locale << " is installed here";
    }
    tools.link("perl", "/usr/bin/perl");
    ASSERT_EQ(mkdir((tools.dir() + "/lib").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((tools.dir() + "/lib/Net").c_str(), 0700), 0);
    tovriktest::writeFile(tools.dir() + "/lib/Net/DBus.pm",
                          "package Net::DBus;\n"
                          "sub session { return bless {}, shift; }\n"
                          "sub get_service { return 1; }\n"
                          "1;\n");
    tools.activate();
    fakes::setDisplay();
    setenv("PERL5LIB", (tools.dir() + "/lib").c_str(), 1);
    unsetenv("LC_ALL");
    setenv("LANG", locale, 1);
    // The warning the probe must not take for an answer.
    ASSERT_EQ(std::system("perl -e 1 2>&1 | grep -q 'Setting locale failed'"), 0)
        << "perl does not warn here: the test shows nothing";
    EXPECT_EQ(perlGrade(), PerlGrade::dbus);
    EXPECT_TRUE(perlDbusUsable());
}

} // namespace
