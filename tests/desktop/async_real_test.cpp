// A Java program closes its own zenity dialogs through the futures: a
// cancel, a timeout, System.exit and SIGTERM with a dialog up.  Each time
// the window goes from the screen (xdotool finds it no more) and no zenity
// process is left.
#include "session.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Each test starts the AsyncUser program in one mode, takes the id of the dialog's window once it
// is on the screen, lets the dialog be ended from the Java side and passes that id to expectGone.
// No test presses a key or button in the dialog. The modes other than timeout also get a go file,
// written only after the wait for the window has returned, so the order is window first, then
// signal.
extern char** environ;

using namespace tovrikrig;

namespace {

class AsyncReal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (installed("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
        session = std::make_unique<Session>(std::vector<std::string>{"zenity", "xprop"});
        // Copied after the Session is built, so that whatever its constructor sets in this
        // process's environment reaches Java too.
        for (char** entry = environ; *entry; ++entry)
            env.push_back(*entry);
        go = session->desktop.dir() + "/go";
    }
    std::vector<std::string> command(std::string const& aMode) {
        return {TOVRIK_JAVA, "-cp", TOVRIK_ASYNC_USER_CLASSPATH, "AsyncUser", aMode, go};
    }
    // rfind from position 0 matches a prefix only: "zenity --question" counts, while a shell whose
    // command line merely mentions zenity does not.
    bool zenityLeft() {
        for (pid_t pid : descendants())
            if (commandLine(pid).rfind("zenity", 0) == 0) return true;
        return false;
    }
    // The window and its program are gone.
    void expectGone(std::string const& aName, std::string const& aId) {
        EXPECT_TRUE(session->desktop.windowGone(aId, 10));
        EXPECT_TRUE(session->desktop.x11Windows(aName).empty());
        // Polled, since the process may outlive its window for a moment.
        EXPECT_TRUE(waitUntil([&] { return !zenityLeft(); }, 10));
    }
    std::unique_ptr<Session> session;
    Env env;
    std::string go;
};

TEST_F(AsyncReal, CancelClosesTheQuestion) {
    std::string id;
    RunResult result = playUser(
        session->desktop,
        [&] {
            id = session->desktop.waitWindow("^AsyncCancel");
            session->desktop.screenshot(testName(), id);
            tovriktest::writeFile(go, "");
        },
        [&] { return run(command("cancel"), env, 60); });
    EXPECT_EQ(result.out, "cancel true CANCEL\n") << result.err;
    expectGone("^AsyncCancel", id);
}

// The go file is never written here: the dialog has to end with no word from the test.
TEST_F(AsyncReal, TimeoutClosesTheInputBox) {
    std::string id;
    RunResult result = playUser(
        session->desktop, [&] { id = session->desktop.waitWindow("^AsyncTimeout"); },
        [&] { return run(command("timeout"), env, 60); });
    EXPECT_EQ(result.out, "timeout null\n") << result.err;
    expectGone("^AsyncTimeout", id);
}

TEST_F(AsyncReal, SystemExitClosesTheQuestion) {
    std::string id;
    RunResult result = playUser(
        session->desktop,
        [&] {
            id = session->desktop.waitWindow("^AsyncEnd");
            tovriktest::writeFile(go, "");
        },
        [&] { return run(command("exit"), env, 60); });
    EXPECT_EQ(result.status, 0) << result.err;
    expectGone("^AsyncEnd", id);
}

TEST_F(AsyncReal, SigtermClosesTheQuestion) {
    // Started as a Child, not through run, because the test needs the pid while Java is still
    // running.
    Child java(command("wait"), env, session->desktop.dir() + "/java.log");
    std::string id = session->desktop.waitWindow("^AsyncEnd");
    ASSERT_FALSE(id.empty()) << tovriktest::readFile(session->desktop.dir() + "/java.log");
    tovriktest::writeFile(go, "");
    kill(java.pid(), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !java.running(); }, 30));
    expectGone("^AsyncEnd", id);
}

} // namespace
